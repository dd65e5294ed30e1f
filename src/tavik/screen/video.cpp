// Video modes, palettes, the cursor and the pixel side of scrolling.
#include "tavik/screen/video.h"

#include <algorithm>

#include "pc/machine.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Per display mode: the library mode set, the memory, the label layout and the ticks
// between periodic refreshes (with suppressSnow, without). Mode 5 picks 16 or 18 by the
// cell height, mode 7 takes its label layout from wideMode.
struct ModeRow {
    uint8_t libraryMode;
    uint16_t segment;
    int labelLayout;
    int refreshSnow_ticks;
    int refresh_ticks;
};
constexpr ModeRow kModes[8] = {
    /* 0 monochrome text          */ {7, kSegMono, 1, 1, 1},
    /* 1 colour text (CGA)        */ {3, kSegColour, 1, 3, 1},
    /* 2 EGA -> graphics view     */ {16, kSegGraphics, 3, 4, 4},
    /* 3 VGA -> graphics view     */ {18, kSegGraphics, 4, 2, 2},
    /* 4 monochrome, colour rules */ {7, kSegMono, 1, 1, 1},
    /* 5 graphics view            */ {18, kSegGraphics, 4, 1, 1},
    /* 6 colour, no 132 columns   */ {3, kSegColour, 1, 6, 6},
    /* 7 real 132-column text     */ {3, kSegColour, 1, 3, 1},
};

// Palettes as red, green, blue (6-bit values), index 0 to 15.
struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kPaletteTable[3][16] = {
    // 0: terminal
    {{0x00, 0x00, 0x00},
     {0x0A, 0x0A, 0x34},
     {0x0A, 0x34, 0x0A},
     {0x0A, 0x34, 0x34},
     {0x34, 0x0A, 0x0A},
     {0x2A, 0x00, 0x2A},
     {0x34, 0x34, 0x0A},
     {0x34, 0x34, 0x34},
     {0x00, 0x00, 0x00},
     {0x0A, 0x0A, 0x34},
     {0x0A, 0x34, 0x0A},
     {0x0A, 0x34, 0x34},
     {0x34, 0x0A, 0x0A},
     {0x2A, 0x00, 0x2A},
     {0x34, 0x34, 0x0A},
     {0x34, 0x34, 0x34}},
    // 1: standard
    {{0x00, 0x00, 0x00},
     {0x00, 0x00, 0x2A},
     {0x00, 0x2A, 0x00},
     {0x00, 0x2A, 0x2A},
     {0x2A, 0x00, 0x00},
     {0x2A, 0x00, 0x2A},
     {0x2A, 0x15, 0x00},
     {0x33, 0x33, 0x33},
     {0x0A, 0x0A, 0x0A},
     {0x0A, 0x0A, 0x34},
     {0x0A, 0x34, 0x0A},
     {0x0A, 0x34, 0x34},
     {0x34, 0x0A, 0x0A},
     {0x34, 0x0A, 0x34},
     {0x34, 0x34, 0x0A},
     {0x34, 0x34, 0x34}},
    // 2: blink off
    {{0x00, 0x00, 0x00},
     {0x0A, 0x0A, 0x34},
     {0x0A, 0x34, 0x0A},
     {0x0A, 0x34, 0x34},
     {0x34, 0x0A, 0x0A},
     {0x2A, 0x00, 0x2A},
     {0x34, 0x34, 0x0A},
     {0x34, 0x34, 0x34},
     {0x34, 0x34, 0x34},
     {0x00, 0x00, 0x00},
     {0x00, 0x00, 0x00},
     {0x00, 0x00, 0x00},
     {0x00, 0x00, 0x00},
     {0x00, 0x00, 0x00},
     {0x00, 0x00, 0x00},
     {0x00, 0x00, 0x00}},
};

// Smooth-scroll step in pixel rows by the index c (0 = one jump of cellHeight).
constexpr uint8_t kScrollStep_px[32] = {
    /*  0 */ 4, 2, 1, 0, 8, 4, 2, 0, 0, 8,
    /* 10 */ 4, 0, 0, 8, 8, 0, 3, 2, 1, 0,
    /* 20 */ 6, 3, 2, 0, 0, 6, 4, 0, 0, 6,
    /* 30 */ 6, 0,
};

