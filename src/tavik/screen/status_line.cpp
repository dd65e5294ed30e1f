#include "tavik/screen/status_line.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <span>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/machine.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/output.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Label slot columns: slot 0 is the centre (the indicators), 1..8 the eight labels.
constexpr int kLabelColumns80[9] = {40, 0, 9, 18, 27, 45, 54, 63, 72};
constexpr int kLabelColumns132[9] = {66, 0, 15, 31, 46, 77, 93, 108, 124};

// First label row of each labelLayout (1: the status row itself, three times).
constexpr int kFirstLabelRow[5] = {24, 24, 25, 26, 27};

constexpr uint8_t kLabelAttr = 112;  // black on light grey
constexpr uint8_t kKeyNameAttr = 1;
constexpr uint8_t kBlankAttr = 0;
constexpr uint8_t kIndicatorAttr = 7;
constexpr uint8_t kInfoAttr = 6;
constexpr uint8_t kInfoHeldAttr = 1;
constexpr uint8_t kInfoOffLineAttr = 14;

constexpr int kBottomRowBadPolicy = 0x02;  // register 4: labelStatusLine above 3

// The value labels the status information shows, with their "_" removed when drawn.
constexpr const char* kPortNames[] = {"_Com1__", "_Com2__", "_Com3__", "_Com4__", "TCP/IP_"};
constexpr const char* kSpeedNames[] = {"_1200__", "_2400__", "_4800__", "_9600__", "_19200_",
                                       "_38400_", "_57000_", "_115200", "_300___"};
constexpr const char* kParityNames[] = {"_None__", "_Even__", "__Odd__", "_Mark__", "_Space_"};

template <size_t N>
const char* valueLabel(const char* const (&table)[N], int value) {
    return (value >= 0 && static_cast<size_t>(value) < N) ? table[value] : "_______";
}

std::string withoutUnderscores(const char* s) {
    std::string out;
    for (; *s; ++s)
        if (*s != '_') out += *s;
    return out;
}

int layout(const Tavik& t) {
    int l = t.video.labelLayout;
    return (l >= 1 && l <= 4) ? l : 1;
}

bool lineMode25(const Tavik& t) {
    return t.config.labelStatusLine == 3;
}

// The graphics view with 30 host rows has no bottom lines at all.
bool thirtyRowGraphics(const Tavik& t) {
    return t.video.displayMode == kModeGraphics && t.config.encoding != 0 && t.config.labels == 0;
}

void putText(Tavik& t, int row, int col, const char* text, uint8_t attr) {
    putString(t, 1, row, col, text, attr);
}

void putSpaces(Tavik& t, int row, int col, int count, uint8_t attr) {
    char spaces[160];
    if (count > static_cast<int>(sizeof spaces) - 1) count = sizeof spaces - 1;
    std::memset(spaces, ' ', static_cast<size_t>(count));
    spaces[count] = 0;
    putText(t, row, col, spaces, attr);
}

// Eight characters of a label from `from`, a zero byte and what follows it shown as spaces.
void labelHalf(const FKeyRecord& r, int from, char (&out)[9]) {
    bool ended = false;
    for (int i = 0; i < 8; ++i) {
        char c = ended ? 0 : r.label[from + i];
        if (c == 0) ended = true;
        out[i] = ended ? ' ' : c;
    }
    out[8] = 0;
}

const FKeyRecord& activeRecord(Tavik& t, int k) {
    const FKeyRecord* r = fkeyRecord(t, t.keys.activeLabelBank, k);
    return r ? *r : *fkeyRecord(t, kSystemBank, k);
}

bool onLineNow(Tavik& t) {
    if (t.config.commPort >= 4) return t.session.netConnected;
    if (t.link.openPort < 0) return false;
    return port_dsr(t, t.link.openPort) != 0;
}

uint32_t clock_ms(Tavik& t) {
    return static_cast<uint32_t>(t.pc.clock.elapsed_ns() / 1000000u);
}

