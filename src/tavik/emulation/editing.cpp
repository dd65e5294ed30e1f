// Cursor, editing, erase and scroll functions.
#include "tavik/emulation/editing.h"

#include <algorithm>
#include <cstring>

#include "tavik/emulation/interpreter.h"
#include "tavik/emulation/modes.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Carries out the host's cursor, insert, delete, erase, scroll-region, save and line-size
// sequences on the screen model. Many of them come in two steps: the handler lets finishParams
// collect the parameters, returning without touching the screen while that is false, then reads
// them in order with readByte and passes them to a function ending in By, Of or To that does the
// work. That second function can be called with plain numbers, without the parser. Rows and
// columns are 0-based in the model and 1-based in the sequences. Code that changes cells directly
// must mark them dirty itself.
bool validRow(int row) { return row >= 0 && row < kTableRows; }

// True only when the cursor is between the scroll margins and both the cursor row and the bottom
// margin lie within the row table; line inserts and deletes do nothing otherwise.
bool insideRegion(const ScreenModel& m) {
    return m.cursorRow >= m.scrollTop && m.cursorRow <= m.scrollBottom && validRow(m.cursorRow) &&
           m.scrollBottom < kTableRows;
}

// The status row is redrawn after a character insert or delete on row 24.
void markStatusAfterCharEdit(Tavik& t) {
    // Rows count from 0, so this is the 25th row.
    if (t.screen.cursorRow == 24) t.status.statusRedraw = true;
}

// Fills the host rows with "E" after a full reset and leaves the cursor at home with the default
// attribute.
void screenAlignment(Tavik& t) {
    ScreenModel& m = t.screen;
    clearParams(t);
    modesAction(t, kActFullReset);
    t.parser.parserState = kGround;
    m.currentAttr = normaliseAttr(t, 7);
    // The size is taken after the reset, so the fill fits whatever layout the reset leaves.
    const int cols = modelColumns(t);
    const int rows = std::min(m.hostRows, kTableRows);
    if (m.allocated) {
        settleRows(m);  // the sets are cleared over whole rows
        for (int r = 0; r < rows; ++r) {
            uint8_t* c = m.cell(r, 0);
            for (int i = 0; i < cols; ++i) {
                // A cell is two bytes, the character and then its attribute.
                c[2 * i] = 'E';
                c[2 * i + 1] = m.currentAttr;
            }
        }
        // This runs over 25 rows and the full model width, more than the fill may cover, so that
        // no cell keeps an old character set.
        for (int r = 0; r < 25; ++r) {
            m.markDirty(r, 0, kModelCols);
            std::memset(&m.setOf(r, 0), 0, kModelCols);
        }
    }
    // The fill attribute was only needed for the loop above; text that follows gets the default
    // one.
    m.currentAttr = defaultAttr(t);
    m.cursorRow = 0;
    m.cursorCol = 0;
}

}  // namespace

void indexAction(Tavik& t) {
    clearParams(t);
    t.parser.parserState = kGround;
    index(t);
}

void nextLine(Tavik& t) {
    clearParams(t);
    t.parser.parserState = kGround;
    t.screen.cursorCol = 0;
    index(t);
}

void reverseIndexAction(Tavik& t) {
    clearParams(t);
    t.parser.parserState = kGround;
    reverseIndex(t);
}

void cursorUp(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    cursorUpBy(t, readByte(t, 1, 1));
}

// The top margin stops the cursor only in origin mode and only when it starts at or below that
// margin. With scrollTop 5, row 7 and n 10 it stops at row 5; from row 3, or without origin mode,
// it can reach row 0.
void cursorUpBy(Tavik& t, int n) {
    ScreenModel& m = t.screen;
    const int limit = (m.originMode && m.cursorRow >= m.scrollTop) ? m.scrollTop : 0;
    m.cursorRow = std::max(m.cursorRow - n, limit);
}

void cursorDown(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    cursorDownBy(t, readByte(t, 1, 1));
}

// Mirror of cursorUpBy: the bottom margin holds only in origin mode and from at or above it,
// otherwise the last host row does. From row 20 with n 10 and 24 host rows the cursor stops at row
// 23.
void cursorDownBy(Tavik& t, int n) {
    ScreenModel& m = t.screen;
    const int limit = (m.originMode && m.cursorRow <= m.scrollBottom) ? m.scrollBottom : m.hostRows - 1;
    m.cursorRow = std::min(m.cursorRow + n, limit);
}

