// The escape-sequence interpreter: the class list and the transition table written as
// data, the dense tables built from them, interpretByte with the collecting states, the
// ground character handler and the dispatch of action codes.
#include "tavik/emulation/interpreter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/machine.h"
#include "tavik/emulation/editing.h"
#include "tavik/emulation/graphics.h"
#include "tavik/emulation/modes.h"
#include "tavik/emulation/reports.h"
#include "tavik/link/link.h"
#include "tavik/print/print.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video_state.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr uint8_t ESC = 27;

// The first row that can be a bottom row (the status row, the label rows).
constexpr int kFirstBottomRow = 24;

// Parameters the whole-sequence path takes: far from the stack's limit.
constexpr int kMaxDirectParams = 17;

// The class of a byte is its position, counting from 1, in this list.
constexpr std::string_view kClassList = "\x1b()[#|?;}ABCDEFHJKLMPQRZbcfhilmnpqrsvx@=>0123456789:";
static_assert(kClassList.size() == kClassCount);

constexpr std::string_view kDigits = "0123456789";

// One line of the transition table: in `state`, each of `bytes` leads to `entry` (a
// state 1..9 or an action code 192..255). Every pair not listed leads to 0.
struct Transition {
    uint8_t state;
    std::string_view bytes;
    uint8_t entry;
};

// The finals shared by CsiParam and CsiNext (CsiParam also takes "c", below).
#define TAVIK_CSI_PARAM_FINALS(S)                                                                        \
    {S, ";", kActSemicolon}, {S, kDigits, kActDigit}, {S, "|", kActTerminalOption},                      \
        {S, "A", kActCursorUp}, {S, "B", kActCursorDown}, {S, "C", kActCursorForward},                   \
        {S, "D", kActCursorBack}, {S, "H", kActCursorPosH}, {S, "J", kActEraseInDisplay},               \
        {S, "K", kActEraseInLine}, {S, "L", kActInsertLines}, {S, "M", kActDeleteLines},                \
        {S, "P", kActDeleteChars}, {S, "Z", kActBackTab}, {S, "b", kActRepeat},                         \
        {S, "f", kActCursorPosF}, {S, "h", kActSetMode}, {S, "i", kActMediaCopy},                       \
        {S, "l", kActResetMode}, {S, "m", kActAttributes}, {S, "n", kActStatusReport},                  \
        {S, "p", kActLabelControl}, {S, "q", kActProgramFKey}, {S, "r", kActScrollRegion},              \
        {S, "v", kActSetEncoding}, {S, "x", kActStatusRowCursor}, {S, "@", kActInsertChars},            \
        {S, ":", kActGraphics}

constexpr Transition kTransitions[] = {
    // Ground: only ESC reaches the table.
    {kGround, "\x1b", kEscape},

    // Escape (after ESC)
    {kEscape, "\x1b", kEscape},
    {kEscape, "(", kEscG0},
    {kEscape, ")", kEscG1},
    {kEscape, "[", kCsiEntry},
    {kEscape, "#", kEscHash},
    {kEscape, "D", kActIndex},
    {kEscape, "E", kActNextLine},
    {kEscape, "M", kActReverseIndex},
    {kEscape, "Q", kActSaveSetup},
    {kEscape, "R", kActReloadSetup},
    {kEscape, "c", kActFullReset},
    {kEscape, "=", kActKeypadApplication},
    {kEscape, ">", kActKeypadNumeric},
    {kEscape, kDigits, kActEscDigit},

    // CsiEntry (after ESC [)
    {kCsiEntry, "?", kCsiPrivate},
    {kCsiEntry, ">", kCsiGreater},
    {kCsiEntry, ";", kActSemicolon},
    {kCsiEntry, kDigits, kActDigit},
    {kCsiEntry, "A", kActCursorUp},
    {kCsiEntry, "B", kActCursorDown},
    {kCsiEntry, "C", kActCursorForward},
    {kCsiEntry, "D", kActCursorBack},
    {kCsiEntry, "F", kActReportEncoding},
    {kCsiEntry, "H", kActCursorPosH},
    {kCsiEntry, "J", kActEraseInDisplay},
    {kCsiEntry, "K", kActEraseInLine},
    {kCsiEntry, "L", kActInsertLines},
    {kCsiEntry, "M", kActDeleteLines},
    {kCsiEntry, "P", kActDeleteChars},
    {kCsiEntry, "Z", kActBackTab},
    {kCsiEntry, "b", kActRepeat},
    {kCsiEntry, "c", kActDeviceAttributes},
    {kCsiEntry, "f", kActCursorPosF},
    {kCsiEntry, "i", kActPrintScreen},
    {kCsiEntry, "m", kActAttributes},
    {kCsiEntry, "p", kActLabelControl},
    {kCsiEntry, "q", kActProgramFKey},
    {kCsiEntry, "r", kActScrollRegion},
    {kCsiEntry, "s", kActOptionsReport},
    {kCsiEntry, "v", kActSetEncoding},
    {kCsiEntry, "x", kActStatusRowCursor},
    {kCsiEntry, "@", kActInsertChars},
    {kCsiEntry, ":", kActGraphics},

    // CsiParam (after a parameter digit)
    TAVIK_CSI_PARAM_FINALS(kCsiParam),
    {kCsiParam, "c", kActDeviceAttributes},

    // CsiNext (after a ";"): the same as CsiParam except that c has no entry
    TAVIK_CSI_PARAM_FINALS(kCsiNext),

    // EscHash (after ESC #)
    {kEscHash, kDigits, kActLineAttribute},

    // EscG0 (after ESC ( )
    {kEscG0, "}", kActG0User},
    {kEscG0, "A", kActG0Uk},
    {kEscG0, "B", kActG0Ascii},
    {kEscG0, kDigits, kActG0Digit},

    // EscG1 (after ESC ) )
    {kEscG1, "}", kActG1User},
    {kEscG1, "A", kActG1Uk},
    {kEscG1, "B", kActG1Ascii},
    {kEscG1, kDigits, kActG1Digit},

    // CsiPrivate (after ESC [ ?)
    {kCsiPrivate, ";", kActPrivateSemicolon},
    {kCsiPrivate, kDigits, kActPrivateDigit},
    {kCsiPrivate, "h", kActSetPrivateMode},
    {kCsiPrivate, "i", kActAutoPrint},
    {kCsiPrivate, "l", kActResetPrivateMode},
    {kCsiPrivate, "n", kActPrivateStatus},

    // CsiGreater (after ESC [ >)
    {kCsiGreater, kDigits, kActGreaterDigit},
    {kCsiGreater, "c", kActSecondaryDA},
};
#undef TAVIK_CSI_PARAM_FINALS

struct Tables {
    std::array<uint8_t, 256> charClass{};
    std::array<std::array<uint8_t, kTableClasses>, kTableStates> transitions{};
    bool ok = true;  // every listed byte has a class, no pair is listed twice, entries valid
};

constexpr Tables buildTables() {
    Tables tb{};
    for (size_t i = 0; i < kClassList.size(); ++i)
        tb.charClass[static_cast<uint8_t>(kClassList[i])] = static_cast<uint8_t>(i + 1);
    for (const Transition& tr : kTransitions) {
        const bool validEntry = (tr.entry >= kEscape && tr.entry <= kCsiGreater) || tr.entry >= 192;
        if (tr.state > kCsiGreater || !validEntry) tb.ok = false;
        for (char ch : tr.bytes) {
            const uint8_t cls = tb.charClass[static_cast<uint8_t>(ch)];
            if (cls == 0 || tb.transitions[tr.state][cls] != 0) tb.ok = false;
            tb.transitions[tr.state][cls] = tr.entry;
        }
    }
    return tb;
}

constexpr Tables kTables = buildTables();
static_assert(kTables.ok, "transition table: a byte without a class, a pair listed twice or a bad entry");

// Collecting codes: while one is the state, every byte goes to its action.
constexpr bool isCollecting(int code) {
    return code == kActImageName || code == kActEditKeyString || code == kActEnterKeyString ||
           code == kActGreaterDigit || code == kActFKeyString || code == kActFKeyLabel;
}

// Actions whose final byte is itself the one parameter: ESC digit, ESC ( digit,
// ESC ) digit, ESC # digit.
constexpr bool takesFinalDigit(int code) {
    return code == kActEscDigit || code == kActG0Digit || code == kActG1Digit || code == kActLineAttribute;
}

inline uint8_t activeDesignation(const ScreenModel& m) {
    const uint8_t d = m.shiftOut ? m.g1Set : m.g0Set;
    return d < kDesignations ? d : uint8_t{kSetAscii};
}