void drawStatusInformation(Tavik& t, int row) {
    const uint8_t attr = t.session.viewHeld ? kInfoHeldAttr : kInfoAttr;

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char timeOfDay[16];
    std::snprintf(timeOfDay, sizeof timeOfDay, "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                  local.tm_sec);
    putText(t, row, labelColumn(t, 8), timeOfDay, attr);

    char elapsed[9];
    formatConnectionTime(elapsed, clock_ms(t) - t.status.connectStart_ms);
    putText(t, row, labelColumn(t, 1), elapsed, attr);

    constexpr int kInfoWidth = 21;
    const int col = labelColumn(t, 2);
    if (!t.status.onLine) {
        putSpaces(t, row, col, kInfoWidth, kInfoOffLineAttr);
        return;
    }
    std::string info;
    if (t.config.commPort >= 4) {
        info = "TCP->" + t.session.netHostName;
    } else {
        info = withoutUnderscores(valueLabel(kPortNames, t.config.commPort)) + ":" +
               withoutUnderscores(valueLabel(kSpeedNames, t.config.speed)) + "," +
               withoutUnderscores(valueLabel(kParityNames, t.config.sendParity)).substr(0, 1);
    }
    // Padded over the whole field; a long host name stops short of the time of day.
    const size_t room = static_cast<size_t>(labelColumn(t, 8) - col - 1);
    if (info.size() < kInfoWidth) info.resize(kInfoWidth, ' ');
    if (info.size() > room) info.resize(room);
    putText(t, row, col, info.c_str(), attr);
}

// Copies `count` model cells of `modelRow` from `fromCol` to the text memory at `offset`.
void copyRowToText(Tavik& t, int modelRow, int fromCol, int count, bool wide, int offset) {
    // Cell by cell: a model row may be held in two parts after narrow scrolls.
    uint8_t buffer[kModelCols * 2];
    for (int i = 0; i < count; ++i) {
        const uint8_t* c = t.screen.cell(modelRow, fromCol + i);
        buffer[i * 2] = c[0];
        buffer[i * 2 + 1] = c[1];
    }
    if (!wide && t.config.suppressSnow != 0 && t.video.displayMode == kModeCga) {
        snowFreeCopy(t, buffer, count * 2, offset);
        return;
    }
    t.pc.video.writeText(wide ? t.video.videoWide : t.video.videoText, static_cast<size_t>(offset),
                         std::span<const uint8_t>(buffer, static_cast<size_t>(count) * 2));
}

}  // namespace

std::array<int, 3> labelRows(const Tavik& t) {
    const int l = layout(t);
    if (l == 1) {
        const int r = lineMode25(t) ? 25 : 24;
        return {r, r, r};
    }
    const int first = kFirstLabelRow[l];
    return {first, first + 1, first + 2};
}

bool wideTextView(const Tavik& t) {
    return realWideView(t);
}

int labelColumn(const Tavik& t, int slot) {
    if (slot < 0 || slot > 8) slot = 0;
    return wideTextView(t) ? kLabelColumns132[slot] : kLabelColumns80[slot];
}

void formatConnectionTime(char out[9], uint32_t elapsed_ms) {
    uint32_t s = elapsed_ms / 1000;
    int hours = static_cast<int>((s / 3600) % 100);
    int minutes = static_cast<int>((s / 60) % 60);
    int seconds = static_cast<int>(s % 60);
    std::snprintf(out, 9, "%2d:%2d:%2d", hours, minutes, seconds);
    for (int i = 0; i < 7; ++i)
        if (out[i] == ' ') out[i] = '0';
}

void drawKeyNames(Tavik& t, int row) {
    for (int k = 1; k <= 8; ++k) {
        char name[9];
        std::snprintf(name, sizeof name, "   F%d   ", k);
        putText(t, row, labelColumn(t, k), name, kKeyNameAttr);
    }
}

