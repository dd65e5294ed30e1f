// The host's picture: a 132-column grid of character cells larger than any screen the
// terminal shows, with the cursor, margins, tab stops, rendition and character-set state
// the control functions work on. The view is refreshed from it; pop-ups draw over the
// display and are removed by a forced refresh from here.
//
// The routines below keep `dirty` and `cellSet` in step with `cells`. Every row and
// column they are given is checked against the tables: nothing is ever written outside
// them, whatever the host sent.
//
// Rows are reached through `cell()` and `setOf()` only: a scroll turns the rows over in
// a small index (`rowMap`) instead of moving their cells, so a model row is not at a
// fixed place in `cells`. The dirty flags stay in model order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tavik/screen/status_line.h"

namespace tavik {

struct Tavik;

inline constexpr int kModelCols = 132;   // fixed row length of every table
inline constexpr int kGridRows = 31;     // rows of `cells` (row 30 exists, never addressed)
inline constexpr int kTableRows = 30;    // rows of `cellSet`, `dirty`, `lineAttr`
inline constexpr int kTallLastRow = 29;  // last host row of the 30-row graphics layout

// Line attributes of a row.
enum LineAttr : uint8_t { kLineNormal = 0, kLineDoubleWidth = 1, kLineDoubleTop = 2, kLineDoubleBottom = 3 };

// Designations of G0/G1 (index into `setTables`); set 5 is the graphics view's font of
// the upper-half glyphs (bytes 128-255 on an 8-bit line).
enum CharSet : uint8_t { kSetAscii = 0, kSetUk = 1, kSetLineDrawing = 2, kSetAltRom = 3, kSetUser = 4, kSetUpperHalf = 5 };
inline constexpr int kDesignations = 5;

// Bit of `cellSet` for a cell written with underline.
inline constexpr uint8_t kCellUnderline = 0x08;

// n bytes at dst of a 16-byte pattern that repeats with a period dividing every offset
// used (1 for bytes, 2 for cells of an even count of bytes): a short span as two
// overlapping pieces of 16, 8 or 4 bytes (the spans of a row are short, and the pieces
// beat a byte loop and a library call alike). The pattern is built and kept in a
// register: built in memory by narrower stores and read back as one word, it would wait
// for those stores to retire (a store-forwarding stall longer than the fill itself).
#if defined(__SSE2__)
inline void fillRepeating(uint8_t* dst, __m128i w, size_t n) {
    if (n >= 16) {
        for (size_t i = 0; i + 16 < n; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 16), w);
    } else if (n >= 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), w);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + n - 8), w);
    } else {
        const uint32_t word = static_cast<uint32_t>(_mm_cvtsi128_si32(w));
        if (n >= 4) {
            std::memcpy(dst, &word, 4);
            std::memcpy(dst + n - 4, &word, 4);
        } else {
            for (size_t i = 0; i < n; ++i) dst[i] = static_cast<uint8_t>(word >> (8 * i));
        }
    }
}
// The lanes of `now` where mask is set, those of `before` elsewhere (as before ^ the
// changed bits: the compiler keeps fewer values live this way than with and/andnot/or).
inline __m128i blendWords(__m128i mask, __m128i now, __m128i before) {
    return _mm_xor_si128(before, _mm_and_si128(mask, _mm_xor_si128(now, before)));
}
// n bytes of v at dst.
inline void fillBytes(uint8_t* dst, uint8_t v, size_t n) { fillRepeating(dst, _mm_set1_epi8(static_cast<char>(v)), n); }
// n cells of ch in attr at c (2n bytes).
inline void fillCells(uint8_t* c, uint8_t ch, uint8_t attr, size_t n) {
    fillRepeating(c, _mm_set1_epi16(static_cast<short>(ch | (attr << 8))), 2 * n);
}
#else
inline void fillBytes(uint8_t* dst, uint8_t v, size_t n) { std::memset(dst, v, n); }
inline void fillCells(uint8_t* c, uint8_t ch, uint8_t attr, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        c[2 * i] = ch;
        c[2 * i + 1] = attr;
    }
}
#endif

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