inline bool graphicsView(const Tavik& t) { return t.video.displayMode == kModeGraphics; }

// No printer path and no monitor mode sees the bytes: the block entry's fast paths may
// take them (the direct actions never change this; any other step may).
inline bool plainControls(const Tavik& t) {
    return !t.session.autoPrint && !t.session.printerController && !t.config.monitorMode;
}

// releaseBottomLine, its call left out when nothing is held (nearly always).
inline void releaseHeld(Tavik& t) {
    if (t.screen.bottomLineHeld || t.screen.bottomLinePending) releaseBottomLine(t);
}

// A received 7-bit character written in the set of shiftOut: translated in the text
// views, stored as received in the graphics view.
void printGraphic(Tavik& t, uint8_t b) {
    const uint8_t set = activeDesignation(t.screen);
    const uint8_t ch = graphicsView(t) ? b : t.screen.setTables[set][b & 0x7F];
    putChar(t, ch, set);
    advance(t);
}

void flushController(Tavik& t) {
    ParserState& p = t.parser;
    for (int i = 0; i < p.controllerLength; ++i) printByte(t, p.controllerBuffer[static_cast<size_t>(i)]);
    p.controllerLength = 0;
    p.controllerBuffer[0] = 0;
}

void lineFeed(Tavik& t) {
    index(t);
    if (t.config.newlineOnLf) t.screen.cursorCol = 0;
}

// The length of the run of bytes 32..127 at the start of data[0..limit), limit <= count:
// sixteen bytes at a time where the processor has SSE2 (as signed bytes, exactly 32..127
// are above 31), reading up to sixteen bytes past the limit while they are at hand, so
// that a short run near the end of a row needs no byte loop.
inline size_t printableRun(const uint8_t* data, size_t count, size_t limit) {
    size_t n = 0;
#if defined(__SSE2__)
    const __m128i above = _mm_set1_epi8(31);
    auto printable = [&](size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(v, above)));
    };
    for (; n + 16 <= limit; n += 16) {
        const unsigned mask = printable(n);
        if (mask != 0xFFFF) return n + static_cast<size_t>(std::countr_one(mask));
    }
    if (n + 16 <= count) return std::min(n + static_cast<size_t>(std::countr_one(printable(n))), limit);
#endif
    while (n < limit && data[n] >= 32 && data[n] <= 127) ++n;
    return n;
}

// Stores n characters, each followed by attr, at cell: the byte pairs of the model.
// Sixteen characters at a time where the processor has SSE2; a shorter rest (and a short
// run) as two pieces of 8 or 4 characters, the second ending at the last character
// (overlapping the first), so that no run costs a loop of its length. Reads and writes
// nothing outside chars[0..n) and cell[0..2n).
inline void storeCells(uint8_t* cell, const uint8_t* chars, size_t n, uint8_t attr) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi8(static_cast<char>(attr));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + 2 * i), _mm_unpacklo_epi8(v, a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + 2 * i + 16), _mm_unpackhi_epi8(v, a));
    }
    const size_t rest = n - i;
    auto eight = [&](size_t at) {
        const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(chars + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + 2 * at), _mm_unpacklo_epi8(v, a));
    };
    auto four = [&](size_t at) {
        int32_t word;
        std::memcpy(&word, chars + at, 4);
        const __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), a);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cell + 2 * at), v);
    };
    if (rest >= 8) {
        eight(i);
        eight(n - 8);
        return;
    }
    if (rest >= 4) {
        four(i);
        four(n - 4);
        return;
    }
#endif
    for (; i < n; ++i) {
        cell[2 * i] = chars[i];
        cell[2 * i + 1] = attr;
    }
}

#if defined(__SSE2__)
// Thirty-two ones, then thirty-two zeros: sixteen bytes of it from the k-th one before
// the zeros are the mask of bytes [0, k) of a word (k = 0..32 for a pair of words).
alignas(16) constexpr uint8_t kOnesThenZeros[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
#endif

// A run of at most sixteen characters as received (n of the `count` bytes at chars, at
// least sixteen of them at hand) with their set bytes, all without a branch on n: the
// sixteen cells and set bytes there are read, the first n replaced, and all written
// back. False (nothing written) for a longer run, too few bytes at hand, or cells or set
// bytes too near the end of their tables for a whole word.
inline bool storeShortRun(ScreenModel& m, uint8_t* cell, uint8_t* sets, const uint8_t* chars, size_t n, size_t count,
                          uint8_t attr, uint8_t setByte) {
#if defined(__SSE2__)
    if (n > 16) return false;  // long runs (plain text) first, before any of the checks below
    const size_t cellAt = static_cast<size_t>(cell - m.cells.data());
    const size_t setAt = static_cast<size_t>(sets - m.cellSet.data());
    if ((count < 16) | (cellAt + 32 > m.cells.size()) | (setAt + 16 > m.cellSet.size())) return false;
    // i < n: sixteen bytes of the ones and zeros, from the n-th one before the zeros.
    const __m128i taken = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kOnesThenZeros + 32 - n));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars));
    const __m128i a = _mm_set1_epi8(static_cast<char>(attr));
    auto* low = reinterpret_cast<__m128i*>(cell);
    auto* high = reinterpret_cast<__m128i*>(cell + 16);
    auto* setWord = reinterpret_cast<__m128i*>(sets);
    const __m128i lowBefore = _mm_loadu_si128(low), highBefore = _mm_loadu_si128(high);
    const __m128i setsBefore = _mm_loadu_si128(setWord);
    _mm_storeu_si128(low, blendWords(_mm_unpacklo_epi8(taken, taken), _mm_unpacklo_epi8(v, a), lowBefore));
    _mm_storeu_si128(high, blendWords(_mm_unpackhi_epi8(taken, taken), _mm_unpackhi_epi8(v, a), highBefore));
    _mm_storeu_si128(setWord, blendWords(taken, _mm_set1_epi8(static_cast<char>(setByte)), setsBefore));
    return true;
#else
    (void)m, (void)cell, (void)sets, (void)chars, (void)n, (void)count, (void)attr, (void)setByte;
    return false;
#endif
}

// Without a wrap every further printable character of data[0..count) is written in turn
// into the last column, whose cell is at `cell`: the last of them stays (translated by
// `table`, unless that is null). Returns how many there were.
__attribute__((noinline)) size_t intoLastColumn(uint8_t* cell, const uint8_t* data, size_t count, const uint8_t* table) {
    const size_t more = printableRun(data, count, count);
    if (more != 0) cell[0] = table ? table[data[more - 1]] : data[more - 1];
    return more;
}

// The fields besides currentAttr that a run's attribute and set byte depend on in the
// model (underline, concealed, g0Set, g1Set, shiftOut), as one word: one load where they
// sit side by side, as they do, or put together one by one should that change.
inline uint64_t printRunKey(const ScreenModel& m) {
    constexpr size_t at = offsetof(ScreenModel, underline);
    if constexpr (std::is_standard_layout_v<ScreenModel> && sizeof(m.underline) == 1 && sizeof(m.concealed) == 1 &&
                  sizeof(m.g0Set) == 1 && sizeof(m.g1Set) == 1 && sizeof(m.shiftOut) == 4 &&
                  offsetof(ScreenModel, concealed) == at + 1 && offsetof(ScreenModel, g0Set) == at + 2 &&
                  offsetof(ScreenModel, g1Set) == at + 3 && offsetof(ScreenModel, shiftOut) == at + 4) {
        uint64_t key;
        std::memcpy(&key, reinterpret_cast<const unsigned char*>(&m) + at, sizeof key);
        return key;
    } else {
        return uint64_t{m.underline} | uint64_t{m.concealed} << 8 | uint64_t{m.g0Set} << 16 | uint64_t{m.g1Set} << 24 |
               uint64_t{static_cast<uint32_t>(m.shiftOut)} << 32;
    }
}

// True while what printRuns keeps holds but perhaps for currentAttr: the rest of the
// rendition, the designations, the display mode and the column count are the ones it
// was worked out for.
inline bool printRunsHoldButAttr(const Tavik& t) {
    const ScreenModel& m = t.screen;
    const ScreenModel::PrintRuns& c = m.printRuns;
    return ((printRunKey(m) ^ c.renditionKey) | static_cast<uint32_t>(t.video.displayMode ^ c.mode) |
            static_cast<uint32_t>(t.config.columns ^ c.columns)) == 0;
}
// True while all of what printRuns keeps holds.
inline bool printRunsHold(const Tavik& t) { return printRunsHoldButAttr(t) && t.screen.currentAttr == t.screen.printRuns.attr; }