namespace {

// Everything the drawing of the label area reads, except the labels' text: the display
// and layout, the settings, the rendition the display writes honour and the line
// attributes of the bottom rows, a byte each, in four words (built in registers, so that
// comparing them with the stored key is cheap). Returns false when no key can be made
// (the display writes would not simply overwrite).
using LabelKey = std::array<uint64_t, StatusState::kLabelKeyBytes / 8>;
[[gnu::always_inline]] inline bool labelKey(const Tavik& t, LabelKey& key) {
    if (t.video.displayMode == kModeGraphics && !t.pc.video.writesPlainly()) return false;  // isGraphicsView
    const auto pack = [](auto... values) {
        uint64_t w = 0;
        int shift = 0;
        ((w |= static_cast<uint64_t>(static_cast<uint8_t>(values)) << shift, shift += 8), ...);
        return w;
    };
    const ScreenModel& s = t.screen;
    const auto& la = s.lineAttr;
    key[0] = pack(t.video.displayMode, t.video.labelLayout, t.video.cellHeight, t.video.fontsLoaded,
                   t.video.videoText >> 8, t.video.videoWide >> 8, t.config.columns, t.config.wideMode);
    key[1] = pack(t.config.labels, t.config.labelStatusLine, t.config.encoding, t.config.suppressSnow,
                   t.status.statusShowsHost, s.concealed, s.attrReversed, s.underline);
    static_assert(kTableRows == 30);
    key[2] = pack(la[24], la[25], la[26], la[27], la[28], la[29], t.keys.activeLabelBank, 0);
    key[3] = 0;
    return true;
}

// The label text of the active bank as drawn last: true when it is the same, else it is
// taken as the text drawn now.
[[gnu::always_inline]] inline bool sameLabelText(Tavik& t, std::array<std::array<char, 16>, 8>& drawn) {
    static_assert(sizeof drawn == 8 * FKeyRecord::kLabelChars);
    // The eight records of a bank are usually side by side; any other placement is looked
    // up one by one.
    const FKeyRecord* first = &activeRecord(t, 0);
    const bool sideBySide = first + 7 == &activeRecord(t, 7);
#if defined(__SSE2__)
    if (sideBySide) {
        // All eight compared as words at once (the text nearly always stands), all taken
        // when any differs.
        __m128i differ = _mm_setzero_si128();
#if defined(__OPTIMIZE__)  // unrolling is asked of optimised builds only
#pragma GCC unroll 8
#endif
        for (int k = 0; k < 8; ++k)
            differ = _mm_or_si128(differ, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first[k].label)),
                                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(drawn[k].data()))));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) == 0xFFFF) return true;
        for (int k = 0; k < 8; ++k) std::memcpy(drawn[static_cast<size_t>(k)].data(), first[k].label, 16);
        return false;
    }
#endif
    bool same = true;
    for (int k = 0; k < 8; ++k) {
        const FKeyRecord& r = sideBySide ? first[k] : activeRecord(t, k);
        auto& d = drawn[static_cast<size_t>(k)];
        uint64_t a[2], b[2];
        std::memcpy(a, d.data(), 16);
        std::memcpy(b, r.label, 16);
        if (a[0] != b[0] || a[1] != b[1]) {
            same = false;
            std::memcpy(d.data(), r.label, d.size());
        }
    }
    return same;
}

// True when drawing the label area now would draw what it shows already: drawn last from
// the same inputs and text onto a display nothing has changed since (at the end of nearly
// every block of host text with an erase, it is). The text is compared, and taken,
// whatever the rest: it is the newest either way.
[[gnu::always_inline]] inline bool labelsStand(Tavik& t) {
    StatusState& st = t.status;
    const bool sameText = sameLabelText(t, st.labelsDrawnText);
    if (!sameText || !st.labelsDrawnValid || st.labelsDrawnChanges != t.pc.video.changes()) return false;
    LabelKey key;
    if (!labelKey(t, key)) return false;
    LabelKey drawnKey;
    std::memcpy(drawnKey.data(), st.labelsDrawnKey.data(), sizeof drawnKey);
    return key == drawnKey;
}

void drawLabelArea(Tavik& t);

// drawLabels when the label area does not stand: drawn afresh, with what it was drawn
// from noted.
[[gnu::noinline]] void redrawLabels(Tavik& t) {
    StatusState& st = t.status;
    LabelKey key;
    const bool keyed = labelKey(t, key);
    drawLabelArea(t);
    st.labelsDrawnValid = keyed;
    std::memcpy(st.labelsDrawnKey.data(), key.data(), sizeof key);
    st.labelsDrawnChanges = t.pc.video.changes();
    st.labelsDrawnScreenRow = t.video.screenRow;
    st.labelsDrawnScreenCol = t.video.screenCol;
}

}  // namespace