// A row placement: the stored row of each model row 0..kGridRows-1, and one entry more
// that stands for no row and never moves (the index is two whole words of 16 bytes).
inline constexpr int kRowIndex = 32;
using RowIndex = std::array<uint8_t, kRowIndex>;
// The rows in order: the placement of a model whose rows were never turned.
constexpr RowIndex identityRows() {
    RowIndex rows{};
    for (int r = 0; r < kRowIndex; ++r) rows[static_cast<size_t>(r)] = static_cast<uint8_t>(r);
    return rows;
}

// The dirty flags of the model cells (1: changed since drawn), in model order, 132 a
// row, with a mark per row that says "cells 0..n-1 are dirty as well": a scroll sets it
// on every moved row instead of writing each flag. A cell is dirty when its flag is set
// or it lies below its row's mark. Reached through ScreenModel::dirtyOf and markDirty.
struct DirtyFlags {
    std::array<uint8_t, kTableRows * kModelCols> flags{};
    std::array<uint8_t, kTableRows> dirtyBelow{};

    void fill(uint8_t v) {
        flags.fill(v);
        dirtyBelow.fill(0);
    }
    bool operator==(const DirtyFlags&) const = default;
};

struct ScreenModel {
    // Cell grid: character byte then attribute byte, 132 cells a row. `allocated` is
    // false while the grid is absent; nothing may write into it then.
    bool allocated = false;
    std::array<uint8_t, kGridRows * kModelCols * 2> cells{};
    std::array<uint8_t, kTableRows * kModelCols> cellSet{};  // bits 0-2 set, bit 3 underline
    DirtyFlags dirty;
    std::array<uint8_t, kTableRows> lineAttr{};

    // Row placement in `cells` and `cellSet`: the cells of model row r from column 0 up
    // to splitCol are in stored row rowMap[r], those from splitCol on in stored row
    // tailRow[r]. A scroll over fewer columns than a row holds turns only rowMap (the
    // rest of each row stays with its model row), and sets splitCol to that column
    // count; settleRows makes the two placements one again (splitCol kModelCols). Row 30
    // never moves. Within one row, cells [0, splitCol) and [splitCol, kModelCols) are
    // each contiguous.
    alignas(32) RowIndex rowMap = identityRows();
    alignas(32) RowIndex tailRow = identityRows();
    int splitCol = kModelCols;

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
    std::array<std::array<uint8_t, 128>, kDesignations> setTables{};
    // True for a designation whose table leaves the printable characters 32..127 as they
    // are (false: not known to). Kept by setTranslationTables, the one writer of setTables.
    std::array<bool, kDesignations> identitySet{};

    SavedCursor saved;

    // While `bottomLineHeld` is set (by the interpreter's block entry, around the
    // sequences that change nothing the bottom lines show or read), the redraw after an
    // erase only sets `bottomLinePending`; releaseBottomLine then draws them once. The
    // picture is the one every redraw in turn would have left: the held sequences touch
    // neither the display nor the status row, nor the rendition the bottom lines use.
    bool bottomLineHeld = false;
    bool bottomLinePending = false;

