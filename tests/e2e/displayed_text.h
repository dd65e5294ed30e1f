// Reading back what the virtual adapter's text memory shows: the characters of a row and
// the attribute of a cell, for the end-to-end fixtures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/machine.h"

namespace e2e {

inline std::string displayedRow(const pc::Machine& machine, int row) {
    auto mem = machine.video.displayedText();
    const int cols = machine.video.modeInfo().columns;
    std::string s;
    for (int c = 0; c < cols; ++c) {
        size_t at = static_cast<size_t>((row * cols + c) * 2);
        s += at < mem.size() ? static_cast<char>(mem[at]) : '?';
    }
    return s;
}

inline uint8_t displayedAttr(const pc::Machine& machine, int row, int col) {
    auto mem = machine.video.displayedText();
    const int cols = machine.video.modeInfo().columns;
    size_t at = static_cast<size_t>((row * cols + col) * 2 + 1);
    return at < mem.size() ? mem[at] : 0;
}

}  // namespace e2e
