// The screen model's routines: attribute normalisation, the cell, row and region
// operations, and the shared cursor routines putChar, advance, index and reverseIndex.
#include "tavik/screen/screen_model.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "pc/processor.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Received character -> stored code page 437 character of the line-drawing set; every
// position not listed is the identity.
struct LineDrawingEntry {
    uint8_t received;
    uint8_t stored;
};
constexpr LineDrawingEntry kLineDrawing[] = {
    {96, 7},    {97, 176},  {98, 32},   {99, 32},   {100, 32},  {101, 32},  {102, 248},
    {103, 241}, {104, 32},  {105, 32},  {106, 217}, {107, 191}, {108, 218}, {109, 192},
    {110, 197}, {111, 196}, {112, 196}, {113, 196}, {114, 95},  {115, 95},  {116, 195},
    {117, 180}, {118, 193}, {119, 194}, {120, 179}, {121, 243}, {122, 242}, {123, 227},
    {124, 240}, {125, 156}, {126, 4},
};

bool validRow(int row) { return row >= 0 && row < kTableRows; }

// Copies n bytes between two different rows in 16-byte pieces: row copies are short and
// a variable-length memcpy of this size costs more in start-up than in copying.
inline void copyBytes(uint8_t* dst, const uint8_t* src, size_t n) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16) std::memcpy(dst + i, src + i, 16);
    for (; i < n; ++i) dst[i] = src[i];
}

#if defined(__x86_64__) || defined(__i386__)
// The best way the processor has.
RowTurns bestRowTurns() {
    if (pc::processorHasAvx2()) return RowTurns::kShuffle32;
    if (pc::processorHasSsse3()) return RowTurns::kShuffle16;
    return RowTurns::kRotate;
}
RowTurns g_rowTurns = bestRowTurns();

// One word of turnRowIndex's shuffle: the index bytes at..at+15 turned, from the whole
// index in two words.
__attribute__((target("ssse3"))) inline __m128i turnedWord(__m128i low, __m128i high, int at, int top, int bottom,
                                                            int by) {
    const int count = bottom - top + 1;
    const __m128i i = _mm_add_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                   _mm_set1_epi8(static_cast<char>(at)));
    const __m128i inside = _mm_andnot_si128(_mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(top)), i),
                                            _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(bottom + 1)), i));
    __m128i from = _mm_add_epi8(i, _mm_set1_epi8(static_cast<char>(by)));
    from = _mm_sub_epi8(from, _mm_and_si128(_mm_cmpgt_epi8(from, _mm_set1_epi8(static_cast<char>(bottom))),
                                            _mm_set1_epi8(static_cast<char>(count))));
    from = blendWords(inside, from, i);
    // Bytes 0..15 from the low word, 16..31 from the high one (a set top bit gives 0).
    const __m128i inHigh = _mm_cmpgt_epi8(from, _mm_set1_epi8(15));
    const __m128i fromLow = _mm_shuffle_epi8(low, _mm_or_si128(from, inHigh));
    const __m128i fromHigh = _mm_shuffle_epi8(high, _mm_or_si128(from, _mm_andnot_si128(inHigh, _mm_set1_epi8(-128))));
    return _mm_or_si128(fromLow, fromHigh);
}

// turnRowIndex as one byte shuffle of the whole index: the source of each byte computed,
// no loop and no branch on the range. The words are read and written whole, where the
// last turn wrote them (a read across two earlier writes would wait for both to finish).
__attribute__((target("ssse3"))) void turnShuffled(RowIndex& rows, int top, int bottom, int by) {
    auto* low = reinterpret_cast<__m128i*>(rows.data());
    auto* high = reinterpret_cast<__m128i*>(rows.data() + 16);
    const __m128i lowWord = _mm_load_si128(low), highWord = _mm_load_si128(high);
    const __m128i lowTurned = turnedWord(lowWord, highWord, 0, top, bottom, by);
    const __m128i highTurned = turnedWord(lowWord, highWord, 16, top, bottom, by);
    _mm_store_si128(low, lowTurned);
    _mm_store_si128(high, highTurned);
}

