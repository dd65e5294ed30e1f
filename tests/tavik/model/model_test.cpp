// The screen model: attribute normalisation per display family, colours, character sets,
// 8-bit characters, the cursor routines and the region operations.
#include <gtest/gtest.h>

#include <string>

#include "support/host_script.h"
#include "tavik/screen/screen_model.h"

using namespace tavik;
using namespace tavik::test;

TEST(Normalise, PerDisplayFamily) {
    struct Case {
        int mode;
        bool underline;
        uint8_t in;
        uint8_t out;
        const char* name;
    };
    // Bits 0-2 are the foreground, bit 3 intensity, bits 4-6 the background and bit 7 blink. In
    // mono, 0x92 has foreground 2 on background 1, which becomes 7 on 0 with blink kept: 0x87. In
    // the colour views 0x14 gains bit 3 and gives 0x1C.
    const Case cases[] = {
        {kModeMono, false, 0x12, 0x07, "mono: green on blue is normal"},
        {kModeMono, false, 0x70, 0x70, "mono: black on white is reverse"},
        {kModeMono, false, 0x78, 0x70, "mono: reverse drops intensity"},
        {kModeMono, false, 0x1A, 0x0F, "mono: bright colour stays bright"},
        {kModeMono, false, 0x33, 0x77, "mono: equal colours become 7 on 7"},
        {kModeMono, false, 0x00, 0x00, "mono: black on black stays"},
        {kModeMono, false, 0x92, 0x87, "mono: blink kept"},
        {kModeMono, true, 0x07, 0x01, "mono: underlined normal is 1"},
        {kModeMono, true, 0x0F, 0x09, "mono: underlined bright is 9"},
        {kModeMono, true, 0x70, 0x10, "mono: underlined reverse"},
        {kModeMono, true, 0x00, 0x00, "mono: underlined black on black is 0"},
        {kModeCga, false, 0x14, 0x1C, "colour: coloured text is bright"},
        {kModeCga, false, 0x70, 0x70, "colour: black text stays"},
        {kModeCga, false, 0x44, 0x44, "colour: equal colours stay"},
        {kModeMonoColour, false, 0x14, 0x1C, "mono with colour rules follows the colour rule"},
        {kModeWide, false, 0x02, 0x0A, "wide text: bright"},
        {kModeGraphics, false, 0x1C, 0x14, "graphics: intensity cleared"},
        {kModeGraphics, false, 0x9C, 0x94, "graphics: blink kept"},
    };
    for (const Case& c : cases) {
        HostScript h(c.mode);
        h.t.screen.underline = c.underline;
        EXPECT_EQ(normaliseAttr(h.t, c.in), c.out) << c.name;
    }
}

TEST(Colours, SetColourPicksTheFieldByReverseState) {
    struct Case {
        bool attrReversed;
        bool reverseVideo;
        bool isBackground;
        bool changesBackground;
    };
    // All eight combinations: the background changes when an odd number of the three flags is set,
    // so two reversals cancel out.
    const Case cases[] = {
        {false, false, false, false}, {false, false, true, true}, {true, false, false, true},
        {true, false, true, false},   {false, true, false, true}, {false, true, true, false},
        {true, true, false, false},   {true, true, true, true},
    };
    for (const Case& c : cases) {
        // In the graphics view normalising clears bit 3, while a colour text view would brighten
        // the coloured text and blur the comparison.
        HostScript h(kModeGraphics);  // no intensity games
        h.t.screen.currentAttr = 0x00;
        h.t.screen.attrReversed = c.attrReversed;
        h.t.config.reverseVideo = c.reverseVideo;
        setColour(h.t, 4, c.isBackground);
        // From a zero attribute, colour 4 shows which field was hit: 0x40 for the background, 0x04
        // for the foreground.
        EXPECT_EQ(h.t.screen.currentAttr, c.changesBackground ? 0x40 : 0x04)
            << c.attrReversed << c.reverseVideo << c.isBackground;
    }
}

TEST(Colours, DefaultAttributeWithReverseVideo) {
    HostScript h;
    h.t.config.reverseVideo = 1;
    EXPECT_EQ(defaultAttr(h.t), 0x70);  // white on black settings: black on light grey
    // The reset must return to the reversed default, not to 0x07, which plainDefaultAttr still
    // gives whatever the reverse setting.
    h.push("\x1b[34m\x1b[0m");
    EXPECT_EQ(h.t.screen.currentAttr, 0x70);
    EXPECT_EQ(plainDefaultAttr(h.t), 0x07);
}

