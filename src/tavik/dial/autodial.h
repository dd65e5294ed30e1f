// The dialing screens: AUTODIAL SETUP (the four modem strings) and EDIT DIRECTORY (the
// eight entries). Each returns 0 to go back to the screen it came from, 1 to leave setup
// as Alt-1 does, 2 to leave as Alt-2 does.
#pragma once

namespace tavik {

struct Tavik;

int runAutodialSetup(Tavik& t);
int editDirectory(Tavik& t);
// The eight rows of EDIT DIRECTORY: name, number, speed, parity and echo.
void drawDirectoryEntries(Tavik& t);

}  // namespace tavik