// The same turn as one shuffle of the index as a word of 32 bytes: the source of every
// byte computed at once, then each byte taken from the half its source is in (the
// processor's byte shuffle works within halves of 16).
__attribute__((target("avx2"), always_inline)) inline __m256i turnedIndex32(__m256i index, int top, int bottom,
                                                                            int by) {
    const __m256i i = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                       22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const __m256i inside = _mm256_andnot_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(top)), i),
                                               _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(bottom + 1)), i));
    __m256i from = _mm256_add_epi8(i, _mm256_set1_epi8(static_cast<char>(by)));
    from = _mm256_sub_epi8(from, _mm256_and_si256(_mm256_cmpgt_epi8(from, _mm256_set1_epi8(static_cast<char>(bottom))),
                                                  _mm256_set1_epi8(static_cast<char>(bottom - top + 1))));
    from = _mm256_blendv_epi8(i, from, inside);
    // Each byte from the low half or the high half of the index, both put in each half.
    const __m256i lowHalves = _mm256_permute2x128_si256(index, index, 0x00);
    const __m256i highHalves = _mm256_permute2x128_si256(index, index, 0x11);
    const __m256i inHigh = _mm256_cmpgt_epi8(from, _mm256_set1_epi8(15));
    return _mm256_blendv_epi8(_mm256_shuffle_epi8(lowHalves, from), _mm256_shuffle_epi8(highHalves, from), inHigh);
}

__attribute__((target("avx2"))) void turnShuffled32(RowIndex& rows, int top, int bottom, int by) {
    auto* word = reinterpret_cast<__m256i*>(rows.data());
    _mm256_storeu_si256(word, turnedIndex32(_mm256_loadu_si256(word), top, bottom, by));
}
#endif

// turnRowIndex for a range and count known to be valid.
inline void turnIndex(RowIndex& rows, int top, int bottom, int by) {
#if defined(__x86_64__) || defined(__i386__)
    if (g_rowTurns == RowTurns::kShuffle32) {
        turnShuffled32(rows, top, bottom, by);
        return;
    }
    if (g_rowTurns == RowTurns::kShuffle16) {
        turnShuffled(rows, top, bottom, by);
        return;
    }
#endif
    std::rotate(rows.data() + top, rows.data() + top + by, rows.data() + bottom + 1);
}

// Moves the model rows top..bottom by `by` places (1 <= by <= bottom - top + 1) over
// their first `cols` cells, as a scroll or a line insert or delete does, by turning the
// placement: up, row top + by comes to top and the stored rows of top.. come to the
// bottom (to be blanked); down, the mirror image. The rows are aligned (splitCol is cols
// or kModelCols).
inline void turnRows(ScreenModel& m, int top, int bottom, int cols, bool up, int by = 1) {
    const int down = static_cast<int>(!up);
    turnIndex(m.rowMap, top, bottom, by + down * (bottom - top + 1 - 2 * by));
    if (cols < kModelCols)
        m.splitCol = cols;  // the rest of each row stays where it is (tailRow)
    else
        m.tailRow = m.rowMap;
}

// The first of the `count` rows that come round when rows top..bottom turn by count
// places (the rows first .. first + count - 1 before the turn): up, those at the top;
// down, those at the bottom. (Without a branch on the direction: hosts mix inserts and
// deletes unpredictably.)
inline int firstRoundRow(int top, int bottom, int count, bool up) {
    const int down = static_cast<int>(!up);
    return top + down * (bottom - top + 1 - count);
}

// blankWholeRow for the column counts other than 80, on the row's stored cells and sets.
[[gnu::noinline]] void blankRowPieces(uint8_t* cells, uint8_t* sets, int cols, uint8_t attr) {
#if defined(__SSE2__)
    if (cols >= 8) {  // at least a piece of cells
        const __m128i spaces = _mm_set1_epi16(static_cast<short>(' ' | (attr << 8)));
        const int cellBytes = 2 * cols;
        for (int at = 0; at + 16 < cellBytes; at += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + at), spaces);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + cellBytes - 16), spaces);
        fillBytes(sets, 0, static_cast<size_t>(cols));
        return;
    }
#endif
    fillCells(cells, ' ', attr, static_cast<size_t>(cols));
    fillBytes(sets, 0, static_cast<size_t>(cols));
}

// Spaces in attr over cells [0, cols) of a model row (0..29, the rows aligned), set 0: in
// 80 columns as ten and five pieces of sixteen bytes, unrolled (a scroll blanks a row on
// every line feed at the bottom); other counts apart.
inline void blankWholeRow(ScreenModel& m, int row, int cols, uint8_t attr) {
    const size_t stored = m.storedRow(row, 0);
    uint8_t* cells = &m.cells[stored * kModelCols * 2];
    uint8_t* sets = &m.cellSet[stored * kModelCols];
#if defined(__SSE2__)
    if (cols == 80) {
        const __m128i spaces = _mm_set1_epi16(static_cast<short>(' ' | (attr << 8))), zero = _mm_setzero_si128();
#if defined(__OPTIMIZE__)  // unrolling is asked of optimised builds only
#pragma GCC unroll 16
#endif
        for (int at = 0; at < 160; at += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + at), spaces);
#if defined(__OPTIMIZE__)
#pragma GCC unroll 8
#endif
        for (int at = 0; at < 80; at += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(sets + at), zero);
        return;
    }
