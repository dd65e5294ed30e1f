// Cursor, editing, erase and scroll functions, as host scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_script.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// Fills rows 0..23 with a recognisable letter per row ("A" on row 0 ...), cursor home.
void fillRows(HostScript& h) {
    // Each line fills its row to the last column and leaves a wrap pending there. The cursor
    // address that starts the next line drops it; without that, the first letter would land one
    // row too low.
    for (int r = 0; r < 24; ++r) {
        // Row r gets the letter 'A' + r, so row 0 holds A, row 2 holds C and row 23 holds X. The
        // tests name rows by these letters after a scroll or an erase.
        std::string line(80, static_cast<char>('A' + r));
        h.push("\x1b[" + std::to_string(r + 1) + ";1H" + line);
    }
    // Homing also drops the wrap left pending at the end of row 23, so the first character a test
    // writes cannot scroll the screen.
    h.push("\x1b[H");
}

// The full 80 columns, so that comparing with it also catches a single stray cell anywhere in the
// row.
std::string rowOf(char ch) { return std::string(80, ch); }

}  // namespace

TEST(Cursor, Movements) {
    struct Case {
        const char* name;
        // Host parameters count from 1, while the expected cursor is {row, column} from 0:
        // "\x1b[3;5H" gives {2, 4}.
        std::string bytes;
        Cursor expected;
    };
    // Where ESC is followed by a digit or a letter A to F, the literal is split ("\x1b" "8"),
    // because a hex escape takes in every hex digit that follows it. "\x1bM" needs no split. Tab
    // stops lie 8 columns apart: two back tabs from column 19 go to 16 and then 8, and a tab from
    // column 77 ends at 79 because no stop is left.
    const std::vector<Case> cases = {
        {"up stops at row 0", "\x1b[3;5H\x1b[9A", {0, 4}},
        {"down stops at the last host row", "\x1b[3;5H\x1b[99B", {23, 4}},
        {"forward stops at the last column", "\x1b[3;5H\x1b[200C", {2, 79}},
        {"back stops at column 0", "\x1b[3;5H\x1b[9D", {2, 0}},
        {"origin mode counts rows from the region top", "\x1b[5;20r\x1b[?6h\x1b[1;1H", {4, 0}},
        {"origin mode limits rows to the region bottom", "\x1b[5;20r\x1b[?6h\x1b[30;1H", {19, 0}},
        {"origin mode: up stops at the region top", "\x1b[5;20r\x1b[?6h\x1b[3;1H\x1b[9A", {4, 0}},
        {"origin mode: down stops at the region bottom", "\x1b[5;20r\x1b[?6h\x1b[3;1H\x1b[40B", {19, 0}},
        {"without origin mode the region does not stop up", "\x1b[5;20r\x1b[10;1H\x1b[20A", {0, 0}},
        {"back tab from 9 goes to 8", "\x1b[1;10H\x1b[Z", {0, 8}},
        {"back tab from 8 goes to 0", "\x1b[1;9H\x1b[Z", {0, 0}},
        {"back tab from 0 goes nowhere", "\x1b[1;1H\x1b[Z", {0, 0}},
        {"back tab twice", "\x1b[1;20H\x1b[2Z", {0, 8}},
        {"tab to the next stop", "\x1b[1;2H\t", {0, 8}},
        {"tab without a further stop goes to the last column", "\x1b[1;78H\t", {0, 79}},
        {"status row whatever the row parameter", "\x1b[12;5x", {24, 4}},
        {"status row column limited", "\x1b[1;200x", {24, 79}},
        {"scroll region homes the cursor", "\x1b[5;5H\x1b[2;2r", {0, 0}},
        {"restore without save homes", "\x1b[5;5H\x1b" "8", {0, 0}},
        {"save and restore", "\x1b[5;6H\x1b" "7\x1b[H\x1b" "8", {4, 5}},
        {"save on the status row is refused", "\x1b[3;3H\x1b" "7\x1b[1;1x\x1b" "7\x1b[H\x1b" "8", {2, 2}},
        {"ESC E is CR and LF", "\x1b[3;7H\x1b" "E", {3, 0}},
        {"ESC D keeps the column", "\x1b[3;7H\x1b" "D", {3, 6}},
        {"ESC M keeps the column", "\x1b[3;7H\x1bM", {1, 6}},
        {"LF does not return the carriage", "\x1b[3;7H\n", {3, 6}},
        {"LF at the status row does nothing", "\x1b[1;7x\n", {24, 6}},
    };
    for (const Case& c : cases) {
        // A new host for each case: the scroll region, origin mode and saved cursor of one script
        // would otherwise change the result of the next.
        HostScript h;
        h.push(c.bytes);
        EXPECT_EQ(h.cursor(), c.expected) << c.name;
    }
}

