// The graphics refresh draws exactly the dirty cells of the view (all of them when forced)
// and notices a blinking cell anywhere in the view, and only there.
#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.h"

namespace tavik::test {
namespace {

// Changes a cell of the model without marking it dirty.
void changeQuietly(ScreenRig& r, int row, int col, uint8_t ch) {
    r.t.screen.cell(row, col)[0] = ch;
}

TEST(GraphicsRefresh, DrawsTheDirtyCellsOnly) {
    ScreenRig r(pc::AdapterKind::Vga);
    ASSERT_EQ(r.t.video.displayMode, kModeGraphics);
    refreshView(r.t, true);
    // Dirty cells at the edges of the eight-flag groups, clean changed cells beside them.
    const int dirtyCols[] = {0, 7, 8, 15, 16, 63, 64, 78, 79};
    for (int col : dirtyCols) r.model(3, col, "d", 0x07);
    for (int col : {1, 6, 9, 14, 17, 62, 65, 77}) changeQuietly(r, 3, col, 'q');
    changeQuietly(r, 4, 0, 'q');
    refreshView(r.t, false);
    for (int col = 0; col < 80; ++col) {
        const uint8_t drawn = r.t.video.drawn[3][static_cast<size_t>(col)].ch;
        const bool isDirty =
            std::find(std::begin(dirtyCols), std::end(dirtyCols), col) != std::end(dirtyCols);
        EXPECT_EQ(drawn, isDirty ? 'd' : ' ') << "column " << col;
        EXPECT_EQ(r.t.screen.dirtyOf(3, col), 0) << "column " << col;
    }
    EXPECT_EQ(r.t.video.drawn[4][0].ch, ' ');
    // Forced, every cell of the view is drawn.
    refreshView(r.t, true);
    EXPECT_EQ(r.t.video.drawn[3][1].ch, 'q');
    EXPECT_EQ(r.t.video.drawn[4][0].ch, 'q');
}

// Rows whose mark alone makes them dirty (a scroll, a line insert) are drawn whole and left
// clean in the window, with the cursor drawn over a moved row taken as gone; on a
// 132-column screen the cells outside the window stay due.
TEST(GraphicsRefresh, RowsMarkedWholeAreDrawnAndLeftClean) {
    struct Case {
        const char* name;
        int columns;
        int pan;
        void (*op)(Tavik&);
    };
    const auto insertLine = [](Tavik& t) { moveRows(t, 2, 23, 1, false); };
    const Case cases[] = {
        {"scroll up", 80, 0, scrollRegionUp},
        {"line insert", 80, 0, insertLine},
        {"scroll up, 132 columns", 132, 0, scrollRegionUp},
        {"line insert, 132 columns panned", 132, 20, insertLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRig r(pc::AdapterKind::Vga, kModeDetect, c.columns);
        ASSERT_EQ(r.t.video.displayMode, kModeGraphics);
        ASSERT_NE(r.t.config.scrolling, 0) << "jump scrolling";
        for (int row = 0; row < 24; ++row) {
            std::string text(static_cast<size_t>(c.columns), static_cast<char>('A' + row));
            text[0] = text[79] = static_cast<char>('a' + row);
            r.model(row, 0, text, 0x07);
        }
        r.t.screen.panColumn = c.pan;
        refreshView(r.t, true);
        // One cell dirty by its own flag as well, and the cursor drawn at a row's start.
        r.t.screen.markDirty(5, c.pan + 79, c.pan + 80);
        showCursor(r.t, 5, 0);
        ASSERT_TRUE(r.t.video.cursorDrawn);
        c.op(r.t);
        refreshView(r.t, false);
        EXPECT_FALSE(r.t.video.cursorDrawn) << "the cursor's cell was drawn again";
        for (int row = 0; row < 24; ++row)
            for (int col = 0; col < c.columns; ++col) {
                // (Outside the window the cells were written and never drawn.)
                const bool inWindow = col >= c.pan && col < c.pan + 80;
                ASSERT_EQ(r.t.screen.dirtyOf(row, col), inWindow ? 0 : 1) << row << "," << col;
                if (inWindow) {
                    ASSERT_EQ(r.t.video.drawn[static_cast<size_t>(row)][static_cast<size_t>(col - c.pan)].ch,
                              r.t.screen.cell(row, col)[0])
                        << row << "," << col;
                }
            }
    }
}

TEST(GraphicsRefresh, BlinkingIsNoticedInsideTheViewOnly) {
    struct Case {
        const char* name;
        int row;
        int col;
        uint8_t attr;
        uint8_t lineAttr;
        bool seen;
    };
    const Case cases[] = {
        {"blink bit alone", 2, 3, 0x80, kLineNormal, false},
        {"blinking white on black", 2, 3, 0x87, kLineNormal, true},
        {"last column of the view", 2, 79, 0xF1, kLineNormal, true},
        {"first column past the view", 2, 80, 0xF1, kLineNormal, false},
        {"last column of a double-width row", 6, 39, 0x81, kLineDoubleWidth, true},
        {"past the half of a double-width row", 6, 40, 0x81, kLineDoubleWidth, false},
        {"the bottom row", 24, 10, 0x81, kLineNormal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRig r(pc::AdapterKind::Vga, kModeDetect, 132);
        ASSERT_EQ(r.t.video.displayMode, kModeGraphics);
        r.t.screen.lineAttr[static_cast<size_t>(c.row)] = c.lineAttr;
        r.t.screen.cell(c.row, c.col)[1] = c.attr;
        refreshView(r.t, false);
        EXPECT_EQ(r.t.video.blinkSeen, c.seen);
    }
}

}  // namespace
}  // namespace tavik::test