// Works out what printRuns keeps for the rendition, designations, display mode and
// column count now: normalises currentAttr as putChar does first, and takes the
// attribute putChar and writeCell would give each character. Unless the attribute
// depends on the underline colour of the options (which printRunsHold does not compare),
// the runs after this one find it holding.
__attribute__((noinline)) void keepPrintRuns(Tavik& t) {
    ScreenModel& m = t.screen;
    ScreenModel::PrintRuns& c = m.printRuns;
    const int mode = t.video.displayMode;
    const uint8_t set = activeDesignation(m);
    m.currentAttr = normaliseAttrFor(mode, m.underline, m.currentAttr);
    const uint8_t shown = m.concealed ? concealedAttr(m.currentAttr) : m.currentAttr;
    const uint8_t attr = m.underline ? underlineColourAttr(t, shown) : shown;
    const uint8_t setByte = static_cast<uint8_t>(set | (m.underline ? kCellUnderline : 0));
    c.renditionKey = printRunKey(m);
    c.mode = underlineColourApplies(mode, m.underline) ? INT32_MIN : mode;
    c.columns = t.config.columns;
    c.attr = m.currentAttr;
    c.set = set;
    c.cols = modelColumnsOf(t.config.columns);
    c.asReceived = graphicsView(t) || m.identitySet[set];
    c.plainAttr = !m.concealed && !m.underline;
    c.normalise = normalisationFor(mode, m.underline);
#if defined(__SSE2__)
    _mm_store_si128(reinterpret_cast<__m128i*>(c.attrs.data()), _mm_set1_epi8(static_cast<char>(attr)));
    _mm_store_si128(reinterpret_cast<__m128i*>(c.setBytes.data()), _mm_set1_epi8(static_cast<char>(setByte)));
#else
    c.attrs.fill(attr);
    c.setBytes.fill(setByte);
#endif
}

// printRun the whole way: every check, the run translated where its set says so, and the
// end of the row.
__attribute__((noinline)) size_t printRunFully(Tavik& t, const uint8_t* data, size_t count) {
    ScreenModel& m = t.screen;
    const uint8_t first = data[0];
    if (first < 32 || first > 127) return 0;
    if (m.insertMode || !m.allocated) return 0;
    int row = m.cursorRow;
    if (m.wrapPending) {
        // index, below the status row and not at the region's bottom (a scroll)
        if (row < 0 || row >= m.hostRows || row == m.scrollBottom) return 0;
        row = std::min(row + 1, m.hostRows - 1);
        m.cursorRow = row;
        m.cursorCol = 0;
        m.wrapPending = false;
    }
    if (row < 0 || row >= kTableRows || row == m.hostRows) return 0;  // the status row
    const int col = m.cursorCol;
    const int limit = rowLimitOf(m, t.config.columns, row);
    const int room = limit - col;
    if (room <= 0) return 0;
    const size_t n = printableRun(data, count, std::min(count, static_cast<size_t>(room)));
    alignRowsTo(m, modelColumnsOf(t.config.columns));

    if (!printRunsHold(t)) keepPrintRuns(t);
    const ScreenModel::PrintRuns& c = m.printRuns;
    const uint8_t set = c.set;
    const uint8_t* table = m.setTables[set].data();
    const uint8_t attr = c.attrs[0];
    const uint8_t setByte = c.setBytes[0];

    uint8_t* cell = m.cell(row, col);
    uint8_t* sets = &m.setOf(row, col);
    const bool asReceived = c.asReceived;
    if (!(asReceived && storeShortRun(m, cell, sets, data, n, count, attr, setByte))) {
        if (asReceived) {
            storeCells(cell, data, n, attr);
        } else {
            for (size_t i = 0; i < n; ++i) {
                cell[2 * i] = table[data[i]];
                cell[2 * i + 1] = attr;
            }
        }
        fillBytes(sets, setByte, n);
    }
    m.markDirty(row, col, col + static_cast<int>(n));
    const int end = col + static_cast<int>(n);
    m.cursorCol = end < limit ? end : limit - 1;
    size_t taken = n;
    if (end >= limit) {
        const bool wraps = t.config.autowrap != 0 && row < m.hostRows;
        m.wrapPending = wraps;
        if (!wraps) taken += intoLastColumn(cell + 2 * (n - 1), data + n, count - n, asReceived ? nullptr : table);
    }
    m.lastChar = cell[2 * (n - 1)];
    return taken;
}

#if defined(__SSE2__)
// printRun for a run as received whose first sixteen characters are printable and
// whose first seventeen fit before the end of its row (`limit`), at `row` and `col`, with
// what printRuns keeps holding (see printRun), stored in `attr`.
__attribute__((noinline)) size_t printLongRun(Tavik& t, const uint8_t* data, size_t count, int row, int col, int limit,
                                              uint8_t attr) {
    ScreenModel& m = t.screen;
    const ScreenModel::PrintRuns& c = m.printRuns;
    const size_t room = static_cast<size_t>(limit - col);
    const size_t n = 16 + printableRun(data + 16, count - 16, std::min(count, room) - 16);
    const int end = col + static_cast<int>(n);
    if (end >= limit) return printRunFully(t, data, count);  // the end of the row
    const size_t at = m.rowMap[static_cast<size_t>(row)] * size_t{kModelCols} + static_cast<size_t>(col);
    storeCells(m.cells.data() + 2 * at, data, n, attr);
    fillRepeating(m.cellSet.data() + at, _mm_load_si128(reinterpret_cast<const __m128i*>(c.setBytes.data())), n);
    m.markDirty(row, col, end);
    m.cursorCol = end;
    m.lastChar = data[n - 1];
    return n;
}

// printShortRun once what printRuns keeps holds (see there), `attr` the attribute stored.
__attribute__((always_inline)) inline size_t printKeptRun(Tavik& t, const uint8_t* data, size_t count, int row, int col,
                                                          uint8_t attr) {
    ScreenModel& m = t.screen;
    const ScreenModel::PrintRuns& c = m.printRuns;
    if ((m.splitCol != kModelCols && m.splitCol != c.cols) || !c.asReceived) return printRunFully(t, data, count);
    const int limit = m.lineAttr[static_cast<size_t>(row)] != kLineNormal ? c.cols / 2 : c.cols;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    // The printable bytes before the first other one, at most sixteen.
    const size_t n = static_cast<size_t>(
        std::countr_zero(~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(v, _mm_set1_epi8(31))))));
    const int end = col + static_cast<int>(n);
    if (end >= limit) return printRunFully(t, data, count);  // the end of the row
    if (n == 16) return printLongRun(t, data, count, row, col, limit, attr);
    // Cells and set bytes from the cursor: in the row's stored row (col < splitCol).
    const size_t at = m.rowMap[static_cast<size_t>(row)] * size_t{kModelCols} + static_cast<size_t>(col);
    auto* low = reinterpret_cast<__m128i*>(m.cells.data() + 2 * at);
    auto* high = reinterpret_cast<__m128i*>(m.cells.data() + 2 * at + 16);
    auto* sets = reinterpret_cast<__m128i*>(m.cellSet.data() + at);
    // Bytes [0, k) of a word: sixteen bytes of the ones and zeros, from the k-th one
    // before the zeros.
    const uint8_t* const zeros = kOnesThenZeros + 32;
    const uint8_t* const pairs = zeros - 2 * n;
    const __m128i taken = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zeros - n));
    const __m128i lowTaken = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
    const __m128i highTaken = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 16));
    const __m128i a = _mm_set1_epi8(static_cast<char>(attr));
    const __m128i lowBefore = _mm_loadu_si128(low), highBefore = _mm_loadu_si128(high);
    const __m128i setsBefore = _mm_loadu_si128(sets);
    _mm_storeu_si128(low, blendWords(lowTaken, _mm_unpacklo_epi8(v, a), lowBefore));
    _mm_storeu_si128(high, blendWords(highTaken, _mm_unpackhi_epi8(v, a), highBefore));
    _mm_storeu_si128(sets, blendWords(taken, _mm_load_si128(reinterpret_cast<const __m128i*>(c.setBytes.data())), setsBefore));
    // markDirty, its flags (when the row's mark lies before the run) set in one word.
    uint8_t& below = m.dirty.dirtyBelow[static_cast<size_t>(row)];
    if (col <= below) {
        if (end > below) below = static_cast<uint8_t>(end);
    } else {
        auto* flags = reinterpret_cast<__m128i*>(m.dirty.flags.data() + row * kModelCols + col);
        _mm_storeu_si128(flags, _mm_or_si128(_mm_loadu_si128(flags), _mm_and_si128(taken, _mm_set1_epi8(1))));
    }
    m.cursorCol = end;
    m.lastChar = data[n - 1];
    return n;
}