TEST(Cursor, NewlineOnLfReturnsTheCarriage) {
    HostScript h;
    h.t.config.newlineOnLf = 1;
    h.push("\x1b[3;7H\n");
    // The parentheses around Cursor{3, 0} are needed, since the preprocessor would otherwise split
    // the macro argument at the comma inside the braces.
    EXPECT_EQ(h.cursor(), (Cursor{3, 0}));
}

TEST(ScrollRegion, AcceptedAndIgnored) {
    struct Case {
        std::string bytes;
        int top, bottom;
    };
    // The expected values are rows counted from 0, so "2;2" is accepted as 1 and 1: top may equal
    // bottom. An ignored command leaves the region of a new host, 0 to 23.
    const Case cases[] = {
        {"\x1b[2;2r", 1, 1},    // a one-row region
        {"\x1b[5;2r", 0, 23},   // ignored
        {"\x1b[0;0r", 0, 23},   // 0 counts as 1 and as the last row
        {"\x1b[3;99r", 2, 23},  // bottom beyond the screen: the last row
        {"\x1b[r", 0, 23},
        {"\x1b[30;40r", 0, 23},  // both beyond: bottom becomes 24, top 29 > 23: ignored
    };
    for (const Case& c : cases) {
        HostScript h;
        h.push(c.bytes);
        // The failure message drops the leading ESC, so that printing it does not start a control
        // sequence on the developer's terminal.
        EXPECT_EQ(h.t.screen.scrollTop, c.top) << c.bytes.substr(1);
        EXPECT_EQ(h.t.screen.scrollBottom, c.bottom) << c.bytes.substr(1);
    }
}

TEST(Wrap, AutowrapAtTheLastColumn) {
    HostScript h;
    h.push("\x1b[1;80HX");
    // Writing in the last column does not advance the cursor. It stays on X and only the flag
    // records that the row is full, so a row can be filled exactly without scrolling.
    EXPECT_EQ(h.cursor(), (Cursor{0, 79}));
    EXPECT_TRUE(h.t.screen.wrapPending);
    // The next printable character carries out the wrap: it goes to column 0 of row 1 and leaves
    // the cursor in column 1.
    h.push("Y");
    EXPECT_EQ(h.ch(0, 79), 'X');
    EXPECT_EQ(h.ch(1, 0), 'Y');
    EXPECT_EQ(h.cursor(), (Cursor{1, 1}));
}

TEST(Wrap, CrOrBsCancelsThePendingWrap) {
    for (const char* between : {"\r", "\b"}) {
        HostScript h;
        h.push(std::string("\x1b[1;80HX") + between + "Y");
        EXPECT_EQ(h.text(1), "") << int(between[0]);
        // The flag is read after Y was written, so this also shows that Y did not land in column
        // 79, where it would have set the flag again.
        EXPECT_FALSE(h.t.screen.wrapPending);
    }
    HostScript h;
    h.push("\x1b[1;80HX\rY");
    EXPECT_EQ(h.ch(0, 0), 'Y');
}

TEST(Wrap, WrapAtTheRegionBottomScrolls) {
    HostScript h;
    fillRows(h);
    // The region is rows 0 to 19. Z replaces the last T on row 19, then "!" wraps at the region
    // bottom, so the region scrolls by one: the A row is lost and the T row ends up on row 18.
    h.push("\x1b[1;20r\x1b[20;80HZ!");
    EXPECT_EQ(h.row(18), std::string(79, 'T') + "Z");  // row 19 moved up
    EXPECT_EQ(h.text(19), "!");          // new line inside the region
    EXPECT_EQ(h.row(20), rowOf('U'));    // below the region: untouched
    EXPECT_EQ(h.row(0), rowOf('B'));
    EXPECT_EQ(h.cursor(), (Cursor{19, 1}));
}