#endif
    blankRowPieces(cells, sets, cols, attr);
}

// The scrolling region kept inside the tables (the host sets it, the geometry may shrink).
void regionBounds(const Tavik& t, int& top, int& bottom) {
    top = std::clamp(t.screen.scrollTop, 0, kTableRows - 1);
    bottom = std::clamp(t.screen.scrollBottom, top, kTableRows - 1);
}

}  // namespace

// Moves n bytes (at least 16) from src down to dst < src within one row, in 16-byte
// pieces from the front: every piece is read before the stores reach it. The last
// piece, which may overlap the others, is read first. (A library memmove costs more in
// start-up than in copying at these lengths.)
inline void moveDown(uint8_t* dst, const uint8_t* src, size_t n) {
#if defined(__SSE2__)
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 16));
    for (size_t i = 0; i + 16 < n; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 16), last);
#else
    std::memmove(dst, src, n);
#endif
}

// Moves n bytes (1..31) within a row, either way: two pieces of the widest size that fits,
// one from each end (they overlap), both read before either is written. (The moves of a
// character edit near the end of a line are this short; a library call costs more than
// the copy.)
inline void moveShort(uint8_t* dst, const uint8_t* src, size_t n) {
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 16), last);
        return;
    }
#endif
    const auto pieces = [dst, src, n](auto word) {
        decltype(word) first, last;
        std::memcpy(&first, src, sizeof word);
        std::memcpy(&last, src + n - sizeof word, sizeof word);
        std::memcpy(dst, &first, sizeof word);
        std::memcpy(dst + n - sizeof word, &last, sizeof word);
    };
    if (n >= 8) {
        pieces(uint64_t{});
    } else if (n >= 4) {
        pieces(uint32_t{});
    } else if (n >= 2) {
        pieces(uint16_t{});
    } else {
        dst[0] = src[0];
    }
}

void moveCells(ScreenModel& m, int row, int from, int to, int count) {
    if (count <= 0) return;
    const size_t n = static_cast<size_t>(count);
#if defined(__SSE2__)
    if (n < 16) {
        moveShort(m.cell(row, to), m.cell(row, from), n * 2);
        moveShort(&m.setOf(row, to), &m.setOf(row, from), n);
        return;
    }
#endif
    if (to < from) {  // a character delete
        moveDown(m.cell(row, to), m.cell(row, from), n * 2);
        moveDown(&m.setOf(row, to), &m.setOf(row, from), n);
        return;
    }
    std::memmove(m.cell(row, to), m.cell(row, from), n * 2);
    std::memmove(&m.setOf(row, to), &m.setOf(row, from), n);
}

#if defined(__x86_64__) || defined(__i386__)
bool g_wideRowWrites = pc::processorHasAvx2();

bool wideRowWrites(bool wanted) {
    g_wideRowWrites = wanted && pc::processorHasAvx2();
    return g_wideRowWrites;
}

// kSteps of blankSpanWide's steps back from `to` (which they reach column 0 from), on a
// stored row's cells and sets.
template <int kSteps>
__attribute__((target("avx2"), always_inline)) inline void blankSteps(uint8_t* cells, uint8_t* sets, int from, int to,
                                                                      __m256i spaces) {
#if defined(__OPTIMIZE__)  // unrolling is asked of optimised builds only
#pragma GCC unroll 16
#endif
    for (int k = 0; k < kSteps; ++k) {
        const int at = std::max(from, to - 16 * (k + 1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells + 2 * at), spaces);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sets + at), _mm_setzero_si128());
    }
}