// printKeptRun once what printRuns keeps is worked out afresh.
__attribute__((noinline)) size_t printRunAfresh(Tavik& t, const uint8_t* data, size_t count, int row, int col) {
    keepPrintRuns(t);
    return printKeptRun(t, data, count, row, col, t.screen.printRuns.attrs[0]);
}

// printRun from its second check on (see there).
__attribute__((always_inline)) inline size_t printShortRun(Tavik& t, const uint8_t* data, size_t count) {
    ScreenModel& m = t.screen;
    const ScreenModel::PrintRuns& c = m.printRuns;
    const int row = m.cursorRow, col = m.cursorCol;
    // Sixteen bytes at hand, no wrap to make, a host row, and the sixteen cells from the
    // cursor inside the row's tables (so inside the tables whatever row they are stored
    // in); then what printRuns keeps, brought up to date (as printRunFully would: never
    // for a run that goes nowhere), the rows placed as alignRowsTo leaves them, and a set
    // stored as received.
    if (count < 16 || m.insertMode || !m.allocated || m.wrapPending || static_cast<unsigned>(row) >= kTableRows ||
        row == m.hostRows || static_cast<unsigned>(col) > kModelCols - 16)
        return printRunFully(t, data, count);
    // Where what is stored is currentAttr itself (not concealed, no underline), it holds
    // for any currentAttr that is normalised already: a host's colours change it nearly
    // every run, and whether it is the last run's again is the host's choice (no branch
    // on that).
    const uint8_t attr = m.currentAttr;
    if (!printRunsHoldButAttr(t) || (c.plainAttr ? c.normalise[attr] != attr : attr != c.attr)) {
        // (Where the run goes nowhere, currentAttr stays as it is.)
        if (col >= rowLimitOf(m, t.config.columns, row)) return 0;
        return printRunAfresh(t, data, count, row, col);
    }
    return printKeptRun(t, data, count, row, col, c.plainAttr ? attr : c.attrs[0]);
}
#endif

// Writes a run of printable characters (32..127) on the ground state straight into the
// row, as putChar and advance would, up to the last usable column (where it leaves the
// wrap pending as advance does, or without a wrap takes the rest of the run into that
// column) and before any other byte. A wrap pending before the
// first character is made as putChar makes it where it scrolls nothing (the cursor to
// the start of the next row). Returns how many it took (0 when the run cannot take this
// path; a wrap made is what putChar would have made first). Only while plainControls
// holds.
//
// The usual run (what printRuns keeps holds, no insert mode, no wrap pending, a host row,
// stored as received, and ending before the row's end and before sixteen characters)
// takes the short way (printShortRun): its sixteen cells and set bytes are read, the
// run's replaced, and all written back, without a branch on its length. Every other run
// goes the whole way (printRunFully), a long one through printLongRun.
__attribute__((always_inline)) inline size_t printRun(Tavik& t, const uint8_t* data, size_t count) {
    if (static_cast<uint8_t>(data[0] - 32) > 127 - 32) return 0;
#if defined(__SSE2__)
    return printShortRun(t, data, count);
#else
    return printRunFully(t, data, count);
#endif
}

// Two renditions that are both colours (30-37, 40-47: what a host sends nearly every
// time), carried out as applyRenditions would, without the trip through its parameter
// list. False (nothing changed) for any other pair.
__attribute__((always_inline)) inline bool colourPair(Tavik& t, const int16_t* v) {
    ScreenModel& m = t.screen;
    const int mode = t.video.displayMode;
    const bool reverseVideo = t.config.reverseVideo != 0;
    uint8_t attr = m.currentAttr;
    // A foreground, then a background (the order hosts use): each field at once.
    const unsigned foreground = static_cast<unsigned>(v[0] - 30), background = static_cast<unsigned>(v[1] - 40);
    if ((foreground < 8) & (background < 8)) {
        attr = colouredAttr(m, attr, mode, reverseVideo, kAnsiToPc[foreground], false);
        m.currentAttr = colouredAttr(m, attr, mode, reverseVideo, kAnsiToPc[background], true);
        return true;
    }
    if (!(colourRendition(m, attr, mode, reverseVideo, byteParam(v[0], 0, 0)) &&
          colourRendition(m, attr, mode, reverseVideo, byteParam(v[1], 0, 0))))
        return false;
    m.currentAttr = attr;  // normalised by colouredAttr (normalising again changes nothing)
    return true;
}

// The renditions hosts send nearly every time, a colour pair and the reset alone (ESC [ m,
// ESC [ 0 m, which ends nearly every coloured line), carried out as applyRenditions
// would; v[0..n) as for directAction. The held bottom line is released either way; false
// (no rendition changed) for any other list.
__attribute__((always_inline)) inline bool quickRendition(Tavik& t, const int16_t* v, int n) {
    releaseHeld(t);
    if (n == 2) return colourPair(t, v);
    if (n == 0 || (n == 1 && byteParam(v[0], 0, 0) == 0)) {
        defaultRendition(t);
        return true;
    }
    return false;
}

// The sequences the whole-sequence path carries out itself, with the parameters read as
// the byte-wise readers would (v[0..n), n as finishParams counts them): the action's count
// check, then its routine. False for every other action.
__attribute__((always_inline)) inline bool directAction(Tavik& t, uint8_t action, const int16_t* v, int n) {
    auto byteAt = [&](int i, int def, int min) { return i < n ? byteParam(v[i], def, min) : def; };
    ScreenModel& m = t.screen;
    // The bottom lines are held over cursor moves and over erases and edits of host rows
    // above the bottom rows; anything else first draws what is held.
    auto holdForHostRows = [&] {
        if (m.cursorRow < kFirstBottomRow && m.scrollBottom < kFirstBottomRow)
            m.bottomLineHeld = true;
        else
            releaseHeld(t);
    };
    switch (action) {
    case kActCursorUp:
        if (n <= 1) cursorUpBy(t, byteAt(0, 1, 1));
        return true;
    case kActCursorDown:
        if (n <= 1) cursorDownBy(t, byteAt(0, 1, 1));
        return true;
    case kActCursorForward:
        if (n <= 1) cursorForwardBy(t, byteAt(0, 1, 1));
        return true;
    case kActCursorBack:
        if (n <= 1) cursorBackBy(t, byteAt(0, 1, 1));
        return true;
    case kActEraseInLine:
        holdForHostRows();
        if (n <= 1) eraseInLineOf(t, byteAt(0, 0, 0));
        return true;
    case kActEraseInDisplay:
        releaseHeld(t);
        if (n <= 1) eraseInDisplayOf(t, byteAt(0, 0, 0));
        return true;
    case kActInsertLines:
        holdForHostRows();
        if (n <= 1) insertLinesBy(t, byteAt(0, 1, 1));
        return true;
    case kActDeleteLines:
        holdForHostRows();
        if (n <= 1) deleteLinesBy(t, byteAt(0, 1, 1));
        return true;
    case kActInsertChars:
        holdForHostRows();
        if (n <= 1) insertCharactersBy(t, byteAt(0, 1, 1));
        return true;
    case kActDeleteChars:
        holdForHostRows();
        if (n <= 1) deleteCharactersBy(t, byteAt(0, 1, 1));
        return true;
    case kActAttributes: {
        releaseHeld(t);
        int ps[kMaxDirectParams];
        for (int i = 0; i < n; ++i) ps[i] = byteParam(v[i], 0, 0);
        if (n == 0) ps[0] = 0;  // CSI m: one parameter 0
        applyRenditions(t, ps, n == 0 ? 1 : n);
        return true;
    }
    default:
        return false;
    }
}

// The action codes a whole control sequence can end in on the block path: every action
// but the collecting ones and those of the parameter bytes and of a final digit. (No
// state of the parameter part has an entry for ESC, so it leads to 0: not here either.)
constexpr auto kWholeSequenceAction = [] {
    std::array<bool, 256> ok{};
    for (int c = 192; c < 256; ++c)
        ok[static_cast<size_t>(c)] = !isCollecting(c) && c != kActDigit && c != kActSemicolon && !takesFinalDigit(c);
    return ok;
}();
static_assert(kTables.transitions[kCsiEntry][kTables.charClass[ESC]] == 0 &&
              kTables.transitions[kCsiParam][kTables.charClass[ESC]] == 0 &&
              kTables.transitions[kCsiNext][kTables.charClass[ESC]] == 0);