    // Cell access (row 0..30 for cells, 0..29 for sets and dirty flags, col 0..131);
    // callers keep indices in range. A pointer from cell() or setOf() may be walked along
    // its row up to the end of the part it is in ([0, splitCol) or [splitCol, 132)); the
    // routines that write spans call alignRows first, after which a span inside the
    // model's columns is always one part.
    size_t storedRow(int row, int col) const {
        return col < splitCol ? rowMap[static_cast<size_t>(row)] : tailRow[static_cast<size_t>(row)];
    }
    uint8_t* cell(int row, int col) { return &cells[(storedRow(row, col) * kModelCols + static_cast<size_t>(col)) * 2]; }
    const uint8_t* cell(int row, int col) const {
        return &cells[(storedRow(row, col) * kModelCols + static_cast<size_t>(col)) * 2];
    }
    uint8_t& setOf(int row, int col) { return cellSet[storedRow(row, col) * kModelCols + static_cast<size_t>(col)]; }
    uint8_t setOf(int row, int col) const { return cellSet[storedRow(row, col) * kModelCols + static_cast<size_t>(col)]; }
    // A cell's dirty flag (row 0..29). The writable form first writes the row's mark out
    // into the flags, so that the reference is the whole truth about that cell (and a
    // pointer from it may be walked along the row).
    uint8_t& dirtyOf(int row, int col) {
        spreadDirty(row);
        return dirty.flags[static_cast<size_t>(row * kModelCols + col)];
    }
    uint8_t dirtyOf(int row, int col) const {
        return static_cast<uint8_t>(dirty.flags[static_cast<size_t>(row * kModelCols + col)] |
                                    (col < dirty.dirtyBelow[static_cast<size_t>(row)] ? 1 : 0));
    }
    // Marks cells [from, to) of a row (0..29) dirty; 0 <= from, to <= 132 (an empty or
    // reversed range marks nothing).
    void markDirty(int row, int from, int to) {
        if (from >= to) return;
        uint8_t& below = dirty.dirtyBelow[static_cast<size_t>(row)];
        if (from <= below) {
            if (to > below) below = static_cast<uint8_t>(to);
        } else {
            fillBytes(&dirty.flags[static_cast<size_t>(row * kModelCols + from)], 1, static_cast<size_t>(to - from));
        }
    }
    // markDirty(r, 0, cols) for the rows first..last (0..29): only the rows' marks move.
    void markRowsDirty(int first, int last, int cols) {
        const uint8_t to = static_cast<uint8_t>(cols);
#if defined(__SSE2__)
        // All thirty marks at once, as two overlapping words of sixteen (both read before
        // either is written), each mark raised to `to` where its row is in range: a loop
        // over the rows would end at a different place nearly every time. The lanes in
        // range are read from a table of zeros then ones, placed by first and by last + 1.
        static_assert(kTableRows > 16 && kTableRows <= 32);
        if (first > last) return;
        static constexpr uint8_t kZerosThenOnes[64] = {
            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        const __m128i raise = _mm_set1_epi8(static_cast<char>(to));
        auto raised = [&](int at, __m128i marks) {
            // Lane i: row at + i, from first on and not from last + 1 on.
            const __m128i fromFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kZerosThenOnes + 32 - first + at));
            const __m128i fromAfter = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kZerosThenOnes + 31 - last + at));
            return _mm_max_epu8(marks, _mm_and_si128(_mm_andnot_si128(fromAfter, fromFirst), raise));
        };
        auto* low = reinterpret_cast<__m128i*>(dirty.dirtyBelow.data());
        auto* high = reinterpret_cast<__m128i*>(dirty.dirtyBelow.data() + (kTableRows - 16));
        const __m128i lowMarks = _mm_loadu_si128(low), highMarks = _mm_loadu_si128(high);
        _mm_storeu_si128(low, raised(0, lowMarks));
        _mm_storeu_si128(high, raised(kTableRows - 16, highMarks));
#else
        for (int r = first; r <= last; ++r) {
            uint8_t& below = dirty.dirtyBelow[static_cast<size_t>(r)];
            below = below > to ? below : to;
        }
#endif
    }
    // Writes a row's mark out into its flags.
    void spreadDirty(int row) {
        uint8_t& below = dirty.dirtyBelow[static_cast<size_t>(row)];
        if (below == 0) return;
        std::memset(&dirty.flags[static_cast<size_t>(row * kModelCols)], 1, below);
        below = 0;
    }

    // What the interpreter's block entry stores a run of printable characters with (its
    // attribute, set byte and designation), worked out by a run for the rendition, the
    // designations, the display mode and the column count it found, and taken by the runs
    // after it while they find all of those unchanged (interpreter.cpp compares them
    // first), and the translation tables too (whose writer calls forgetPrintRuns). A copy
    // of the model takes it along, still right for the copy.
    struct PrintRuns {
        uint64_t renditionKey = 0;  // underline, concealed, g0Set, g1Set and shiftOut as found
        int mode = INT32_MIN;       // the display mode found; no mode has this number: nothing kept
        int16_t columns = 0;        // ConfigRecord::columns found
        uint8_t attr = 0;           // currentAttr found (normalised)
        uint8_t set = 0;            // the designation in use
        int cols = 0;               // modelColumnsOf(columns)
        bool asReceived = false;    // the set stores the characters as received (or the graphics view)
        bool plainAttr = false;     // the attribute stored is currentAttr (not concealed, no underline)
        const uint8_t* normalise = nullptr;  // the normalisation table of the mode found (kNormalisation)
        alignas(16) std::array<uint8_t, 16> attrs{};     // the attribute stored, sixteen times
        alignas(16) std::array<uint8_t, 16> setBytes{};  // the set byte stored, sixteen times
    } printRuns;
    // Makes the next run work printRuns out afresh.
    void forgetPrintRuns() { printRuns.mode = INT32_MIN; }
};