void cursorForward(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    cursorForwardBy(t, readByte(t, 1, 1));
}

void cursorForwardBy(Tavik& t, int n) {
    ScreenModel& m = t.screen;
    m.wrapPending = false;
    // The limit is asked for the cursor's own row, since rows can differ in how many columns they
    // show.
    const int limit = rowLimitOf(m, t.config.columns, m.cursorRow) - 1;
    m.cursorCol = std::min(m.cursorCol + n, limit);
}

void cursorBack(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    cursorBackBy(t, readByte(t, 1, 1));
}

void cursorBackBy(Tavik& t, int n) {
    ScreenModel& m = t.screen;
    m.wrapPending = false;
    m.cursorCol = std::max(m.cursorCol - n, 0);
}

// The two reads consume the parameters in order, row before column. 5 and 10 become row 4, column
// 9.
void cursorPosition(Tavik& t) {
    if (!finishParams(t, 0, 2)) return;
    const int row = readByte(t, 1, 1) - 1;
    const int col = readByte(t, 1, 1) - 1;
    cursorPositionTo(t, row, col);
}

void cursorPositionTo(Tavik& t, int row, int col) { moveCursorTo(t.screen, t.config.columns, row, col); }

void cursorToStatusRow(Tavik& t) {
    if (!finishParams(t, 0, 2)) return;
    ScreenModel& m = t.screen;
    m.wrapPending = false;
    if (t.config.labelStatusLine == 2) showHostStatusLine(t);
    // The row has to be read even where it is not used, because the column is the second
    // parameter.
    const int row = readByte(t, 1, 1) - 1;
    const int col = readByte(t, 1, 1) - 1;
    m.cursorCol = std::min(col, modelColumns(t) - 1);
    m.cursorRow = statusRow(t);
    // Only the tall graphics layout lets the host choose a row here, from hostRows to
    // kTallLastRow; any other value stays on the status row.
    if (tallGraphicsLayout(t) && row >= m.hostRows && row <= kTallLastRow) m.cursorRow = row;
}

void backTab(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    ScreenModel& m = t.screen;
    m.wrapPending = false;
    const int n = readByte(t, 1, 1);
    // Tab stops are fixed at every 8th column. From column 20 with n 2: 19 / 8 = 2 gives 16, then
    // 15 / 8 = 1 gives 8. Column 0 ends the loop however large n is.
    for (int i = 0; i < n && m.cursorCol > 0; ++i) m.cursorCol = ((m.cursorCol - 1) / 8) * 8;
}

void setScrollRegion(Tavik& t) {
    if (!finishParams(t, 0, 2)) return;
    ScreenModel& m = t.screen;
    int top = readByte(t, 1, 0);
    int bottom = readByte(t, m.hostRows, 0);
    // A zero stands for the edge of the screen, and a bottom beyond the last row is cut to it: 5
    // and 30 on 24 rows give rows 4 to 23.
    if (top == 0) top = 1;
    if (bottom == 0 || bottom > m.hostRows) bottom = m.hostRows;
    // A region of one row is accepted. With the top below the bottom nothing changes, not even the
    // cursor.
    if (bottom - 1 >= top - 1) {
        m.scrollTop = top - 1;
        m.scrollBottom = bottom - 1;
        m.cursorRow = 0;
        m.cursorCol = 0;
        m.wrapPending = false;  // the cursor has moved home: no wrap is pending there
    }
}

void insertCharacters(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    insertCharactersBy(t, readByte(t, 1, 1));
}

void insertCharactersBy(Tavik& t, int pn) {
    ScreenModel& m = t.screen;
    const int cols = modelColumnsOf(t.config.columns);
    const int col = m.cursorCol;
    const int row = m.cursorRow;
    if (!m.allocated || !validRow(row) || col < 0 || col >= cols) return;
    alignRowsTo(m, cols);
    // Without this cut the move count below would go negative. At column 70 of 80, pn 3 moves 7
    // cells from 70 to 73 and blanks 70 to 72; pn 100 becomes 10, moves nothing and blanks the
    // rest of the row.
    const int n = std::min(pn, cols - col);
    // The wide version is tried only when switched on, and when it reports false the plain move
    // and blank do the work.
    if (!(g_wideRowWrites && insertCellsWide(m, row, col, n, cols, m.currentAttr))) {
        // The move comes first, as blanking would destroy the cells that are to be shifted.
        moveCells(m, row, col, col + n, cols - col - n);
        blankSpan(m, row, col, col + n, m.currentAttr);
    }
    m.markDirty(row, col, cols);
    markStatusAfterCharEdit(t);
}