// H and f end a cursor position in every state of the parameter part.
static_assert([] {
    for (int state : {kCsiEntry, kCsiParam, kCsiNext})
        if (kTables.transitions[state][kTables.charClass['H']] != kActCursorPosH ||
            kTables.transitions[state][kTables.charClass['f']] != kActCursorPosF)
            return false;
    return true;
}());

// The finals the short shapes carry out before the dispatch: H and f (a cursor position),
// m (renditions).
enum : uint8_t { kQuickNone, kQuickPosition, kQuickRendition };
constexpr auto kQuickFinal = [] {
    std::array<uint8_t, 256> quick{};
    quick['H'] = quick['f'] = kQuickPosition;
    quick['m'] = kQuickRendition;
    return quick;
}();
static_assert([] {
    for (int state : {kCsiEntry, kCsiParam, kCsiNext})
        if (kTables.transitions[state][kTables.charClass['m']] != kActAttributes) return false;
    return true;
}());

// The parameter part of ESC [ ... read from data[2..count): the parameters as the
// byte-wise steps would push them, `j` the index of the byte after them (the final) and
// `state` the interpreter state before that byte. Every scan that succeeds sets all of it.
struct ParameterScan {
    int16_t values[kMaxSequenceLength];  // the pushed ones, then the last one if it has digits
    int pushed;                        // parameters ended by a ";"
    int count;                         // parameters as finishParams counts them
    size_t j;
    uint8_t state;
};

constexpr size_t kMaxDigits = 5;  // a number of up to five digits needs no truncation

inline int16_t parameterValue(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

#if defined(__SSE2__) && defined(__x86_64__)
// What a short parameter part of the first number's length f (0..3, the place of the ";"
// or of the end) and the whole length n (f..7) leaves: the weights of the two numbers'
// digits at their places (10^k, 0 elsewhere, so that a ";" or a byte past the end counts
// nothing) and, in the eighth place, which the numbers never reach, -1 for an empty
// number; the pushed and counted parameters and the state before the final.
struct alignas(16) ShortShape {
    int16_t first[8];
    int16_t second[8];
    uint8_t pushed, count, state;
};

constexpr auto kShortShapes = [] {
    std::array<std::array<ShortShape, 8>, 4> shapes{};
    for (int f = 0; f < 4; ++f) {
        for (int n = f; n < 8; ++n) {
            ShortShape& e = shapes[static_cast<size_t>(f)][static_cast<size_t>(n)];
            const int pushed = n > f ? 1 : 0;
            const int secondLength = pushed ? n - f - 1 : 0;
            auto weigh = [](int16_t* w, int from, int to) {
                int16_t weight = 1;
                for (int i = to - 1; i >= from; --i, weight = static_cast<int16_t>(weight * 10)) w[i] = weight;
                w[7] = from == to ? int16_t{-1} : int16_t{0};
            };
            weigh(e.first, 0, f);
            weigh(e.second, f + 1, f + 1 + secondLength);
            const int lastLength = pushed ? secondLength : f;  // of the parameter the final ends
            e.pushed = static_cast<uint8_t>(pushed);
            e.count = static_cast<uint8_t>(pushed + (lastLength > 0 ? 1 : 0));
            e.state = n == 0 ? uint8_t{kCsiEntry} : (pushed && secondLength == 0) ? uint8_t{kCsiNext} : uint8_t{kCsiParam};
        }
    }
    return shapes;
}();

// Which places of the ";"s below a part's end (a bit each, the end's bit above them) make
// a short shape: at most one ";", at most three digits before it and after it.
constexpr auto kShortKeys = [] {
    std::array<bool, 256> keys{};
    for (unsigned key = 1; key < keys.size(); ++key) {
        const int length = std::bit_width(key) - 1;
        const unsigned semis = key & ~(1u << length);
        const int firstEnd = std::countr_zero(key);
        keys[key] = std::popcount(semis) <= 1 && firstEnd <= 3 && length - firstEnd - 1 <= 3;
    }
    return keys;
}();

// A short parameter part read at once: the two values as the low two 16-bit lanes of
// `values` (-1 for an empty one), the length of the part and of its first number, and
// the count of its parameters.
struct ShortScan {
    __m128i values;
    int length;
    int firstEnd;
    int count;  // parameters as finishParams counts them
};

// The common shapes at once: at most two parameters of at most three digits each, ended
// within the sixteen bytes after ESC [ (at least sixteen of them at hand). The kinds of
// the sixteen bytes come from two comparisons, the length from a bit scan, and the values
// from all eight first digits weighed by the shape's row of weights (two multiply-adds
// and a sum across), so that nothing depends on the lengths but the one check that the
// shape fits. False for any other shape.
__attribute__((always_inline)) inline bool scanShortShape(const uint8_t* data, size_t count, ShortScan& s) {
    if (count < 18) return false;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2));
    const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
    const unsigned digitMask = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
    const unsigned semiMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(';'))));
    const int length = std::countr_zero(~(digitMask | semiMask));  // 16 when all sixteen are parameter bytes
    const unsigned semis = semiMask & ((1u << length) - 1);
    const unsigned key = semis | (1u << length);  // the places of the ";"s and of the end
    if (key >= kShortKeys.size() || !kShortKeys[key]) return false;
    const int firstEnd = std::countr_zero(key);

    // The first eight bytes as 16-bit digit values, the eighth replaced by 1 (it carries
    // the -1 of an empty number); each number is the sum of its weighed digits.
    const ShortShape& shape = kShortShapes[static_cast<size_t>(firstEnd)][static_cast<size_t>(length)];
    const __m128i digits = _mm_insert_epi16(_mm_unpacklo_epi8(d, _mm_setzero_si128()), 1, 7);
    const __m128i a = _mm_madd_epi16(digits, _mm_load_si128(reinterpret_cast<const __m128i*>(shape.first)));
    const __m128i b = _mm_madd_epi16(digits, _mm_load_si128(reinterpret_cast<const __m128i*>(shape.second)));
    const __m128i halves = _mm_add_epi32(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
    const __m128i sums = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));  // a a b b
    s.values = _mm_packs_epi32(_mm_shuffle_epi32(sums, _MM_SHUFFLE(3, 3, 2, 0)), sums);  // a b as int16
    s.length = length;
    s.firstEnd = firstEnd;
    s.count = shape.count;
    return true;
}

// The parameters of a short shape as the byte-wise steps would push them.
__attribute__((always_inline)) inline void takeShortShape(const ShortScan& sh, ParameterScan& s) {
    const ShortShape& shape = kShortShapes[static_cast<size_t>(sh.firstEnd)][static_cast<size_t>(sh.length)];
    const int32_t values = _mm_cvtsi128_si32(sh.values);
    std::memcpy(s.values, &values, sizeof values);
    s.pushed = shape.pushed;
    s.count = shape.count;
    s.j = 2 + static_cast<size_t>(sh.length);
    s.state = shape.state;
}

// The row and column (from 0) a cursor position of a short shape moves to, as
// byteParam(v, 1, 1) - 1 reads each of its two values (an absent second one is empty):
// an empty value 0, any other its low byte less one, at least 0. The row in the low half.
// (Both numbers weighed from a general register instead, a few steps after the lengths,
// took 10 % more instructions and ran file editing 7 % slower.)
__attribute__((always_inline)) inline uint32_t shortPosition(const ShortScan& sh) {
    const __m128i kept = _mm_and_si128(_mm_max_epi16(sh.values, _mm_setzero_si128()), _mm_set1_epi16(0xFF));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_subs_epu16(kept, _mm_set1_epi16(1))));
}
#endif

// False when a number is too long, there are too many parameters, or the final is not at
// hand within the sequence limit (a short shape always has it). The loop has no
// branch on the kind of byte but its end: every step stores the parameter so far where
// the next push would put it and counts the push only on a ";" (the lengths of the
// numbers would otherwise cost a wrong guess each). The common short shapes are read
// by scanShortShape first, which has no loop at all.
__attribute__((always_inline)) inline bool scanParameters(const uint8_t* data, size_t count, ParameterScan& s) {
    const size_t limit = std::min(count, static_cast<size_t>(kMaxSequenceLength));
    uint32_t value = 0;
    int digits = 0;
    int longest = 0;
    int pushed = 0;
    size_t j = 2;
    for (; j < limit; ++j) {
        const uint8_t b = data[j];
        const uint32_t d = static_cast<uint32_t>(b) - '0';
        const bool isDigit = d <= 9;
        const bool isSemi = b == ';';
        if (!isDigit && !isSemi) break;
        s.values[pushed] = digits ? parameterValue(static_cast<int32_t>(value)) : int16_t{-1};
        pushed += isSemi ? 1 : 0;
        value = isDigit ? value * 10 + d : 0;
        digits = isDigit ? digits + 1 : 0;
        longest = std::max(longest, digits);
    }
    if (longest > static_cast<int>(kMaxDigits) || pushed > kMaxDirectParams - 1) return false;
    if (j >= limit) return false;  // no final at hand, or past the sequence limit
    s.j = j;
    s.pushed = pushed;
    s.count = pushed;
    if (digits) s.values[s.count++] = parameterValue(static_cast<int32_t>(value));
    s.state = j == 2 ? kCsiEntry : data[j - 1] == ';' ? kCsiNext : kCsiParam;
    return true;
}

