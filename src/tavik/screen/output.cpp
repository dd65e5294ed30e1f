// Screen output primitives and the refresh of the display from the model.
#include "tavik/screen/output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/machine.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr int kScreenRows = 25;                        // rows of the physical text screen
constexpr int kViewCols = 80;                          // columns of the 80-column views
constexpr int kMaxPanColumn = kModelCols - kViewCols;  // 52

bool snowFree(const Tavik& t) {
    return t.config.suppressSnow != 0 && t.video.displayMode == kModeCga;
}

// The attribute with its foreground made equal to its background (or the background to
// the foreground while the rendition is reversed).
uint8_t cellConcealment(const Tavik& t, uint8_t attr) {
    if (!t.screen.concealed) return attr;
    if (t.screen.attrReversed) return static_cast<uint8_t>((attr & 0x8F) | ((attr & 0x07) << 4));
    return concealedAttr(attr);
}

// Two bytes into a text segment.
void storeCell(Tavik& t, uint16_t segment, size_t offset, uint8_t ch, uint8_t attr) {
    const uint8_t bytes[2] = {ch, attr};
    t.pc.video.writeText(segment, offset, bytes);
}

// Leaves the graphics controller and sequencer as the glyph renderer expects them
// (write mode 0, no set/reset, replace, all bits), whatever a drawing command left.
void planarDefaults(Tavik& t) {
    t.pc.out(0x3CE, 1);
    t.pc.out(0x3CF, 0);
    t.pc.out(0x3CE, 3);
    t.pc.out(0x3CF, 0);
    t.pc.out(0x3CE, 5);
    t.pc.out(0x3CF, static_cast<uint8_t>(t.pc.in(0x3CF) & ~0x0B));
    t.pc.out(0x3CE, 8);
    t.pc.out(0x3CF, 0xFF);
}

// The last screen row a graphics refresh draws.
int lastGraphicsRow(const Tavik& t) {
    return tallGraphicsLayout(t) ? kTallLastRow : t.screen.hostRows;
}

// True when one of n cells from `cells` has an attribute above 128 (blinking). Eight
// cells at a time where the processor has SSE2: as signed bytes, attr ^ 0x80 is above 0
// exactly for attributes above 128.
bool anyBlinking(const uint8_t* cells, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 2 * i));
        const int mask = _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_xor_si128(v, flip), zero));
        if (mask & 0xAAAA) return true;  // the odd bytes are the attributes
    }
#endif
    for (; i < n; ++i)
        if (cells[2 * i + 1] > 128) return true;
    return false;
}

// The first j in [from, n) with flags[j] set, or n; eight flags at a time.
int nextDirty(const uint8_t* flags, int from, int n) {
    int j = from;
    for (; j + 8 <= n; j += 8) {
        uint64_t word;
        std::memcpy(&word, flags + j, 8);
        if (word != 0) break;
    }
    while (j < n && flags[j] == 0) ++j;
    return j;
}

// The first j in [from, n) with flags[j] clear, or n; eight flags at a time.
int dirtyRunEnd(const uint8_t* flags, int from, int n) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    int j = from;
    for (; j + 8 <= n; j += 8) {
        uint64_t word;
        std::memcpy(&word, flags + j, 8);
        if (((word - kOnes) & ~word & kHighs) != 0) break;  // a byte of the eight is 0
    }
    while (j < n && flags[j] != 0) ++j;
    return j;
}

// Rows 0..last of the graphics view from the model, the window at `pan`: the dirty cells,
// or every cell when forced.
void refreshGraphicsRows(Tavik& t, int last, int pan, bool force);

void refreshGraphics(Tavik& t, bool force) {
    ScreenModel& s = t.screen;
    const int pan = std::clamp(s.panColumn, 0, kMaxPanColumn);
    // The rows are read as spans from pan: they must not cross the split of a row.
    if (s.splitCol < pan + kViewCols) settleRows(s);
    // (The registers set here change no pixel of the label area either.)
    const uint64_t changesBefore = t.pc.video.changes();
    planarDefaults(t);
    const int last = std::min(lastGraphicsRow(t), kTableRows - 1);
    refreshGraphicsRows(t, last, pan, force);
    labelsUntouchedByRowsUpTo(t, last, changesBefore);
}

