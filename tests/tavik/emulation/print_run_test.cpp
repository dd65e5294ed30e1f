// The block entry's printable runs against the byte entry in the states where the short
// way must step aside or work its attribute out afresh: a run that ends in the row's
// last column, rows split at a column count no longer in use, a wrap pending before the
// row's end, no grid, an attribute restored that is not normalised for the rendition now,
// and an underline colour changed between two runs. Each case leaves enough bytes after
// its runs for the short way to read sixteen at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_script.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// What the two entries must leave alike: every cell, set byte and dirty flag, the cursor
// and the rendition.
std::string state(HostScript& h) {
    const ScreenModel& m = h.t.screen;
    std::string s;
    for (int r = 0; r < kTableRows; ++r)
        for (int c = 0; c < kModelCols; ++c) {
            s.push_back(static_cast<char>(h.ch(r, c)));
            s.push_back(static_cast<char>(h.attr(r, c)));
            s.push_back(static_cast<char>(h.set(r, c)));
            s.push_back(h.dirty(r, c) ? '1' : '0');
        }
    s += " cursor " + std::to_string(m.cursorRow) + "," + std::to_string(m.cursorCol) + " wrap " +
         std::to_string(m.wrapPending) + " attr " + std::to_string(m.currentAttr) + " last " + std::to_string(m.lastChar) +
         " underline " + std::to_string(m.underline);
    return s;
}

// Bytes after a case's runs: a cursor position and text, so that a run before them has
// sixteen bytes at hand.
const std::string kAfter = "\x1b[12;1Habcdefghijklmnopqrst";

struct Step {
    std::string bytes;
    void (*before)(Tavik& t) = nullptr;  // done to both contexts first
};

struct Case {
    const char* name;
    int mode;
    std::vector<Step> steps;
};

TEST(PrintRuns, BlockEntryLeavesWhatTheByteEntryLeaves) {
    const Case cases[] = {
        // (A backspace and a character after each run show where it left the cursor.)
        {"a run ending in the last column, with and without autowrap", kModeCga,
         {{"\x1b[3;79Hxy\bz" + kAfter + "\x1b[4;66Habcdefghijklmno\bz" + kAfter},
          {"\x1b[?7l\x1b[5;79Hxy\bz" + kAfter + "\x1b[6;66Habcdefghijklmno\bz" + kAfter + "\x1b[?7h"}}},
        {"a run ending in the last column of a double-width row", kModeGraphics,
         {{"\x1b[7;1H\x1b#6\x1b[7;37Habcd\bz" + kAfter + "\x1b[7;30Habcdefghijk\bz" + kAfter}}},
        {"rows split at a column count no longer in use", kModeCga,
         {{"\x1b[24;1H\n\n" + kAfter},
          {"\x1b[10;75Habcdefghij" + kAfter + "\x1b[11;70Habcdefghijklmn" + kAfter, [](Tavik& t) { t.config.columns = 132; }}}},
        {"a wrap pending before the end of the row", kModeCga,
         {{"\x1b[8;1H" + kAfter},
          {"abc" + kAfter, [](Tavik& t) {
               t.screen.cursorRow = 7;
               t.screen.cursorCol = 10;
               t.screen.wrapPending = true;
           }}}},
        {"an attribute restored that the rendition now normalises otherwise", kModeMono,
         {{"\x1b[4mab" + kAfter + "\x1b[3;3H\x1b" "7\x1b[24mcd" + kAfter + "\x1b" "8efgh" + kAfter}}},
        {"no grid", kModeCga, {{"\x1b[3;3Hab" + kAfter}, {"\x1b[4;3Hcd" + kAfter, [](Tavik& t) { t.screen.allocated = false; }}}},
        {"the underline colour changed between two runs", kModeCga,
         {{"\x1b[4m\x1b[3;3Hab" + kAfter},
          {"\x1b[4;3Hcd" + kAfter, [](Tavik& t) { t.options.underlineColour = 3; }}}},
    };
    for (const Case& c : cases) {
        HostScript bytes(c.mode), block(c.mode);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.before) {
                step.before(bytes.t);
                step.before(block.t);
            }
            bytes.pushEach(step.bytes);
            block.push(step.bytes);
            EXPECT_EQ(state(bytes), state(block)) << c.name << ", step " << i;
        }
    }
}

}  // namespace