TEST(CharacterSets, LineDrawingTranslatesInTextViewsOnly) {
    const std::string received = "`afjklmnqtuvwx~ABC";
    // Fifteen codes have a drawing character and ABC has none, so it passes unchanged. The literal
    // is split before ABC because those letters are hex digits and would be read into the \x04
    // escape.
    const std::string stored = "\x07\xb0\xf8\xd9\xbf\xda\xc0\xc5\xc4\xc3\xb4\xc1\xc2\xb3\x04" "ABC";
    HostScript text;
    text.push("\x1b(0" + received);
    EXPECT_EQ(text.row(0, 0, 18), stored);
    EXPECT_EQ(text.set(0, 0), kSetLineDrawing);
    HostScript graphics(kModeGraphics);
    graphics.push("\x1b(0" + received);
    // The graphics view keeps the codes as received; only the cell's set tells that they are line
    // drawing.
    EXPECT_EQ(graphics.row(0, 0, 18), received);
    EXPECT_EQ(graphics.set(0, 0), kSetLineDrawing);
    // SO selects G1, SI returns to G0.
    HostScript h;
    // G0 is left alone here, so only the q between SO and SI comes out as the line character 0xC4.
    h.push("\x1b)0q\x0eq\x0fq");
    EXPECT_EQ(h.row(0, 0, 3), "q\xc4q");
}

TEST(CharacterSets, EightBitCharacters) {
    struct Case {
        int mode;
        int sendParity;
        uint8_t ch;
        uint8_t set;
    };
    // All three send 0xC4. Colour text without parity stores it whole and bypasses G0; graphics
    // stores 0xC4 - 0x80 = 0x44 and marks the upper half in the set; with parity, 0xC4 & 0x7F is
    // 'D', which G0 then tags as line drawing.
    const Case cases[] = {
        {kModeCga, 0, 0xC4, kSetAscii},
        {kModeGraphics, 0, 0x44, kSetUpperHalf},
        {kModeCga, 1, 'D', kSetLineDrawing},  // with parity: reduced to 7 bits, G0 applies
    };
    for (const Case& c : cases) {
        HostScript h(c.mode);
        h.t.config.sendParity = static_cast<int16_t>(c.sendParity);
        h.push("\x1b(0\xc4");
        EXPECT_EQ(h.ch(0, 0), c.ch) << c.mode << " " << c.sendParity;
        EXPECT_EQ(h.set(0, 0), c.set) << c.mode << " " << c.sendParity;
        EXPECT_EQ(h.cursor(), (Cursor{0, 1}));
    }
}

TEST(PutChar, InsertModeShiftsTheRowAndLosesTheLastCell) {
    HostScript h;
    // Fills columns 0 to 79 exactly, with Z in the last one.
    h.push(std::string(79, '.') + "Z");
    // Host positions count from 1, so column 3 is index 2. Inserting a pushes Z out of column 79,
    // and inserting b pushes out a dot.
    h.push("\x1b[4h\x1b[1;3Hab");
    EXPECT_EQ(h.row(0, 0, 6), "..ab..");
    EXPECT_EQ(h.ch(0, 79), '.');  // Z fell off the end
    EXPECT_EQ(h.cursor(), (Cursor{0, 4}));
}

TEST(PutChar, ConcealedAndUnderlined) {
    HostScript h(kModeGraphics);
    // Host colours 31 and 44 are red and blue, which are 4 and 1 in the attribute byte: 0x14.
    // Concealing copies the background into the foreground and gives 0x11.
    h.push("\x1b[31;44m\x1b[8mx\x1b[28m\x1b[4my");
    EXPECT_EQ(h.attr(0, 0), 0x11);  // foreground made equal to the background
    EXPECT_EQ(h.set(0, 1), kCellUnderline);
    EXPECT_EQ(h.set(0, 0), 0);
    // CGA text views show underline as the underline colour in the background.
    HostScript c(kModeCga);
    c.t.options.underlineColour = 1;
    // The first cell gets background 1 from the underline colour. The second already has blue,
    // also 1, where an underline in the same colour would not show.
    c.push("\x1b[4ma\x1b[44mb");
    EXPECT_EQ(c.attr(0, 0) & 0x70, 0x10);
    EXPECT_EQ(c.attr(0, 1) & 0x70, 0x00);  // already that colour: black instead
}

TEST(PutChar, OutsideTheColumnsWritesNothing) {
    HostScript h;
    // The model has a cell at column 100, since its rows hold 132 columns, so the write must be
    // stopped by the current width and not by the table's size. The character is still remembered
    // as the last one.
    h.t.screen.cursorCol = 100;  // after a switch from 132 to 80 columns
    putChar(h.t, 'x', 0);
    EXPECT_EQ(h.ch(0, 100), ' ');
    EXPECT_EQ(h.t.screen.lastChar, 'x');
    // With the model marked as not allocated, even a valid column takes no write.
    h.t.screen.allocated = false;
    h.t.screen.cursorCol = 0;
    putChar(h.t, 'y', 0);
    EXPECT_EQ(h.ch(0, 0), ' ');
}

