// The erase, character and line editing routines against a plain reference: a model in a
// random state (random cells, sets, dirty flags and marks, rows placed anywhere and split
// at any column, any column count 2..132, double-width rows, a region, line-25 mode, the
// cursor anywhere) takes one routine, and every cell, set and dirty flag it shows must be
// what the reference, written as loops over the cells, makes of the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/host_script.h"
#include "tavik/emulation/editing.h"
#include "tavik/screen/screen_model.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// What the model shows, row by row in model order: rows 0..29 (and row 30's cells).
struct Picture {
    struct Cell {
        uint8_t ch, attr, set, dirty;
        bool operator==(const Cell&) const = default;
    };
    std::array<std::array<Cell, kModelCols>, kGridRows> cells{};
    int cursorRow = 0, cursorCol = 0;
    bool wrapPending = false, bottomLinePending = false, statusRedraw = false;
    bool operator==(const Picture&) const = default;
};

Picture pictureOf(const Tavik& t) {
    const ScreenModel& m = t.screen;
    Picture p;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kModelCols; ++c) {
            const uint8_t* cell = m.cell(r, c);
            const bool inTables = r < kTableRows;
            p.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = {
                cell[0], cell[1], inTables ? m.setOf(r, c) : uint8_t{0}, inTables ? m.dirtyOf(r, c) : uint8_t{0}};
        }
    p.cursorRow = m.cursorRow;
    p.cursorCol = m.cursorCol;
    p.wrapPending = m.wrapPending;
    p.bottomLinePending = m.bottomLinePending;
    p.statusRedraw = t.status.statusRedraw;
    return p;
}

// The first difference, for the failure message.
std::string difference(const Picture& got, const Picture& want) {
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kModelCols; ++c) {
            const auto& g = got.cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const auto& w = want.cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (!(g == w))
                return "row " + std::to_string(r) + " column " + std::to_string(c) + ": got ch " + std::to_string(g.ch) +
                       " attr " + std::to_string(g.attr) + " set " + std::to_string(g.set) + " dirty " +
                       std::to_string(g.dirty) + ", want ch " + std::to_string(w.ch) + " attr " + std::to_string(w.attr) +
                       " set " + std::to_string(w.set) + " dirty " + std::to_string(w.dirty);
        }
    return "cursor (" + std::to_string(got.cursorRow) + ", " + std::to_string(got.cursorCol) + ") want (" +
           std::to_string(want.cursorRow) + ", " + std::to_string(want.cursorCol) + "), wrap " +
           std::to_string(got.wrapPending) + "/" + std::to_string(want.wrapPending) + ", pending " +
           std::to_string(got.bottomLinePending) + "/" + std::to_string(want.bottomLinePending) + ", status redraw " +
           std::to_string(got.statusRedraw) + "/" + std::to_string(want.statusRedraw);
}

// ---- the reference ----

using Cell = Picture::Cell;

void blankCells(Picture& p, int row, int from, int to, uint8_t attr) {
    for (int c = std::max(from, 0); c < std::min(to, kModelCols); ++c)
        p.cells[static_cast<size_t>(row)][static_cast<size_t>(c)] = {' ', attr, 0, 1};
}

void markCells(Picture& p, int row, int from, int to) {
    for (int c = from; c < to; ++c) p.cells[static_cast<size_t>(row)][static_cast<size_t>(c)].dirty = 1;
}

// The bottom lines after an erase: only noted while held (line-25 mode draws nothing).
void erased(Picture& p, const ScreenModel& m) {
    if (m.bottomLineHeld) p.bottomLinePending = true;
}

// Rows top..bottom of the first `cols` columns moved `by` rows up or down; the rows that
// received another's cells are dirty over those columns, the ones left are blank.
void moveLines(Picture& p, int top, int bottom, int by, bool up, int cols, uint8_t attr) {
    const Picture before = p;
    for (int r = top; r <= bottom; ++r) {
        const int from = up ? r + by : r - by;
        if (from < top || from > bottom) {
            blankCells(p, r, 0, cols, attr);
            continue;
        }
        for (int c = 0; c < cols; ++c) {
            Cell cell = before.cells[static_cast<size_t>(from)][static_cast<size_t>(c)];
            cell.dirty = 1;  // the flags stay with the row; the moved cells are dirty
            p.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell;
        }
    }
    // Dirty flags belong to the row, not to the cells moved: a moved cell is dirty anyway.
}

// The parameter of a scroll: the view it is done in.
constexpr int kScrollMarks = 1;  // the graphics view with jump scrolling (0: monochrome text)