void refreshGraphicsRows(Tavik& t, int last, int pan, bool force) {
    ScreenModel& s = t.screen;
    VideoState& v = t.video;
    for (int row = 0; row <= last; ++row) {
        const int la = s.lineAttr[static_cast<size_t>(row)];
        if (la > 3) {
            t.session.flag(kDiagDisplayReg, kDiagBadLineAttr);
            continue;
        }
        // A double-size row is as wide as two normal ones: the window at `pan` shows its
        // cells pan / 2 to (pan + 79) / 2, cell c in screen columns 2c - pan and 2c - pan + 1.
        const int first = la == 0 ? pan : pan / 2;
        const int cells = la == 0 ? kViewCols : (pan + kViewCols - 1) / 2 - first + 1;
        const uint8_t* rowCells = s.cell(row, first);
        const uint8_t* rowSets = &s.setOf(row, first);
        if (anyBlinking(rowCells, cells)) v.blinkSeen = true;
        const int cursorCell = v.cursorDrawn && row == v.cursorRow ? v.cursorCol + pan - first : -1;
        uint8_t& mark = s.dirty.dirtyBelow[static_cast<size_t>(row)];
        if (la == 0 && !force && first == 0 && mark == cells) {
            // The row's mark alone says the whole window is dirty (as a scroll or a line
            // insert leaves it): its flags and mark cleared, as writing the mark out and
            // clearing the run would leave them, and the window drawn as one run.
            std::memset(&s.dirty.flags[static_cast<size_t>(row * kModelCols)], 0, static_cast<size_t>(cells));
            mark = 0;
            if (cursorCell >= 0 && cursorCell < cells) v.cursorDrawn = false;
            drawGlyphRow(t, row, 0, cells, rowCells, rowSets);
            continue;
        }
        uint8_t* dirty = &s.dirtyOf(row, first);  // the row's mark written out
        if (la == 0) {
            // Each run of dirty cells in one pass of the planes.
            for (int j = force ? 0 : nextDirty(dirty, 0, cells); j < cells;) {
                int end = j + 1;
                if (force)
                    end = cells;
                else
                    end = dirtyRunEnd(dirty, end, cells);
                std::memset(dirty + j, 0, static_cast<size_t>(end - j));
                // Redrawing the cell under the drawn cursor takes the cursor away.
                if (cursorCell >= j && cursorCell < end) v.cursorDrawn = false;
                drawGlyphRow(t, row, j, end - j, rowCells + 2 * j, rowSets + j);
                j = force ? cells : nextDirty(dirty, end, cells);
            }
            continue;
        }
        for (int j = force ? 0 : nextDirty(dirty, 0, cells); j < cells;
             j = force ? j + 1 : nextDirty(dirty, j + 1, cells)) {
            dirty[j] = 0;
            const uint8_t* c = rowCells + 2 * j;
            if (j == cursorCell) v.cursorDrawn = false;
            const int fontIndex = rowSets[j] * 4 + la;
            const int left = 2 * (first + j) - pan;
            if (left >= 0) drawGlyph(t, kGlyphNormal, fontIndex, c[0], c[1], row, left);
            if (left + 1 < kViewCols)
                drawGlyph(t, kGlyphNormal, fontIndex, static_cast<uint8_t>(c[0] + 128), c[1], row, left + 1);
        }
    }
}

// Copies `width` model cells of a row, from column `from`, to a text segment.
void copyRow(Tavik& t, int modelRow, int from, int width, uint16_t segment, size_t offset) {
    uint8_t buf[kModelCols * 2];
    std::memcpy(buf, t.screen.cell(modelRow, from), static_cast<size_t>(width) * 2);
    t.pc.video.writeText(segment, offset,
                         std::span<const uint8_t>(buf, static_cast<size_t>(width) * 2));
}