void drawLabels(Tavik& t) {
    StatusState& st = t.status;
    if (!labelsStand(t)) {
        redrawLabels(t);
        return;
    }
    t.video.screenRow = st.labelsDrawnScreenRow;
    t.video.screenCol = st.labelsDrawnScreenCol;
}

namespace {

void drawLabelArea(Tavik& t) {
    if (thirtyRowGraphics(t)) return;
    const auto rows = labelRows(t);
    const bool labelsOn = t.config.labels != 0;
    const int l = layout(t);

    if (l >= 2) {
        if (labelsOn) {
            if (l == 4) drawKeyNames(t, rows[0] - 1);
            for (int k = 0; k < 8; ++k) {
                const FKeyRecord& r = activeRecord(t, k);
                char half[9];
                labelHalf(r, 0, half);
                putText(t, rows[0], labelColumn(t, k + 1), half, kLabelAttr);
                labelHalf(r, 8, half);
                putText(t, rows[1], labelColumn(t, k + 1), half, kLabelAttr);
            }
        } else {
            const int width = wideTextView(t) ? 55 : 35;
            const int top = l > 3 ? rows[0] - 1 : rows[0];
            for (int row = top; row <= rows[1]; ++row) {
                putSpaces(t, row, labelColumn(t, 1), width, kBlankAttr);
                putSpaces(t, row, labelColumn(t, 5), width, kBlankAttr);
            }
        }
        return;
    }

    // Single-row layout: the labels share the status row with the host's line. In line-25
    // mode that row is the host's last row, so nothing is drawn over it.
    if (t.status.statusShowsHost || lineMode25(t)) return;
    if (labelsOn) {
        putSpaces(t, rows[0], labelColumn(t, 1), 35, kBlankAttr);
        putSpaces(t, rows[0], labelColumn(t, 5), 35, kBlankAttr);
        for (int k = 0; k < 8; ++k) {
            char half[9];
            labelHalf(activeRecord(t, k), 0, half);
            putText(t, 24, labelColumn(t, k + 1), half, kLabelAttr);
        }
    } else {
        putSpaces(t, 24, labelColumn(t, 1), 35, kBlankAttr);
        putSpaces(t, 24, labelColumn(t, 5), 35, kBlankAttr);
    }
}

// The first screen row the label area is drawn on (key names, labels or their blanks).
int labelAreaTop(const Tavik& t) {
    const int first = labelRows(t)[0];
    return layout(t) > 3 ? first - 1 : first;
}

// True while the label area is what drawLabels drew last, onto a display nothing has
// changed since.
bool labelsCurrent(const Tavik& t) {
    return t.status.labelsDrawnValid && t.status.labelsDrawnChanges == t.pc.video.changes();
}

void drawIndicatorArea(Tavik& t);

}  // namespace

void labelsUntouchedByRowsUpTo(Tavik& t, int lastRow, uint64_t changesBefore) {
    StatusState& st = t.status;
    if (!st.labelsDrawnValid || st.labelsDrawnChanges != changesBefore || !isGraphicsView(t)) return;
    // The 30-row layout has no label area at all.
    if (thirtyRowGraphics(t) || lastRow < labelAreaTop(t)) st.labelsDrawnChanges = t.pc.video.changes();
}

void drawIndicators(Tavik& t) {
    // The indicators and the status information have cells of their own, beside and below
    // the labels' (the centre slot's ten columns, and the third label row): they leave a
    // label area that was as drawn as it was.
    const bool keep = labelsCurrent(t);
    drawIndicatorArea(t);
    if (keep) t.status.labelsDrawnChanges = t.pc.video.changes();
}