constexpr uint16_t kSeqIndex = 0x3C4, kSeqData = 0x3C5;
constexpr uint16_t kGfxIndex = 0x3CE, kGfxData = 0x3CF;

void seqWrite(pc::Machine& m, uint8_t reg, uint8_t v) {
    m.out(kSeqIndex, reg);
    m.out(kSeqData, v);
}
uint8_t seqRead(pc::Machine& m, uint8_t reg) {
    m.out(kSeqIndex, reg);
    return m.in(kSeqData);
}
void gfxWrite(pc::Machine& m, uint8_t reg, uint8_t v) {
    m.out(kGfxIndex, reg);
    m.out(kGfxData, v);
}
uint8_t gfxRead(pc::Machine& m, uint8_t reg) {
    m.out(kGfxIndex, reg);
    return m.in(kGfxData);
}

int adapterCodeOf(pc::AdapterKind kind) {
    switch (kind) {
        case pc::AdapterKind::Mono:
            return kAdapterMono;
        case pc::AdapterKind::Cga:
            return kAdapterCga;
        case pc::AdapterKind::Ega:
            return kAdapterEga;
        case pc::AdapterKind::Vga:
            return kAdapterVga;
    }
    return kAdapterNone;
}

// The display mode that follows the adapter, or -1 for an adapter the terminal cannot use.
int modeForAdapter(int adapter) {
    switch (adapter) {
        case kAdapterMono:
        case kAdapterMcga:
            return kModeMono;
        case kAdapterCga:
        case kAdapterCgaOther:
            return kModeCga;
        case kAdapterEga:
        case kAdapterEgaOther:
            return kModeEga;
        case kAdapterVga:
        case kAdapterVgaOther:
            return kModeVga;
        default:
            return -1;
    }
}

bool isVgaAdapter(int adapter) {
    return adapter == kAdapterVga || adapter == kAdapterVgaOther;
}

// Waits for the next clock tick.
void waitOneTick(pc::Machine& m) {
    const uint64_t start = m.clock.ticks();
    while (m.clock.ticks() == start) m.clock.idle();
}

// Fills pixel rows [y0, y0 + rows) of the planar screen with the background of attr.
void fillPixelRows(Tavik& t, int y0, int rows, uint8_t attr) {
    const auto& masks = t.video.planeMasks[attr];
    const uint8_t ones = static_cast<uint8_t>(masks[2] | masks[3]);
    const uint8_t zeros = static_cast<uint8_t>(0x0F & ~ones);
    pc::VideoAdapter& a = t.pc.video;
    const uint32_t begin = static_cast<uint32_t>(y0) * 80u;
    const uint32_t end = begin + static_cast<uint32_t>(rows) * 80u;
    for (int pass = 0; pass < 2; ++pass) {
        const uint8_t planes = pass == 0 ? ones : zeros;
        if (planes == 0) continue;
        seqWrite(t.pc, 2, planes);
        a.fillA000(begin, end - begin, pass == 0 ? 0xFF : 0x00);
    }
    seqWrite(t.pc, 2, 0x0F);
}

