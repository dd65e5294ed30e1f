// The key-assignment help page: the command keys and how the PC's function keys give the
// terminal's, drawn over the whole display until a key (which is read and dropped).
#pragma once

namespace tavik {

struct Tavik;

// The page itself, on whatever display is set up; the host's picture is repainted after.
void showKeyHelp(Tavik& t);

// Alt-K and Alt-/: the page in the plain text display, then the terminal's display back.
int keyHelpCommand(Tavik& t);

}  // namespace tavik