Picture reference(const Tavik& t, const Picture& before, int op, int param) {
    const ScreenModel& m = t.screen;
    Picture p = before;
    const int cols = modelColumnsOf(t.config.columns);
    const uint8_t plain = static_cast<uint8_t>(((t.config.background & 7) << 4) | (t.config.foreground & 7));
    const int row = m.cursorRow, col = m.cursorCol;
    const bool rowOk = row >= 0 && row < kTableRows;
    switch (op) {
    case 0:  // erase in line
        if (param > 2) break;
        if (param == 2) {
            if (!rowOk) break;
            blankCells(p, row, 0, cols, plain);
        } else if (param == 0) {
            if (rowOk) blankCells(p, row, col, cols, plain);
        } else {
            if (rowOk) blankCells(p, row, 0, std::min(std::max(col, 1), cols), plain);
        }
        erased(p, m);
        break;
    case 1:    // character delete
    case 2: {  // character insert
        if (!rowOk || col < 0 || col >= cols) break;
        const int n = std::min(param, cols - col);
        auto& cells = p.cells[static_cast<size_t>(row)];
        const auto old = cells;
        for (int c = col; c < cols; ++c) {
            const int from = op == 1 ? c + n : c - n;
            if (op == 1 ? from < cols : from >= col)
                cells[static_cast<size_t>(c)] = old[static_cast<size_t>(from)];
            else
                cells[static_cast<size_t>(c)] = {' ', m.currentAttr, 0, 1};
        }
        markCells(p, row, col, cols);
        if (row == 24) p.statusRedraw = true;
        break;
    }
    case 3:    // line delete
    case 4: {  // line insert
        const bool inside = row >= m.scrollTop && row <= m.scrollBottom && rowOk && m.scrollBottom < kTableRows;
        if (op == 3) p.wrapPending = false;
        if (!inside) break;
        if (op == 3) p.cursorCol = 0;
        if (m.scrollBottom - row < param) {
            for (int r = row; r <= m.scrollBottom; ++r) blankCells(p, r, 0, cols, plain);
        } else {
            moveLines(p, row, m.scrollBottom, param, op == 3, cols, plain);
        }
        erased(p, m);
        break;
    }
    case 5:    // scroll up
    case 6: {  // scroll down
        const int top = std::clamp(m.scrollTop, 0, kTableRows - 1);
        const int bottom = std::clamp(m.scrollBottom, top, kTableRows - 1);
        const bool up = op == 5;
        moveLines(p, top, bottom, 1, up, cols, m.currentAttr);
        // Without jump scrolling in the graphics view the flags stay where they are, but
        // for the new blank row's.
        if (param != kScrollMarks)
            for (int r = top; r <= bottom; ++r)
                if (r != (up ? bottom : top))
                    for (int c = 0; c < cols; ++c)
                        p.cells[static_cast<size_t>(r)][static_cast<size_t>(c)].dirty =
                            before.cells[static_cast<size_t>(r)][static_cast<size_t>(c)].dirty;
        break;
    }
    default:
        break;
    }
    return p;
}

void runOp(Tavik& t, int op, int param) {
    switch (op) {
    case 0: eraseInLineOf(t, param); break;
    case 1: deleteCharactersBy(t, param); break;
    case 2: insertCharactersBy(t, param); break;
    case 3: deleteLinesBy(t, param); break;
    case 4: insertLinesBy(t, param); break;
    case 5:
    case 6: {
        // In a view that draws nothing before or after a scroll.
        const int mode = t.video.displayMode, scrolling = t.config.scrolling;
        t.video.displayMode = param == kScrollMarks ? kModeGraphics : kModeMono;
        t.config.scrolling = static_cast<int16_t>(param == kScrollMarks ? 1 : 0);
        if (op == 5)
            scrollRegionUp(t);
        else
            scrollRegionDown(t);
        t.video.displayMode = mode;
        t.config.scrolling = static_cast<int16_t>(scrolling);
        break;
    }
    default: break;
    }
}

const char* const kOpNames[] = {"erase in line", "delete characters", "insert characters", "delete lines",
                                "insert lines",  "scroll up",         "scroll down"};

// ---- random states ----

int pickColumns(std::mt19937& rng) {
    switch (rng() % 4) {
    case 0: return 80;
    case 1: return 132;
    case 2: return static_cast<int>(2 + rng() % 131);  // a settings file may hold any of these
    default: return static_cast<int>(rng() % 2 ? 2 + rng() % 16 : 116 + rng() % 17);
    }
}