// Moves pixel rows of the planar screen: `rows` rows from row `from` to row `to`, with
// the latches (read map 0, enable set/reset 15, write mode 1, bit mask 0, map mask 15).
// The rows are copied in the order that never overwrites a row before it is read.
void movePixelRows(Tavik& t, int from, int to, int rows) {
    pc::Machine& m = t.pc;
    pc::VideoAdapter& a = m.video;
    const uint8_t saveReadMap = gfxRead(m, 4);
    const uint8_t saveEsr = gfxRead(m, 1);
    const uint8_t saveMode = gfxRead(m, 5);
    const uint8_t saveMask = gfxRead(m, 8);
    gfxWrite(m, 4, 0);
    gfxWrite(m, 1, 0x0F);
    gfxWrite(m, 5, static_cast<uint8_t>((saveMode & ~3) | 1));
    gfxWrite(m, 8, 0);
    seqWrite(m, 2, 0x0F);
    const int n = rows * 80;
    const uint32_t src = static_cast<uint32_t>(from) * 80u;
    const uint32_t dst = static_cast<uint32_t>(to) * 80u;
    if (n <= 0 || a.copyA000Latched(src, dst, static_cast<uint32_t>(n))) {
        // moved in one copy
    } else if (to < from) {
        for (int i = 0; i < n; ++i) {
            a.readA000(src + static_cast<uint32_t>(i));
            a.writeA000(dst + static_cast<uint32_t>(i), 0);
        }
    } else {
        for (int i = n - 1; i >= 0; --i) {
            a.readA000(src + static_cast<uint32_t>(i));
            a.writeA000(dst + static_cast<uint32_t>(i), 0);
        }
    }
    gfxWrite(m, 4, saveReadMap);
    gfxWrite(m, 1, saveEsr);
    gfxWrite(m, 5, saveMode);
    gfxWrite(m, 8, saveMask);
}

}  // namespace

void buildPalettes(VideoState& v) {
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 16; ++i) {
            const Rgb& c = kPaletteTable[p][i];
            v.palettes[static_cast<size_t>(p)][static_cast<size_t>(i)] =
                static_cast<uint32_t>(c.b) * 65536u + static_cast<uint32_t>(c.g) * 256u + c.r;
        }
}

int setPalette(Tavik& t, int n) {
    if (n < 0 || n > 2) return -1;
    if (t.video.palettes[1][7] == 0) buildPalettes(t.video);
    t.pc.video.remapAllPalette(
        std::span<const uint32_t, 16>(t.video.palettes[static_cast<size_t>(n)]));
    t.video.currentPalette = n;
    return 0;
}

bool isGraphicsView(const Tavik& t) {
    return t.video.displayMode == kModeGraphics;
}

int plainTextMode(const Tavik& t) {
    const int sm = t.video.startMode;
    return (sm == kModeMono || sm == kModeMonoColour) ? kModeMono : kModeCga;
}

void screenOff(Tavik& t) {
    if (!isVgaAdapter(t.video.adapter)) return;
    seqWrite(t.pc, 1, static_cast<uint8_t>(seqRead(t.pc, 1) | 0x20));
}

void screenOn(Tavik& t) {
    if (!isVgaAdapter(t.video.adapter)) return;
    seqWrite(t.pc, 1, static_cast<uint8_t>(seqRead(t.pc, 1) & ~0x20));
}