TEST(Wrap, AutowrapOffOverwritesTheLastColumn) {
    HostScript h;
    h.t.config.autowrap = 0;
    h.push("\x1b[1;78Habcdef");
    // The end column is exclusive. From column 77, a and b take 77 and 78, then c, d, e and f all
    // land in column 79 and the last one stays.
    EXPECT_EQ(h.row(0, 77, 80), "abf");
    EXPECT_EQ(h.text(1), "");
    EXPECT_EQ(h.cursor(), (Cursor{0, 79}));
}

TEST(Wrap, NoWrapOnTheStatusRow) {
    HostScript h;
    h.push("\x1b[1;79xabcd");
    // The text starts in column 78: a stays there, while b, c and d overwrite each other in column
    // 79.
    EXPECT_EQ(h.row(24, 78, 80), "ad");
    EXPECT_EQ(h.cursor(), (Cursor{24, 79}));
}

TEST(Wrap, BlockAndByteEntriesAgree) {
    // Text crossing row ends, with wrap and scroll, the same through both entries.
    std::string text;
    // 30 full rows and 17 characters more. The values run from '!' to 'z', so no control byte gets
    // in, and the cycle of 90 shifts the text by 10 from row to row, which makes a row scrolled to
    // the wrong place visible.
    for (int i = 0; i < 30 * 80 + 17; ++i) text.push_back(static_cast<char>('!' + i % 90));
    HostScript a, b;
    // Setting the region homes the cursor, so the text starts on row 0, above the region. Its
    // first 20 lines fill rows 0 to 19, and the other 11 each scroll rows 2 to 19, while rows 0
    // and 1 keep their text.
    a.push("\x1b[3;20r" + text);
    b.pushEach("\x1b[3;20r" + text);
    // The bound of 25 takes in the status row, which neither entry may touch here.
    for (int r = 0; r < 25; ++r) EXPECT_EQ(a.row(r), b.row(r)) << r;
    EXPECT_EQ(a.cursor(), b.cursor());
    EXPECT_EQ(a.t.screen.lastChar, b.t.screen.lastChar);
}

TEST(DoubleWidth, CursorStaysInTheLeftHalf) {
    HostScript h;
    // The cursor is in column 60 when the row becomes double width. Such a row has only 80 / 2 =
    // 40 columns, so the cursor is pulled back to 39.
    h.push("\x1b[1;61H\x1b#6");
    EXPECT_EQ(h.cursor(), (Cursor{0, 39}));
    EXPECT_EQ(h.t.screen.lineAttr[0], kLineDoubleWidth);
    h.push("\x1b[1;1H");
    h.push(std::string(41, 'w'));
    // 40 characters on the row, the 41st on the next row, never column 40.
    EXPECT_EQ(h.row(0, 0, 40), std::string(40, 'w'));
    EXPECT_EQ(h.ch(0, 40), ' ');
    EXPECT_EQ(h.ch(1, 0), 'w');
    // Relative movement obeys the same limit: the cursor stops at 39, not at 79.
    h.push("\x1b[1;1H\x1b[99C");
    EXPECT_EQ(h.cursor(), (Cursor{0, 39}));
}

// Addressing and tabs on a double row stop at the last column of its shown half, and the
// character written there is one the row shows.
TEST(DoubleWidth, AddressingAndTabsStayInTheShownHalf) {
    struct Case {
        const char* name;
        std::string bytes;
        Cursor expected;
    };
    const std::vector<Case> cases = {
        {"position beyond the half", "\x1b[1;61H", {0, 39}},
        {"position with f", "\x1b[1;41f", {0, 39}},
        {"position inside the half", "\x1b[1;40H", {0, 39}},
        {"tab onto the stop at column 40", "\x1b[1;36H\t", {0, 39}},
        {"tab to a stop inside the half", "\x1b[1;2H\t", {0, 8}},
        {"a normal row keeps the whole width", "\x1b[2;61H", {1, 60}},
        {"a normal row tabs to 40", "\x1b[2;36H\t", {1, 40}},
    };
    for (const Case& c : cases) {
        HostScript h;
        // Sent with the cursor at home, so only row 0 becomes double width. The cases on row 1 are
        // the control that normal rows keep their 80 columns.
        h.push("\x1b#6");
        h.push(c.bytes);
        EXPECT_EQ(h.cursor(), c.expected) << c.name;
        if (c.expected.row == 0) {
            // A correct cursor position alone could hide a write to the wrong cell, so a character
            // is written and the undisplayed half is checked to be still blank.
            h.push("X");
            EXPECT_EQ(h.ch(0, c.expected.col), 'X') << c.name;
            EXPECT_EQ(h.row(0, 40, 80), std::string(40, ' ')) << c.name;
        }
    }
    // Double-height rows have the same half.
    HostScript h;
    h.push("\x1b#3\x1b[1;70HY");
    EXPECT_EQ(h.ch(0, 39), 'Y');
    EXPECT_EQ(h.row(0, 40, 80), std::string(40, ' '));
}