__attribute__((target("avx2"))) void blankSpanWide(ScreenModel& m, int row, int from, int to, uint8_t attr) {
    if (to - from < 16) {  // rare: the stores below would reach past the span
        const size_t n = static_cast<size_t>(to - from);
        fillCells(m.cell(row, from), ' ', attr, n);
        fillBytes(&m.setOf(row, from), 0, n);
        return;
    }
    // The span lies in one part of the row (the rows are aligned): the stores address
    // that part's stored row. Back from the span's end sixteen cells at a time (a word of
    // cells, one of sets), each step moved forward to the span's start where it would
    // begin before it (so the later steps store the first one again): the count depends
    // on the end alone, which is nearly always the end of the line.
    const size_t stored = m.storedRow(row, from);
    uint8_t* cells = &m.cells[stored * kModelCols * 2];
    uint8_t* sets = &m.cellSet[stored * kModelCols];
    const __m256i spaces = _mm256_set1_epi16(static_cast<short>(' ' | (attr << 8)));
    if (to == 80) {  // the end of an 80-column line: five steps, unrolled
        blankSteps<5>(cells, sets, from, to, spaces);
        return;
    }
    for (int end = to; end > 0; end -= 16) {
        const int at = std::max(from, end - 16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells + 2 * at), spaces);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sets + at), _mm_setzero_si128());
    }
}

// The moves of a character delete or insert over the stored row's cells and sets: the
// cells [lowest, end) take those `offset` cells further on (an insert: back), and the
// sixteen at blankAt are blank, the moved ones stored over them where they meet. In
// kSteps steps of sixteen cells placed back from `end`, each moved forward to `lowest`
// where it would begin before it (those store the first step again): enough steps to
// reach column 0 for every column count up to 16 * kSteps + 1, a fixed count, so the
// steps are unrolled and kept in registers. Each part is read whole first, then the
// blank stored, then the moved steps over it: nothing is read after a store has reached
// it.
template <int kSteps>
__attribute__((target("avx2"), always_inline)) inline void shiftSteps(uint8_t* cells, uint8_t* sets, int lowest,
                                                                     int end, int offset, int blankAt, uint8_t attr) {
    // The places as machine words, each step then addressed straight from its base.
    const ptrdiff_t low = lowest, last = end;
    const uint8_t* cellsFrom = cells + 2 * offset;
    const uint8_t* setsFrom = sets + offset;
    ptrdiff_t at[kSteps];
    __m256i cellWords[kSteps];
#if defined(__OPTIMIZE__)  // unrolling is asked of optimised builds only
#pragma GCC unroll 16
#endif
    for (int k = 0; k < kSteps; ++k) {
        at[k] = std::max(low, last - 16 * (k + 1));
        cellWords[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cellsFrom + 2 * at[k]));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells + 2 * blankAt),
                        _mm256_set1_epi16(static_cast<short>(' ' | (attr << 8))));
#if defined(__OPTIMIZE__)
#pragma GCC unroll 16
#endif
    for (int k = 0; k < kSteps; ++k) _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells + 2 * at[k]), cellWords[k]);
    __m128i setWords[kSteps];
#if defined(__OPTIMIZE__)
#pragma GCC unroll 16
#endif
    for (int k = 0; k < kSteps; ++k) setWords[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(setsFrom + at[k]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sets + blankAt), _mm_setzero_si128());
#if defined(__OPTIMIZE__)
#pragma GCC unroll 16
#endif
    for (int k = 0; k < kSteps; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(sets + at[k]), setWords[k]);
}

// shiftSteps on a row (the rows are aligned: [col, cols) lies in one part), with the
// count of steps that reaches column 0 of cols columns.
__attribute__((target("avx2"), always_inline)) inline void shiftRow(ScreenModel& m, int row, int col, int cols,
                                                                   int lowest, int end, int offset, int blankAt,
                                                                   uint8_t attr) {
    const size_t stored = m.storedRow(row, col);
    uint8_t* cells = &m.cells[stored * kModelCols * 2];
    uint8_t* sets = &m.cellSet[stored * kModelCols];
    static_assert(kModelCols <= 16 * 9 + 1, "nine steps reach column 0 of every row");
    if (cols <= 16 * 5 + 1)  // 80 columns
        shiftSteps<5>(cells, sets, lowest, end, offset, blankAt, attr);
    else
        shiftSteps<9>(cells, sets, lowest, end, offset, blankAt, attr);
}

__attribute__((target("avx2"))) bool deleteCellsWide(ScreenModel& m, int row, int col, int n, int cols,
                                                     uint8_t attr) {
    if (n < 1 || n > 16 || cols - col - n < 16) return false;
    shiftRow(m, row, col, cols, col, cols - n, n, cols - 16, attr);
    return true;
}

__attribute__((target("avx2"))) bool insertCellsWide(ScreenModel& m, int row, int col, int n, int cols,
                                                     uint8_t attr) {
    if (n < 1 || n > 16 || cols - col - n < 16) return false;
    shiftRow(m, row, col, cols, col + n, cols, -n, col, attr);
    return true;
}
#else
bool g_wideRowWrites = false;

bool wideRowWrites(bool) { return false; }