int setupVideo(Tavik& t, bool reallocate) {
    VideoState& v = t.video;
    pc::VideoAdapter& a = t.pc.video;
    if (v.palettes[1][7] == 0) buildPalettes(v);
    settleRows(t.screen);  // the view's column count may change with the mode

    if (reallocate && t.screen.allocated) t.screen.allocated = false;

    v.refreshInterval = 1;
    const int sm = v.startMode;
    const bool blankWhileSetting = sm == 2 || sm == 3 || sm == 5 || sm == 7;
    v.adapter = adapterCodeOf(a.kind());
    if (blankWhileSetting) screenOff(t);

    if (v.displayMode == kModeDetect) {
        const int m = modeForAdapter(v.adapter);
        if (m < 0) {
            t.pc.dos.printf("Unknown video mode #1, %d\n", v.adapter);
            return -1;
        }
        v.displayMode = m;
    }
    if (v.displayMode < 0 || v.displayMode > 7) {
        t.pc.dos.printf("Unknown video mode #2, %d\n", v.adapter);
        return -1;
    }
    v.videoWide = kSegColour;

    const ModeRow& row = kModes[v.displayMode];
    v.labelLayout = row.labelLayout;
    v.videoText = row.segment;
    v.refreshInterval = t.config.suppressSnow ? row.refreshSnow_ticks : row.refresh_ticks;
    uint8_t libraryMode = row.libraryMode;
    bool graphics = false;
    switch (v.displayMode) {
        case kModeEga:
            v.cellHeight = 12;
            graphics = true;
            break;
        case kModeVga:
            v.cellHeight = 16;
            graphics = true;
            break;
        case kModeGraphics:
            graphics = true;
            if (v.cellHeight != 12) v.cellHeight = 16;
            libraryMode = v.cellHeight == 12 ? 16 : 18;
            v.labelLayout = v.cellHeight == 12 ? 3 : 4;
            break;
        case kModeColourNoWide:
            t.config.wideMode = 0;
            break;
        case kModeWide:
            v.labelLayout = std::clamp<int>(t.config.wideMode, 1, 4);
            break;
        default:
            break;
    }
    if (!a.setMode(libraryMode)) t.session.flag(kDiagVideoReg, kDiagModeSetFailed);
    if (v.displayMode == kModeWide && !a.setMode(t.config.wideVideoMode))
        t.session.flag(kDiagVideoReg, kDiagWideModeFailed);
    if (graphics) {
        v.displayMode = kModeGraphics;
        setPalette(t, 0);
    }
    v.cursorDrawn = false;
    for (auto& r : v.drawn) r.fill(DrawnCell{});
    forgetPainted(v);

    v.adapter = adapterCodeOf(a.kind());

    if (reallocate) {
        v.shadowBuffer = false;
        if (!t.options.ignoreDesqview && a.desqviewVersion() != 0 && !graphics) {
            const uint16_t shadow = a.videoShadowBuffer(v.videoText);
            if (shadow != 0 && shadow != v.videoText) {
                v.videoText = shadow;
                v.shadowBuffer = true;
            }
        }
        t.screen.cells.fill(0);
        t.screen.cellSet.fill(0);
        t.screen.dirty.fill(0);
        t.screen.allocated = true;
        clearScreen(t, t.screen.currentAttr);
    }

    waitOneTick(t.pc);
    if (blankWhileSetting) screenOn(t);
    return 0;
}

// ---- Cursor --------------------------------------------------------------------------

namespace {

int panOf(const Tavik& t) { return std::clamp(t.screen.panColumn, 0, kModelCols - 80); }

// The screen column of the graphics view where the cursor column `col` (the model column
// less the pan) shows on `row`: a double-size row is twice as wide, and the window pans
// over it as over the others (its cell c in screen columns 2c - pan and 2c - pan + 1).
int cursorScreenColumn(const Tavik& t, int row, int col) {
    const int la = row >= 0 && row < kTableRows ? t.screen.lineAttr[static_cast<size_t>(row)] : 0;
    return la == 0 ? col : 2 * (col + panOf(t)) - panOf(t);
}

void drawModelCell(Tavik& t, int row, int col, bool asCursor);

// Draws the model cell behind screen position (row, col) of the graphics view, as the
// cursor (swapped colours, bit 3 set) or normally; on a double-size row both halves of
// the cell that are on the screen.
void drawCellAt(Tavik& t, int row, int col, bool asCursor) {
    if (row < 0 || row >= kTableRows || col < 0 || col >= kDrawnCols) return;
    const uint64_t changesBefore = t.pc.video.changes();
    drawModelCell(t, row, col, asCursor);
    labelsUntouchedByRowsUpTo(t, row, changesBefore);
}

void drawModelCell(Tavik& t, int row, int col, bool asCursor) {
    const ScreenModel& s = t.screen;
    const int la = s.lineAttr[static_cast<size_t>(row)];
    const int pan = panOf(t);
    const int modelCol = la == 0 ? pan + col : (pan + col) / 2;
    if (modelCol >= kModelCols || la > 3) return;
    const uint8_t* c = s.cell(row, modelCol);
    uint8_t attr = c[1];
    int type = kGlyphNormal;
    if (asCursor) {
        attr = static_cast<uint8_t>(((attr & 0x07) << 4) | ((attr >> 4) & 0x07) | 0x08);
        if (t.config.cursorType == 0) type = kGlyphLineCursor;
    }
    const int fontIndex = s.setOf(row, modelCol) * 4 + la;
    if (la == 0) {
        drawGlyph(t, type, fontIndex, c[0], attr, row, col);
    } else {
        const int left = 2 * modelCol - pan;
        if (left >= 0) drawGlyph(t, type, fontIndex, c[0], attr, row, left);
        if (left + 1 < kDrawnCols) drawGlyph(t, type, fontIndex, static_cast<uint8_t>(c[0] + 128), attr, row, left + 1);
    }
}

}  // namespace

