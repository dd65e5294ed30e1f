// The graphics view as text: the cells the system's drawGlyph records, given to the
// presenters through a GlyphTextSource the way the program entry wires it.
#include <gtest/gtest.h>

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
    return [&t](int& rows, int& cols, std::vector<front::TextCell>& cells) {
        if (!tavik::isGraphicsView(t)) return false;
        rows = (t.video.cellHeight == 12 ? 350 : 480) / t.video.cellHeight;
        cols = tavik::kDrawnCols;
        cells.resize(static_cast<size_t>(rows) * cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const tavik::DrawnCell& d = t.video.drawn[r][c];
                cells[static_cast<size_t>(r) * cols + c] = front::TextCell{d.ch, d.attr, d.underline};
            }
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

}  // namespace
