// The screen as character cells, the form the terminal presenter and the text snapshot
// show: the adapter's text memory in the text modes; in the graphics modes the characters
// the system drew there, when it gives them (`GlyphTextSource`), else the colour text
// memory as it was left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pc {
class VideoAdapter;
}

namespace front {

struct TextCell {
    uint8_t ch = 32;
    uint8_t attr = 0x07;
    // Underlined by the view itself (the graphics view's scan line), not by the attribute.
    bool underline = false;
    bool operator==(const TextCell&) const = default;
};

struct TextScreen {
    int rows = 0;
    int cols = 0;
    std::vector<TextCell> cells;  // rows * cols, row by row
    bool monochrome = false;      // attributes follow the monochrome rules
    bool blinkEnabled = true;     // attribute bit 7 blinks (else: bright background)
    bool graphics = false;        // the picture is a graphics mode
    bool cursorVisible = false;
    int cursorRow = 0;
    int cursorCol = 0;
    bool cursorBlock = false;  // the cursor covers the upper half of the cell or more

    const TextCell& at(int row, int col) const { return cells[row * cols + col]; }
};

// Fills rows, cols and cells of the screen with what the graphics view shows as
// characters, and the cursor fields when the view shows a cursor the cells cannot (a
// line cursor: a block cursor is drawn into its cell's colours). Returns false when it
// has nothing (the graphics view is not on).
using GlyphTextSource = std::function<bool(TextScreen& screen)>;

TextScreen captureText(const pc::VideoAdapter& video, const GlyphTextSource& glyphs = {});

// One UTF-8 line per row (code page 437 glyphs for every code), every row its full width,
// each ending in "\n"; with attrs, then one line per row of the attribute bytes as two
// hex digits each, separated by spaces.
std::string textSnapshot(const TextScreen& screen, bool attrs);

}  // namespace front