namespace {

void drawIndicatorArea(Tavik& t) {
    if (thirtyRowGraphics(t)) return;
    const auto rows = labelRows(t);
    const int l = layout(t);
    const bool hostOwnsRow = t.status.statusShowsHost || lineMode25(t);

    if (!t.session.viewHeld && !t.screen.displayBlanked && !(l == 1 && hostOwnsRow)) {
        const int centre = labelColumn(t, 0);
        putSpaces(t, rows[0], centre - 5, 10, kIndicatorAttr);
        putSpaces(t, rows[1], centre - 5, 10, kIndicatorAttr);
        t.status.onLine = onLineNow(t);
        struct Indicator {
            const char* text;
            int row;     // 0 first, 1 second label row
            int offset;  // from the centre column
            bool on;
        };
        const Indicator indicators[] = {
            {"on", 1, -1, t.status.onLine},
            {"ins", 0, +1, t.screen.insertMode},
            {"lok", 1, +1, t.session.keyboardLocked},
            {"ps ", 0, -5, t.session.printingScreen},
            {"mc ", 0, -5, t.session.printerController},
            {"pol", 1, -5, t.session.autoPrint},
        };
        for (const Indicator& i : indicators)
            if (i.on)
                putText(t, rows[static_cast<size_t>(i.row)], centre + i.offset, i.text,
                        kIndicatorAttr);
    }

    if (!t.status.onLine) t.status.connectStart_ms = clock_ms(t);

    if (l >= 2) drawStatusInformation(t, rows[2]);
}

}  // namespace

void drawHostStatus(Tavik& t) {
    if (!t.screen.allocated) return;
    const int modelRow = lineMode25(t) ? 25 : 24;
    if (isGraphicsView(t)) {
        const int pan = t.screen.panColumn;
        const int lineAttr = t.screen.lineAttr[static_cast<size_t>(modelRow)];
        if (lineAttr > 3) {
            t.session.flag(kDiagDisplayReg, kDiagBadLineAttr);
            return;
        }
        const int count = lineAttr == 0 ? 80 : 40;
        for (int j = 0; j < count && pan + j < kModelCols; ++j) {
            const int col = pan + j;
            if (!t.screen.dirtyOf(modelRow, col)) continue;
            const uint8_t* c = t.screen.cell(modelRow, col);
            const int set = t.screen.setOf(modelRow, col);
            const int font = (set & 7) * 4 + ((set & 8) ? kFontUnderline : 0);
            if (lineAttr == 0) {
                drawGlyph(t, kGlyphNormal, font, c[0], c[1], modelRow, j);
            } else {
                drawGlyph(t, kGlyphNormal, font + lineAttr, c[0], c[1], modelRow, 2 * j);
                drawGlyph(t, kGlyphNormal, font + lineAttr, static_cast<uint8_t>(c[0] + 128), c[1],
                          modelRow, 2 * j + 1);
            }
            t.screen.dirtyOf(modelRow, col) = 0;
        }
        return;
    }
    const int mode = t.config.labelStatusLine;
    if (!(mode == 1 || (mode == 2 && t.status.statusRedraw))) return;
    if (wideTextView(t)) {
        copyRowToText(t, 24, 0, kModelCols, true, 24 * kModelCols * 2);
    } else {
        const int width = visibleWidth(t, t.config.columns);
        copyRowToText(t, 24, t.screen.panColumn, width, false, 3840);
    }
    t.status.statusRedraw = false;
}

void applyBottomLine(Tavik& t) {
    switch (t.config.labelStatusLine) {
        case 0:
            t.status.statusShowsHost = false;
            drawLabels(t);
            break;
        case 1:
            t.status.statusShowsHost = true;
            t.status.statusRedraw = true;
            drawHostStatus(t);
            t.status.statusRedraw = false;
            break;
        case 2:
            if (!t.status.statusShowsHost) {
                drawLabels(t);
            } else {
                t.status.statusRedraw = true;
                drawHostStatus(t);
                t.status.statusRedraw = false;
            }
            break;
        case 3:
            break;
        default:
            t.session.flag(4, kBottomRowBadPolicy);
            break;
    }
}

void showHostStatusLine(Tavik& t) {
    const int mode = t.config.labelStatusLine;
    if (mode != 1 && mode != 2 && layout(t) == 1) return;
    t.status.statusShowsHost = true;
    t.status.statusRedraw = true;
}

void switchStatusLine(Tavik& t, bool on) {
    t.status.statusShowsHost = on;
    if (on) {
        t.status.statusRedraw = true;
        applyBottomLine(t);
    } else {
        drawIndicators(t);
        drawLabels(t);
    }
}

void showLabelLine(Tavik& t) {
    if (t.config.labelStatusLine != 2) return;
    t.status.statusShowsHost = false;
    drawIndicators(t);
    drawLabels(t);
}

}  // namespace tavik