// A new random state of the whole model (the geometry first: it settles the rows), with
// `columns` columns (0: any).
void scramble(Tavik& t, std::mt19937& rng, int columns = 0) {
    ScreenModel& m = t.screen;
    t.config.columns = static_cast<int16_t>(columns != 0 ? columns : pickColumns(rng));
    t.config.labelStatusLine = static_cast<int16_t>(rng() % 4 == 0 ? 3 : 0);
    t.config.foreground = static_cast<int16_t>(rng() % 8);
    t.config.background = static_cast<int16_t>(rng() % 8);
    applyModelGeometry(t);
    for (auto& b : m.cells) b = static_cast<uint8_t>(rng());
    for (auto& b : m.cellSet) b = static_cast<uint8_t>(rng() % 16);
    for (auto& b : m.dirty.flags) b = static_cast<uint8_t>(rng() % 3 == 0);
    for (auto& b : m.dirty.dirtyBelow) b = static_cast<uint8_t>(rng() % 3 == 0 ? rng() % (kModelCols + 1) : 0);
    for (auto& a : m.lineAttr) a = static_cast<uint8_t>(rng() % 6 == 0 ? 1 + rng() % 3 : 0u);
    // Rows placed anywhere (row 30 never moves), split at the column count, at another
    // column or not at all.
    std::array<uint8_t, kTableRows> order{};
    std::iota(order.begin(), order.end(), uint8_t{0});
    std::shuffle(order.begin(), order.end(), rng);
    std::copy(order.begin(), order.end(), m.rowMap.begin());
    switch (rng() % 3) {
    case 0:
        m.tailRow = m.rowMap;
        m.splitCol = kModelCols;
        break;
    default:
        std::shuffle(order.begin(), order.end(), rng);
        std::copy(order.begin(), order.end(), m.tailRow.begin());
        m.splitCol = rng() % 2 ? modelColumnsOf(t.config.columns) : static_cast<int>(1 + rng() % (kModelCols - 1));
        if (m.splitCol == kModelCols) m.tailRow = m.rowMap;
        break;
    }
    const int top = static_cast<int>(rng() % m.hostRows);
    m.scrollTop = rng() % 2 ? 0 : top;
    m.scrollBottom = rng() % 2 ? m.hostRows - 1 : top + static_cast<int>(rng() % (m.hostRows - top));
}

// A cursor, rendition and hold for the next routine.
void aim(Tavik& t, std::mt19937& rng) {
    ScreenModel& m = t.screen;
    const int cols = modelColumnsOf(t.config.columns);
    switch (rng() % 4) {
    case 0: m.cursorRow = m.scrollTop + static_cast<int>(rng() % (m.scrollBottom - m.scrollTop + 1)); break;
    case 1: m.cursorRow = static_cast<int>(rng() % kTableRows); break;
    default: m.cursorRow = static_cast<int>(rng() % m.hostRows); break;
    }
    switch (rng() % 4) {
    case 0: m.cursorCol = cols - 1 - static_cast<int>(rng() % std::min(cols, 20)); break;  // near the end
    case 1: m.cursorCol = static_cast<int>(rng() % kModelCols); break;
    default: m.cursorCol = static_cast<int>(rng() % cols); break;
    }
    m.currentAttr = static_cast<uint8_t>(rng());
    m.wrapPending = rng() % 2;
    m.bottomLineHeld = rng() % 2;
    m.bottomLinePending = false;
    t.status.statusRedraw = false;
}

int pickParam(std::mt19937& rng, int op) {
    if (op == 0) return static_cast<int>(rng() % 4);
    if (op >= 5) return static_cast<int>(rng() % 2);
    switch (rng() % 4) {
    case 0: return 1;
    case 1: return static_cast<int>(1 + rng() % 5);
    case 2: return static_cast<int>(1 + rng() % 40);
    default: return static_cast<int>(1 + rng() % 255);
    }
}

// One routine on the model as it stands, against the reference; false (a failure added)
// when they differ.
bool matchesReference(Tavik& t, int op, int param, const std::string& where) {
    const Picture before = pictureOf(t);
    const Picture want = reference(t, before, op, param);
    const ScreenModel saved = t.screen;
    runOp(t, op, param);
    const Picture got = pictureOf(t);
    if (got == want) return true;
    ADD_FAILURE() << where << ": " << kOpNames[op] << " " << param << " at (" << saved.cursorRow << ", "
                  << saved.cursorCol << "), " << modelColumnsOf(t.config.columns) << " columns, region "
                  << saved.scrollTop << ".." << saved.scrollBottom << ", split at " << saved.splitCol << ": "
                  << difference(got, want);
    return false;
}