void refreshText(Tavik& t) {
    ScreenModel& s = t.screen;
    const int width = visibleWidth(t, t.config.columns);
    const int pan = s.panColumn;
    const int rows = std::min(s.hostRows, kScreenRows);
    // The rows are copied as spans: they must not cross the split of a row.
    if (s.splitCol < kModelCols && (realWideView(t) || s.splitCol < pan + width)) settleRows(s);
    for (int row = 0; row < rows; ++row) {
        if (snowFree(t)) {
            snowFreeCopy(t, s.cell(row, pan), width * 2, row * 160);
        } else if (realWideView(t)) {
            copyRow(t, row, 0, kModelCols, t.video.videoWide, static_cast<size_t>(row) * 264);
        } else {
            copyRow(t, row, pan, width, t.video.videoText, static_cast<size_t>(row) * 160);
        }
    }
    // The host's status line, when the bottom row shows it.
    if (t.status.statusShowsHost) drawHostStatus(t);
}

}  // namespace

bool realWideView(const Tavik& t) {
    return t.video.displayMode == kModeWide && t.config.columns == 132 && t.config.wideMode != 0;
}

int visibleWidth(Tavik& t, int columns) {
    ScreenModel& s = t.screen;
    if (columns == 80) {
        s.panColumn = 0;
        return kViewCols;
    }
    if (columns != 132) t.session.flag(kDiagDisplayReg, kDiagBadColumns);
    s.panColumn = std::clamp(s.panColumn, 0, kMaxPanColumn);
    return kViewCols;
}

int putCell(Tavik& t, int set, uint8_t ch, uint8_t attr, int col, int row, int toScreen) {
    attr = cellConcealment(t, attr);
    if (toScreen == 0) {
        if (row < 0 || row >= kTableRows || col < 0 || col >= kModelCols) return -1;
        writeCell(t, row, col, ch, attr, set);
        return 0;
    }
    if (row < 0 || col < 0) return -1;
    if (isGraphicsView(t)) {
        if (row >= kTableRows || col >= kViewCols) return -1;
        const int la = t.screen.lineAttr[static_cast<size_t>(row)];
        if (la > 3) return 0;
        const int fontIndex = (set & 7) * 4 + la;
        if (la == 0) {
            drawGlyph(t, kGlyphNormal, fontIndex, ch, attr, row, col);
        } else {
            drawGlyph(t, kGlyphNormal, fontIndex, ch, attr, row, 2 * col);
            drawGlyph(t, kGlyphNormal, fontIndex, static_cast<uint8_t>(ch + 128), attr, row,
                      2 * col + 1);
        }
        return 0;
    }
    const bool wide = realWideView(t);
    if (row >= kTableRows || col >= (wide ? kModelCols : kViewCols)) return -1;
    if (t.video.displayMode == kModeMono) attr = normaliseAttr(t, attr);
    if (snowFree(t)) {
        const uint8_t bytes[2] = {ch, attr};
        snowFreeCopy(t, bytes, 2, (row * kViewCols + col) * 2);
    } else if (wide) {
        storeCell(t, t.video.videoWide, static_cast<size_t>((row * kModelCols + col) * 2), ch,
                  attr);
    } else {
        storeCell(t, t.video.videoText, static_cast<size_t>((row * kViewCols + col) * 2), ch, attr);
    }
    return 0;
}

int putString(Tavik& t, int toScreen, int row, int col, const char* text, uint8_t attr) {
    if (!text) return -1;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    if (toScreen == 0) {
        ScreenModel& s = t.screen;
        if (row < 0 || row >= kTableRows || col < 0 || col >= kModelCols) return -1;
        s.cursorRow = row;
        s.cursorCol = col;
        for (; *p; ++p) {
            // A character after the end of the row first takes the pending wrap, as the
            // host's characters do, so that none is written over the last column.
            if (s.wrapPending) {
                index(t);
                s.wrapPending = false;
                s.cursorCol = 0;
            }
            putCell(t, 0, *p, cellConcealment(t, attr), s.cursorCol, s.cursorRow, 0);
            advance(t);
        }
        return 0;
    }
    VideoState& v = t.video;
    const int lastCol = realWideView(t) ? t.config.columns - 1 : kViewCols - 1;
    v.screenRow = row;
    v.screenCol = col;
    for (; *p; ++p) {
        putCell(t, 0, *p, attr, v.screenCol, v.screenRow, 1);
        if (v.screenCol < lastCol) ++v.screenCol;
    }
    return 0;
}

