// The graphics view: every glyph drawn from the terminal's fonts into the planar memory,
// read back as colour numbers per pixel, on the EGA (12-row cells) and the VGA (16).
#include <gtest/gtest.h>

#include <vector>

#include "screen_fixture.h"

namespace tavik::test {
namespace {

using pc::AdapterKind;

struct GraphicsFamily {
    const char* name;
    AdapterKind kind;
    int cellHeight;
    int labelLayout;
    int refreshInterval;
};

class GraphicsFamilies : public ::testing::TestWithParam<GraphicsFamily> {
  protected:
    ScreenRig r{GetParam().kind};
};

TEST_P(GraphicsFamilies, DetectedAdapterGivesTheGraphicsView) {
    const GraphicsFamily& f = GetParam();
    EXPECT_EQ(r.t.video.displayMode, kModeGraphics);
    EXPECT_EQ(r.t.video.cellHeight, f.cellHeight);
    EXPECT_EQ(r.t.video.labelLayout, f.labelLayout);
    EXPECT_EQ(r.t.video.refreshInterval, f.refreshInterval);
    EXPECT_EQ(r.machine.video.modeInfo().height_px, f.cellHeight == 12 ? 350 : 480);
    EXPECT_TRUE(r.t.video.fontsLoaded);
    EXPECT_EQ(r.t.session.diag[kDiagVideoReg], 0);
}

// Colours and attributes: ink where the glyph has a bit, paper elsewhere; intensity is
// not used; a blinking cell is drawn in its foreground + 8 and noticed.
TEST_P(GraphicsFamilies, CellsAreTheirGlyphsInTheirColours) {
    r.model(0, 0, "A", 0x16);
    r.model(0, 1, "\xDB", 0x42);  // full block: all ink
    r.model(5, 79, " ", 0x30);    // space: all paper
    r.model(10, 40, "g", 0x94);   // blinking red on blue
    refreshView(r.t, false);
    EXPECT_EQ(r.cellBits(0, 0, 6, 1), r.glyph(0, 'A'));
    EXPECT_EQ(r.cellBits(0, 1, 2, 4), r.glyph(0, 0xDB));
    EXPECT_EQ(r.cellBits(5, 79, 0, 3), r.glyph(0, ' '));
    EXPECT_EQ(r.cellBits(10, 40, 12, 1), r.glyph(0, 'g'));
    EXPECT_TRUE(r.t.video.blinkSeen);
    EXPECT_EQ(r.t.screen.dirtyOf(0, 0), 0);
}

TEST_P(GraphicsFamilies, UnderlineIsTheScanLineAboveTheBottom) {
    r.t.screen.underline = true;
    r.t.screen.currentAttr = 0x07;
    putChar(r.t, 'x', 0);
    refreshView(r.t, false);
    auto expected = r.glyph(0, 'x');
    expected[static_cast<size_t>(GetParam().cellHeight - 2)] = 0xFF;
    EXPECT_EQ(r.cellBits(0, 0, 7, 0), expected);
}

// A double-width row: model column j fills screen columns 2j and 2j + 1 with the two
// halves of the double-width font.
TEST_P(GraphicsFamilies, DoubleWidthRowDrawsBothHalves) {
    r.t.screen.lineAttr[3] = kLineDoubleWidth;
    r.model(3, 0, "WX", 0x07);
    r.model(3, 39, "E", 0x07);
    refreshView(r.t, false);
    EXPECT_EQ(r.cellBits(3, 0, 7, 0), r.glyph(1, 'W'));
    EXPECT_EQ(r.cellBits(3, 1, 7, 0), r.glyph(1, 'W' + 128));
    EXPECT_EQ(r.cellBits(3, 2, 7, 0), r.glyph(1, 'X'));
    EXPECT_EQ(r.cellBits(3, 79, 7, 0), r.glyph(1, 'E' + 128));
    EXPECT_EQ(r.t.video.drawn[3][0].ch, 'W');
    EXPECT_EQ(r.t.video.drawn[3][1].ch, ' ');
}

// Line drawing, the pound sign and the upper half are drawn from their own fonts, and
// recorded as the PC code a user would recognise.
TEST_P(GraphicsFamilies, CharacterSetsUseTheirFontsAndRecordPcCodes) {
    struct Case {
        int set;
        uint8_t ch;
        uint8_t recorded;
    };
    const Case cases[] = {{kSetLineDrawing, 'q', 196}, {kSetLineDrawing, 'x', 179},
                          {kSetLineDrawing, 'l', 218}, {kSetUk, '#', 156},
                          {kSetUpperHalf, 0x44, 0xC4}, {kSetAscii, 'q', 'q'}};
    int col = 0;
    for (const Case& k : cases) writeCell(r.t, 1, col++, k.ch, 0x07, k.set);
    refreshView(r.t, false);
    col = 0;
    for (const Case& k : cases) {
        EXPECT_EQ(r.cellBits(1, col, 7, 0), r.glyph(k.set * 4, k.ch)) << "set " << k.set;
        EXPECT_EQ(r.t.video.drawn[1][static_cast<size_t>(col)].ch, k.recorded) << "set " << k.set;
        EXPECT_EQ(r.t.video.drawn[1][static_cast<size_t>(col)].attr, 0x07);
        ++col;
    }
    // The line-drawing glyph of 'q' is the PC's horizontal line.
    EXPECT_EQ(r.glyph(kSetLineDrawing * 4, 'q'), r.glyph(0, 196));
}

TEST_P(GraphicsFamilies, OnlyDirtyCellsAreDrawnUnlessForced) {
    r.model(2, 2, "a", 0x07);
    r.t.screen.dirtyOf(2, 2) = 0;
    refreshView(r.t, false);
    EXPECT_EQ(r.cellBits(2, 2, 7, 0), r.glyph(0, ' '));
    refreshView(r.t, true);
    EXPECT_EQ(r.cellBits(2, 2, 7, 0), r.glyph(0, 'a'));
}

TEST_P(GraphicsFamilies, PanWindowOn132Columns) {
    r.t.config.columns = 132;
    r.model(4, 52, "P", 0x07);
    r.model(4, 131, "Q", 0x07);
    r.t.screen.panColumn = 52;
    refreshView(r.t, true);
    EXPECT_EQ(r.cellBits(4, 0, 7, 0), r.glyph(0, 'P'));
    EXPECT_EQ(r.cellBits(4, 79, 7, 0), r.glyph(0, 'Q'));
}

// A double-width row of 132 columns is 66 cells wide, as wide as two normal rows: the
// window pans over it as over the others, so every cell shows at one of the two pan
// positions of the toggle (and at every step between), both halves beside each other.
TEST_P(GraphicsFamilies, EveryCellOfADoubleWidthRowIsReachedByPanning) {
    r.t.config.columns = 132;
    r.t.screen.lineAttr[5] = kLineDoubleWidth;
    auto code = [](int cell) { return static_cast<uint8_t>(33 + cell); };
    for (int c = 0; c < 66; ++c) r.model(5, c, std::string(1, static_cast<char>(code(c))), 0x07);
    std::vector<bool> seen(66, false);
    for (int pan : {0, 52, 6, 13, 51}) {
        r.t.screen.panColumn = pan;
        refreshView(r.t, true);
        for (int col = 0; col < 80; ++col) {
            const int cell = (pan + col) / 2;
            const int slot = kLineDoubleWidth;  // set 0, double width
            const uint8_t ch = ((pan + col) & 1) ? static_cast<uint8_t>(code(cell) + 128) : code(cell);
            ASSERT_EQ(r.cellBits(5, col, 7, 0), r.glyph(slot, ch)) << "pan " << pan << " screen column " << col;
            if (pan == 0 || pan == 52) seen[static_cast<size_t>(cell)] = true;
        }
    }
    for (int c = 0; c < 66; ++c) EXPECT_TRUE(seen[static_cast<size_t>(c)]) << "cell " << c;
    // The cursor on such a row is drawn where its cell shows.
    r.t.config.cursorType = 0;
    r.t.session.refreshPlacesCursor = true;
    r.t.screen.panColumn = 52;
    r.t.screen.cursorRow = 5;
    r.t.screen.cursorCol = 45;
    refreshView(r.t, true);
    int row = -1, col = -1;
    ASSERT_TRUE(drawnLineCursor(r.t, row, col));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 2 * 45 - 52);
}

// The drawn cursor: the cell again with its colours exchanged (the renderer drops the
// intensity bit), the block over the whole cell, the line over the bottom two pixel rows;
// hiding redraws the cell.
TEST_P(GraphicsFamilies, DrawnCursorBlockAndLine) {
    const int h = GetParam().cellHeight;
    r.model(6, 6, "c", 0x16);
    refreshView(r.t, false);
    r.t.config.cursorType = 1;
    showCursor(r.t, 6, 6);
    EXPECT_EQ(r.cellBits(6, 6, 1, 6), r.glyph(0, 'c'));
    hideCursor(r.t);
    EXPECT_EQ(r.cellBits(6, 6, 6, 1), r.glyph(0, 'c'));

    r.t.config.cursorType = 0;
    r.model(7, 7, " ", 0x16);
    refreshView(r.t, false);
    showCursor(r.t, 7, 7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(r.pixel(7 * 8 + x, 7 * h + y), y >= h - 2 ? 6 : 1) << x << "," << y;
    hideCursor(r.t);
    EXPECT_EQ(r.cellBits(7, 7, 6, 1), r.glyph(0, ' '));
}

TEST_P(GraphicsFamilies, MovingTheCursorLeavesNoGhost) {
    r.model(8, 0, "ab", 0x07);
    refreshView(r.t, false);
    showCursor(r.t, 8, 0);
    showCursor(r.t, 8, 1);
    EXPECT_EQ(r.cellBits(8, 0, 7, 0), r.glyph(0, 'a'));
    EXPECT_EQ(r.cellBits(8, 1, 0, 7), r.glyph(0, 'b'));
}

TEST_P(GraphicsFamilies, NothingIsDrawnWhileTheViewIsHeld) {
    r.model(0, 0, "h", 0x07);
    r.t.session.viewHeld = true;
    refreshView(r.t, true);
    showCursor(r.t, 0, 0);
    EXPECT_EQ(r.cellBits(0, 0, 7, 0), r.glyph(0, ' '));
    EXPECT_FALSE(r.t.video.cursorDrawn);
}

TEST_P(GraphicsFamilies, ClearDisplayPaintsTwentyFiveRowsOfPaper) {
    r.model(0, 0, "z", 0x07);
    refreshView(r.t, false);
    clearDisplay(r.t, 0x9A);  // blink and intensity dropped: green on blue
    for (int row : {0, 12, 24})
        for (int col : {0, 79}) EXPECT_EQ(r.cellBits(row, col, 2, 1), r.glyph(0, ' '));
    EXPECT_EQ(r.t.screen.cell(0, 0)[0], 'z');
}

TEST_P(GraphicsFamilies, DirectWritesFollowTheRowsLineAttribute) {
    r.t.screen.lineAttr[9] = kLineDoubleTop;
    putString(r.t, 1, 9, 0, "T", 0x70);
    putCell(r.t, 0, 'n', 0x70, 5, 10, 1);
    EXPECT_EQ(r.cellBits(9, 0, 0, 7), r.glyph(2, 'T'));
    EXPECT_EQ(r.cellBits(9, 1, 0, 7), r.glyph(2, 'T' + 128));
    EXPECT_EQ(r.cellBits(10, 5, 0, 7), r.glyph(0, 'n'));
    EXPECT_EQ(r.t.screen.cell(10, 5)[0], ' ');
}

TEST_P(GraphicsFamilies, BadLineAttributeFlagsTheDisplayError) {
    r.t.screen.lineAttr[4] = 7;
    r.model(4, 0, "b", 0x07);
    refreshView(r.t, false);
    EXPECT_NE(r.t.session.diag[kDiagDisplayReg] & kDiagBadLineAttr, 0);
    EXPECT_EQ(r.cellBits(4, 0, 7, 0), r.glyph(0, ' '));
}

// A full-screen scroll up, smooth or jump: afterwards every screen row shows the row
// below it and the bottom row of the region is blank.
TEST_P(GraphicsFamilies, ScrollUpMovesThePicture) {
    for (int scrolling : {0, 1}) {
        ScreenRig s(GetParam().kind);
        s.t.config.scrolling = static_cast<int16_t>(scrolling);
        s.t.config.scrollSpeed = 2;
        for (int row = 0; row < 24; ++row)
            s.model(row, row, std::string(1, static_cast<char>('a' + row)), 0x07);
        refreshView(s.t, false);
        s.t.screen.cursorRow = 23;
        index(s.t);
        refreshView(s.t, false);
        for (int row = 0; row < 23; ++row) {
            ASSERT_EQ(s.cellBits(row, row + 1, 7, 0),
                      s.glyph(0, static_cast<uint8_t>('a' + row + 1)))
                << "row " << row << " scrolling " << scrolling;
            // The record of the drawn cells (what a text presenter shows) moved with the
            // pixels.
            ASSERT_EQ(s.t.video.drawn[row][row + 1].ch, 'a' + row + 1)
                << "row " << row << " scrolling " << scrolling;
            ASSERT_EQ(s.t.video.drawn[row][row].ch, ' ') << "row " << row;
        }
        EXPECT_EQ(s.cellBits(23, 23, 7, 0), s.glyph(0, ' '));
        EXPECT_EQ(s.cellBits(0, 0, 7, 0), s.glyph(0, ' '));
        EXPECT_EQ(s.t.video.drawn[23][23].ch, ' ');
    }
}

TEST_P(GraphicsFamilies, ScrollDownInARegionMovesOnlyTheRegion) {
    for (int scrolling : {0, 1}) {
        ScreenRig s(GetParam().kind);
        s.t.config.scrolling = static_cast<int16_t>(scrolling);
        for (int row = 0; row < 24; ++row)
            s.model(row, 0, std::string(1, static_cast<char>('A' + row)), 0x07);
        refreshView(s.t, false);
        s.t.screen.scrollTop = 5;
        s.t.screen.scrollBottom = 10;
        s.t.screen.cursorRow = 5;
        reverseIndex(s.t);
        refreshView(s.t, false);
        auto letterAt = [&](int row) { return s.t.screen.cell(row, 0)[0]; };
        EXPECT_EQ(letterAt(6), 'F');
        for (int row = 0; row < 24; ++row) {
            ASSERT_EQ(s.cellBits(row, 0, 7, 0), s.glyph(0, letterAt(row)))
                << "row " << row << " scrolling " << scrolling;
            ASSERT_EQ(s.t.video.drawn[row][0].ch, letterAt(row))
                << "row " << row << " scrolling " << scrolling;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, GraphicsFamilies,
                         ::testing::Values(GraphicsFamily{"ega", AdapterKind::Ega, 12, 3, 4},
                                           GraphicsFamily{"vga", AdapterKind::Vga, 16, 4, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// Smooth-scroll steps by cell height, region height and speed.
TEST(SmoothScroll, StepTable) {
    struct Case {
        AdapterKind kind;
        int scrolling, speed, top, bottom, step;
    };
    const Case cases[] = {
        {AdapterKind::Vga, 0, 2, 0, 23, 4},   // slow, full screen: four steps a line
        {AdapterKind::Vga, 0, 0, 0, 23, 16},  // c = 8: one jump
        {AdapterKind::Vga, 0, 0, 0, 5, 4},    // c = 0
        {AdapterKind::Vga, 0, 1, 0, 5, 2},
        {AdapterKind::Vga, 0, 2, 0, 5, 1},
        {AdapterKind::Vga, 0, 0, 0, 10, 8},   // c = 4
        {AdapterKind::Ega, 0, 1, 0, 23, 6},   // c = 25
        {AdapterKind::Ega, 0, 0, 0, 5, 3},    // c = 16
        {AdapterKind::Ega, 0, 2, 0, 5, 1},    // c = 18
        {AdapterKind::Vga, 1, 2, 0, 23, 16},  // jump scrolling
        {AdapterKind::Ega, 1, 0, 0, 5, 12},
        {AdapterKind::Vga, 0, 99, 0, 5, 16},  // a speed from a bad file: one jump
    };
    for (const Case& k : cases) {
        ScreenRig r(k.kind);
        r.t.config.scrolling = static_cast<int16_t>(k.scrolling);
        r.t.config.scrollSpeed = static_cast<int16_t>(k.speed);
        r.t.screen.scrollTop = k.top;
        r.t.screen.scrollBottom = k.bottom;
        EXPECT_EQ(scrollStep(r.t), k.step) << "speed " << k.speed << " bottom " << k.bottom;
    }
    ScreenRig text(AdapterKind::Cga);
    text.t.config.scrolling = 0;
    EXPECT_EQ(scrollStep(text.t), text.t.video.cellHeight);
}

// Smooth scrolling moves the pixels and leaves the moved cells clean; jump scrolling marks
// them for the next refresh.
TEST(SmoothScroll, DirtyMarksByScrollKind) {
    for (int scrolling : {0, 1}) {
        ScreenRig r(AdapterKind::Vga);
        r.t.config.scrolling = static_cast<int16_t>(scrolling);
        refreshView(r.t, false);
        r.t.screen.cursorRow = 23;
        index(r.t);
        EXPECT_EQ(r.t.screen.dirtyOf(5, 5), scrolling == 0 ? 0 : 1);
        EXPECT_EQ(r.t.screen.dirtyOf(23, 5), 1);
    }
}

TEST(Palettes, TheThreeTablesReachTheAdapter) {
    ScreenRig r(AdapterKind::Vga);
    auto rgb = [&](int i) { return r.machine.video.colourOf(static_cast<uint8_t>(i)); };
    EXPECT_EQ(r.t.video.currentPalette, 0);
    EXPECT_EQ(rgb(1), (pc::Rgb6{0x0A, 0x0A, 0x34}));
    EXPECT_EQ(rgb(8), (pc::Rgb6{0, 0, 0}));
    EXPECT_EQ(rgb(12), rgb(4));
    ASSERT_EQ(setPalette(r.t, 2), 0);
    EXPECT_EQ(rgb(8), (pc::Rgb6{0x34, 0x34, 0x34}));
    EXPECT_EQ(rgb(12), (pc::Rgb6{0, 0, 0}));
    EXPECT_EQ(rgb(4), (pc::Rgb6{0x34, 0x0A, 0x0A}));
    ASSERT_EQ(setPalette(r.t, 1), 0);
    EXPECT_EQ(rgb(6), (pc::Rgb6{0x2A, 0x15, 0x00}));
    EXPECT_EQ(rgb(13), (pc::Rgb6{0x34, 0x0A, 0x34}));
    EXPECT_EQ(setPalette(r.t, 3), -1);
    EXPECT_EQ(r.t.video.currentPalette, 1);
    EXPECT_EQ(r.t.video.palettes[0][1], 0x340A0Au);  // long format: blue, green, red
}

TEST(ScreenOffOn, OnlyTheVgaIsBlanked) {
    ScreenRig vga(AdapterKind::Vga);
    screenOff(vga.t);
    EXPECT_TRUE(vga.machine.video.screenOff());
    screenOn(vga.t);
    EXPECT_FALSE(vga.machine.video.screenOff());
    ScreenRig ega(AdapterKind::Ega);
    screenOff(ega.t);
    EXPECT_FALSE(ega.machine.video.screenOff());
}

}  // namespace
}  // namespace tavik::test