void compareWithReference(uint32_t seed, int steps) {
    std::mt19937 rng(seed);
    HostScript h;
    for (int i = 0; i < steps; ++i) {
        if (i % 16 == 0) scramble(h.t, rng);
        aim(h.t, rng);
        const int op = static_cast<int>(rng() % std::size(kOpNames));
        const int param = pickParam(rng, op);
        if (!matchesReference(h.t, op, param, "seed " + std::to_string(seed) + " step " + std::to_string(i))) return;
        // Row 30 is never addressed: its stored cells stay where they are.
        ASSERT_EQ(h.t.screen.rowMap[kGridRows - 1], kGridRows - 1);
        ASSERT_EQ(h.t.screen.tailRow[kGridRows - 1], kGridRows - 1);
    }
}

const RowTurns kRowTurns[] = {RowTurns::kShuffle32, RowTurns::kShuffle16, RowTurns::kRotate};
const char* const kRowTurnNames[] = {"rows turned by a rotation", "rows turned by a shuffle of two words",
                                     "rows turned by a shuffle of one word"};

// The best ways are the default: every test leaves them chosen.
struct BestRowTurns {
    ~BestRowTurns() {
        rowTurnsBy(RowTurns::kShuffle32);
        wideRowWrites(true);
    }
};

}  // namespace

TEST(EditingOps, EveryRoutineDoesWhatTheReferenceDoes) {
    // Every way of turning the rows (the shuffles only where the processor has them).
    // Spans of a row blanked and moved by wide stores and in pieces, likewise.
    BestRowTurns best;
    for (RowTurns way : kRowTurns)
        for (bool wide : {true, false}) {
            if (rowTurnsBy(way) != way || wideRowWrites(wide) != wide) continue;  // not on this processor
            SCOPED_TRACE(kRowTurnNames[static_cast<int>(way)]);
            SCOPED_TRACE(wide ? "row spans written by wide stores" : "row spans written in pieces");
            for (uint32_t seed = 1; seed <= 4; ++seed)
                compareWithReference(seed + 100 * static_cast<uint32_t>(way) + (wide ? 0 : 1000), 1000);
        }
}

// The row index turned over every range by every count, both ways, as std::rotate turns it.
TEST(EditingOps, RowIndexTurnsAsARotation) {
    std::mt19937 rng(7);
    BestRowTurns best;
    for (RowTurns way : kRowTurns) {
        if (rowTurnsBy(way) != way) continue;  // not on this processor
        for (int top = 0; top < kGridRows; ++top)
            for (int bottom = top; bottom < kGridRows; ++bottom)
                for (int by = 0; by <= bottom - top + 1; ++by) {
                    RowIndex rows{};
                    for (auto& r : rows) r = static_cast<uint8_t>(rng());
                    auto want = rows;
                    std::rotate(want.begin() + top, want.begin() + top + by, want.begin() + bottom + 1);
                    turnRowIndex(rows, top, bottom, by);
                    ASSERT_EQ(rows, want) << "top " << top << " bottom " << bottom << " by " << by << ", "
                                          << kRowTurnNames[static_cast<int>(way)];
                }
    }
}

// Every column count 2..132, the erase, delete and insert within a row (in the ways the
// processor does them best) at the columns and with the counts where the wide paths
// change their steps (the first columns, sixteen or so before the end, counts around
// sixteen), on rows placed and split anywhere; and the routines that blank whole rows.
TEST(EditingOps, EveryColumnCountAtTheEdgesOfTheSteps) {
    std::mt19937 rng(11);
    HostScript h;
    for (int cols = 2; cols <= kModelCols; ++cols) {
        const int cursorCols[] = {0, 1, cols - 17, cols - 16, static_cast<int>(rng() % static_cast<unsigned>(cols))};
        const int counts[] = {1, 16, 17};
        for (int op = 0; op <= 2; ++op) {  // the routines with spans inside a row
            scramble(h.t, rng, cols);
            for (int col : cursorCols)
                for (size_t i = 0; i < std::size(counts); ++i) {
                    if (col < 0) continue;
                    aim(h.t, rng);
                    h.t.screen.cursorCol = col;
                    const int param = op == 0 ? static_cast<int>(i) : counts[i];  // erase: 0, 1, 2
                    if (!matchesReference(h.t, op, param, "column " + std::to_string(col))) return;
                }
        }
        // Whole rows blanked and turned: the scrolls in both views, the line insert and
        // delete.
        scramble(h.t, rng, cols);
        for (int op = 3; op <= 6; ++op)
            for (int param : {0, 1}) {
                aim(h.t, rng);
                if (!matchesReference(h.t, op, op <= 4 ? 1 + param : param, "whole rows")) return;
            }
    }
}