void blankSpanWide(ScreenModel& m, int row, int from, int to, uint8_t attr) {
    const size_t n = static_cast<size_t>(to - from);
    fillCells(m.cell(row, from), ' ', attr, n);
    fillBytes(&m.setOf(row, from), 0, n);
}

bool deleteCellsWide(ScreenModel&, int, int, int, int, uint8_t) { return false; }
bool insertCellsWide(ScreenModel&, int, int, int, int, uint8_t) { return false; }
#endif

// ---- Row placement ---------------------------------------------------------------

// Moves the model rows top..bottom (inside the tables; the rows aligned to cols) `count`
// places up or down (1 <= count <= bottom - top + 1) over their first cols cells, as a
// scroll or a line insert or delete does: the count rows that come round are spaces in
// attr with set 0, and rows markFirst..markLast are marked dirty over [0, cols). The rows
// that come round are blanked where they stand, before the turn: the stores then need
// the placement as it is, not the turned one (which they would wait for).
__attribute__((always_inline)) inline void turnRegion(ScreenModel& m, int top, int bottom, int count, bool up,
                                                      int cols, uint8_t attr, int markFirst, int markLast) {
    const int first = firstRoundRow(top, bottom, count, up);
    blankWholeRow(m, first, cols, attr);  // count is at least 1, and nearly always 1
    for (int r = first + 1; r < first + count; ++r) blankWholeRow(m, r, cols, attr);
    // (One row, as the new row of a scroll in most views is: only its own mark.)
    if (markFirst == markLast)
        m.markDirty(markFirst, 0, cols);
    else
        m.markRowsDirty(markFirst, markLast, cols);
    // The turn last (what turnRows does, in the other order where it may be): nothing is
    // then kept across the call for it.
    if (cols < kModelCols) {
        m.splitCol = cols;  // the rest of each row stays where it is (tailRow)
        turnIndex(m.rowMap, top, bottom, count + static_cast<int>(!up) * (bottom - top + 1 - 2 * count));
    } else {
        turnRows(m, top, bottom, cols, up, count);
    }
}

void turnRowIndex(RowIndex& rows, int top, int bottom, int by) {
    static_assert(kRowIndex == 32 && kGridRows < kRowIndex, "the index is two words of 16");
    if (top < 0 || bottom >= kGridRows || top > bottom || by < 0 || by > bottom - top + 1) return;
    turnIndex(rows, top, bottom, by);
}

RowTurns rowTurnsBy(RowTurns wanted) {
#if defined(__x86_64__) || defined(__i386__)
    const RowTurns best = bestRowTurns();
    g_rowTurns = wanted < best ? wanted : best;
    return g_rowTurns;
#else
    (void)wanted;
    return RowTurns::kRotate;
#endif
}

void settleRows(ScreenModel& m) {
    if (m.splitCol < kModelCols) {
        // Gather every model row's columns splitCol..131 from where they are, then put
        // them after the row's first part.
        const size_t from = static_cast<size_t>(std::max(m.splitCol, 0));
        const size_t n = kModelCols - from;
        uint8_t cellTails[kGridRows][kModelCols * 2];
        uint8_t setTails[kTableRows][kModelCols];
        for (size_t r = 0; r < kGridRows; ++r) {
            std::memcpy(cellTails[r], &m.cells[(m.tailRow[r] * kModelCols + from) * 2], n * 2);
            if (r < kTableRows) std::memcpy(setTails[r], &m.cellSet[m.tailRow[r] * kModelCols + from], n);
        }
        for (size_t r = 0; r < kGridRows; ++r) {
            std::memcpy(&m.cells[(m.rowMap[r] * kModelCols + from) * 2], cellTails[r], n * 2);
            if (r < kTableRows) std::memcpy(&m.cellSet[m.rowMap[r] * kModelCols + from], setTails[r], n);
        }
    }
    m.tailRow = m.rowMap;
    m.splitCol = kModelCols;
}

void alignRows(Tavik& t) {
    ScreenModel& m = t.screen;
    alignRowsTo(m, modelColumns(t));
}

// ---- Geometry --------------------------------------------------------------------

int modelColumns(const Tavik& t) { return modelColumnsOf(t.config.columns); }

int rowLimit(const Tavik& t, int row) { return rowLimitOf(t.screen, t.config.columns, row); }

int statusRow(const Tavik& t) { return t.screen.hostRows; }

bool tallGraphicsLayout(const Tavik& t) {
    return t.video.displayMode == kModeGraphics && t.config.encoding != 0 && t.config.labels == 0;
}