TEST(DoubleWidth, BlanksTheRightHalfKeepingAttributes) {
    HostScript h;
    h.push("\x1b[31m");
    h.push(std::string(80, 'q'));
    // Taken before the row changes, so the later comparison shows that blanking replaces the
    // characters but leaves each cell's attribute.
    const uint8_t red = h.attr(0, 60);
    h.push("\x1b[1;61H\x1b#6");
    EXPECT_EQ(h.row(0, 0, 40), std::string(40, 'q'));
    EXPECT_EQ(h.row(0, 40, 80), std::string(40, ' '));
    EXPECT_EQ(h.attr(0, 60), red);
    h.push("\x1b#5");
    EXPECT_EQ(h.t.screen.lineAttr[0], kLineNormal);
}

TEST(DoubleWidth, SurvivesClearScreenOnRowZeroOnly) {
    HostScript h;
    // Rows 0 and 1 both get a double-height attribute before the clear, so the difference
    // afterwards comes from the clear alone.
    h.push("\x1b#3\x1b[2;1H\x1b#4\x1b[2J");
    EXPECT_EQ(h.t.screen.lineAttr[0], kLineDoubleTop);
    EXPECT_EQ(h.t.screen.lineAttr[1], kLineNormal);
}

TEST(Alignment, FillsWithE) {
    HostScript h;
    // A small region and a cursor away from home are set first, to show that the fill covers all
    // 24 host rows regardless of the region and homes the cursor.
    h.push("\x1b[5;9r\x1b[4;4H\x1b#8");
    for (int r = 0; r < 24; ++r) EXPECT_EQ(h.row(r), rowOf('E')) << r;
    EXPECT_EQ(h.cursor(), (Cursor{0, 0}));
}

TEST(Characters, InsertAndDelete) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string tail;  // columns 70..79 of row 0 afterwards
    };
    const std::string digits = "0123456789";
    std::string line;
    // Eight runs of ten digits make 80 columns, so column c holds the digit c % 10 and each
    // expected tail shows directly which cells moved. Inserting 2 at column 72 keeps "01", leaves
    // two blanks, moves 2 to 7 right and pushes 8 and 9 off the row.
    for (int i = 0; i < 8; ++i) line += digits;
    const std::vector<Case> cases = {
        {"insert 3 at column 78 blanks the last two", "\x1b[1;79H\x1b[3@", "01234567  "},
        {"insert 2 at column 72", "\x1b[1;73H\x1b[2@", "01  234567"},
        {"insert 0 counts as 1", "\x1b[1;71H\x1b[0@", " 012345678"},
        {"delete 2 at column 72", "\x1b[1;73H\x1b[2P", "01456789  "},
        {"delete more than the rest", "\x1b[1;76H\x1b[99P", "01234     "},
        {"delete at the last column", "\x1b[1;80H\x1b[P", "012345678 "},
    };
    for (const Case& c : cases) {
        HostScript h;
        h.push(line);
        h.push(c.bytes);
        EXPECT_EQ(h.row(0, 70, 80), c.tail) << c.name;
        // Columns 0 to 69 lie left of every insert and delete position in the table and must not
        // change.
        EXPECT_EQ(h.row(0, 0, 70), line.substr(0, 70)) << c.name;
    }
}

