// The host's picture: a 132-column grid of character cells larger than any screen the
// terminal shows, with the cursor, margins, tab stops, rendition and character-set state
// the control functions work on. The view is refreshed from it; pop-ups draw over the
// display and are removed by a forced refresh from here.
#pragma once

#include <array>
#include <cstdint>

namespace tavik {

inline constexpr int kModelCols = 132;   // fixed row length of every table
inline constexpr int kGridRows = 31;     // rows of `cells` (row 30 exists, never addressed)
inline constexpr int kTableRows = 30;    // rows of `cellSet`, `dirty`, `lineAttr`

// Line attributes of a row.
enum LineAttr : uint8_t { kLineNormal = 0, kLineDoubleWidth = 1, kLineDoubleTop = 2, kLineDoubleBottom = 3 };

// Designations of G0/G1 (index into `setTables`).
enum CharSet : uint8_t { kSetAscii = 0, kSetUk = 1, kSetLineDrawing = 2, kSetAltRom = 3, kSetUser = 4, kSetUpperHalf = 5 };

struct SavedCursor {
    bool valid = false;
    int row = 0;
    int col = 0;
    uint8_t currentAttr = 7;
    bool originMode = false;
    int shiftOut = 0;
    uint8_t g0Set = 0;
    uint8_t g1Set = 0;
    bool wrapPending = false;
};

struct ScreenModel {
    // Cell grid: character byte then attribute byte, 132 cells a row. `allocated` is
    // false while the grid is absent; nothing may write into it then.
    bool allocated = false;
    std::array<uint8_t, kGridRows * kModelCols * 2> cells{};
    std::array<uint8_t, kTableRows * kModelCols> cellSet{};  // bits 0-2 set, bit 3 underline
    std::array<uint8_t, kTableRows * kModelCols> dirty{};    // 1: changed since drawn
    std::array<uint8_t, kTableRows> lineAttr{};

    // Geometry (columns itself is ConfigRecord::columns).
    int hostRows = 24;  // 24, or 25 in line-25 mode; the status row is row hostRows

    // Cursor and margins.
    int cursorRow = 0;
    int cursorCol = 0;
    bool wrapPending = false;
    bool cursorVisible = true;
    int scrollTop = 0;
    int scrollBottom = 23;
    bool originMode = false;
    std::array<bool, kModelCols> tabStops{};
    bool insertMode = false;
    int panColumn = 0;
    uint8_t lastChar = 0;
    bool displayBlanked = false;

    // Rendition.
    uint8_t currentAttr = 7;
    bool attrReversed = false;
    bool underline = false;
    bool concealed = false;

    // Character sets.
    uint8_t g0Set = kSetAscii;
    uint8_t g1Set = kSetAscii;
    int shiftOut = 0;
    std::array<std::array<uint8_t, 128>, 5> setTables{};

    SavedCursor saved;

    // Cell access (row 0..30, col 0..131); callers keep indices in range.
    uint8_t* cell(int row, int col) { return &cells[static_cast<size_t>((row * kModelCols + col) * 2)]; }
    const uint8_t* cell(int row, int col) const {
        return &cells[static_cast<size_t>((row * kModelCols + col) * 2)];
    }
    uint8_t& setOf(int row, int col) { return cellSet[static_cast<size_t>(row * kModelCols + col)]; }
    uint8_t& dirtyOf(int row, int col) { return dirty[static_cast<size_t>(row * kModelCols + col)]; }
};

}  // namespace tavik