void applyModelGeometry(Tavik& t) {
    ScreenModel& m = t.screen;
    settleRows(m);  // the rows in the region and the status row may change
    m.hostRows = t.config.labelStatusLine == 3 ? 25 : 24;
    m.scrollTop = std::clamp(m.scrollTop, 0, m.hostRows - 1);
    m.scrollBottom = std::clamp(m.scrollBottom, m.scrollTop, m.hostRows - 1);
    int last = tallGraphicsLayout(t) ? kTallLastRow : m.hostRows;
    m.cursorRow = std::clamp(m.cursorRow, 0, last);
    m.cursorCol = std::clamp(m.cursorCol, 0, kModelCols - 1);
}

void setTranslationTables(ScreenModel& m) {
    for (auto& table : m.setTables)
        for (int i = 0; i < 128; ++i) table[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    for (const auto& e : kLineDrawing) m.setTables[kSetLineDrawing][e.received] = e.stored;
    for (size_t d = 0; d < m.setTables.size(); ++d) {
        bool same = true;
        for (int i = 32; i < 128; ++i) same = same && m.setTables[d][static_cast<size_t>(i)] == i;
        m.identitySet[d] = same;
    }
    m.forgetPrintRuns();
}

void initModel(Tavik& t) {
    ScreenModel& m = t.screen;
    for (int c = 0; c < kModelCols; ++c) m.tabStops[static_cast<size_t>(c)] = (c % 8) == 0;
    setTranslationTables(m);
    m.g0Set = m.g1Set = kSetAscii;
    m.shiftOut = 0;
    m.saved = SavedCursor{};
    m.attrReversed = false;
    m.underline = false;
    m.concealed = false;
    m.currentAttr = normaliseAttr(t, 7);
    m.hostRows = t.config.labelStatusLine == 3 ? 25 : 24;
    m.scrollTop = 0;
    m.scrollBottom = m.hostRows - 1;
}

// ---- Attributes ------------------------------------------------------------------

uint8_t normaliseAttr(const Tavik& t, uint8_t attr) {
    static_assert(kModeMono == 0 && kModeGraphics == 5, "normaliseAttrFor knows the mode numbers");
    static_assert([] {
        for (int mode = kModeDetect; mode <= kModeWide; ++mode)
            for (int a = 0; a < 256; ++a)
                for (bool u : {false, true})
                    if (normaliseAttrFor(mode, u, static_cast<uint8_t>(a)) != normalisationRule(mode, u, static_cast<uint8_t>(a)))
                        return false;
        return true;
    }(), "the normalisation table follows the rule in every display mode");
    return normaliseAttrFor(t.video.displayMode, t.screen.underline, attr);
}

uint8_t plainDefaultAttr(const Tavik& t) {
    return plainAttrOf(t.config.foreground, t.config.background);
}

uint8_t defaultAttr(const Tavik& t) {
    return defaultAttrOf(t.config.foreground, t.config.background, t.config.reverseVideo != 0, t.video.displayMode,
                         t.screen.underline);
}

int ansiToPc(int ansiColour) { return kAnsiToPc[ansiColour & 7]; }

void setColour(Tavik& t, int colour, bool isBackground) {
    ScreenModel& m = t.screen;
    m.currentAttr = colouredAttr(m, t.video.displayMode, t.config.reverseVideo != 0, colour, isBackground);
}

// ---- Model operations ------------------------------------------------------------

static_assert(underlineColourApplies(kModeCga, true) && underlineColourApplies(kModeWide, true) &&
              !underlineColourApplies(kModeCga, false) && !underlineColourApplies(kModeGraphics, true));
uint8_t underlineColourAttr(const Tavik& t, uint8_t attr) {
    if (!underlineColourApplies(t.video.displayMode, t.screen.underline)) return attr;
    const int ul = t.options.underlineColour & 7;
    const int bg = ((attr >> 4) & 7) == ul ? 0 : ul;
    return static_cast<uint8_t>((attr & 0x8F) | (bg << 4));
}

void writeCell(Tavik& t, int row, int col, uint8_t ch, uint8_t attr, int set) {
    ScreenModel& m = t.screen;
    if (!m.allocated || !validRow(row) || col < 0 || col >= kModelCols) return;
    uint8_t* c = m.cell(row, col);
    c[0] = ch;
    c[1] = underlineColourAttr(t, attr);
    m.markDirty(row, col, col + 1);
    m.setOf(row, col) = static_cast<uint8_t>((set & 7) | (m.underline ? kCellUnderline : 0));
    m.cursorRow = row;
    m.cursorCol = col;
    if (row == statusRow(t)) showHostStatusLine(t);
}

void releaseBottomLine(Tavik& t) {
    ScreenModel& m = t.screen;
    m.bottomLineHeld = false;
    if (!m.bottomLinePending) return;
    m.bottomLinePending = false;
    applyBottomLine(t);
}

void clearHostRows(Tavik& t, uint8_t attr) {
    ScreenModel& m = t.screen;
    if (!m.allocated) return;
    alignRows(t);
    const uint8_t a = normaliseAttr(t, static_cast<uint8_t>(attr & 0x77));
    const int cols = modelColumns(t);
    const int last = tallGraphicsLayout(t) ? kTallLastRow : m.hostRows - 1;
    fillSpaces(m, 0, 0, cols, a);
    for (int r = 1; r <= last; ++r) {
        fillSpaces(m, r, 0, cols, a);
        m.lineAttr[static_cast<size_t>(r)] = kLineNormal;
    }
    const int lsl = t.config.labelStatusLine;
    if (lsl == 1 || (lsl == 2 && t.status.statusShowsHost)) t.status.statusRedraw = true;
    applyBottomLine(t);
}

void clearScreen(Tavik& t, uint8_t attr) {
    if (!t.screen.allocated) return;
    clearHostRows(t, attr);
    refreshView(t, false);
}

void blankRow(Tavik& t, int row) { blankRows(t, row, row); }

void blankRows(Tavik& t, int first, int last) {
    ScreenModel& m = t.screen;
    if (!m.allocated) return;
    first = std::max(first, 0);
    last = std::min(last, kTableRows - 1);
    if (first > last) return;
    const int cols = modelColumnsOf(t.config.columns);
    alignRowsTo(m, cols);
    const uint8_t attr = plainAttrOf(t.config.foreground, t.config.background);
    for (int r = first; r <= last; ++r) fillSpaces(m, r, 0, cols, attr);
    bottomLineAfterErase(t, m);
}

void moveRows(Tavik& t, int top, int bottom, int count, bool up) {
    ScreenModel& m = t.screen;
    if (!m.allocated || top < 0 || bottom >= kTableRows || top > bottom || count <= 0) return;
    count = std::min(count, bottom - top + 1);
    const int cols = modelColumnsOf(t.config.columns);
    alignRowsTo(m, cols);
    // The moved rows and the blank ones dirty.
    turnRegion(m, top, bottom, count, up, cols, plainAttrOf(t.config.foreground, t.config.background), top, bottom);
    bottomLineAfterErase(t, m);
}

namespace {

// The model's part of a scroll of the region by one row: the rows turned, the new row
// blank in currentAttr and dirty, and with marksRegion every row of the region dirty.
__attribute__((always_inline)) inline void scrollRows(Tavik& t, bool up, bool marksRegion) {
    ScreenModel& m = t.screen;
    int top, bottom;
    regionBounds(t, top, bottom);
    const int cols = modelColumnsOf(t.config.columns);
    alignRowsTo(m, cols);
    const int blank = up ? bottom : top;
    turnRegion(m, top, bottom, 1, up, cols, m.currentAttr, marksRegion ? top : blank, marksRegion ? bottom : blank);
}

// A scroll in the views that draw before it (smooth scrolling, the colour text views);
// kept apart from the plain scroll, which every line feed at the bottom takes.
[[gnu::noinline]] void followedScrollUp(Tavik& t, ScrollFollow follow) {
    refreshView(t, false);
    scrollRows(t, true, follow == ScrollFollow::kCgaText);
    if (follow == ScrollFollow::kSmooth) smoothScrollUp(t);
}

[[gnu::noinline]] void followedScrollDown(Tavik& t, ScrollFollow follow) {
    refreshView(t, false);
    if (follow == ScrollFollow::kSmooth) {
        scrollRows(t, false, false);
        smoothScrollDown(t);
        return;
    }
    // The colour text views: the dirty flags move with their rows, and the view is
    // refreshed at once.
    ScreenModel& m = t.screen;
    int top, bottom;
    regionBounds(t, top, bottom);
    const int cols = modelColumnsOf(t.config.columns);
    alignRowsTo(m, cols);
    if (bottom > top) {
        turnRows(m, top, bottom, cols, false);
        for (int r = bottom; r > top; --r) copyBytes(&m.dirtyOf(r, 0), &m.dirtyOf(r - 1, 0), static_cast<size_t>(cols));
    }
    fillSpaces(m, top, 0, cols, m.currentAttr);
    refreshView(t, false);
}

// A scroll of the region by one row, up or down.
__attribute__((always_inline)) inline void scrollRegion(Tavik& t, bool up) {
    if (!t.screen.allocated) return;
    const ScrollFollow follow = scrollFollowOf(t.video.displayMode, t.config.scrolling);
    if (follow == ScrollFollow::kSmooth || follow == ScrollFollow::kCgaText) {
        if (up)
            followedScrollUp(t, follow);
        else
            followedScrollDown(t, follow);
        return;
    }
    // The new blank row dirty, and with jump scrolling in the graphics view the moved rows:
    // the pixels stay where they are either way, and the whole region is drawn again by
    // the next refresh, once however many scrolls came before it, instead of moving its
    // plane memory on every line feed or reverse index.
    scrollRows(t, up, follow == ScrollFollow::kMarks);
}

}  // namespace

void scrollRegionUp(Tavik& t) { scrollRegion(t, true); }

void scrollRegionDown(Tavik& t) { scrollRegion(t, false); }

void reverseScreen(Tavik& t) {
    ScreenModel& m = t.screen;
    if (!m.allocated) return;
    const int cols = modelColumns(t);
    const int rows = std::min(m.hostRows, kTableRows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            uint8_t* cell = m.cell(r, c);
            const uint8_t a = cell[1];
            const uint8_t swapped = static_cast<uint8_t>((a & 0x80) | ((a & 7) << 4) | ((a >> 4) & 7));
            cell[1] = normaliseAttr(t, swapped);
        }
        m.markDirty(r, 0, cols);
    }
}