int drawBox(Tavik& t, int toScreen, int top, int left, int innerWidth, int innerHeight,
            uint8_t frameAttr, uint8_t fillAttr, int fill) {
    if (innerWidth < 0 || innerHeight < 0) return -1;
    const int right = left + innerWidth + 1;
    const int bottom = top + innerHeight + 1;
    for (int col = left; col <= right; ++col) {
        for (int row = top; row <= bottom; ++row) {
            const bool edgeRow = row == top || row == bottom;
            const bool edgeCol = col == left || col == right;
            if (edgeRow && edgeCol) continue;  // corners last
            if (edgeRow)
                putCell(t, 0, 205, frameAttr, col, row, toScreen);
            else if (edgeCol)
                putCell(t, 0, 186, frameAttr, col, row, toScreen);
            else if (fill)
                putCell(t, 0, ' ', fillAttr, col, row, toScreen);
        }
    }
    putCell(t, 0, 201, frameAttr, left, top, toScreen);
    putCell(t, 0, 187, frameAttr, right, top, toScreen);
    putCell(t, 0, 200, frameAttr, left, bottom, toScreen);
    putCell(t, 0, 188, frameAttr, right, bottom, toScreen);
    return 0;
}

int clearDisplay(Tavik& t, uint8_t attr) {
    attr = normaliseAttr(t, static_cast<uint8_t>(attr & 0x77));
    VideoState& v = t.video;
    if (snowFree(t)) {
        uint8_t row[160];
        for (int i = 0; i < 80; ++i) {
            row[i * 2] = ' ';
            row[i * 2 + 1] = attr;
        }
        for (int r = 0; r < kScreenRows; ++r) snowFreeCopy(t, row, 160, r * 160);
        return 0;
    }
    if (isGraphicsView(t)) {
        planarDefaults(t);
        for (int r = 0; r < kScreenRows; ++r)
            for (int c = 0; c < kViewCols; ++c) drawGlyph(t, kGlyphAsIs, 0, ' ', attr, r, c);
        if (v.cursorDrawn && v.cursorRow < kScreenRows) v.cursorDrawn = false;
        return 0;
    }
    const bool wide = realWideView(t);
    const int cols = wide ? kModelCols : kViewCols;
    std::vector<uint8_t> screen(static_cast<size_t>(cols * 2 * kScreenRows));
    for (size_t i = 0; i < screen.size(); i += 2) {
        screen[i] = ' ';
        screen[i + 1] = attr;
    }
    t.pc.video.writeText(wide ? v.videoWide : v.videoText, 0, screen);
    return 0;
}

int refreshView(Tavik& t, bool force) {
    VideoState& v = t.video;
    ScreenModel& s = t.screen;
    v.blinkSeen = false;
    if (!s.displayBlanked && !t.session.viewHeld && s.allocated) {
        if (isGraphicsView(t))
            refreshGraphics(t, force);
        else
            refreshText(t);
    }
    const int screenCol = s.cursorCol - s.panColumn;
    if (screenCol < t.config.columns && t.session.refreshPlacesCursor)
        showCursor(t, s.cursorRow, screenCol);
    return 0;
}

int snowFreeCopy(Tavik& t, const uint8_t* source, int byteCount, int offset) {
    if (!source || byteCount <= 0 || offset < 0) return -1;
    constexpr uint16_t kStatus = 0x3DA;
    constexpr int kRetracePolls = 6;
    constexpr int kBurstCells = 250;
    constexpr int kWaitLimit = 1000;  // an adapter without the status port never blocks
    pc::Machine& m = t.pc;
    const int cells = byteCount / 2;
    int i = 0;
    while (i < cells) {
        const uint8_t ch = source[i * 2];
        const uint8_t at = source[i * 2 + 1];
        // Up to six polls while bit 0 stays 1: still 1 after the sixth is the vertical
        // retrace, in which a whole burst can go; otherwise the wait for the next
        // horizontal retrace, where one cell goes.
        if (m.video.awaitRetrace(kStatus, kRetracePolls, kWaitLimit)) {
            // Vertical retrace: a burst.
            const int n = std::min(kBurstCells, cells - i);
            t.pc.video.writeText(
                kSegColour, static_cast<size_t>(offset + i * 2),
                std::span<const uint8_t>(source + i * 2, static_cast<size_t>(n) * 2));
            i += n;
            continue;
        }
        storeCell(t, kSegColour, static_cast<size_t>(offset + i * 2), ch, at);
        ++i;
    }
    return 0;
}

}  // namespace tavik
