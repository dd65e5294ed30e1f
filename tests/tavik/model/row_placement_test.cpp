// Rows turned over by scrolls: the model keeps its rows in a row index, and a scroll over
// fewer columns than a row holds leaves the rest of each row with its model row. Whatever
// the placement, every cell, set and dirty flag reads back as the host's stream left it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/host_script.h"
#include "tavik/screen/screen_model.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// One character of each host row 0..23 at a column, as a string.
std::string column(const HostScript& h, int col) {
    std::string s;
    for (int r = 0; r < 24; ++r) s.push_back(static_cast<char>(h.ch(r, col)));
    return s;
}

// 132 columns, rows 0..23 marked with a..x in column 0 and A..X in column 100.
std::string markedWideScreen() {
    std::string s = "\x1b[?3h";
    for (int r = 0; r < 24; ++r) {
        s += "\x1b[" + std::to_string(r + 1) + ";1H" + static_cast<char>('a' + r);
        s += "\x1b[" + std::to_string(r + 1) + ";101H" + static_cast<char>('A' + r);
    }
    return s;
}

}  // namespace

TEST(RowPlacement, ColumnsBeyondANarrowScrollStayWithTheirRows) {
    struct Case {
        const char* name;
        const char* narrow;  // what the host does at 80 columns
        const char* firstColumn;
    };
    const Case cases[] = {
        {"line feeds at the bottom", "\x1b[24;1H\n\n\n", "defghijklmnopqrstuvwx   "},
        {"line feeds in a region", "\x1b[5;10r\x1b[10;1H\n\n", "abcdghij  klmnopqrstuvwx"},
        {"reverse index at the top", "\x1b[H\x1bM\x1bM", "  abcdefghijklmnopqrstuv"},
        {"insert lines", "\x1b[3;1H\x1b[2L", "ab  cdefghijklmnopqrstuv"},
        {"delete lines", "\x1b[3;1H\x1b[2M", "abefghijklmnopqrstuvwx  "},
        {"up, then down in a region", "\x1b[2;6r\x1b[6;1H\n\n\x1b[2;1H\x1bM",
         "a def ghijklmnopqrstuvwx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostScript h;
        h.push(markedWideScreen());
        h.push("\x1b[?3l").push(c.narrow);
        EXPECT_EQ(column(h, 0), c.firstColumn);
        EXPECT_EQ(column(h, 100), "ABCDEFGHIJKLMNOPQRSTUVWX");
        // Back at 132 columns the rows are whole again: a line across column 80 scrolls
        // as one.
        h.push("\x1b[?3h");
        EXPECT_EQ(column(h, 0), c.firstColumn);
        EXPECT_EQ(column(h, 100), "ABCDEFGHIJKLMNOPQRSTUVWX");
        std::string line;
        for (int i = 0; i < 131; ++i) line.push_back(static_cast<char>('0' + i % 10));
        h.push("\x1b[24;1H").push(line).push("\r\n");
        EXPECT_EQ(h.row(22, 0, 131), line);
        EXPECT_EQ(h.ch(22, 100), '0');
        EXPECT_EQ(h.ch(21, 100), 'W');  // row 22's mark, one row up
    }
}

// The cells written after narrow scrolls, read and changed at every width: typing,
// inserting and deleting characters across the end of the narrow rows, erasing, the
// alignment pattern.
TEST(RowPlacement, WideEditingAfterNarrowScrolls) {
    HostScript h;
    h.push(markedWideScreen()).push("\x1b[?3l\x1b[24;1H\n\n");  // two narrow scrolls
    h.push("\x1b[?3h\x1b[5;75Habcdefghij");                     // across column 80
    EXPECT_EQ(h.row(4, 74, 84), "abcdefghij");
    h.push("\x1b[5;78H\x1b[2@");  // insert two at column 77
    EXPECT_EQ(h.row(4, 74, 86), "abc  defghij");
    h.push("\x1b[5;76H\x1b[4P");  // delete four at column 75
    EXPECT_EQ(h.row(4, 74, 82), "adefghij");
    EXPECT_EQ(h.ch(4, 98), 'E');  // row 4's mark, moved by the insert and the delete
    h.push("\x1b[5;90H\x1b[K");   // erase to the end of the row
    EXPECT_EQ(h.ch(4, 98), ' ');
    EXPECT_EQ(h.ch(5, 100), 'F');

    // The alignment pattern at 80 columns after narrow scrolls: E over the narrow rows,
    // every set cleared, the marks beyond column 80 kept.
    h.push("\x1b[?3l\x1b[24;1H\n\x1b(0");
    h.push("\x1b[10;100H");
    h.push("\x1b#8");
    EXPECT_EQ(column(h, 0), std::string(24, 'E'));
    EXPECT_EQ(h.ch(5, 100), 'F');
    for (int c : {0, 79, 80, 131}) EXPECT_EQ(h.set(7, c), 0) << c;
}

// A random mix of widths, scrolls, edits and text, fed to two models: one as it comes, one
// with its rows settled after every piece. Every cell, set and dirty flag must agree, and
// settling must never change what a model shows.
TEST(RowPlacement, SettledAndTurnedRowsAgreeOnRandomStreams) {
    const char* pieces[] = {
        "\x1b[?3h",
        "\x1b[?3l",
        "\n",
        "\r\n",
        "\x1bM",
        "\x1b"
        "D",
        "\x1b"
        "E",
        "\x1b[5;20r",
        "\x1b[r",
        "\x1b[3;9r",
        "\x1b[2L",
        "\x1b[3M",
        "\x1b[4@",
        "\x1b[5P",
        "\x1b[K",
        "\x1b[1K",
        "\x1b[2K",
        "\x1b[J",
        "\x1b[1J",
        "\x1b[7m",
        "\x1b[0m",
        "\x1b(0",
        "\x1b(B",
        "\x1b[4h",
        "\x1b[4l",
        "\x1b#6",
        "\x1b#5",
        "\x1b[3b",
    };
    std::mt19937 rng(2024);
    HostScript turned(kModeGraphics);
    HostScript settled(kModeGraphics);
    auto compare = [](const HostScript& a, const HostScript& b, int step) {
        for (int r = 0; r < kTableRows; ++r)
            for (int c = 0; c < kModelCols; ++c) {
                ASSERT_EQ(a.ch(r, c), b.ch(r, c)) << "step " << step << " cell " << r << "," << c;
                ASSERT_EQ(a.attr(r, c), b.attr(r, c))
                    << "step " << step << " cell " << r << "," << c;
                ASSERT_EQ(a.set(r, c), b.set(r, c)) << "step " << step << " cell " << r << "," << c;
                ASSERT_EQ(a.dirty(r, c), b.dirty(r, c))
                    << "step " << step << " cell " << r << "," << c;
            }
    };
    for (int step = 0; step < 3000; ++step) {
        std::string piece;
        switch (rng() % 4) {
            case 0:
                piece = pieces[rng() % std::size(pieces)];
                break;
            case 1:
                piece = "\x1b[" + std::to_string(1 + rng() % 24) + ";" +
                        std::to_string(1 + rng() % 132) + "H";
                break;
            default:
                for (int i = 0, n = static_cast<int>(rng() % 150); i < n; ++i)
                    piece.push_back(static_cast<char>(' ' + rng() % 95));
                break;
        }
        turned.push(piece);
        settled.push(piece);
        settleRows(settled.t.screen);
        if (step % 7 == 0) turned.clearDirty(), settled.clearDirty();
        compare(turned, settled, step);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Settling the turned model changes nothing it shows.
    HostScript copy(kModeGraphics);
    copy.t.screen = turned.t.screen;
    settleRows(copy.t.screen);
    compare(turned, copy, -1);
}

// The dirty flags of a scroll: in the views that redraw what moved, every moved cell over
// the model's columns becomes dirty (and no cell beyond them); in the others the flags
// stay with their place. Both readers of a flag agree, and clearing clears the marks.
TEST(RowPlacement, ScrollDirtyFlags) {
    struct Case {
        const char* name;
        int mode;
        int scrolling;
        bool movedDirty;
        bool drawnBefore;  // the view draws the dirty cells before it scrolls
    };
    const Case cases[] = {
        {"CGA text", kModeCga, 1, true, false},
        {"graphics, jump scroll", kModeGraphics, 1, true, false},
        {"graphics, smooth scroll", kModeGraphics, 0, false, true},
        {"monochrome text", kModeMono, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostScript h(c.mode);
        h.t.config.scrolling = static_cast<int16_t>(c.scrolling);
        h.push("\x1b[3;6r");  // rows 2..5
        h.clearDirty();
        h.t.screen.markDirty(1, 10, 11);  // outside the region
        h.push("\x1b[6;1H\n");
        for (int r : {2, 3, 4}) {
            EXPECT_EQ(h.dirty(r, 0), c.movedDirty) << r;
            EXPECT_EQ(h.dirty(r, 79), c.movedDirty) << r;
            EXPECT_FALSE(h.dirty(r, 80)) << r;
        }
        EXPECT_TRUE(h.dirty(5, 0));  // the new blank row
        EXPECT_EQ(h.dirty(1, 10), !c.drawnBefore);
        EXPECT_FALSE(h.dirty(1, 11));
        EXPECT_FALSE(h.dirty(6, 0));
        // The writable reader sees the same flags and can clear one of them.
        const ScreenModel& view = h.t.screen;
        EXPECT_EQ(h.t.screen.dirtyOf(3, 40), view.dirtyOf(3, 40));
        h.t.screen.dirtyOf(5, 40) = 0;
        EXPECT_FALSE(h.dirty(5, 40));
        EXPECT_TRUE(h.dirty(5, 41));
        h.clearDirty();
        for (int r = 0; r < kTableRows; ++r) EXPECT_FALSE(h.dirty(r, 0)) << r;
    }
}

// The dirty flags of a scroll down (a reverse index at the region's top): the colour text
// views move them with their rows, jump scrolling in the graphics view marks the whole
// region, and the other views leave them where they are; the new blank row is dirty.
TEST(RowPlacement, ScrollDownDirtyFlags) {
    struct Case {
        const char* name;
        int mode;
        int scrolling;
        bool flagsMove;
        bool regionDirty;
    };
    const Case cases[] = {
        {"CGA text", kModeCga, 1, true, false},
        {"graphics, jump scroll", kModeGraphics, 1, false, true},
        {"monochrome text", kModeMono, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostScript h(c.mode);
        h.t.config.scrolling = static_cast<int16_t>(c.scrolling);
        h.push("\x1b[3;6r\x1b[3;1H");  // rows 2..5, the cursor at the top
        h.clearDirty();
        h.t.screen.markDirty(3, 7, 8);
        h.push("\x1b" "M");
        EXPECT_TRUE(h.dirty(2, 0));   // the new blank row
        EXPECT_TRUE(h.dirty(2, 79));
        EXPECT_FALSE(h.dirty(2, 80));
        EXPECT_EQ(h.dirty(4, 7), c.flagsMove || c.regionDirty);
        EXPECT_EQ(h.dirty(3, 7), !c.flagsMove || c.regionDirty);
        EXPECT_EQ(h.dirty(4, 8), c.regionDirty);
        EXPECT_EQ(h.dirty(5, 79), c.regionDirty);
        EXPECT_FALSE(h.dirty(5, 80));
        EXPECT_FALSE(h.dirty(6, 0));
        EXPECT_FALSE(h.dirty(1, 0));
    }
}