// A delete far from the end moves the whole rest of the row (its characters and their
// sets) left by the count, and blanks the count at the end.
TEST(Characters, DeleteMovesTheRestOfTheRowWithItsSets) {
    // Row 0: 80 characters, those in columns 8k..8k+3 in the line-drawing set.
    std::string line;
    std::string chars, sets;
    for (int c = 0; c < 80; ++c) {
        const bool drawing = c % 8 < 4;
        // The set is switched every four columns. The letters repeat after 26 columns and the sets
        // after 8, so the pair repeats only after 104, more than a row: no shift within the row
        // can match by chance.
        if (c % 4 == 0) line += drawing ? "\x1b(0" : "\x1b(B";
        line.push_back(static_cast<char>('a' + c % 26));
    }
    // The reference is read back from an unedited host, not built from the letters, because
    // characters of the line-drawing set are stored translated.
    HostScript original;
    original.push(line);
    for (int c = 0; c < 80; ++c) {
        chars.push_back(static_cast<char>(original.ch(0, c)));
        sets.push_back(static_cast<char>(original.set(0, c)));
    }
    // Column plus count stays within 80 in every pair. With more, erase would stop at the end of
    // the string while append still added the full count, and the expected row would be too long.
    for (const auto& [col, count] : std::vector<std::pair<int, int>>{{0, 1}, {5, 7}, {40, 20}, {10, 16}, {0, 63}}) {
        HostScript h;
        h.push(line);
        h.push("\x1b[1;" + std::to_string(col + 1) + "H\x1b[" + std::to_string(count) + "P");
        std::string wantChars = chars, wantSets = sets;
        wantChars.erase(static_cast<size_t>(col), static_cast<size_t>(count));
        wantSets.erase(static_cast<size_t>(col), static_cast<size_t>(count));
        wantChars.append(static_cast<size_t>(count), ' ');
        wantSets.append(static_cast<size_t>(count), '\0');
        std::string gotChars, gotSets;
        for (int c = 0; c < 80; ++c) {
            gotChars.push_back(static_cast<char>(h.ch(0, c)));
            gotSets.push_back(static_cast<char>(h.set(0, c)));
        }
        const std::string context = "delete " + std::to_string(count) + " at column " + std::to_string(col);
        EXPECT_EQ(gotChars, wantChars) << context;
        EXPECT_EQ(gotSets, wantSets) << context;
    }
}

TEST(Lines, InsertAndDeleteInsideTheRegion) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string rows;  // the letter of rows 0..23 afterwards, "." for a blank row
        Cursor cursor;
    };
    // Region "5;10" is rows 4 to 9, letters E to J. In "delete inside a region", ESC M first moves
    // the cursor up to row 4, then CSI M removes E, F to J move up and row 9 goes blank. K and
    // below stay. Deleting also returns the cursor to column 0, whereas inserting keeps its
    // column; outside the region neither moves it.
    const std::vector<Case> cases = {
        {"delete 2 lines at row 2", "\x1b[3;5H\x1b[2M", "ABEFGHIJKLMNOPQRSTUVWX..", {2, 0}},
        {"insert 2 lines at row 2", "\x1b[3;5H\x1b[2L", "AB..CDEFGHIJKLMNOPQRSTUV", {2, 4}},
        {"delete inside a region", "\x1b[5;10r\x1b[6;3H\x1bM\x1b[M", "ABCDFGHIJ.KLMNOPQRSTUVWX", {4, 0}},
        {"insert inside a region", "\x1b[5;10r\x1b[6;3H\x1b[L", "ABCDE.FGHIKLMNOPQRSTUVWX", {5, 2}},
        {"delete more lines than remain", "\x1b[5;10r\x1b[9;3H\x1b[9M", "ABCDEFGH..KLMNOPQRSTUVWX", {8, 0}},
        {"insert more lines than remain", "\x1b[5;10r\x1b[9;3H\x1b[9L", "ABCDEFGH..KLMNOPQRSTUVWX", {8, 2}},
        {"delete below the region does nothing", "\x1b[5;10r\x1b[12;3H\x1b[M", "ABCDEFGHIJKLMNOPQRSTUVWX", {11, 2}},
        {"insert above the region does nothing", "\x1b[5;10r\x1b[2;3H\x1b[L", "ABCDEFGHIJKLMNOPQRSTUVWX", {1, 2}},
    };
    for (const Case& c : cases) {
        HostScript h;
        fillRows(h);
        h.push(c.bytes);
        std::string got;
        for (int r = 0; r < 24; ++r) {
            const std::string s = h.row(r);
            got.push_back(s == std::string(80, ' ') ? '.' : s[0]);
            if (s != std::string(80, ' ')) {
                // The summary string takes only the first character of a row, so the whole row is
                // compared here; a row moved only in part would otherwise pass.
                EXPECT_EQ(s, rowOf(s[0])) << c.name << " row " << r;
            }
        }
        EXPECT_EQ(got, c.rows) << c.name;
        EXPECT_EQ(h.cursor(), c.cursor) << c.name;
    }
}