// Digits 1, ";" 2, every other byte 0: the bytes of a parameter part.
constexpr auto kParameterByte = [] {
    std::array<uint8_t, 256> kinds{};
    for (char c : kDigits) kinds[static_cast<uint8_t>(c)] = 1;
    kinds[';'] = 2;
    return kinds;
}();

// The editing sequences a host sends straight after a cursor position, in the two
// shortest shapes (ESC [ final, ESC [ digit final): their codes for the one jump that
// follows a cursor position (0: anything else, text above all).
enum : uint8_t {
    kFollowOther,
    kFollowEraseInLine,
    kFollowInsertLines,
    kFollowDeleteLines,
    kFollowDeleteChars,
    kFollowInsertChars,
    kFollowEraseInDisplay,
};
constexpr auto kFollowFinal = [] {
    std::array<uint8_t, 256> codes{};
    codes['K'] = kFollowEraseInLine;
    codes['L'] = kFollowInsertLines;
    codes['M'] = kFollowDeleteLines;
    codes['P'] = kFollowDeleteChars;
    codes['@'] = kFollowInsertChars;
    codes['J'] = kFollowEraseInDisplay;
    return codes;
}();
// Each of them has that action after ESC [ and after a digit.
static_assert([] {
    constexpr std::pair<char, uint8_t> kFinals[] = {{'K', kActEraseInLine}, {'L', kActInsertLines},
                                                    {'M', kActDeleteLines}, {'P', kActDeleteChars},
                                                    {'@', kActInsertChars}, {'J', kActEraseInDisplay}};
    for (int state : {kCsiEntry, kCsiParam})
        for (const auto& [final, action] : kFinals)
            if (kTables.transitions[state][kTables.charClass[static_cast<uint8_t>(final)]] != action) return false;
    int codes = 0;
    for (uint8_t c : kFollowFinal) codes += c != kFollowOther;
    return codes == static_cast<int>(std::size(kFinals));
}());

// What follows a sequence at s[0..4) (all at hand): the code of an editing sequence of
// the two shortest shapes, its digit (0 or 1 of them) and the digit's value, or
// kFollowOther. Without a branch, so that the host's choice between text and the
// editing sequences costs one jump, not a test and then a jump. Kept as it stands on
// measurement: the same result from one four-byte load, with the codes of the third and
// the fourth byte looked up side by side, or with the digit tested by arithmetic instead
// of kParameterByte, takes fewer instructions and a shorter chain to the jump, yet ran
// file editing 7-12 % slower in alternating pinned runs.
__attribute__((always_inline)) inline uint8_t followingEdit(const uint8_t* s, int16_t& value, int& digits) {
    const uint32_t digit = kParameterByte[s[2]] & 1;
    const uint8_t final = s[2 + digit];
    const uint32_t lead = static_cast<uint32_t>(s[0] == ESC) & static_cast<uint32_t>(s[1] == '[');
    value = static_cast<int16_t>(static_cast<int32_t>(digit * (s[2] - '0' + 1u)) - 1);
    digits = static_cast<int>(digit);
    return static_cast<uint8_t>(kFollowFinal[final] & (0u - lead));
}

// The parameters of the sequence at seq (its final at j) put where the byte-wise steps
// leave them before the final byte (the pushed ones on the stack, the last one's digits
// in the digit string: addDigit, pushParam), and the final's action run.
__attribute__((noinline)) void byteWiseAction(Tavik& t, const uint8_t* seq, size_t j, const int16_t* values, int pushed,
                                              uint8_t action) {
    ParserState& p = t.parser;
    releaseHeld(t);
    for (int k = 0; k < pushed; ++k) p.paramStack[static_cast<size_t>(k)] = values[k];
    p.paramTop = pushed - 1;
    size_t lastStart = j;
    while (lastStart > 2 && seq[lastStart - 1] != ';') --lastStart;
    const int length = static_cast<int>(j - lastStart);
    std::memcpy(p.digitString.data(), seq + lastStart, static_cast<size_t>(length));
    p.digitString[static_cast<size_t>(length)] = 0;
    p.digitLength = length;
    p.parserState = action;
    runAction(t, action);
}

// What the interpreter holds once the final byte of a sequence carried out here is taken
// (at seq[j]; `bias` as for carryOut): the parameters of an earlier sequence gone (none
// unless `held`), the length and the final noted, the ground state. False (nothing
// changed) for a sequence as long as the byte-wise path abandons.
__attribute__((always_inline)) inline bool enterFinal(Tavik& t, size_t j, int bias, bool held, uint8_t final) {
    ParserState& p = t.parser;
    if (static_cast<int>(j) + bias >= kMaxSequenceLength) return false;
    if (held && ((p.paramTop >= 0) | (p.digitLength > 0))) clearParams(t);
    p.sequenceLength = static_cast<int>(j) + bias;
    p.currentChar = final;
    p.parserState = kGround;
    return true;
}

// One control sequence ESC [ of digits and semicolons and one final byte, read whole
// from seq[0..left) at the ground state. The common editing, cursor and rendition finals
// are carried out at once (directAction); for the others the parameters are put where
// the byte-wise steps would leave them (the pushed ones on the stack, the last one's
// digits still in the digit string), the final's action is run and `ends` is set.
// Either way the interpreter ends as interpretByte would leave it one byte after
// another. `bias` is what the sequence's bytes are counted more than their places in seq
// (a sequence that began in an earlier block, of which seq holds an equivalent). Returns
// the bytes taken, or 0 when the sequence is anything else (an intermediate, a private
// marker, long numbers, no final yet, a final without an action): the byte-wise path
// then takes it from its ESC. Only while plainControls holds; `plain` is updated after
// an action that may change what it reads. `held`: the interpreter may still hold the
// parameters of an earlier sequence (which the final clears, as the byte-wise steps
// clear them at the ESC). After a cursor position of a short shape, `follow` and its
// value and digits tell what comes straight after it (followingEdit).
__attribute__((always_inline)) inline size_t carryOut(Tavik& t, const uint8_t* seq, size_t left, int bias, bool held, bool& plain,
                                                      bool& ends, uint8_t& follow, int16_t& followValue,
                                                      int& followDigits) {
    ParserState& p = t.parser;
    if (left < 3 || seq[1] != '[') return 0;
    ParameterScan scan;
#if defined(__SSE2__) && defined(__x86_64__)
    if (ShortScan sh; scanShortShape(seq, left, sh)) {
        // A cursor position (a third of all sequences in editing) and the renditions hosts
        // send nearly every time, at once from the scan.
        const size_t j = 2 + static_cast<size_t>(sh.length);
        const uint8_t final = seq[j];
        const uint8_t quick = kQuickFinal[final];
        if (quick != kQuickNone) {
            if (!enterFinal(t, j, bias, held, final)) return 0;
            if (quick == kQuickPosition) {
                const uint32_t at = shortPosition(sh);
                moveCursorTo(t.screen, t.config.columns, static_cast<int>(at & 0xFFFF), static_cast<int>(at >> 16));
                // at most 9 + 1 + 4 bytes: all within the sixteen after ESC [
                follow = followingEdit(seq + j + 1, followValue, followDigits);
                return j + 1;
            }
            const int32_t pair = _mm_cvtsi128_si32(sh.values);
            int16_t v[2];
            std::memcpy(v, &pair, sizeof v);
            if (quickRendition(t, v, sh.count)) return j + 1;
            // any other renditions: the dispatch below (which finds the state as it is now)
        }
        takeShortShape(sh, scan);
    } else
#endif
    if (!scanParameters(seq, left, scan)) {
        return 0;
    }
    const size_t j = scan.j;
    const uint8_t state = scan.state;
    int16_t* values = scan.values;
    const uint8_t final = seq[j];
    const uint8_t action = p.transitions[state][p.charClass[final]];
    if (!kWholeSequenceAction[action] || !enterFinal(t, j, bias, held, final)) return 0;
    // The commonest sequences, the cursor position, a colour pair and the reset of the
    // renditions, before the dispatch.
    if ((action == kActCursorPosH) | (action == kActCursorPosF)) {
        const int n = scan.count;
        if (n <= 2)
            moveCursorTo(t.screen, t.config.columns, n > 0 ? byteParam(values[0], 1, 1) - 1 : 0,
                         n > 1 ? byteParam(values[1], 1, 1) - 1 : 0);
    } else if (!(action == kActAttributes && quickRendition(t, values, scan.count)) &&
               !directAction(t, action, values, scan.count)) {
        byteWiseAction(t, seq, j, values, scan.pushed, action);
        plain = plainControls(t);
        ends = true;
    }
    return j + 1;
}