// ---- Geometry --------------------------------------------------------------------

// The column count the model works with: ConfigRecord::columns kept to 2..132 (a file may
// hold any number).
int modelColumns(const Tavik& t);
// The usable columns of a row: modelColumns, or half of it on a double-width or
// double-height row.
int rowLimit(const Tavik& t, int row);
// The two for a ConfigRecord::columns value, inline for the interpreter's paths.
constexpr int modelColumnsOf(int columns) { return columns < 2 ? 2 : columns > kModelCols ? kModelCols : columns; }
inline int rowLimitOf(const ScreenModel& m, int columns, int row) {
    const int cols = modelColumnsOf(columns);
    if (row >= 0 && row < kTableRows && m.lineAttr[static_cast<size_t>(row)] != kLineNormal) return cols / 2;
    return cols;
}
// The status row (hostRows).
int statusRow(const Tavik& t);
// True in the graphics view with `encoding` on and `labels` off: the host may then use
// rows up to 29.
bool tallGraphicsLayout(const Tavik& t);
// Recomputes hostRows from labelStatusLine (25 in line-25 mode) and brings the margins
// and the cursor back inside it; called whenever the configuration is applied.
void applyModelGeometry(Tavik& t);

// Puts every row's cells back in one stored row again (rowMap and tailRow the same,
// splitCol kModelCols). The cells each model row shows do not change.
void settleRows(ScreenModel& m);
// Turns rows[top..bottom] `by` places towards the front (0 <= by <= bottom - top + 1):
// what std::rotate(top, top + by, bottom + 1) does, as a byte shuffle where the processor
// has one (checked at run time). Anything out of range: nothing.
void turnRowIndex(RowIndex& rows, int top, int bottom, int by);
// The ways turnRowIndex turns the index: std::rotate, a byte shuffle of its two words of
// 16 (SSSE3), or one of the whole index as a word of 32 (AVX2).
enum class RowTurns : uint8_t { kRotate, kShuffle16, kShuffle32 };
// Chooses the way: `wanted`, or the best one below it that the processor has; returns the
// choice. For tests of every way (the best the processor has is the default).
RowTurns rowTurnsBy(RowTurns wanted);
// settleRows when the rows are split at another column than modelColumns: afterwards a
// span of one row inside [0, modelColumns) is contiguous. Cheap when nothing is to do.
void alignRows(Tavik& t);
// alignRows for the column count cols (modelColumns).
inline void alignRowsTo(ScreenModel& m, int cols) {
    if (m.splitCol != kModelCols && m.splitCol != cols) settleRows(m);
}

// The translation tables of the designations (ASCII, UK and user as received, line
// drawing as its table says), with identitySet to match.
void setTranslationTables(ScreenModel& m);

// Start-up values: tab stops every eighth column, the translation tables, currentAttr 7
// normalised, the designations ASCII, the saved cursor invalid, margins over hostRows.
void initModel(Tavik& t);

// ---- Attributes ------------------------------------------------------------------