TEST(Erase, InLineAndInDisplay) {
    struct Case {
        const char* name;
        std::string bytes;
        int row;
        std::string expected;  // the whole row afterwards (80 columns)
    };
    const std::string full = rowOf('C');
    // With the cursor in column 10, erasing from the start of the line blanks columns 0 to 9, but
    // erasing from the start of the display blanks 0 to 10. In column 0 the line form still erases
    // that one cell. Both differences are expected and must not be evened out.
    const std::vector<Case> cases = {
        {"to end of line", "\x1b[3;11H\x1b[K", 2, std::string(10, 'C') + std::string(70, ' ')},
        {"from start of line, cursor cell kept", "\x1b[3;11H\x1b[1K", 2, std::string(10, ' ') + std::string(70, 'C')},
        {"from start in column 0 erases column 0 only", "\x1b[3;1H\x1b[1K", 2, " " + std::string(79, 'C')},
        {"whole line", "\x1b[3;11H\x1b[2K", 2, std::string(80, ' ')},
        {"other selector does nothing", "\x1b[3;11H\x1b[3K", 2, full},
        {"to end of display: cursor row", "\x1b[3;11H\x1b[J", 2, std::string(10, 'C') + std::string(70, ' ')},
        {"to end of display: rows below", "\x1b[3;11H\x1b[0J", 3, std::string(80, ' ')},
        {"to end of display: rows above kept", "\x1b[3;11H\x1b[J", 1, rowOf('B')},
        {"from start of display: cursor cell included", "\x1b[3;11H\x1b[1J", 2, std::string(11, ' ') + std::string(69, 'C')},
        {"from start of display: rows above", "\x1b[3;11H\x1b[1J", 0, std::string(80, ' ')},
        {"from start of display: rows below kept", "\x1b[3;11H\x1b[1J", 3, rowOf('D')},
        {"all", "\x1b[3;11H\x1b[2J", 23, std::string(80, ' ')},
    };
    for (const Case& c : cases) {
        HostScript h;
        fillRows(h);
        h.push(c.bytes);
        EXPECT_EQ(h.row(c.row), c.expected) << c.name;
        EXPECT_EQ(h.cursor().row, 2) << c.name;  // erasing never moves the cursor
    }
}

TEST(Erase, ToEndOfDisplayIncludesTheStatusRow) {
    HostScript h;
    h.push("\x1b[1;1xstatus");
    EXPECT_EQ(h.text(24), "status");
    // The erase starts on row 4, so the text on row 24 goes only if the erase runs past the last
    // host row.
    h.push("\x1b[5;1H\x1b[J");
    EXPECT_EQ(h.text(24), "");
}

TEST(Erase, Attributes) {
    HostScript h;
    h.t.config.foreground = 2;  // green on blue
    h.t.config.background = 1;
    h.t.config.reverseVideo = 1;
    // The current background is changed to red first, so the 0x12 expected below (background 1 in
    // the high half, foreground 2 in the low half) shows that the line erase does not use the
    // current attribute.
    h.push("\x1b[0m\x1b[41mxxxx\x1b[1;3H\x1b[K");
    // Erase in line: the plain colours, neither swapped nor normalised.
    EXPECT_EQ(h.attr(0, 3), 0x12);
    h.push("\x1b[2;1Hyyyy\x1b[2;3H\x1b[J");
    // Erase in display to the end: the default attribute, swapped and normalised.
    EXPECT_EQ(h.attr(1, 3), normaliseAttr(h.t, 0x21));
    h.push("\x1b[2J");
    // Erase all: the current attribute without intensity and blink.
    EXPECT_EQ(h.attr(5, 5), normaliseAttr(h.t, h.t.screen.currentAttr & 0x77));
}