void resetModel(Tavik& t) {
    ScreenModel& m = t.screen;
    clearScreen(t, m.currentAttr);
    clearDisplay(t, m.currentAttr);
    m.lineAttr.fill(kLineNormal);
    m.cursorRow = 0;
    m.cursorCol = 0;
    m.wrapPending = false;
    m.panColumn = 0;
    m.originMode = false;
    m.insertMode = false;
    m.shiftOut = 0;
    m.g0Set = m.g1Set = kSetAscii;
    m.saved.valid = false;
    m.underline = false;
    m.currentAttr = normaliseAttr(t, plainDefaultAttr(t));
}

// ---- Cursor routines -------------------------------------------------------------

void putChar(Tavik& t, uint8_t ch, int set) {
    ScreenModel& m = t.screen;
    m.lastChar = ch;
    m.currentAttr = normaliseAttr(t, m.currentAttr);
    if (m.wrapPending) {
        index(t);
        m.wrapPending = false;
        m.cursorCol = 0;
    }
    const int cols = modelColumns(t);
    if (m.cursorCol >= cols || m.cursorCol < 0 || !validRow(m.cursorRow) || !m.allocated) return;
    const int row = m.cursorRow;
    if (m.insertMode && m.cursorCol < cols - 1) {
        alignRows(t);
        moveCells(m, row, m.cursorCol, m.cursorCol + 1, cols - 1 - m.cursorCol);
        m.markDirty(row, m.cursorCol + 1, cols);
    }
    writeCell(t, row, m.cursorCol, ch, m.concealed ? concealedAttr(m.currentAttr) : m.currentAttr, set);
}

