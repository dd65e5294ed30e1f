// Cursor, editing, erase and scroll functions: the routines the interpreter runs when a
// sequence that moves the cursor or changes the text of the model is complete. Each one
// that takes parameters checks their count with finishParams and does nothing when it
// fails; rows and columns are always kept inside the model.
#pragma once

#include <algorithm>

#include "tavik/screen/screen_model.h"

namespace tavik {

struct Tavik;

void indexAction(Tavik& t);          // ESC D   IND: line feed
void nextLine(Tavik& t);             // ESC E   NEL: column 0, then line feed
void reverseIndexAction(Tavik& t);   // ESC M   RI: reverse line feed
void cursorUp(Tavik& t);             // CSI Pn A   CUU
void cursorDown(Tavik& t);           // CSI Pn B   CUD
void cursorForward(Tavik& t);        // CSI Pn C   CUF
void cursorBack(Tavik& t);           // CSI Pn D   CUB
void cursorPosition(Tavik& t);       // CSI Pr ; Pc H / f   CUP, HVP
void cursorToStatusRow(Tavik& t);    // CSI Pr ; Pc x   cursor to the status row
void backTab(Tavik& t);              // CSI Pn Z   CBT: previous multiple of 8
void setScrollRegion(Tavik& t);      // CSI Pt ; Pb r   DECSTBM
void insertCharacters(Tavik& t);     // CSI Pn @   ICH
void deleteCharacters(Tavik& t);     // CSI Pn P   DCH
void insertLines(Tavik& t);          // CSI Pn L   IL
void deleteLines(Tavik& t);          // CSI Pn M   DL
void eraseInLine(Tavik& t);          // CSI Ps K   EL
void eraseInDisplay(Tavik& t);       // CSI Ps J   ED
void repeatCharacter(Tavik& t);      // CSI Pn b   REP
void escDigit(Tavik& t);             // ESC 7 DECSC save, ESC 8 DECRC restore, others nothing
void lineAttribute(Tavik& t);        // ESC # Ps   DECDHL, DECSWL, DECDWL, DECALN

// The same functions with their parameters already read (as readByte gives them), for
// the interpreter's whole-sequence path: the count check is the caller's.
void cursorUpBy(Tavik& t, int n);
void cursorDownBy(Tavik& t, int n);
void cursorForwardBy(Tavik& t, int n);
void cursorBackBy(Tavik& t, int n);
void cursorPositionTo(Tavik& t, int row, int col);  // row and column from 0

// What cursorPositionTo does, for a model and ConfigRecord::columns (inline for the
// interpreter's block entry, where cursor addressing is a third of all sequences).
inline void moveCursorTo(ScreenModel& m, int columns, int row, int col) {
    m.wrapPending = false;
    if (m.originMode)
        m.cursorRow = std::min(m.scrollTop + row, m.scrollBottom);
    else
        m.cursorRow = std::min(row, m.hostRows - 1);
    // The column is limited to the last column of the row: on a double-width or
    // double-height row that is the last of its half, so the cursor never stands (and no
    // character is written) in the half such a row does not show.
    m.cursorCol = std::min(col, rowLimitOf(m, columns, m.cursorRow) - 1);
}
void insertCharactersBy(Tavik& t, int n);
void deleteCharactersBy(Tavik& t, int n);
void insertLinesBy(Tavik& t, int n);
void deleteLinesBy(Tavik& t, int n);
void eraseInLineOf(Tavik& t, int ps);
void eraseInDisplayOf(Tavik& t, int ps);

// The direct forms, for callers outside the interpreter.
void saveCursor(Tavik& t);
void restoreCursor(Tavik& t);

}  // namespace tavik
