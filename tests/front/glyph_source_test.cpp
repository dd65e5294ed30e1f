// The graphics view as text: the cells the system's drawGlyph records, given to the
// presenters through a GlyphTextSource the way the program entry wires it.
#include <gtest/gtest.h>

#include "../tavik/screen/screen_fixture.h"

#include "front/presenter.h"
#include "front/text_view.h"
#include "front/tty_presenter.h"
#include "pc/machine.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace {

// What the program entry hands the presenter once the session exists.
front::GlyphTextSource glyphSourceFor(tavik::Tavik& t) {
    return [&t](front::TextScreen& s) {
        if (!tavik::isGraphicsView(t)) return false;
        s.rows = (t.video.cellHeight == 12 ? 350 : 480) / t.video.cellHeight;
        s.cols = tavik::kDrawnCols;
        s.cells.resize(static_cast<size_t>(s.rows) * s.cols);
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.cols; ++c) {
                const tavik::DrawnCell& d = t.video.drawn[r][c];
                s.cells[static_cast<size_t>(r) * s.cols + c] =
                    front::TextCell{d.ch, d.attr, d.underline};
            }
        s.cursorVisible = tavik::drawnLineCursor(t, s.cursorRow, s.cursorCol);
        s.cursorBlock = false;
        return true;
    };
}

TEST(GlyphSource, GraphicsViewShowsTheCharactersDrawGlyphDrew) {
    pc::Machine m(pc::TimeMode::Virtual);
    auto t = std::make_unique<tavik::Tavik>(m);
    ASSERT_TRUE(m.video.setMode(0x12));
    t->video.displayMode = tavik::kModeGraphics;
    t->video.cellHeight = 16;
    t->video.fonts.assign(tavik::kFontSlots * tavik::kFontBytes, 0);
    t->video.fontsLoaded = true;
    tavik::planeMasks(t->video);
    tavik::drawGlyph(*t, tavik::kGlyphNormal, 0, 'H', 0x1E, 0, 0);
    tavik::drawGlyph(*t, tavik::kGlyphNormal, 0, 'i', 0x1E, 0, 1);
    tavik::drawGlyph(*t, tavik::kGlyphNormal, 0, 'Z', 0x4F, 29, 79);
    tavik::drawGlyph(*t, tavik::kGlyphNormal, 0, 'B', 0x9E, 1, 0);

    const front::TextScreen s = front::captureText(m.video, glyphSourceFor(*t));
    ASSERT_TRUE(s.graphics);
    ASSERT_EQ(s.rows, 30);
    ASSERT_EQ(s.cols, 80);
    EXPECT_EQ(s.at(0, 0), (front::TextCell{'H', 0x1E}));
    EXPECT_EQ(s.at(0, 1), (front::TextCell{'i', 0x1E}));
    EXPECT_EQ(s.at(29, 79), (front::TextCell{'Z', 0x4F}));
    EXPECT_EQ(front::textSnapshot(s, false).substr(0, 2), "Hi");
    // Bit 7 of a drawn attribute is blink (the view blinks it through the palette), not
    // the bright background the card's graphics-mode attribute controller would imply.
    EXPECT_EQ(s.at(1, 0), (front::TextCell{'B', 0x9E}));
    EXPECT_EQ(front::sgrForAttr(s.at(1, 0).attr, s.monochrome, s.blinkEnabled),
              "\x1b[0;93;44;5m");

    // Back in a text view the source has nothing: the text memory is shown.
    t->video.displayMode = 1;
    ASSERT_TRUE(m.video.setMode(0x03));
    EXPECT_FALSE(front::captureText(m.video, glyphSourceFor(*t)).graphics);
}