void showCursor(Tavik& t, int row, int col) {
    if (t.session.viewHeld) return;
    VideoState& v = t.video;
    if (isGraphicsView(t)) {
        if (v.cursorDrawn && (v.cursorRow != row || v.cursorCol != col)) hideCursor(t);
        // On a double row the cursor covers both halves of the model cell.
        const int screenCol = cursorScreenColumn(t, row, col);
        if (row < 0 || row >= kTableRows || screenCol < -1 || screenCol >= kDrawnCols) return;
        drawCellAt(t, row, std::max(screenCol, 0), true);
        v.cursorDrawn = true;
        v.cursorLine = t.config.cursorType == 0;
        v.cursorRow = row;
        v.cursorCol = col;
        return;
    }
    const uint16_t start = t.config.cursorType == 1 ? 1 : 6;
    t.pc.video.setCursorShape(static_cast<uint16_t>((start << 8) | 7));
    t.pc.video.setCursorPosition(row, col);
}

void hideCursor(Tavik& t) {
    VideoState& v = t.video;
    if (isGraphicsView(t)) {
        if (t.session.viewHeld || !v.cursorDrawn) return;
        drawCellAt(t, v.cursorRow, std::max(cursorScreenColumn(t, v.cursorRow, v.cursorCol), 0), false);
        v.cursorDrawn = false;
        return;
    }
    t.pc.video.setCursorShape(0x2000);
    t.pc.video.setCursorPosition(24, 39);
}

bool drawnLineCursor(const Tavik& t, int& row, int& col) {
    const VideoState& v = t.video;
    if (!isGraphicsView(t) || !v.cursorDrawn || !v.cursorLine) return false;
    if (v.cursorRow < 0 || v.cursorRow >= kTableRows) return false;
    row = v.cursorRow;
    col = cursorScreenColumn(t, row, v.cursorCol);
    if (col == -1) col = 0;  // only the right half is on the screen
    return col >= 0 && col < kDrawnCols;
}

void updateCursor(Tavik& t) {
    if (t.config.commPort == 4 && !t.session.netConnected) return;
    ScreenModel& s = t.screen;
    if (t.config.columns == 80 || t.video.displayMode == kModeWide) {
        // A hidden cursor (private mode 25) stays hidden in the real 132-column view too.
        if (s.cursorVisible)
            showCursor(t, s.cursorRow, s.cursorCol);
        else
            hideCursor(t);
        return;
    }
    const int pan = s.panColumn;
    const int markerRow = labelRows(t)[1];
    putString(t, 1, markerRow, 38, pan == 0 ? "!" : " ", pan == 0 ? 0x07 : 0x0F);
    const bool atRight = t.config.columns - pan == 80;
    putString(t, 1, markerRow, 41, atRight ? "!" : " ", atRight ? 0x07 : 0x0F);
    const int shownAt = isGraphicsView(t) ? cursorScreenColumn(t, s.cursorRow, s.cursorCol - pan) : s.cursorCol - pan;
    if (shownAt >= (isGraphicsView(t) ? -1 : 0) && s.cursorVisible && shownAt <= 79) {
        showCursor(t, s.cursorRow, s.cursorCol - pan);
        return;
    }
    hideCursor(t);
    if (t.session.viewHeld || s.displayBlanked) return;
    if (t.status.statusShowsHost && t.video.displayMode == kModeCga) return;
    if (shownAt < 0)
        putString(t, 1, markerRow, 38, "<", 0x07);
    else if (shownAt > 79)
        putString(t, 1, markerRow, 41, ">", 0x07);
}

// ---- Scrolling -----------------------------------------------------------------------

int scrollStep(const Tavik& t) {
    const int h = t.video.cellHeight;
    if (!isGraphicsView(t) || t.config.scrolling != 0) return h;
    const int d = t.screen.scrollBottom - t.screen.scrollTop;
    const int c = (h == 12 ? 16 : 0) + (d & 24) / 2 + t.config.scrollSpeed;
    if (c < 0 || c >= 32) return h;
    const int step = kScrollStep_px[c];
    return step == 0 ? h : step;
}