void deleteCharacters(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    deleteCharactersBy(t, readByte(t, 1, 1));
}

// The opposite of insertCharactersBy: at column 70 of 80, pn 3 moves 7 cells from 73 to 70 and
// blanks 77 to 79.
void deleteCharactersBy(Tavik& t, int pn) {
    ScreenModel& m = t.screen;
    const int cols = modelColumnsOf(t.config.columns);
    const int col = m.cursorCol;
    const int row = m.cursorRow;
    if (!m.allocated || !validRow(row) || col < 0 || col >= cols) return;
    alignRowsTo(m, cols);
    const int room = cols - col;
    const int n = std::min(pn, room);
    if (!(g_wideRowWrites && deleteCellsWide(m, row, col, n, cols, m.currentAttr))) {
        moveCells(m, row, col + n, col, room - n);
        blankSpan(m, row, cols - n, cols, m.currentAttr);
    }
    m.markDirty(row, col, cols);
    markStatusAfterCharEdit(t);
}

void deleteLines(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    deleteLinesBy(t, readByte(t, 1, 1));
}

void deleteLinesBy(Tavik& t, int pn) {
    ScreenModel& m = t.screen;
    m.wrapPending = false;
    if (!insideRegion(m) || !m.allocated) return;
    m.cursorCol = 0;
    // The number of region rows below the cursor. With the cursor on row 20 and scrollBottom 23, d
    // is 3: pn 3 still moves row 23 up to row 20, while pn 4 leaves no row to keep and rows 20 to
    // 23 are blanked.
    const int d = m.scrollBottom - m.cursorRow;
    if (d < pn) {
        blankRows(t, m.cursorRow, m.scrollBottom);
        return;
    }
    moveRows(t, m.cursorRow, m.scrollBottom, pn, true);
}

void insertLines(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    insertLinesBy(t, readByte(t, 1, 1));
}

void insertLinesBy(Tavik& t, int pn) {
    ScreenModel& m = t.screen;
    if (!insideRegion(m) || !m.allocated) return;
    const int d = m.scrollBottom - m.cursorRow;
    if (d < pn) {
        blankRows(t, m.cursorRow, m.scrollBottom);
        return;
    }
    // The same call as in deleteLinesBy with the direction flag reversed, so rows move down and
    // those pushed past scrollBottom are lost.
    moveRows(t, m.cursorRow, m.scrollBottom, pn, false);
}

void eraseInLine(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    eraseInLineOf(t, readByte(t, 0, 0));
}

void eraseInLineOf(Tavik& t, int ps) {
    ScreenModel& m = t.screen;
    if (ps > 2 || !m.allocated) return;
    if (ps == 2) {
        blankRow(t, m.cursorRow);
        return;
    }
    const int cols = modelColumnsOf(t.config.columns);
    // The blanks take the configured colours, not the attribute the host has currently set.
    const uint8_t attr = plainAttrOf(t.config.foreground, t.config.background);
    alignRowsTo(m, cols);
    // What fillSpaces does, written out here (an erase from the cursor to the end of the
    // line is among the commonest sequences).
    const int row = m.cursorRow;
    const int from = ps == 0 ? std::max(m.cursorCol, 0) : 0;
    const int to = ps == 0 ? cols : std::min(std::max(m.cursorCol, 1), cols);
    // A cursor at or beyond the last column limit makes the span empty; the bottom line is still
    // seen to below.
    if (validRow(row) && from < to) {
        blankSpan(m, row, from, to, attr);
        m.markDirty(row, from, to);
    }
    bottomLineAfterErase(t, m);
}

void eraseInDisplay(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    eraseInDisplayOf(t, readByte(t, 0, 0));
}

void eraseInDisplayOf(Tavik& t, int ps) {
    ScreenModel& m = t.screen;
    if (m.allocated) {
        alignRows(t);
        const int cols = modelColumns(t);
        // The cursor may stand outside the table, so its position is clamped before it is used to
        // address rows. A column equal to cols is allowed and gives an empty span for ps 0.
        const int row = std::clamp(m.cursorRow, 0, kTableRows - 1);
        const int col = std::clamp(m.cursorCol, 0, cols);
        if (ps == 0) {
            const uint8_t attr = defaultAttr(t);
            fillSpaces(m, row, col, cols, attr);
            for (int r = row + 1; r <= m.hostRows && r < kTableRows; ++r) fillSpaces(m, r, 0, cols, attr);
        } else if (ps == 1) {
            const uint8_t attr = defaultAttr(t);
            for (int r = 0; r < row; ++r) fillSpaces(m, r, 0, cols, attr);
            // The cell under the cursor is included: at column 10, columns 0 to 10 are erased.
            fillSpaces(m, row, 0, std::min(col + 1, cols), attr);
        } else if (ps == 2) {
            clearHostRows(t, m.currentAttr);
        }
    }
    // Done for every ps, including values that erase nothing.
    applyBottomLine(t);
}