// Parameter bytes of a sequence cut by the end of a block that the cut path takes.
constexpr size_t kMaxCutParameterBytes = 16;

// A control sequence cut by the end of the block: ESC, ESC [, or ESC [ and parameter
// bytes (numbers of up to five digits) to the end of seq[0..left). Leaves the interpreter
// as the byte-wise steps would (the state before the next byte, the pushed parameters,
// the digits of the last one; what they draw of a held bottom line, the block's end
// draws) and returns true; false (nothing changed) for anything else, which the
// byte-wise path takes.
bool holdCutSequence(Tavik& t, const uint8_t* seq, size_t left) {
    if (left - 1 > kMaxCutParameterBytes + 1 || (left >= 2 && seq[1] != '[')) return false;
    int16_t values[kMaxCutParameterBytes];
    int pushed = 0;
    uint32_t value = 0;
    size_t digits = 0;
    size_t lastStart = 2;
    for (size_t j = 2; j < left; ++j) {
        const uint8_t b = seq[j];
        const uint32_t d = static_cast<uint32_t>(b) - '0';
        if (b == ';') {
            values[pushed++] = digits ? parameterValue(static_cast<int32_t>(value)) : int16_t{-1};
            value = 0;
            digits = 0;
            lastStart = j + 1;
        } else if (d <= 9 && digits < kMaxDigits) {
            value = value * 10 + d;
            ++digits;
        } else {
            return false;
        }
    }
    ParserState& p = t.parser;
    if ((p.paramTop >= 0) | (p.digitLength > 0)) clearParams(t);
    for (int k = 0; k < pushed; ++k) p.paramStack[static_cast<size_t>(k)] = values[k];
    p.paramTop = pushed - 1;
    p.paramRead = 0;
    const size_t length = left >= 2 ? left - lastStart : 0;
    std::memcpy(p.digitString.data(), seq + lastStart, length);
    p.digitString[length] = 0;
    p.digitLength = static_cast<int>(length);
    p.sequenceLength = static_cast<int>(left) - 1;
    p.currentChar = seq[left - 1];
    p.parserState = left == 1 ? kEscape : left == 2 ? kCsiEntry : seq[left - 1] == ';' ? kCsiNext : kCsiParam;
    return true;
}

// The rest of a control sequence that an earlier block began (ESC, ESC [ or ESC [ and
// parameters of at most two pushed numbers), at the start of data[0..count): carried out
// as carryOut would carry out the whole sequence, from an equivalent of its beginning
// made from what the interpreter holds (the pushed values as numbers, the digits of the
// last one as received). Returns the bytes of data taken, or 0 (nothing changed) when
// the byte-wise path must take them.
__attribute__((noinline)) size_t resumeSequence(Tavik& t, const uint8_t* data, size_t count, bool& plain) {
    const ParserState& p = t.parser;
    if ((p.paramTop > 1) | (p.digitLength > static_cast<int>(kMaxDigits)) | p.readsExhausted | (p.paramRead != 0))
        return 0;
    uint8_t seq[64];
    size_t n = 0;
    seq[n++] = ESC;
    if (p.parserState != kEscape) {
        seq[n++] = '[';
        for (int k = 0; k <= p.paramTop; ++k) {
            const int v = p.paramStack[static_cast<size_t>(k)];
            if (v < -1) return 0;  // a number past 32767: not written the same way
            if (v >= 0) {
                char* const at = reinterpret_cast<char*>(seq + n);
                n += static_cast<size_t>(std::to_chars(at, reinterpret_cast<char*>(seq + sizeof seq), v).ptr - at);
            }
            seq[n++] = ';';
        }
        std::memcpy(seq + n, p.digitString.data(), static_cast<size_t>(p.digitLength));
        n += static_cast<size_t>(p.digitLength);
    }
    const size_t taken = std::min(count, sizeof seq - n);
    std::memcpy(seq + n, data, taken);
    const int bias = p.sequenceLength + 1 - static_cast<int>(n);
    bool ends = false;
    uint8_t follow = kFollowOther;  // not taken here: the loop of controlSequence takes it
    int16_t followValue;
    int followDigits;
    const size_t used = carryOut(t, seq, n + taken, bias, true, plain, ends, follow, followValue, followDigits);
    return used > n ? used - n : 0;
}

// Control sequences one after another with the text between them, from an ESC at
// data[0] (see carryOut), up to the first the byte-wise path must take, or a control
// byte. A sequence cut by the end of the block is taken as well (holdCutSequence).
// Returns the bytes taken.
__attribute__((flatten)) size_t controlSequence(Tavik& t, const uint8_t* data, size_t count, bool& plain) {
    size_t at = 0;  // where the sequence in hand starts
    // What the byte-wise steps do at the ESC (every path below leaves no parameters,
    // and the byte-wise path would do the same first).
    ParserState& p = t.parser;
    if ((p.paramTop >= 0) | (p.digitLength > 0)) clearParams(t);
    for (;;) {
        bool ends = false;
        uint8_t follow = kFollowOther;  // what follows a cursor position of a short shape
        int16_t followValue = -1;
        int followDigits = 0;
        const size_t n = carryOut(t, data + at, count - at, 0, false, plain, ends, follow, followValue, followDigits);
        if (n == 0) return holdCutSequence(t, data + at, count - at) ? count : at;
        if (ends) return at + n;
        size_t next = at + n;
        // An editing sequence straight after a cursor position, carried out at once (its
        // final at data[next + j]; the cursor position left no parameters), or else text.
        auto edit = [&](uint8_t action) __attribute__((always_inline)) {
            const size_t j = 2 + static_cast<size_t>(followDigits);
            enterFinal(t, j, 0, false, data[next + j]);
            directAction(t, action, &followValue, followDigits);
            next += j + 1;
        };
        switch (follow) {
        case kFollowEraseInLine: edit(kActEraseInLine); break;
        case kFollowInsertLines: edit(kActInsertLines); break;
        case kFollowDeleteLines: edit(kActDeleteLines); break;
        case kFollowDeleteChars: edit(kActDeleteChars); break;
        case kFollowInsertChars: edit(kActInsertChars); break;
        case kFollowEraseInDisplay: edit(kActEraseInDisplay); break;
        default: break;
        }
        // The text that so often follows, at once, and the next sequence.
        if (next < count && data[next] != ESC) next += printRun(t, data + next, count - next);
        if (next >= count || data[next] != ESC) return next;
        at = next;
    }
}

}  // namespace

void consoleMessage(Tavik& t, const char* text) { t.pc.dos.diagnostic(text); }

void buildParserTables(Tavik& t) {
    t.parser.charClass = kTables.charClass;
    t.parser.transitions = kTables.transitions;
    t.parser.tablesBuilt = true;
}

