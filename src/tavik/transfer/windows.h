// Drawing helpers of the transfer screens: text straight onto the display, the cyan
// backdrop, framed windows, and the three-line window that waits for a key.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tavik/screen/output.h"
#include "tavik/setup/edit_field.h"

namespace tavik::transfer_windows {

inline constexpr uint8_t kBackdrop = 0x30, kFrame = 0x1F, kNotice = 0x4F;

inline void put(Tavik& t, int row, int col, const std::string& s, uint8_t attr) {
    putString(t, 1, row, col, s.c_str(), attr);
}

// Spaces in the backdrop colour over rows top..bottom from `col`.
inline void backdrop(Tavik& t, int top, int bottom, int col, int width) {
    for (int r = top; r <= bottom; ++r) put(t, r, col, std::string(static_cast<size_t>(width), ' '), kBackdrop);
}

// A double-line window `width` wide over rows top..bottom, its lines from column left + 2.
inline void window(Tavik& t, int top, int bottom, int left, int width, std::initializer_list<std::string> lines,
                   uint8_t attr = kFrame) {
    drawBox(t, 1, top, left, width - 2, bottom - top - 1, attr, attr, 1);
    int row = top + 1;
    for (const std::string& line : lines) put(t, row++, left + 2, line, attr);
}

// Three lines in a window on its backdrop (rows 2 to 9 from column 10), "Please press a
// key to continue." below them, and the wait for that key.
inline void windowUntilKey(Tavik& t, const std::string& a, const std::string& b, const std::string& c) {
    backdrop(t, 2, 9, 10, 56);
    window(t, 3, 7, 12, 52, {a, b, c});
    put(t, 8, 21, " Please press a key to continue. ", kNotice);
    waitForKey(t);
}

}  // namespace tavik::transfer_windows