void repeatCharacter(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    ScreenModel& m = t.screen;
    const int n = readByte(t, 1, 1);
    // Zero means there is no character to repeat.
    if (m.lastChar == 0) return;
    // Held in a local so that every copy is the same, whatever putChar does to the model.
    const uint8_t ch = m.lastChar;
    // The repeat uses the set selected now, not the one the character was first shown in; an
    // unknown set number falls back to ASCII.
    const uint8_t set = m.shiftOut ? m.g1Set : m.g0Set;
    for (int i = 0; i < n; ++i) {
        putChar(t, ch, set < kDesignations ? int{set} : int{kSetAscii});
        advance(t);
    }
}

void saveCursor(Tavik& t) {
    ScreenModel& m = t.screen;
    // A save on the status row is ignored and the earlier saved state stays in force.
    if (m.cursorRow == statusRow(t)) return;
    m.saved.valid = true;
    m.saved.row = m.cursorRow;
    m.saved.col = m.cursorCol;
    m.saved.currentAttr = m.currentAttr;
    m.saved.originMode = m.originMode;
    m.saved.shiftOut = m.shiftOut;
    m.saved.g0Set = m.g0Set;
    m.saved.g1Set = m.g1Set;
    m.saved.wrapPending = m.wrapPending;
}

void restoreCursor(Tavik& t) {
    ScreenModel& m = t.screen;
    // With nothing saved only the position and the pending wrap are reset; attribute, origin mode
    // and character sets stay as they are.
    if (!m.saved.valid) {
        m.cursorRow = 0;
        m.cursorCol = 0;
        m.wrapPending = false;
        return;
    }
    // The saved position is held within the model's tables. The saved state remains valid, so it
    // can be restored repeatedly.
    m.cursorRow = std::clamp(m.saved.row, 0, kTableRows - 1);
    m.cursorCol = std::clamp(m.saved.col, 0, kModelCols - 1);
    m.currentAttr = m.saved.currentAttr;
    m.originMode = m.saved.originMode;
    m.shiftOut = m.saved.shiftOut;
    m.g0Set = m.saved.g0Set;
    m.g1Set = m.saved.g1Set;
    m.wrapPending = m.saved.wrapPending;
}

void escDigit(Tavik& t) {
    if (!finishParams(t, 1, 1)) return;
    const int digit = readByte(t, 0, 0);
    if (digit == 7)
        saveCursor(t);
    else if (digit == 8)
        restoreCursor(t);
}

void lineAttribute(Tavik& t) {
    if (!finishParams(t, 1, 1)) return;
    ScreenModel& m = t.screen;
    const int ps = readByte(t, 0, 0);
    const int row = m.cursorRow;
    const int cols = modelColumns(t);
    // Handled before the row check, because the alignment pattern does not depend on where the
    // cursor is.
    if (ps == 8) {
        screenAlignment(t);
        return;
    }
    if (!validRow(row) || !m.allocated) return;
    if (ps == 3 || ps == 4 || ps == 6) {
        // A double-width row shows half as many characters, 40 of 80 or 66 of 132. The right half
        // is blanked for good: going back to normal width with ps 5 does not bring its text back.
        const int half = cols == 80 ? 40 : 66;
        for (int c = half; c < cols; ++c) {
            m.cell(row, c)[0] = ' ';
            m.setOf(row, c) = 0;
        }
        m.markDirty(row, 0, cols);
        m.lineAttr[static_cast<size_t>(row)] = ps == 3 ? kLineDoubleTop : ps == 4 ? kLineDoubleBottom : kLineDoubleWidth;
        // The cursor must not stay in the hidden half: on an 80-column row, column 50 becomes 39.
        if (m.cursorCol >= cols / 2) m.cursorCol = cols / 2 - 1;
    } else if (ps == 5) {
        m.lineAttr[static_cast<size_t>(row)] = kLineNormal;
        m.markDirty(row, 0, cols);
    }
}

}  // namespace tavik
