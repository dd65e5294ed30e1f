// The switch into the adapter's plain text display and back, for the local screens that
// draw on it (the shell, the welcome screen, key help): the graphics view's palette goes
// to the standard one, the display mode is remembered and replaced by the plain text
// mode, blanking is cleared and the display set up; leaving puts the remembered mode back,
// sets the display up again and, in the graphics view, restores the terminal palette.
// Nothing of the host's picture is kept: the caller repaints it with a forced refresh.
#pragma once

#include <array>
#include <cstdint>

#include "tavik/screen/screen_model.h"

namespace tavik {

struct Tavik;

struct PlainTextSwitch {
    int savedMode = -1;
};

PlainTextSwitch enterPlainText(Tavik& t);
void leavePlainText(Tavik& t, const PlainTextSwitch& s);

// A page drawn over the whole display (the welcome screen, key help): while it shows, the
// model's rows are plain, `attr` is the current attribute, the graphics view has the
// standard palette and the display is cleared in `attr`. endFullPage puts everything back
// (clearing the display in the restored attribute when `clear` is set).
struct FullPage {
    uint8_t savedAttr = 7;
    std::array<uint8_t, kTableRows> savedLines{};
};
FullPage beginFullPage(Tavik& t, uint8_t attr);
void endFullPage(Tavik& t, const FullPage& page, bool clear);

}  // namespace tavik