// The rule of attribute normalisation for display mode `mode` (video_state.h) with the
// underline rendition on or off.
constexpr uint8_t normalisationRule(int mode, bool underline, uint8_t attr) {
    constexpr int kMono = 0, kGraphics = 5;  // kModeMono, kModeGraphics
    int f = attr & 7;
    int b = (attr >> 4) & 7;
    int i = attr & 8;
    const int blink = attr & 0x80;
    if (mode == kMono) {
        if (f != b) {
            if (f != 0) {
                f = 7;
                b = 0;
            } else {
                f = 0;
                b = 7;
                i = 0;
            }
        } else if (f != 0) {
            f = b = 7;
        }
        if (!underline) return static_cast<uint8_t>(blink | i | (b << 4) | f);
        if (f == 0 && b == 0) return 0;
        return static_cast<uint8_t>(blink | ((b & ~3) * 4 + f / 4 + i));
    }
    if (mode == kGraphics) return static_cast<uint8_t>(attr & ~8);
    if (f != b && f != 0) return static_cast<uint8_t>(attr | 8);
    return attr;
}

// The rule as a table: the monochrome text mode, the graphics view and every other mode,
// each without and with underline (the colours of a host's text change too often for the
// rule's branches).
struct NormalisationTable {
    uint8_t attr[3][2][256];
};
inline constexpr NormalisationTable kNormalisation = [] {
    NormalisationTable tb{};
    constexpr int kModes[3] = {0, 5, 1};
    for (int f = 0; f < 3; ++f)
        for (int u = 0; u < 2; ++u)
            for (int a = 0; a < 256; ++a) tb.attr[f][u][a] = normalisationRule(kModes[f], u != 0, static_cast<uint8_t>(a));
    return tb;
}();

// Normalising twice gives what normalising once gives (so an attribute coloured by
// colouredAttr needs no further normalisation).
static_assert([] {
    for (const auto& family : kNormalisation.attr)
        for (const auto& table : family)
            for (int a = 0; a < 256; ++a)
                if (table[table[a]] != table[a]) return false;
    return true;
}(), "normalisation is idempotent");

// The table of the normalisation for display mode `mode` with the underline rendition on
// or off (256 attributes).
constexpr const uint8_t* normalisationFor(int mode, bool underline) {
    const int family = mode == 0 ? 0 : mode == 5 ? 1 : 2;
    return kNormalisation.attr[family][underline ? 1 : 0];
}
// The normalisation of an attribute for display mode `mode` with the underline rendition
// on or off: what normaliseAttr gives for the current state.
constexpr uint8_t normaliseAttrFor(int mode, bool underline, uint8_t attr) { return normalisationFor(mode, underline)[attr]; }
// The normalisation of an attribute for the current display family.
uint8_t normaliseAttr(const Tavik& t, uint8_t attr);
// (background * 16) + foreground, swapped with reverseVideo, normalised.
uint8_t defaultAttr(const Tavik& t);
// defaultAttr from its parts (the colours of the settings, reverseVideo, the display mode
// and the underline rendition), inline for the reset of the renditions.
constexpr uint8_t defaultAttrOf(int foreground, int background, bool reverseVideo, int mode, bool underline) {
    const int fg = foreground & 7, bg = background & 7;
    const uint8_t a = reverseVideo ? static_cast<uint8_t>((fg << 4) | bg) : static_cast<uint8_t>((bg << 4) | fg);
    return normaliseAttrFor(mode, underline, a);
}
// (background * 16) + foreground, no swap, no normalisation: what erase-in-line uses.
uint8_t plainDefaultAttr(const Tavik& t);
// The same for ConfigRecord::foreground and background.
constexpr uint8_t plainAttrOf(int foreground, int background) {
    return static_cast<uint8_t>(((background & 7) << 4) | (foreground & 7));
}
// Puts PC colour 0..7 into the foreground or background field of currentAttr, taking
// attrReversed and reverseVideo into account; then normalises currentAttr.
void setColour(Tavik& t, int colour, bool isBackground);
// What setColour makes of currentAttr, for display mode `mode` and `reverseVideo`.
// (The second form starts from `attr` instead of currentAttr.)
inline uint8_t colouredAttr(const ScreenModel& m, uint8_t attr, int mode, bool reverseVideo, int colour,
                            bool isBackground) {
    // The field as a number 0 or 1 (kept out of flags: on the block path, where colours
    // come every few bytes, a flag spilled as a byte and read back as a word stalls).
    const unsigned background = static_cast<unsigned>(m.attrReversed) ^ static_cast<unsigned>(isBackground) ^
                                static_cast<unsigned>(reverseVideo);
    static constexpr uint8_t kKept[2] = {0xF8, 0x8F};
    const uint8_t a = static_cast<uint8_t>((attr & kKept[background]) | ((colour & 7) << (4 * background)));
    return normaliseAttrFor(mode, m.underline, a);
}
inline uint8_t colouredAttr(const ScreenModel& m, int mode, bool reverseVideo, int colour, bool isBackground) {
    return colouredAttr(m, m.currentAttr, mode, reverseVideo, colour, isBackground);
}
// Host ANSI colour number -> PC colour number.
inline constexpr uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// The SGR colours 30-37 and 40-47: true when ps is one, with `attr` coloured as setColour
// would colour currentAttr (for display mode `mode` and `reverseVideo`).
inline bool colourRendition(const ScreenModel& m, uint8_t& attr, int mode, bool reverseVideo, int ps) {
    const unsigned foreground = static_cast<unsigned>(ps - 30), background = static_cast<unsigned>(ps - 40);
    if (foreground >= 8 && background >= 8) return false;
    const bool isBackground = background < 8;
    attr = colouredAttr(m, attr, mode, reverseVideo, kAnsiToPc[isBackground ? background : foreground], isBackground);
    return true;
}
// The host's ANSI colour 0..7 as a PC colour.
int ansiToPc(int ansiColour);

