// The terminal presenter's drawing: colours as SGR and only changed cells written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "front/cp437.h"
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

// A terminal that understands what the painter writes (cursor moves, SGR, erase, the
// scroll margins and scroll up, UTF-8 text), keeping each cell's character and SGR.
class ModelTerminal {
  public:
    ModelTerminal(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols) {}
    void feed(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) {
            if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                size_t j = i + 2;
                while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
                csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
                i = j + 1;
                continue;
            }
            const long c = decodeUtf8(bytes, i);
            if (c < 0) break;
            if (row_ < rows_ && col_ < cols_) {
                Cell& cell = cells_[static_cast<size_t>(row_ * cols_ + col_)];
                cell.ch = static_cast<char32_t>(c);
                cell.sgr = sgr_;
            }
            ++col_;
        }
    }
    // The character and SGR of a cell as a full repaint would leave it.
    bool shows(int r, int c, const TextCell& cell) const {
        const Cell& m = cells_[static_cast<size_t>(r * cols_ + c)];
        return m.ch == cp437ToUnicode(cell.ch) && m.sgr == sgrForAttr(cell.attr, false, true);
    }

  private:
    struct Cell {
        char32_t ch = U' ';
        std::string sgr = "\x1b[0m";
    };
    void csi(const std::string& params, char final) {
        std::vector<int> p;
        int n = -1;
        for (char ch : params) {
            if (ch >= '0' && ch <= '9') {
                n = (n < 0 ? 0 : n) * 10 + (ch - '0');
            } else if (ch == ';') {
                p.push_back(n);
                n = -1;
            }
        }
        p.push_back(n);
        auto at = [&](size_t k, int dflt) { return k < p.size() && p[k] >= 0 ? p[k] : dflt; };
        if (!params.empty() && (params[0] == '?' || params[0] == '>')) return;
        switch (final) {
            case 'H':
                row_ = at(0, 1) - 1;
                col_ = at(1, 1) - 1;
                break;
            case 'm':
                sgr_ = "\x1b[" + params + "m";
                if (params == "0") sgr_ = "\x1b[0m";
                break;
            case 'J':
                for (Cell& c : cells_) c = Cell{U' ', sgr_};
                break;
            case 'r':
                top_ = at(0, 1) - 1;
                bottom_ = at(1, rows_);
                row_ = col_ = 0;
                break;
            case 'S':
                for (int k = 0; k < at(0, 1); ++k) {
                    for (int r = top_; r + 1 < bottom_; ++r)
                        for (int c = 0; c < cols_; ++c)
                            cells_[static_cast<size_t>(r * cols_ + c)] =
                                cells_[static_cast<size_t>((r + 1) * cols_ + c)];
                    for (int c = 0; c < cols_; ++c)
                        cells_[static_cast<size_t>((bottom_ - 1) * cols_ + c)] = Cell{U' ', sgr_};
                }
                break;
            default:
                break;
        }
    }
    int rows_, cols_;
    std::vector<Cell> cells_;
    int row_ = 0, col_ = 0, top_ = 0, bottom_ = 0;
    std::string sgr_ = "\x1b[0m";
};

// A host that scrolls: what the terminal shows after each frame is the screen, and a
// scroll costs the terminal the new rows, not the whole screen.
TEST(TtyPainter, ScrolledRowsAreMovedByTheTerminal) {
    std::mt19937 rng(615);
    auto randomRow = [&](TextScreen& s, int r) {
        const auto attr = static_cast<uint8_t>(rng() % 2 ? 0x07 : 0x1E);
        for (int c = 0; c < s.cols; ++c)
            s.cells[static_cast<size_t>(r * s.cols + c)] =
                TextCell{static_cast<uint8_t>(rng() % 3 ? 'a' + rng() % 26 : 0xB0 + rng() % 40), attr};
    };
    struct Case {
        const char* name;
        int termRows, termCols;
        std::vector<int> shifts;  // rows the host text moves up between frames (0: none)
    } cases[] = {
        {"one line at a time", 30, 132, {1, 1, 1, 1}},
        {"several lines a frame", 25, 80, {3, 7, 22, 23}},
        {"still, then moving", 30, 100, {0, 2, 0, 5}},
        {"a terminal with fewer rows", 20, 80, {1, 4}},
    };
    for (const Case& c : cases) {
        TtyPainter p;
        TextScreen s = screenOf(25, 80);
        for (int r = 0; r < 25; ++r) randomRow(s, r);
        ModelTerminal term(c.termRows, c.termCols);
        const std::string first = p.paint(s, c.termRows, c.termCols, false);
        term.feed(first);
        for (int shift : c.shifts) {
            // Host rows 0 to 23 move up; the status row 24 changes on its own.
            for (int r = 0; r + shift < 24; ++r)
                for (int col = 0; col < 80; ++col)
                    s.cells[static_cast<size_t>(r * 80 + col)] =
                        s.cells[static_cast<size_t>((r + shift) * 80 + col)];
            for (int r = 24 - shift; r < 24; ++r) randomRow(s, r);
            s.cells[24 * 80 + 70] = TextCell{static_cast<uint8_t>('0' + shift), 0x70};
            const std::string out = p.paint(s, c.termRows, c.termCols, false);
            term.feed(out);
            const int shown = std::min(25, c.termRows);
            for (int r = 0; r < shown; ++r)
                for (int col = 0; col < 80; ++col)
                    ASSERT_TRUE(term.shows(r, col, s.cells[static_cast<size_t>(r * 80 + col)]))
                        << c.name << ", shift " << shift << ": row " << r << " column " << col;
            if (shift > 0 && shift < 12) {
                EXPECT_LT(out.size(), first.size() / 2) << c.name << ", shift " << shift;
            }
        }
    }
}

}  // namespace
}  // namespace front