namespace {

// The pixel rows of the scroll region, or false when the region is not on the screen.
bool regionPixels(const Tavik& t, int& top_px, int& height_px) {
    const int top = t.screen.scrollTop;
    const int bottom = t.screen.scrollBottom;
    const int h = t.video.cellHeight;
    if (top < 0 || bottom < top || bottom >= kTableRows || (bottom + 1) * h * 80 > 0x10000)
        return false;
    top_px = top * h;
    height_px = (bottom - top + 1) * h;
    return true;
}

// The record of the drawn cells follows the pixels a scroll moved: the region's rows move
// one row up (or down) and the row the scroll exposed holds spaces in the fill colour.
// Called for a region regionPixels accepted.
void shiftDrawnRows(Tavik& t, bool up, uint8_t fill) {
    const int top = t.screen.scrollTop;
    const int bottom = t.screen.scrollBottom;
    if (top < 0 || bottom < top || bottom >= kDrawnRows) return;
    auto& d = t.video.drawn;
    forgetPainted(t.video);
    const auto first = d.begin() + top;
    const auto last = d.begin() + bottom + 1;
    if (up) {
        std::move(first + 1, last, first);
        d[static_cast<size_t>(bottom)].fill(DrawnCell{32, fill});
    } else {
        std::move_backward(first, last - 1, last);
        d[static_cast<size_t>(top)].fill(DrawnCell{32, fill});
    }
}

// Before the pixels of the region move: a drawn cursor inside it is taken away, so that
// its picture does not travel with the rows (the next refresh draws it where it belongs).
void cursorOutOfRegion(Tavik& t) {
    const VideoState& v = t.video;
    if (v.cursorDrawn && v.cursorRow >= t.screen.scrollTop && v.cursorRow <= t.screen.scrollBottom) hideCursor(t);
}

// After the pixels of the region moved one row: a row whose line attribute is not the one
// of the row its pixels came from shows them at the wrong size (the line attributes stay
// with the screen rows), so it is marked to be drawn again.
void redrawRowsOfOtherSize(Tavik& t, bool up) {
    ScreenModel& s = t.screen;
    const int top = s.scrollTop, bottom = s.scrollBottom;
    if (top < 0 || bottom < top || bottom >= kTableRows) return;
    const int cols = modelColumns(t);
    for (int r = top; r <= bottom; ++r) {
        const int from = up ? r + 1 : r - 1;
        if (from < top || from > bottom) continue;  // the blank row, dirty already
        if (s.lineAttr[static_cast<size_t>(r)] != s.lineAttr[static_cast<size_t>(from)]) s.markDirty(r, 0, cols);
    }
}

}  // namespace

void smoothScrollUp(Tavik& t) {
    int top = 0, height = 0;
    if (!regionPixels(t, top, height)) return;
    cursorOutOfRegion(t);
    const int step = scrollStep(t);
    const uint8_t fill = static_cast<uint8_t>(t.screen.currentAttr & 0x77);
    for (int done = 0; done + step <= t.video.cellHeight; done += step) {
        movePixelRows(t, top + step, top, height - step);
        fillPixelRows(t, top + height - step, step, fill);
    }
    shiftDrawnRows(t, true, fill);
    redrawRowsOfOtherSize(t, true);
}

void smoothScrollDown(Tavik& t) {
    int top = 0, height = 0;
    if (!regionPixels(t, top, height)) return;
    cursorOutOfRegion(t);
    const int step = scrollStep(t);
    const uint8_t fill = static_cast<uint8_t>(t.screen.currentAttr & 0x77);
    for (int done = 0; done + step <= t.video.cellHeight; done += step) {
        movePixelRows(t, top, top + step, height - step);
        fillPixelRows(t, top, step, fill);
    }
    shiftDrawnRows(t, false, fill);
    redrawRowsOfOtherSize(t, false);
}

}  // namespace tavik