// The attribute of a character written while `concealed` is on: the foreground takes the
// background's colour, without intensity, and blink is kept. (Taking the whole background
// nibble, blink bit included, as the foreground would make concealed blinking text
// bright, and so readable, in the text views.)
inline uint8_t concealedAttr(uint8_t attr) {
    return static_cast<uint8_t>((attr & 0xF0) | ((attr >> 4) & 7));
}
// The attribute writeCell stores for attr: in display modes 1 and 7, while `underline` is
// on, its background becomes the CGA underline colour, or 0 when it already was that
// colour. Otherwise attr itself.
uint8_t underlineColourAttr(const Tavik& t, uint8_t attr);
// Whether underlineColourAttr changes anything in display mode `mode` (there the
// attribute depends on the underline colour of the options).
constexpr bool underlineColourApplies(int mode, bool underline) {
    constexpr int kCga = 1, kWide = 7;  // kModeCga, kModeWide
    return underline && (mode == kCga || mode == kWide);
}

// ---- Model operations ------------------------------------------------------------

// Whether spans of a row are blanked, and a character delete's cells moved, by wide
// stores at places fixed by the span's end (AVX2, checked at run time): as many stores as
// the end needs, wherever the span starts, instead of a loop over the span that ends at
// another place nearly every time (an erase or a delete from the cursor to the end of the
// line) and so mispredicts its end.
// wideRowWrites chooses (for tests of both ways; only where the processor can) and
// returns the choice.
extern bool g_wideRowWrites;
bool wideRowWrites(bool wanted);
// blankSpan by wide stores (only while g_wideRowWrites).
void blankSpanWide(ScreenModel& m, int row, int from, int to, uint8_t attr);
// A character delete over cells [col, cols) of a row (0..29, cols <= 132) by wide loads
// and stores at places fixed by the row's end (only while g_wideRowWrites): cells col + n
// .. cols - 1 with their sets moved to col, the last n cells blank in attr with set 0;
// dirty flags are the caller's. The rows are aligned. Only for 1 <= n <= 16 with at
// least 16 cells moved; false (nothing written) otherwise.
bool deleteCellsWide(ScreenModel& m, int row, int col, int n, int cols, uint8_t attr);
// A character insert the same way: cells col .. cols - n - 1 with their sets moved to
// col + n, cells col .. col + n - 1 blank in attr with set 0; the same counts allowed.
bool insertCellsWide(ScreenModel& m, int row, int col, int n, int cols, uint8_t attr);

