// The terminal presenter's drawing: colours as SGR and only changed cells written.
#include <gtest/gtest.h>

#include "front/tty_presenter.h"

namespace front {
namespace {

TEST(Sgr, PcColoursBecomeAnsiColours) {
    struct Case {
        uint8_t attr;
        bool mono, blink;
        const char* sgr;
    } cases[] = {
        {0x07, false, true, "\x1b[0;37;40m"},    // light grey on black
        {0x1E, false, true, "\x1b[0;93;44m"},    // yellow on blue
        {0x4F, false, true, "\x1b[0;97;41m"},    // white on red
        {0x06, false, true, "\x1b[0;33;40m"},    // brown
        {0x03, false, true, "\x1b[0;36;40m"},    // cyan
        {0x08, false, true, "\x1b[0;90;40m"},    // dark grey
        {0x8A, false, true, "\x1b[0;92;40;5m"},  // blinking light green
        {0x8A, false, false, "\x1b[0;92;100m"},  // blink off: bright background
        {0x07, true, true, "\x1b[0;37;40m"},     // monochrome normal
        {0x0F, true, true, "\x1b[0;97;40m"},     // bright
        {0x01, true, true, "\x1b[0;37;40;4m"},   // underline
        {0x70, true, true, "\x1b[0;30;47m"},     // reverse
        {0x00, true, true, "\x1b[0;30;40m"},     // invisible
        {0x87, true, true, "\x1b[0;37;40;5m"},   // blinking
    };
    for (const Case& c : cases)
        EXPECT_EQ(sgrForAttr(c.attr, c.mono, c.blink), c.sgr) << std::hex << int(c.attr);
}

TextScreen screenOf(int rows, int cols) {
    TextScreen s;
    s.rows = rows;
    s.cols = cols;
    s.cells.assign(static_cast<size_t>(rows) * cols, TextCell{' ', 0x07});
    return s;
}

TEST(TtyPainter, WritesOnlyWhatChanged) {
    TtyPainter p;
    TextScreen s = screenOf(25, 80);
    s.cells[0] = TextCell{'A', 0x1E};
    const std::string first = p.paint(s, 30, 132, false);
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u);  // the first frame paints everything
    EXPECT_NE(first.find("\x1b[0;93;44mA"), std::string::npos);

    EXPECT_TRUE(p.paint(s, 30, 132, false).empty());  // nothing changed: nothing written

    s.cells[5 * 80 + 10] = TextCell{0x01, 0x07};  // a smiling face
    s.cells[5 * 80 + 11] = TextCell{0xCD, 0x07};
    const std::string second = p.paint(s, 30, 132, false);
    EXPECT_EQ(second, "\x1b[6;11H\x1b[0;37;40m☺═\x1b[0m");

    // A changed attribute alone is a change.
    s.cells[0].attr = 0x1F;
    EXPECT_EQ(p.paint(s, 30, 132, false), "\x1b[1;1H\x1b[0;97;44mA\x1b[0m");
}

TEST(TtyPainter, RepaintsOnResizeOrModeChangeAndClipsToTheTerminal) {
    TtyPainter p;
    TextScreen s = screenOf(25, 132);
    s.cells[131] = TextCell{'R', 0x07};
    std::string out = p.paint(s, 24, 80, false);
    EXPECT_EQ(out.find('R'), std::string::npos);         // column 132 is outside 80
    EXPECT_EQ(out.find("\x1b[25;"), std::string::npos);  // row 25 is outside 24
    out = p.paint(s, 30, 132, false);                    // the terminal grew
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_NE(out.find('R'), std::string::npos);
    const TextScreen small = screenOf(25, 80);
    EXPECT_EQ(p.paint(small, 30, 132, false).rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_FALSE(p.paint(small, 30, 132, true).empty());  // forced
}

}  // namespace
}  // namespace front