TEST(Repeat, LastCharacter) {
    HostScript h;
    h.push("\x1b[b");  // nothing written yet: nothing repeated
    EXPECT_EQ(h.cursor(), (Cursor{0, 0}));
    h.push("x\x1b[3b");
    EXPECT_EQ(h.text(0), "xxxx");
    // In the line-drawing set the stored (translated) character is repeated.
    h.push("\r\x1b(0q\x1b[2b");
    // The q is stored as 0xc4 and repeated twice, so three cells change and the fourth still holds
    // the x written before.
    EXPECT_EQ(h.row(0, 0, 4), "\xc4\xc4\xc4x");
}

TEST(SaveRestore, RenditionAndSets) {
    HostScript h;
    h.push("\x1b[31m\x1b)0\x0e\x1b[5;5H\x1b" "7");
    const uint8_t saved = h.t.screen.currentAttr;
    // Everything that was saved is changed before the restore: colour, shift state, G1 set and
    // position. A field that the restore left out would therefore show.
    h.push("\x1b[0m\x0f\x1b)B\x1b[H\x1b" "8");
    EXPECT_EQ(h.cursor(), (Cursor{4, 4}));
    EXPECT_EQ(h.t.screen.currentAttr, saved);
    EXPECT_EQ(h.t.screen.shiftOut, 1);
    EXPECT_EQ(h.t.screen.g1Set, kSetLineDrawing);
    // The record stays valid.
    h.push("\x1b[H\x1b" "8");
    EXPECT_EQ(h.cursor(), (Cursor{4, 4}));
    // The A also proves the position: it lands where the restore put the cursor, so neither ESC 0
    // nor ESC 9 moved it.
    h.push("\x1b" "0\x1b" "9A");  // other digits do nothing
    EXPECT_EQ(h.ch(4, 4), 'A');
}

// The 30-row graphics layout (encoding on, labels off): the status-row addressing reaches
// rows 24 to 29, clearing covers them, and text written there stays there.
TEST(TallLayout, StatusRowAddressingClearingAndLineFeeds) {
    struct Case {
        const char* name;
        bool tall;
        std::string bytes;
        Cursor expected;
    };
    const std::vector<Case> cases = {
        {"a row below the status row", true, "\x1b[27;5x", {26, 4}},
        {"the last row", true, "\x1b[30;1x", {29, 0}},
        {"a host row number gives the status row", true, "\x1b[12;5x", {24, 4}},
        {"beyond row 30 gives the status row", true, "\x1b[31;5x", {24, 4}},
        {"labels on: always the status row", false, "\x1b[27;5x", {24, 4}},
        {"a line feed there stays on the row", true, "\x1b[27;1xab\n", {26, 2}},
        {"so does a reverse line feed", true, "\x1b[27;1x\x1bM", {25, 0}},
        {"no wrap at the end of the row", true, "\x1b[27;79xabcd", {26, 79}},
    };
    for (const Case& c : cases) {
        HostScript h(kModeGraphics);
        h.t.config.encoding = 1;
        h.t.config.labels = c.tall ? 0 : 1;
        // Marks row 23, just above the status row, so that a wrong scroll or a write to a host row
        // shows up in each case.
        h.push("\x1b[24;1Hhost");
        h.push(c.bytes);
        EXPECT_EQ(h.cursor(), c.expected) << c.name;
        EXPECT_EQ(h.text(23), "host") << c.name;  // the host's last row is never written
    }
    // A separate host for the cell contents, since the table checks only the cursor and row 23.
    HostScript h(kModeGraphics);
    h.t.config.encoding = 1;
    h.t.config.labels = 0;
    h.push("\x1b[27;79xabcd");
    EXPECT_EQ(h.row(26, 76, 80), "  ad");  // the last column takes the overflow
    // Row 26 has text at this point, so the clear must reach beyond the status row to empty it.
    h.push("\x1b[2J");
    EXPECT_EQ(h.text(26), "");
}