void groundCharacter(Tavik& t, uint8_t b) {
    ParserState& p = t.parser;
    ScreenModel& m = t.screen;

    // 8-bit characters on a line without parity.
    if (t.config.sendParity == 0 && b >= 128) {
        if (t.session.printerController && p.controllerLength > 0) flushController(t);
        if (graphicsView(t))
            putChar(t, static_cast<uint8_t>(b - 128), kSetUpperHalf);
        else
            putChar(t, b, kSetAscii);
        advance(t);
        return;
    }
    b &= 0x7F;

    // The printer controller takes everything: nothing is shown.
    if (t.session.printerController) {
        flushController(t);
        return;
    }

    // Monitor mode shows every control as its glyph.
    if (t.config.monitorMode) {
        printGraphic(t, b);
        if (b == 12) lineFeed(t);
        return;
    }

    switch (b) {
    case 7:  // BEL
        if (t.config.volume != 0) ringBell(t);
        break;
    case 8:  // BS
        m.wrapPending = false;
        if (m.cursorCol > 0) m.cursorCol -= 1;
        break;
    case 9: {  // HT: next tab stop, or the last column (of the shown half on a double row)
        m.wrapPending = false;
        const int cols = rowLimit(t, m.cursorRow);
        int c = std::max(m.cursorCol + 1, 0);
        while (c < cols && !m.tabStops[static_cast<size_t>(c)]) ++c;
        m.cursorCol = c < cols ? c : cols - 1;
        break;
    }
    case 10:  // LF
        lineFeed(t);
        break;
    case 11:  // VT
    case 12:  // FF
        index(t);
        break;
    case 13:  // CR
        m.cursorCol = 0;
        m.wrapPending = false;
        break;
    case 14:  // SO: G1
        m.shiftOut = 1;
        break;
    case 15:  // SI: G0
        m.shiftOut = 0;
        break;
    case 17:  // DC1 and DC3 are shown like printable characters
    case 19:
        printGraphic(t, b);
        break;
    case 18:  // DC2: auto print on
        t.session.autoPrint = true;
        drawIndicators(t);
        break;
    case 20:  // DC4: auto print off
        t.session.autoPrint = false;
        drawIndicators(t);
        break;
    case 24:  // CAN
    case 26:  // SUB: abandon any sequence; the byte itself is shown, untranslated
        p.parserState = kGround;
        putChar(t, b, activeDesignation(m));
        advance(t);
        clearParams(t);
        break;
    default:
        if (b >= 32) printGraphic(t, b);
        // 0-6, 16, 21-23, 25, 27-31: ignored
        break;
    }
}

void runAction(Tavik& t, int code) {
    ParserState& p = t.parser;
    if (takesFinalDigit(code)) addDigit(t, p.currentChar);
    switch (code) {
    // Parameter bytes.
    case kActDigit:
        addDigit(t, p.currentChar);
        p.parserState = kCsiParam;
        return;
    case kActPrivateDigit:
        addDigit(t, p.currentChar);
        p.parserState = kCsiPrivate;
        return;
    case kActGreaterDigit:
        addDigit(t, p.currentChar);
        p.parserState = kCsiGreater;
        return;
    case kActSemicolon:
        pushParam(t);
        if (p.paramTop >= 0) p.parserState = kCsiNext;
        return;
    case kActPrivateSemicolon:
        pushParam(t);
        if (p.paramTop >= 0) p.parserState = kCsiPrivate;
        return;

    // Accepted, no effect here.
    case kActNothing:
    case kActKeypadNumeric:
    case kActKeypadApplication:
        clearParams(t);
        p.parserState = kGround;
        return;

    // Host graphics: the command, then the bytes of an image it announced.
    case kActGraphics: graphicsCommand(t); return;
    case kActImageName: graphicsImageByte(t); return;

    // Cursor, editing, erase and scroll.
    case kActIndex: indexAction(t); break;
    case kActNextLine: nextLine(t); break;
    case kActReverseIndex: reverseIndexAction(t); break;
    case kActCursorUp: cursorUp(t); break;
    case kActCursorDown: cursorDown(t); break;
    case kActCursorForward: cursorForward(t); break;
    case kActCursorBack: cursorBack(t); break;
    case kActCursorPosH:
    case kActCursorPosF: cursorPosition(t); break;
    case kActStatusRowCursor: cursorToStatusRow(t); break;
    case kActBackTab: backTab(t); break;
    case kActScrollRegion: setScrollRegion(t); break;
    case kActInsertChars: insertCharacters(t); break;
    case kActDeleteChars: deleteCharacters(t); break;
    case kActInsertLines: insertLines(t); break;
    case kActDeleteLines: deleteLines(t); break;
    case kActEraseInLine: eraseInLine(t); break;
    case kActEraseInDisplay: eraseInDisplay(t); break;
    case kActRepeat: repeatCharacter(t); break;
    case kActEscDigit: escDigit(t); break;
    case kActLineAttribute: lineAttribute(t); break;

    // Host reports.
    case kActReportEncoding:
    case kActOptionsReport:
    case kActSecondaryDA:
    case kActDeviceAttributes:
    case kActPrivateStatus:
    case kActStatusReport:
        if (!reportAction(t, code)) {
            clearParams(t);
            p.parserState = kGround;
        }
        break;

    // Modes, attributes, character sets, resets, setup access, key and label
    // programming, printer controls.
    default:
        if (!modesAction(t, code)) {
            clearParams(t);
            p.parserState = kGround;
        }
        break;
    }
    // An action ends in the ground state, its parameters used up, unless it started
    // collecting.
    if (p.parserState >= 192 && !isCollecting(p.parserState)) p.parserState = kGround;
    if (p.parserState == kGround) clearParams(t);
}

void interpretByte(Tavik& t) {
    ParserState& p = t.parser;
    if (!p.tablesBuilt) buildParserTables(t);
    const uint8_t b = p.currentChar;

    if (t.session.autoPrint) printByte(t, b);
    if (t.session.printerController && p.controllerLength < kControllerBufferSize - 1) {
        p.controllerBuffer[static_cast<size_t>(p.controllerLength++)] = b;
        p.controllerBuffer[static_cast<size_t>(p.controllerLength)] = 0;
    }
    if (t.config.monitorMode) {
        groundCharacter(t, b);
        return;
    }

    const int state = p.parserState;
    if (state == kGround) {
        if (b != ESC) {
            groundCharacter(t, b);
            return;
        }
        p.sequenceLength = 0;
        if (p.paramTop >= 0 || p.digitLength > 0) clearParams(t);
        p.parserState = p.transitions[kGround][p.charClass[ESC]];
    } else if (state >= kEscape && state <= kCsiGreater) {
        p.sequenceLength += 1;
        if (p.sequenceLength >= kMaxSequenceLength) {
            // An over-long sequence is abandoned; this byte is shown as a character.
            p.sequenceLength = -1;
            clearParams(t);
            p.parserState = kGround;
            groundCharacter(t, b);
            return;
        }
        if (b == ESC) {
            p.sequenceLength = 0;
            clearParams(t);
            p.parserState = p.transitions[kGround][p.charClass[ESC]];
        } else {
            const uint8_t next = p.transitions[static_cast<size_t>(state)][p.charClass[b]];
            if (next == 0) clearParams(t);  // no entry: the sequence is abandoned, the byte lost
            p.parserState = next;
        }
    } else if (!isCollecting(state)) {
        consoleMessage(t, kMsgStateTable);
        clearParams(t);
        p.parserState = kGround;
        return;
    }

    const int now = p.parserState;
    if (now >= 192) {
        runAction(t, now);
    } else if (now > kCsiGreater) {
        consoleMessage(t, kMsgUnknownState);
        clearParams(t);
        p.parserState = kGround;
    }
}

void interpretByte(Tavik& t, uint8_t ch) {
    t.parser.currentChar = ch;
    interpretByte(t);
}

void interpretBlock(Tavik& t, const uint8_t* data, size_t count) {
    ParserState& p = t.parser;
    bool plain = plainControls(t);
    // A control sequence an earlier block ended in the middle of.
    size_t i = plain && p.parserState != kGround && p.parserState <= kCsiNext ? resumeSequence(t, data, count, plain) : 0;
    while (i < count) {
        if (p.parserState == kGround && plain) {
            const uint8_t b = data[i];
            // A carriage return on its own, as groundCharacter takes it, and the line feed
            // that nearly always follows it at once (as below).
            if (b == '\r') {
                t.screen.cursorCol = 0;
                t.screen.wrapPending = false;
                if (i + 1 < count && data[i + 1] == '\n') {
                    releaseHeld(t);
                    p.currentChar = '\n';
                    lineFeed(t);
                    i += 2;
                    continue;
                }
                p.currentChar = '\r';
                ++i;
                continue;
            }
            // A line feed likewise (on a line with parity the byte is the same after its
            // top bit is cleared; without, it is below 128 anyway). A scroll may move the
            // view's pixels: what is held is drawn first.
            if (b == '\n') {
                releaseHeld(t);
                p.currentChar = '\n';
                lineFeed(t);
                ++i;
                continue;
            }
            const size_t n = b == ESC ? controlSequence(t, data + i, count - i, plain) : printRun(t, data + i, count - i);
            if (n != 0) {
                i += n;
                continue;
            }
        }
        releaseHeld(t);
        p.currentChar = data[i++];
        interpretByte(t);
        plain = plainControls(t);
    }
    releaseHeld(t);
}

}  // namespace tavik
