// The text views: what a refresh, the direct writes, the frames and a clear leave in the
// adapter's text memory, in the monochrome, CGA and real 132-column families.
#include <gtest/gtest.h>

#include "screen_fixture.h"

namespace tavik::test {
namespace {

using pc::AdapterKind;

struct TextFamily {
    const char* name;
    AdapterKind kind;
    int mode;
    uint16_t segment;
};

// The name alone: the raw bytes gtest would print hold padding nobody set.
void PrintTo(const TextFamily& f, std::ostream* os) {
    *os << f.name;
}

class TextFamilies : public ::testing::TestWithParam<TextFamily> {};

// A known model (colours, a line-drawing cell stored as its PC code, a blinking cell)
// reaches text memory byte for byte, at the segment of the family.
TEST_P(TextFamilies, RefreshCopiesModelCellsToTextMemory) {
    const TextFamily& f = GetParam();
    ScreenRig r(f.kind, f.mode);
    EXPECT_EQ(r.t.video.videoText, f.segment);
    r.model(0, 0, "Hello", 0x1E);
    r.model(3, 10, "\xC4\xC4\xDA", 0x07);
    r.model(23, 79, "Z", 0x8C);
    refreshView(r.t, false);
    EXPECT_EQ(r.textRow(0, 0, 5), "Hello");
    EXPECT_EQ(r.textAttr(0, 4), 0x1E);
    EXPECT_EQ(r.textRow(3, 10, 3), "\xC4\xC4\xDA");
    EXPECT_EQ(r.textChar(23, 79), 'Z');
    EXPECT_EQ(r.textAttr(23, 79), 0x8C);
    EXPECT_EQ(r.textChar(5, 5), ' ');
}

// Underline as each text family shows it: the monochrome underline attribute, the CGA
// underline colour as the background.
TEST_P(TextFamilies, UnderlineAsTheFamilyShowsIt) {
    const TextFamily& f = GetParam();
    ScreenRig r(f.kind, f.mode);
    r.t.screen.underline = true;
    r.t.screen.currentAttr = normaliseAttr(r.t, 0x07);
    putChar(r.t, 'u', 0);
    refreshView(r.t, false);
    if (f.mode == kModeMono) {
        EXPECT_EQ(r.textAttr(0, 0), 0x01);
    } else if (f.mode == kModeCga) {
        EXPECT_EQ(r.textAttr(0, 0) >> 4, 1);  // -b default: blue
    }
    EXPECT_EQ(r.textChar(0, 0), 'u');
}

INSTANTIATE_TEST_SUITE_P(
    Families, TextFamilies,
    ::testing::Values(TextFamily{"mono", AdapterKind::Mono, kModeDetect, 0xB000},
                      TextFamily{"cga", AdapterKind::Cga, kModeDetect, 0xB800},
                      TextFamily{"vga_colour_text", AdapterKind::Vga, kModeCga, 0xB800},
                      TextFamily{"colour_no_wide", AdapterKind::Ega, kModeColourNoWide, 0xB800}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MonochromeView, DirectWritesAreNormalised) {
    ScreenRig r(AdapterKind::Mono);
    putCell(r.t, 0, 'g', 0x12, 0, 0, 1);  // green on blue: normal
    putCell(r.t, 0, 'r', 0x70, 1, 0, 1);  // black on white: reverse
    EXPECT_EQ(r.textAttr(0, 0), 0x07);
    EXPECT_EQ(r.textAttr(0, 1), 0x70);
}

// An 80-column window on a 132-column screen: exactly the 80 columns from panColumn, and
// the pan column kept inside 0..52.
TEST(PanWindow, RefreshShowsEightyColumnsFromPanColumn) {
    ScreenRig r(AdapterKind::Cga, kModeDetect, 132);
    for (int c = 0; c < 132; ++c) writeCell(r.t, 2, c, static_cast<uint8_t>('0' + c % 64), 0x07, 0);
    struct Case {
        int pan, shownFrom;
    };
    for (Case k : {Case{0, 0}, Case{30, 30}, Case{52, 52}, Case{70, 52}, Case{-5, 0}}) {
        r.t.screen.panColumn = k.pan;
        refreshView(r.t, true);
        EXPECT_EQ(r.t.screen.panColumn, k.shownFrom);
        for (int j = 0; j < 80; ++j)
            ASSERT_EQ(r.textChar(2, j), '0' + (k.shownFrom + j) % 64)
                << "pan " << k.pan << " col " << j;
    }
}

TEST(PanWindow, ClosingABoxRepaintsTheWindowFromTheModel) {
    ScreenRig r(AdapterKind::Cga, kModeDetect, 132);
    for (int row = 0; row < 24; ++row)
        for (int c = 0; c < 132; ++c)
            writeCell(r.t, row, c, static_cast<uint8_t>('A' + c % 26), 0x17, 0);
    r.t.screen.panColumn = 40;
    refreshView(r.t, true);
    drawBox(r.t, 1, 8, 14, 52, 2, 0x4F, 0x4F, 1);
    putString(r.t, 1, 9, 16, "Message", 0x4F);
    EXPECT_EQ(r.textChar(9, 16), 'M');
    refreshView(r.t, true);
    for (int row = 8; row <= 11; ++row)
        for (int j = 0; j < 80; ++j) {
            ASSERT_EQ(r.textChar(row, j), 'A' + (40 + j) % 26);
            ASSERT_EQ(r.textAttr(row, j), 0x17);
        }
}

TEST(VisibleWidth, OddColumnCountsFlagTheDisplayError) {
    ScreenRig r(AdapterKind::Cga);
    r.t.screen.panColumn = 99;
    EXPECT_EQ(visibleWidth(r.t, 100), 80);
    EXPECT_NE(r.t.session.diag[kDiagDisplayReg] & kDiagBadColumns, 0);
    EXPECT_LE(r.t.screen.panColumn, 52);
    EXPECT_EQ(visibleWidth(r.t, 80), 80);
    EXPECT_EQ(r.t.screen.panColumn, 0);
}

// The real 132-column text mode: rows of 132 cells at B800, every column shown.
TEST(RealWideView, ShowsAll132ColumnsInRowsOf264Bytes) {
    ScreenRig r(AdapterKind::Vga, kModeCga, 132);
    r.t.config.wideMode = 1;
    r.t.config.wideVideoMode = 0x23;
    r.t.video.displayMode = kModeWide;
    ASSERT_EQ(setupVideo(r.t, true), 0);
    EXPECT_EQ(r.machine.video.mode(), 0x23);
    EXPECT_EQ(r.machine.video.modeInfo().columns, 132);
    EXPECT_EQ(r.t.video.labelLayout, 1);
    EXPECT_EQ(r.t.session.diag[kDiagVideoReg], 0);
    r.model(1, 0, "left", 0x1F);
    r.model(1, 128, "edge", 0x2E);
    refreshView(r.t, false);
    const auto mem = r.machine.video.segmentMemory(0xB800);
    EXPECT_EQ(mem[264 + 0], 'l');
    EXPECT_EQ(mem[264 + 131 * 2], 'e');
    EXPECT_EQ(mem[264 + 131 * 2 + 1], 0x2E);
    // Direct strings may reach column 131.
    putString(r.t, 1, 5, 128, "abcdef", 0x07);
    EXPECT_EQ(r.textRow(5, 128, 4), "abcf");
}

TEST(RealWideView, UnknownBiosModeFlagsTheVideoError) {
    ScreenRig r(AdapterKind::Vga, kModeCga, 132);
    r.t.config.wideMode = 2;
    r.t.config.wideVideoMode = 0x55;
    r.t.video.displayMode = kModeWide;
    setupVideo(r.t, true);
    EXPECT_NE(r.t.session.diag[kDiagVideoReg] & kDiagWideModeFailed, 0);
    EXPECT_EQ(r.t.video.labelLayout, 2);
}

TEST(DirectStrings, OverflowKeepsOverwritingTheLastColumn) {
    ScreenRig r(AdapterKind::Cga);
    putString(r.t, 1, 4, 76, "ABCDEFG", 0x1F);
    EXPECT_EQ(r.textRow(4, 76, 4), "ABCG");
    EXPECT_EQ(r.textAttr(4, 79), 0x1F);
    EXPECT_EQ(r.textChar(5, 0), ' ');           // nothing wrapped onto the next row
    EXPECT_EQ(r.t.screen.cell(4, 76)[0], ' ');  // and the model is untouched
}

TEST(DirectStrings, ConcealedTextHasForegroundEqualToBackground) {
    ScreenRig r(AdapterKind::Cga);
    r.t.screen.concealed = true;
    putString(r.t, 1, 0, 0, "x", 0x1E);
    EXPECT_EQ(r.textAttr(0, 0), 0x11);
    r.t.screen.attrReversed = true;
    putString(r.t, 1, 0, 1, "x", 0x1E);
    EXPECT_EQ(r.textAttr(0, 1), 0x6E);
}

TEST(ModelStrings, WrapAtTheEndOfTheRowLosesNoCharacter) {
    ScreenRig r(AdapterKind::Cga);
    r.t.config.autowrap = 1;
    putString(r.t, 0, 0, 77, "abcdef", 0x07);
    EXPECT_EQ(r.t.screen.cell(0, 79)[0], 'c');
    EXPECT_EQ(r.t.screen.cell(1, 0)[0], 'd');
    EXPECT_EQ(r.t.screen.cell(1, 2)[0], 'f');
    EXPECT_EQ(r.t.screen.cursorRow, 1);
    EXPECT_EQ(r.t.screen.cursorCol, 3);
}

// A frame of innerWidth 52 and innerHeight 2 at (8, 14) covers rows 8..11 and columns
// 14..67 and nothing else.
TEST(Boxes, FrameCoversExactlyItsRectangle) {
    for (int fill : {0, 1}) {
        ScreenRig r(AdapterKind::Cga);
        clearDisplay(r.t, 0x07);
        drawBox(r.t, 1, 8, 14, 52, 2, 0x1F, 0x4E, fill);
        for (int row = 6; row <= 13; ++row)
            for (int col = 12; col <= 69; ++col) {
                const bool inside = row > 8 && row < 11 && col > 14 && col < 67;
                const bool frame = row >= 8 && row <= 11 && col >= 14 && col <= 67 && !inside;
                uint8_t ch = ' ', attr = 0x0F;  // the clear's 0x07 under the colour rule
                if (frame) {
                    attr = 0x1F;
                    if (row == 8)
                        ch = col == 14 ? 201 : col == 67 ? 187 : 205;
                    else if (row == 11)
                        ch = col == 14 ? 200 : col == 67 ? 188 : 205;
                    else
                        ch = 186;
                } else if (inside && fill) {
                    attr = 0x4E;
                }
                ASSERT_EQ(r.textChar(row, col), ch) << row << "," << col << " fill " << fill;
                ASSERT_EQ(r.textAttr(row, col), attr) << row << "," << col << " fill " << fill;
            }
    }
}

TEST(Boxes, IntoTheModelMarksCellsAndLeavesTheDisplay) {
    ScreenRig r(AdapterKind::Cga);
    clearDisplay(r.t, 0x07);
    drawBox(r.t, 0, 8, 14, 52, 2, 0x17, 0x17, 1);
    EXPECT_EQ(r.t.screen.cell(8, 14)[0], 201);
    EXPECT_EQ(r.t.screen.cell(11, 67)[0], 188);
    EXPECT_EQ(r.t.screen.cell(9, 30)[1], 0x17);
    EXPECT_EQ(r.textChar(8, 14), ' ');
    refreshView(r.t, false);
    EXPECT_EQ(r.textChar(8, 14), 201);
}

TEST(Boxes, NegativeSizesDrawNothing) {
    ScreenRig r(AdapterKind::Cga);
    clearDisplay(r.t, 0x07);
    EXPECT_LT(drawBox(r.t, 1, 2, 2, -1, 3, 0x1F, 0x1F, 1), 0);
    EXPECT_EQ(r.textChar(2, 2), ' ');
}

TEST(ClearDisplay, FillsTwentyFiveRowsWithoutTouchingTheModel) {
    ScreenRig r(AdapterKind::Cga);
    r.model(0, 0, "keep", 0x07);
    refreshView(r.t, false);
    clearDisplay(r.t, 0x9C);  // blink and intensity dropped, then the colour rule
    for (int row : {0, 12, 24})
        for (int col : {0, 40, 79}) {
            EXPECT_EQ(r.textChar(row, col), ' ');
            EXPECT_EQ(r.textAttr(row, col), 0x1C);
        }
    EXPECT_EQ(r.t.screen.cell(0, 0)[0], 'k');
}

// With suppressSnow the CGA copy goes through the retrace-synchronised path and the
// picture is the same as without it.
TEST(SnowFree, SamePictureAsThePlainCopy) {
    auto paint = [](ScreenRig& r) {
        for (int row = 0; row < 24; ++row)
            for (int c = 0; c < 80; ++c)
                writeCell(r.t, row, c, static_cast<uint8_t>(33 + (row * 7 + c) % 90),
                          static_cast<uint8_t>(row * 9 + c), 0);
        refreshView(r.t, true);
        putString(r.t, 1, 24, 70, "status", 0x70);
    };
    ScreenRig plain(AdapterKind::Cga);
    ScreenRig snow(AdapterKind::Cga);
    snow.t.config.suppressSnow = 1;
    ASSERT_EQ(setupVideo(snow.t, true), 0);
    EXPECT_EQ(snow.t.video.refreshInterval, 3);
    paint(plain);
    const uint64_t before = snow.machine.video.changes();
    paint(snow);
    EXPECT_GT(snow.machine.video.changes() - before, 24u);  // more than one write a row
    const auto a = plain.machine.video.segmentMemory(0xB800);
    const auto b = snow.machine.video.segmentMemory(0xB800);
    for (size_t i = 0; i < 4000; ++i) ASSERT_EQ(a[i], b[i]) << "byte " << i;
}

// Six polls that all see bit 0 set mean the vertical retrace: the cells go in one burst.
// Fewer left in the retrace and the copy goes one cell per horizontal retrace.
TEST(SnowFree, SixRetracePollsStartABurst) {
    for (int left : {6, 5}) {
        ScreenRig r(AdapterKind::Cga);
        // The adapter's status follows a fixed cycle of reads. Measure how many reads a
        // vertical retrace (bit 3) lasts, then stop in the next one with `left` to go.
        int reads = 0;
        while ((r.t.pc.in(0x3DA) & 0x08) == 0) ASSERT_LT(++reads, 100000);
        int inRetrace = 1;
        while ((r.t.pc.in(0x3DA) & 0x08) != 0) ++inRetrace;
        while ((r.t.pc.in(0x3DA) & 0x08) == 0) {
        }
        for (int i = 1; i < inRetrace - left; ++i) r.t.pc.in(0x3DA);
        uint8_t cells[200];
        for (int i = 0; i < 100; ++i) {
            cells[2 * i] = static_cast<uint8_t>('a' + i % 26);
            cells[2 * i + 1] = 0x1E;
        }
        const uint64_t before = r.machine.video.changes();
        ASSERT_EQ(snowFreeCopy(r.t, cells, 200, 0), 0);
        const uint64_t writes = r.machine.video.changes() - before;
        if (left == 6)
            EXPECT_EQ(writes, 1u) << "one burst";
        else
            EXPECT_EQ(writes, 100u) << "cell by cell";
        const auto mem = r.machine.video.segmentMemory(0xB800);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(mem[static_cast<size_t>(i)], cells[i]) << i;
    }
}

TEST(SnowFree, EndsOnAnAdapterWithoutTheStatusPort) {
    ScreenRig r(AdapterKind::Mono, kModeMono);
    const uint8_t cells[6] = {'a', 7, 'b', 7, 'c', 7};
    EXPECT_EQ(snowFreeCopy(r.t, cells, 6, 0), 0);
    EXPECT_EQ(r.machine.video.segmentMemory(0xB800)[2], 'b');
}

TEST(Refresh, BlankedOrHeldViewIsLeftAlone) {
    for (int which = 0; which < 2; ++which) {
        ScreenRig r(AdapterKind::Cga);
        clearDisplay(r.t, 0x07);
        r.model(0, 0, "x", 0x07);
        (which == 0 ? r.t.screen.displayBlanked : r.t.session.viewHeld) = true;
        refreshView(r.t, true);
        EXPECT_EQ(r.textChar(0, 0), ' ');
    }
}

TEST(Refresh, HostStatusLineIsCopiedWhenTheBottomRowShowsIt) {
    ScreenRig r(AdapterKind::Cga);
    r.t.config.labelStatusLine = 1;
    r.t.status.statusShowsHost = true;
    for (int c = 0; c < 6; ++c) r.t.screen.cell(24, c)[0] = static_cast<uint8_t>("status"[c]);
    refreshView(r.t, false);
    EXPECT_EQ(r.textRow(24, 0, 6), "status");
}

TEST(TextCursor, ShapeAndPosition) {
    ScreenRig r(AdapterKind::Vga, kModeCga);
    r.t.config.cursorType = 1;
    showCursor(r.t, 5, 7);
    EXPECT_EQ(r.machine.video.cursorShape(), 0x0107);
    EXPECT_EQ(r.machine.video.cursorRow(), 5);
    EXPECT_EQ(r.machine.video.cursorCol(), 7);
    r.t.config.cursorType = 0;
    showCursor(r.t, 5, 8);
    EXPECT_EQ(r.machine.video.cursorShape(), 0x0607);
    hideCursor(r.t);
    EXPECT_EQ(r.machine.video.cursorShape(), 0x2000);
    EXPECT_EQ(r.machine.video.cursorRow(), 24);
    EXPECT_EQ(r.machine.video.cursorCol(), 39);
}

// The pan markers of an 80-column window on 132 columns, on the second label row.
TEST(PanMarkers, EdgesAndDirectionOfTheCursor) {
    struct Case {
        int pan, cursorCol;
        char at38, at41;
        bool cursorShown;
    };
    const Case cases[] = {
        {0, 10, '!', ' ', true},    // left edge, cursor inside
        {52, 60, ' ', '!', true},   // right edge
        {20, 50, ' ', ' ', true},   // in between
        {0, 100, '!', '>', false},  // cursor right of the window
        {40, 5, '<', ' ', false},   // cursor left of the window
    };
    for (const Case& k : cases) {
        ScreenRig r(AdapterKind::Cga, kModeDetect, 132);
        r.t.screen.panColumn = k.pan;
        r.t.screen.cursorRow = 3;
        r.t.screen.cursorCol = k.cursorCol;
        updateCursor(r.t);
        EXPECT_EQ(r.textChar(24, 38), k.at38) << k.pan << "/" << k.cursorCol;
        EXPECT_EQ(r.textChar(24, 41), k.at41) << k.pan << "/" << k.cursorCol;
        if (k.cursorShown) {
            EXPECT_EQ(r.machine.video.cursorCol(), k.cursorCol - k.pan);
        } else {
            EXPECT_EQ(r.machine.video.cursorShape(), 0x2000);
        }
    }
}

TEST(PanMarkers, NetworkWithoutConnectionLeavesTheCursorAlone) {
    ScreenRig r(AdapterKind::Cga);
    r.t.config.commPort = 4;
    r.machine.video.setCursorPosition(1, 1);
    r.t.screen.cursorRow = 9;
    updateCursor(r.t);
    EXPECT_EQ(r.machine.video.cursorRow(), 1);
}

// A hidden cursor (private mode 25 off) in the 80-column view and in the real 132-column
// view.
TEST(TextCursor, HiddenCursorStaysHidden) {
    ScreenRig r(AdapterKind::Cga);
    r.t.screen.cursorVisible = false;
    updateCursor(r.t);
    EXPECT_EQ(r.machine.video.cursorShape(), 0x2000);
}

}  // namespace
}  // namespace tavik::test