// Spaces in attr over cells [from, to) of a row (0..29, 0 <= from < to <= 132), cellSet
// 0; dirty flags are the caller's. The caller has aligned the rows (alignRows). A whole
// row (from 0, nearly always to the end of the line) is blanked in pieces here: their
// count is as fixed as the wide stores' and they need no call.
__attribute__((always_inline)) inline void blankSpan(ScreenModel& m, int row, int from, int to, uint8_t attr) {
    if (g_wideRowWrites && from != 0) {
        blankSpanWide(m, row, from, to, attr);
        return;
    }
    const size_t n = static_cast<size_t>(to - from);
    fillCells(m.cell(row, from), ' ', attr, n);
    fillBytes(&m.setOf(row, from), 0, n);
}

// Spaces in attr over cells [from, to) of a row (kept inside the tables), cellSet 0,
// dirty. The caller has aligned the rows (alignRows).
inline void fillSpaces(ScreenModel& m, int row, int from, int to, uint8_t attr) {
    from = from < 0 ? 0 : from;
    to = to > kModelCols ? kModelCols : to;
    if (row < 0 || row >= kTableRows || from >= to) return;
    blankSpan(m, row, from, to, attr);
    m.markDirty(row, from, to);
}

// Moves count cells of a row, with their cellSet, from column `from` to column `to` (the
// ranges may overlap); dirty flags are the caller's. The caller has aligned the rows and
// keeps both ranges inside the row.
void moveCells(ScreenModel& m, int row, int from, int to, int count);

// Stores one cell (the CGA underline colour in display modes 1 and 7 while underline is
// on), marks it dirty, records its set, and moves the cursor there. A write into the
// status row switches the bottom row to the host's line. Outside the tables: nothing.
void writeCell(Tavik& t, int row, int col, uint8_t ch, uint8_t attr, int set);
// Clears the host rows in attr (bits 3 and 7 cleared, normalised); row 0 keeps its line
// attribute; the bottom lines are redrawn and the view refreshed.
void clearScreen(Tavik& t, uint8_t attr);
// clearScreen without the refresh, for the host's erase: the cleared cells are dirty and
// the next refresh draws them.
void clearHostRows(Tavik& t, uint8_t attr);
// The redraw of the bottom lines that ends an erase (applyBottomLine), or only a note of
// it while the bottom line is held (m is t.screen).
inline void bottomLineAfterErase(Tavik& t, ScreenModel& m) {
    if (m.bottomLineHeld)
        m.bottomLinePending = true;
    else
        applyBottomLine(t);
}
// Ends holding the bottom line; draws it when an erase asked for that meanwhile.
void releaseBottomLine(Tavik& t);
// One row of spaces in the plain default colours; the bottom lines are redrawn.
void blankRow(Tavik& t, int row);
// blankRow over the rows first..last (kept inside the tables), the bottom lines redrawn
// once at the end.
void blankRows(Tavik& t, int first, int last);
// Moves the rows top..bottom (inside the tables) `count` places up (the first count rows
// come round to the bottom) or down (the last count rows come round to the top), over
// modelColumns cells, as a line delete or insert does: the rows that came round are blank
// in the plain default colours (as blankRows leaves them, the bottom lines redrawn), and
// all the rows are marked dirty. The view is not told: the dirty cells show the change.
void moveRows(Tavik& t, int top, int bottom, int count, bool up);
// Scroll the region scrollTop..scrollBottom by one row; the new row is blank in
// currentAttr. The view follows as scrollFollowOf (screen/video.h) says.
void scrollRegionUp(Tavik& t);
void scrollRegionDown(Tavik& t);
// Swaps foreground and background of every host cell (blink kept, intensity cleared).
void reverseScreen(Tavik& t);
// The model part of the full reset: screen and display cleared, line attributes, cursor,
// pan, origin and insert modes, character sets, saved cursor, underline, and currentAttr
// from the (reloaded) colours. The full reset calls it after reloading the settings.
void resetModel(Tavik& t);

// ---- Cursor routines -------------------------------------------------------------

// Writes one character at the cursor (wrap pending, insert mode and concealment applied).
void putChar(Tavik& t, uint8_t ch, int set);
// Moves the cursor on after putChar: the end of the row sets wrapPending with autowrap.
void advance(Tavik& t);
// Line feed: scrolls at scrollBottom; nothing on the status row or below it.
void index(Tavik& t);
// Reverse line feed: scrolls down at scrollTop.
void reverseIndex(Tavik& t);

}  // namespace tavik