// The underline of the graphics view is a scan line, not an attribute bit: the record
// carries it, and the terminal presenter shows it as an underline (on both halves of a
// double-width character), and drops it again when the cell is redrawn without it.
TEST(GlyphSource, UnderlineReachesTheTerminalPresenter) {
    pc::Machine m(pc::TimeMode::Virtual);
    auto t = std::make_unique<tavik::Tavik>(m);
    ASSERT_TRUE(m.video.setMode(0x12));
    t->video.displayMode = tavik::kModeGraphics;
    t->video.cellHeight = 16;
    t->video.fonts.assign(tavik::kFontSlots * tavik::kFontBytes, 0);
    t->video.fontsLoaded = true;
    tavik::planeMasks(t->video);
    const int under = tavik::kFontUnderline;
    tavik::drawGlyph(*t, tavik::kGlyphNormal, under, 'u', 0x07, 0, 0);
    tavik::drawGlyph(*t, tavik::kGlyphNormal, 0, 'n', 0x07, 0, 1);
    tavik::drawGlyph(*t, tavik::kGlyphNormal, under + 1, 'W', 0x07, 1, 0);  // double width
    tavik::drawGlyph(*t, tavik::kGlyphNormal, under + 1, 'W' + 128, 0x07, 1, 1);

    front::TextScreen s = front::captureText(m.video, glyphSourceFor(*t));
    EXPECT_EQ(s.at(0, 0), (front::TextCell{'u', 0x07, true}));
    EXPECT_EQ(s.at(0, 1), (front::TextCell{'n', 0x07, false}));
    EXPECT_EQ(s.at(1, 0), (front::TextCell{'W', 0x07, true}));
    EXPECT_EQ(s.at(1, 1), (front::TextCell{' ', 0x07, true}));

    front::TtyPainter painter;
    const std::string first = painter.paint(s, 30, 80, false);
    EXPECT_NE(first.find("\x1b[0;37;40;4mu\x1b[0;37;40mn"), std::string::npos);
    EXPECT_NE(first.find("\x1b[2;1H\x1b[0;37;40;4mW "), std::string::npos);

    // Redrawn without the underline: only that cell is written again, plain.
    tavik::drawGlyph(*t, tavik::kGlyphNormal, 0, 'u', 0x07, 0, 0);
    s = front::captureText(m.video, glyphSourceFor(*t));
    EXPECT_EQ(painter.paint(s, 30, 80, false), "\x1b[1;1H\x1b[0;37;40mu\x1b[0m");
}

// The line cursor covers only the bottom pixel rows, so no cell colour can show it: the
// text screen carries it as the terminal's cursor, an underline shape, at the cell where
// it is drawn (the left half of a double-width cell). The block cursor is in the cell's
// swapped colours, and a hidden cursor is no cursor.
TEST(GlyphSource, LineCursorBecomesTheTerminalCursor) {
    tavik::test::ScreenRig r(pc::AdapterKind::Vga);
    r.model(3, 5, "ab", 0x07);
    r.t.screen.lineAttr[4] = tavik::kLineDoubleWidth;
    r.model(4, 0, "WW", 0x07);
    tavik::refreshView(r.t, false);
    struct Case {
        int cursorType, row, col;
        bool visible;
        int screenCol;
    };
    for (const Case& c :
         {Case{0, 3, 6, true, 6}, Case{0, 4, 1, true, 2}, Case{1, 3, 6, false, 0}}) {
        r.t.config.cursorType = static_cast<int16_t>(c.cursorType);
        tavik::showCursor(r.t, c.row, c.col);
        const front::TextScreen s = front::captureText(r.machine.video, glyphSourceFor(r.t));
        EXPECT_EQ(s.cursorVisible, c.visible) << c.cursorType << " " << c.row;
        if (c.visible) {
            EXPECT_EQ(s.cursorRow, c.row);
            EXPECT_EQ(s.cursorCol, c.screenCol);
            EXPECT_FALSE(s.cursorBlock);
        } else {
            EXPECT_EQ(s.at(c.row, c.col).attr, 0x78);  // drawn in swapped colours
        }
        tavik::hideCursor(r.t);
        EXPECT_FALSE(front::captureText(r.machine.video, glyphSourceFor(r.t)).cursorVisible);
    }
}

}  // namespace
