// The switch into the adapter's plain text display and back, for the local screens that
// draw on it (the shell, the welcome screen, key help): the graphics view's palette goes
// to the standard one, the display mode is remembered and replaced by the plain text
// mode, blanking is cleared and the display set up; leaving puts the remembered mode back,
// sets the display up again and, in the graphics view, restores the terminal palette.
// Nothing of the host's picture is kept: the caller repaints it with a forced refresh.
#pragma once

namespace tavik {

struct Tavik;

struct PlainTextSwitch {
    int savedMode = -1;
};

PlainTextSwitch enterPlainText(Tavik& t);
void leavePlainText(Tavik& t, const PlainTextSwitch& s);

}  // namespace tavik