TEST(Scroll, RegionUpAndDownWithDirtyFlags) {
    HostScript h;
    // Row r holds the letter 'a' + r, so each row's origin can be read after the scrolls.
    for (int r = 0; r < 24; ++r) h.t.screen.cell(r, 0)[0] = static_cast<uint8_t>('a' + r);
    h.t.screen.scrollTop = 2;
    h.t.screen.scrollBottom = 5;
    h.clearDirty();
    // The region includes both ends, rows 2 to 5. Row 2's c is lost, d, e and f move to rows 2 to
    // 4, and row 5 is blank; b and g outside it stay.
    scrollRegionUp(h.t);
    EXPECT_EQ(std::string({char(h.ch(1, 0)), char(h.ch(2, 0)), char(h.ch(4, 0)), char(h.ch(5, 0)), char(h.ch(6, 0))}),
              "bdf g");
    EXPECT_TRUE(h.dirty(5, 7));  // the new blank row
    EXPECT_FALSE(h.dirty(1, 0));
    scrollRegionDown(h.t);
    // Scrolling down does not bring c back: row 2 is blank and d, e, f are in rows 3 to 5 again.
    EXPECT_EQ(std::string({char(h.ch(2, 0)), char(h.ch(3, 0)), char(h.ch(5, 0))}), " df");
    // A one-row region only blanks that row.
    h.t.screen.scrollTop = h.t.screen.scrollBottom = 10;
    // Nothing can move within a single row, so k is blanked while its neighbours j and l stay.
    scrollRegionUp(h.t);
    EXPECT_EQ(h.ch(10, 0), ' ');
    EXPECT_EQ(h.ch(9, 0), 'j');
    EXPECT_EQ(h.ch(11, 0), 'l');
}

TEST(Scroll, ReverseIndexAtTheTopScrollsDown) {
    HostScript h;
    // With the cursor already on the top row, reverse index cannot move up, so it pushes the rows
    // down and leaves the cursor in place.
    h.push("top\x1b[2;1Hsecond\x1b[H\x1bM");
    EXPECT_EQ(h.text(0), "");
    EXPECT_EQ(h.text(1), "top");
    EXPECT_EQ(h.text(2), "second");
    EXPECT_EQ(h.cursor(), (Cursor{0, 0}));
}

TEST(Model, ClearScreenKeepsRowZeroLineAttribute) {
    HostScript h;
    h.t.screen.lineAttr[0] = kLineDoubleWidth;
    h.t.screen.lineAttr[5] = kLineDoubleTop;
    h.push("xyz");
    // 0x9F & 0x77 is 0x17, and that value is then normalised for the display, so the expectation
    // applies the same step.
    clearScreen(h.t, 0x9F);
    EXPECT_EQ(h.t.screen.lineAttr[0], kLineDoubleWidth);
    EXPECT_EQ(h.t.screen.lineAttr[5], kLineNormal);
    EXPECT_EQ(h.text(0), "");
    EXPECT_EQ(h.attr(3, 3), normaliseAttr(h.t, 0x17));  // bits 3 and 7 cleared first
}

TEST(Model, ReverseScreenSwapsEveryHostCell) {
    HostScript h(kModeGraphics);
    // The two colours change places: foreground 2 on background 1 becomes 1 on 2, with bit 7 set
    // and bit 3 clear, so 0x9A gives 0xA1. The cells chosen are the first and last of the host's
    // 24 rows, plus the first one past them.
    h.t.screen.cell(0, 0)[1] = 0x9A;
    h.t.screen.cell(23, 79)[1] = 0x17;
    h.t.screen.cell(24, 0)[1] = 0x17;  // the status row is not the host's
    reverseScreen(h.t);
    EXPECT_EQ(h.attr(0, 0), 0xA1);
    EXPECT_EQ(h.attr(23, 79), 0x71);
    EXPECT_EQ(h.attr(24, 0), 0x17);
}

TEST(Model, WriteCellOutsideTheTablesIsIgnored) {
    HostScript h;
    // The whole table is compared because an unchecked index need not miss it: in a table of
    // 132-column rows, column 132 of row 0 would fall on the start of row 1.
    const auto before = h.t.screen.cells;
    for (auto [r, c] : {std::pair{-1, 0}, {30, 0}, {0, -1}, {0, 132}, {1000, 1000}}) writeCell(h.t, r, c, 'x', 7, 0);
    EXPECT_EQ(h.t.screen.cells, before);
    EXPECT_EQ(h.cursor(), (Cursor{0, 0}));
}
