// The display side of the terminal: which display mode is up, where its text memory
// is, the terminal's own fonts for the graphics view with their plane masks, the three
// palettes, the cursor as drawn, and the bookkeeping of direct (display-only) writes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/video.h"

namespace tavik {

// Display modes (`displayMode`): every piece of screen code tests these numbers.
enum DisplayMode : int {
    kModeDetect = -1,       // no command-line choice: follow the adapter
    kModeMono = 0,          // monochrome text, 80 x 25
    kModeCga = 1,           // colour text, 80 x 25
    kModeEga = 2,           // EGA: becomes the graphics view with 12-row cells
    kModeVga = 3,           // VGA: becomes the graphics view with 16-row cells
    kModeMonoColour = 4,    // monochrome text with the colour attribute rules
    kModeGraphics = 5,      // the graphics view: every glyph drawn from the fonts
    kModeColourNoWide = 6,  // colour text without 132-column support
    kModeWide = 7,          // real 132-column text
};

// Adapter codes as the video configuration reports them.
enum AdapterCode : int {
    kAdapterNone = 0,
    kAdapterMono = 1,  // MDA
    kAdapterCga = 2,
    kAdapterEga = 3,
    kAdapterVga = 4,
    kAdapterMcga = 5,
    kAdapterHercules = 6,  // not supported: start-up ends
    kAdapterCgaOther = 7,  // CGA-compatible on another card
    kAdapterEgaOther = 8,
    kAdapterVgaOther = 9,
};

// Text memory segments.
inline constexpr uint16_t kSegMono = 0xB000;
inline constexpr uint16_t kSegColour = 0xB800;
inline constexpr uint16_t kSegGraphics = 0xA000;

inline constexpr int kFontSlots = 24;    // set * 4 + line attribute, sets 0..5
inline constexpr int kFontBytes = 4096;  // 256 glyphs of 16 rows
inline constexpr int kGlyphRows = 16;

// Bits of diagnostic register 4 and 5 that the display sets.
inline constexpr int kDiagVideoReg = 4;
inline constexpr uint16_t kDiagModeSetFailed = 0x04;   // a library mode could not be set
inline constexpr uint16_t kDiagWideModeFailed = 0x08;  // the 132-column BIOS mode failed
inline constexpr int kDiagDisplayReg = 5;
inline constexpr uint16_t kDiagBadLineAttr = 0x10;  // a row's line attribute above 3
inline constexpr uint16_t kDiagBadColumns = 0x40;   // columns neither 80 nor 132

// One character cell of the graphics view as drawGlyph last drew it, for presenters
// that show the graphics view as text: a code page 437 code the user would recognise
// (line drawing, the pound sign and the upper half given back their PC codes), the
// attribute drawn (0 while nothing is drawn there) and whether the underline scan line
// was drawn under it (the attribute byte cannot say so in this view).
struct DrawnCell {
    uint8_t ch = 32;
    uint8_t attr = 0;
    bool underline = false;
};
inline constexpr int kDrawnRows = 40;  // 480 / 12
inline constexpr int kDrawnCols = 80;
inline constexpr int kPaintedRows = 0x10000 / (12 * 80);  // cells of 12 rows in the planes

struct VideoState {
    int displayMode = kModeDetect;    // 0..7 once set up
    int startMode = kModeDetect;      // the mode chosen at start-up; ?3l returns to it
    int adapter = kAdapterNone;       // from the video configuration
    int cellHeight = 16;              // pixel rows of a cell in the graphics view: 12 or 16
    int labelLayout = 1;              // rows below the host area used by the bottom lines
    int refreshInterval = 1;          // ticks between periodic refreshes
    uint16_t videoText = kSegColour;  // 80-column text memory (or the shadow buffer)
    uint16_t videoWide = kSegColour;  // real 132-column text memory
    bool shadowBuffer = false;        // videoText is the multitasker's shadow buffer

    // Direct writes: the position of the next character of a display-only string.
    int screenRow = 0;
    int screenCol = 0;
    bool blinkSeen = false;  // a graphics refresh met a blinking cell

    // Fonts: slot s at fonts[s * kFontBytes]; empty while not loaded.
    std::vector<uint8_t> fonts;
    bool fontsLoaded = false;
    // planeMasks[attr][k]: planes where (background bit, foreground bit) give k
    // (0 neither, 1 foreground only, 2 background only, 3 both).
    std::array<std::array<uint8_t, 4>, 256> planeMasks{};
    // glyphWords[attr]: the adapter's words of a glyph drawn normally in attr (blink shown
    // as intensity), from planeMasks and made with them.
    std::array<pc::VideoAdapter::PatternWords, 256> glyphWords{};

    // The three palettes in long format: blue * 65536 + green * 256 + red, 6-bit values.
    std::array<std::array<uint32_t, 16>, 3> palettes{};
    int currentPalette = -1;

    // The drawn cursor of the graphics view (cursorLine: only its bottom two pixel rows).
    bool cursorDrawn = false;
    bool cursorLine = false;
    int cursorRow = 0;
    int cursorCol = 0;

    std::array<std::array<DrawnCell, kDrawnCols>, kDrawnRows> drawn{};

    // What the glyph drawers last put into each cell of plane memory (a key of the glyph
    // and its colours, 0 for unknown), true while the adapter's planeChanges() is still
    // paintedPlaneChanges and the cells are paintedCellHeight rows high: a cell drawn
    // again with the same key would get the bytes it has, so that drawing is left out.
    std::array<std::array<uint32_t, kDrawnCols>, kPaintedRows> painted{};
    uint64_t paintedPlaneChanges = ~uint64_t{0};
    int paintedCellHeight = 0;
};

}  // namespace tavik