void advance(Tavik& t) {
    ScreenModel& m = t.screen;
    const int limit = rowLimit(t, m.cursorRow);
    m.cursorCol += 1;
    if (m.cursorCol < limit) return;
    m.cursorCol = limit - 1;
    if (t.config.autowrap && m.cursorRow < statusRow(t)) {
        if (m.wrapPending) {
            index(t);
            m.cursorCol = 0;
            m.wrapPending = false;
        } else {
            m.wrapPending = true;
        }
    } else {
        m.wrapPending = false;
    }
}

void index(Tavik& t) {
    ScreenModel& m = t.screen;
    m.wrapPending = false;
    // On the status row nothing happens; nor on the rows below it that the 30-row
    // graphics layout lets the status-row addressing reach (a line feed there must not
    // take the cursor up into the host's rows).
    if (m.cursorRow >= statusRow(t)) return;
    if (m.cursorRow == m.scrollBottom)
        scrollRegionUp(t);
    else
        m.cursorRow = std::min(m.cursorRow + 1, m.hostRows - 1);
}

void reverseIndex(Tavik& t) {
    ScreenModel& m = t.screen;
    if (m.cursorRow == m.scrollTop)
        scrollRegionDown(t);
    else
        m.cursorRow = std::max(m.cursorRow - 1, 0);
}

}  // namespace tavik
