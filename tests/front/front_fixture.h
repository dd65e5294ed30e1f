// Shared pieces of the presenter tests: a known screen drawn into an adapter, and the
// test program's second life as a presenter child (run under tmux or Xvfb).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/video.h"

namespace fronttest {

// Writes text in attr at (row, col) of the adapter's displayed text memory.
inline void putText(pc::VideoAdapter& v, int row, int col, std::string_view text, uint8_t attr) {
    const int cols = v.modeInfo().columns;
    auto mem = v.segmentMemory(v.modeInfo().segment);
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t off = (static_cast<size_t>(row) * cols + col + i) * 2;
        mem[off] = static_cast<uint8_t>(text[i]);
        mem[off + 1] = attr;
    }
    v.textWritten();
}

// Every cell a space in attribute 0x07.
inline void blankText(pc::VideoAdapter& v) {
    const auto& m = v.modeInfo();
    auto mem = v.segmentMemory(m.segment);
    for (int i = 0; i < m.rows * m.columns; ++i) {
        mem[i * 2] = ' ';
        mem[i * 2 + 1] = 0x07;
    }
    v.textWritten();
}

// The screen the child programs show: a colour row, the PC glyphs of the control codes,
// box drawing, and (unless steady) a blinking row; the cursor at row 5, column 10 (hidden
// when steady, so a picture does not depend on the blink phase).
inline void drawKnownScreen(pc::VideoAdapter& v, bool steady) {
    blankText(v);
    putText(v, 0, 0, "TAVIK-G presenter", 0x1E);  // yellow on blue
    std::string controls;
    for (int c = 1; c < 32; ++c) controls += static_cast<char>(c);
    controls += '\x7f';
    putText(v, 1, 0, controls, 0x07);
    putText(v, 2, 0, "\xC9\xCD\xCD\xBB \xB3\xC4\xC5", 0x4F);  // white on red
    putText(v, 3, 4, "green", 0x02);
    putText(v, 3, 10, "bright", 0x0F);
    if (!steady) putText(v, 4, 0, "blinking", 0x8A);
    v.setCursorPosition(5, 10);
    v.setCursorShape(steady ? 0x2000 : 0x0607);
}

}  // namespace fronttest
