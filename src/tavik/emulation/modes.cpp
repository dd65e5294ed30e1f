// Modes, attributes, character sets, the full reset, setup access, label line and
// printer controls. Many modes are fields of the live ConfigRecord: the host changes the
// field exactly as the setup screen would, and the change takes effect wherever the
// field is next used; nothing is saved until the host (or the user) saves the setup.
#include "tavik/emulation/modes.h"

#include <array>

#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/emulation/key_programming.h"
#include "tavik/print/print.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr int kMaxModeParams = 99;  // SGR and the mode sequences take up to 99
constexpr int16_t kNoChange = -1;
constexpr int kToggle = 2;           // labelStatusLine: labels and host line take turns

// ---- Tables -----------------------------------------------------------------------

// Modes that only set a ConfigRecord field: the value for h and for l (kNoChange: none).
struct FieldMode {
    int ps;
    int16_t ConfigRecord::*field;
    int16_t onSet;
    int16_t onReset;
};

// ANSI modes (CSI Ps h / CSI Ps l) kept in the configuration.
constexpr FieldMode kAnsiFieldModes[] = {
    {12, &ConfigRecord::localEcho, 0, 1},    // SRM: send-receive (h: no local echo)
    {13, &ConfigRecord::monitorMode, 1, 0},  // monitor mode: controls shown, not obeyed
    {20, &ConfigRecord::newlineOnLf, 1, 0},  // LNM: line feed / new line
};

// Private modes (CSI ? Ps h / CSI ? Ps l) kept in the configuration.
constexpr FieldMode kPrivateFieldModes[] = {
    {4, &ConfigRecord::scrolling, 0, 1},              // DECSCLM: smooth / jump scrolling
    {7, &ConfigRecord::autowrap, 1, 0},               // DECAWM: autowrap
    {11, &ConfigRecord::cursorType, 0, 1},            // cursor: line / block
    {12, &ConfigRecord::cursorBlink, 1, 0},           // cursor blink
    {14, &ConfigRecord::reservedOption2, 1, kNoChange},  // reserved option (set only)
    {15, &ConfigRecord::checkParity, 1, 0},           // check parity
    {16, &ConfigRecord::keyClick, 1, 0},              // key click
    {21, &ConfigRecord::generateFlow, 0, 1},          // generate DC1/DC3 (h: off)
    {22, &ConfigRecord::receiveFlow, 1, 0},           // honour DC1/DC3
    {23, &ConfigRecord::passFlow, 0, 1},              // pass DC1/DC3 (h: off)
    {29, &ConfigRecord::flowControl, 1, 2},           // flow control: DC1/DC3 / RTS-CTS
    {32, &ConfigRecord::swapDelete, 1, 0},            // swap Delete and Del
};

// Terminal options (CSI P1 ; P2 |) that choose a value of a ConfigRecord field:
// values[P2] for P2 below count; any other P2 changes nothing.
struct OptionMap {
    int p1;
    int16_t ConfigRecord::*field;
    int count;
    std::array<int16_t, 5> values;
};
constexpr OptionMap kOptionMaps[] = {
    {1, &ConfigRecord::speed, 5, {0, 1, 2, 3, 4}},           // 1200 .. 19200 bit/s
    {3, &ConfigRecord::sendParity, 5, {1, 2, 3, 4, 0}},      // even, odd, mark, space, none
    {8, &ConfigRecord::returnKey, 3, {1, 0, 2}},             // CR, LF, CR LF
    {53, &ConfigRecord::flowControl, 4, {1, 2, 3, 0}},       // DC1/DC3, RTS/CTS, both, none
};

template <size_t N>
const FieldMode* findFieldMode(const FieldMode (&table)[N], int ps) {
    for (const FieldMode& m : table)
        if (m.ps == ps) return &m;
    return nullptr;
}

void applyFieldMode(Tavik& t, const FieldMode& m, bool set) {
    const int16_t v = set ? m.onSet : m.onReset;
    if (v != kNoChange) t.config.*m.field = v;
}

// Parameters of the sequence, up to the reads one sequence may make; with none, one
// parameter 0 (SGR) or nothing (modes).
int modeParamCount(const Tavik& t) {
    const int n = paramCount(t);
    return n < kMaxParamsRead ? n : kMaxParamsRead;
}

// ---- Character attributes ---------------------------------------------------------

void selectGraphicRendition(Tavik& t) {
    if (!finishParams(t, 0, kMaxModeParams)) return;
    int ps[kMaxParamsRead];
    int n = modeParamCount(t);
    for (int i = 0; i < n; ++i) ps[i] = readByte(t, 0, 0);
    if (n == 0) ps[n++] = 0;  // CSI m: one parameter 0
    clearParams(t);
    applyRenditions(t, ps, n);
}

// SGR 0: the default colours (normalised while the underline is still as it was), no
// concealment, reversal or underline.
inline void resetRendition(ScreenModel& s, const Tavik& t) {
    s.currentAttr = defaultAttrOf(t.config.foreground, t.config.background, t.config.reverseVideo != 0,
                                  t.video.displayMode, s.underline);
    s.concealed = false;
    s.attrReversed = false;
    s.underline = false;
}

}  // namespace

void applyRenditions(Tavik& t, const int* params, int n) {
    ScreenModel& s = t.screen;
    const int mode = t.video.displayMode;
    const bool reverseVideo = t.config.reverseVideo != 0;
    // The colours go from one to the next in a register (through currentAttr each would
    // wait for the one before it in memory); the other renditions work on currentAttr.
    uint8_t attr = s.currentAttr;
    for (int i = 0; i < n; ++i) {
        const int ps = params[i];
        // The colours first: they are nearly all a host sends.
        if (colourRendition(s, attr, mode, reverseVideo, ps)) continue;  // SGR 3x, 4x
        s.currentAttr = attr;
        switch (ps) {
        case 0: resetRendition(s, t); break;  // SGR 0: default rendition
        case 4: s.underline = true; break;                        // SGR 4: underline
        case 5: s.currentAttr |= 0x80; break;                     // SGR 5: blink
        case 7:                                                   // SGR 7: reverse
            if (!s.attrReversed) {
                s.currentAttr = normaliseAttr(t, swapColourFields(s.currentAttr, true));
                s.attrReversed = true;
            }
            break;
        case 8: s.concealed = true; break;                        // SGR 8: concealed
        case 22: s.currentAttr = defaultAttr(t); break;           // SGR 22: default colours
        case 24: s.underline = false; break;                      // SGR 24: underline off
        case 25: s.currentAttr &= 0x7F; break;                    // SGR 25: blink off
        case 27:                                                  // SGR 27: reverse off
            if (s.attrReversed) {
                s.currentAttr = normaliseAttr(t, swapColourFields(s.currentAttr, true));
                s.attrReversed = false;
            }
            break;
        case 28: s.concealed = false; break;                      // SGR 28: concealed off
        case 39: setColour(t, t.config.foreground & 7, false); break;  // SGR 39: default fg
        case 49: setColour(t, t.config.background & 7, true); break;   // SGR 49: default bg
        default: break;  // anything else (bold, faint, italic, ...) is not shown
        }
        attr = s.currentAttr;
    }
    s.currentAttr = normaliseAttrFor(mode, s.underline, attr);
}

void defaultRendition(Tavik& t) {
    ScreenModel& s = t.screen;
    resetRendition(s, t);
    s.currentAttr = normaliseAttrFor(t.video.displayMode, false, s.currentAttr);
}

namespace {

// ---- ANSI and private modes -------------------------------------------------------

void setAnsiModes(Tavik& t, bool set) {
    if (!finishParams(t, 0, kMaxModeParams)) return;
    const int n = modeParamCount(t);
    for (int i = 0; i < n; ++i) {
        const int ps = readByte(t, 0, 0);
        if (const FieldMode* m = findFieldMode(kAnsiFieldModes, ps)) {
            applyFieldMode(t, *m, set);
            continue;
        }
        switch (ps) {
        case 2: t.session.keyboardLocked = set; break;  // KAM: keyboard action
        case 4:                                         // IRM: insert / replace
            t.screen.insertMode = set;
            drawIndicators(t);
            break;
        default: break;
        }
    }
    clearParams(t);
}

// Margins, line attributes and pan after a change of the column count.
void resetColumnGeometry(Tavik& t) {
    ScreenModel& s = t.screen;
    s.scrollTop = 0;
    s.scrollBottom = s.hostRows - 1;
    s.lineAttr.fill(kLineNormal);
    s.panColumn = 0;
}

void set132Columns(Tavik& t) {  // DECCOLM set
    t.config.columns = 132;
    resetColumnGeometry(t);
    if (t.config.wideMode != 0) {
        t.video.displayMode = kModeWide;
        setupVideo(t, false);
        // The mode set wiped the display: the host's rows come back with the next
        // refresh, but the bottom lines live only on the display.
        applyBottomLine(t);
    }
}

void set80Columns(Tavik& t) {  // DECCOLM reset
    t.config.columns = 80;
    resetColumnGeometry(t);
    // The cursor stays where it was, but never beyond the new last column: every
    // function that works from the cursor column relies on it being on the screen.
    ScreenModel& s = t.screen;
    if (s.cursorCol > 79) {
        s.cursorCol = 79;
        s.wrapPending = false;
    }
    if (t.config.wideMode != 0) {
        t.video.displayMode = t.video.startMode;
        setupVideo(t, false);
        if (t.video.displayMode != kModeCga) setPalette(t, 0);
    }
    refreshView(t, true);
    drawLabels(t);
}

void setScreenReverse(Tavik& t, bool on) {  // DECSCNM
    ScreenModel& s = t.screen;
    t.config.reverseVideo = on ? 1 : 0;
    // SGR 7 and screen reverse share attrReversed: the screen turns only when the
    // current attribute is not already the other way round.
    if (s.attrReversed == on) return;
    s.currentAttr = normaliseAttr(t, swapColourFields(s.currentAttr, false));
    s.attrReversed = on;
    reverseScreen(t);
}

void setDisplayBlank(Tavik& t, bool blank) {
    t.screen.displayBlanked = blank;
    if (isGraphicsView(t)) {
        if (blank) screenOff(t);
        else screenOn(t);
        return;
    }
    if (blank) {
        clearDisplay(t, 15);
        showCursor(t, 24, 39);
    } else {
        refreshView(t, true);
    }
}

void setLabelsOff(Tavik& t) {
    t.config.labels = 0;
    if (t.config.labelStatusLine != kToggle) {
        drawLabels(t);
        return;
    }
    // Toggle mode: the label area is cleared, then the host's line takes the bottom row.
    t.status.statusShowsHost = false;
    drawLabels(t);
    t.status.statusShowsHost = true;
    t.status.statusRedraw = true;
    drawHostStatus(t);
}

void setLabelsOn(Tavik& t) {
    t.config.labels = 1;
    if (t.config.labelStatusLine == kToggle) t.status.statusShowsHost = false;
    drawLabels(t);
}

void setCursorVisible(Tavik& t, bool visible) {  // DECTCEM
    t.screen.cursorVisible = visible;
    if (visible) return;
    if (isGraphicsView(t)) hideCursor(t);
    else showCursor(t, 24, 0);  // the hardware cursor is parked on the bottom row
}

void setPrivateModes(Tavik& t, bool set) {
    if (!finishParams(t, 0, kMaxModeParams)) return;
    ScreenModel& s = t.screen;
    const int n = modeParamCount(t);
    for (int i = 0; i < n; ++i) {
        const int ps = readByte(t, 0, 0);
        if (const FieldMode* m = findFieldMode(kPrivateFieldModes, ps)) {
            applyFieldMode(t, *m, set);
            continue;
        }
        switch (ps) {
        case 3:  // DECCOLM: 132 / 80 columns
            if (set) set132Columns(t);
            else set80Columns(t);
            break;
        case 5: setScreenReverse(t, set); break;  // DECSCNM: screen reverse
        case 6:                                   // DECOM: origin mode
            s.originMode = set;
            if (!set) {
                s.cursorRow = 0;
                s.cursorCol = 0;
            }
            break;
        case 10: setDisplayBlank(t, set); break;  // display blank
        case 13:                                  // labels off / on
            if (set) setLabelsOff(t);
            else setLabelsOn(t);
            break;
        case 25: setCursorVisible(t, set); break;  // DECTCEM: cursor visible
        default: break;
        }
    }
    clearParams(t);
}

// ---- Character sets ---------------------------------------------------------------

// ESC ( digit and ESC ) digit: 0 line drawing, 1 alternate ROM, others nothing. The
// interpreter has taken the digit as the one parameter.
void designateDigit(Tavik& t, uint8_t& designation) {
    if (!finishParams(t, 1, 1)) return;
    const int d = readByte(t, 0, 0);
    if (d == 0) designation = kSetLineDrawing;
    else if (d == 1) designation = kSetAltRom;
    clearParams(t);
}

void designate(Tavik& t, uint8_t& designation, uint8_t set) {
    if (!finishParams(t, 0, 0)) return;
    designation = set;
}

// ---- Setup access -----------------------------------------------------------------

// A settings file may hold any column count; the model works with 80 or 132 only.
void keepColumnsValid(Tavik& t) {
    if (t.config.columns != 80 && t.config.columns != 132) t.config.columns = 80;
}

void reloadSetup(Tavik& t) {  // ESC R
    if (!finishParams(t, 0, 0)) return;
    loadConfig(t);
    keepColumnsValid(t);
}

void saveSetup(Tavik& t) {  // ESC Q
    if (!finishParams(t, 0, 0)) return;
    saveConfig(t);
}

void setEncodingOption(Tavik& t) {  // CSI 2 ; P2 v
    if (!finishParams(t, 0, 2)) return;
    const int option = readByte(t, 0, 0);
    const int value = readByte(t, 0, 0);
    if (option == 2) {
        if (value == 0) t.config.encoding = 0;
        else if (value == 1 || value == 2) t.config.encoding = 1;
    }
    clearParams(t);
}

void setTerminalOption(Tavik& t) {  // CSI P1 ; P2 |
    if (!finishParams(t, 0, 2)) return;
    const int p1 = readByte(t, 0, 0);
    const int p2 = readByte(t, 0, 0);
    for (const OptionMap& o : kOptionMaps) {
        if (o.p1 != p1) continue;
        if (p2 < o.count) t.config.*o.field = o.values[static_cast<size_t>(p2)];
        clearParams(t);
        return;
    }
    // Key strings: the next P2 bytes are the string (the parameters stay until the
    // collection ends).
    if (p1 >= 16 && p1 <= 21) {  // Ctrl-Home .. Ctrl-Del: slots 7 to 12
        startKeyStringCollection(t, p1 - 9, p2);
        return;
    }
    if (p1 == 25) {  // the Enter-key string
        startKeyStringCollection(t, -1, p2);
        return;
    }
    if (p1 >= 26 && p1 <= 32) {  // Home .. Esc: slots 0 to 6
        startKeyStringCollection(t, p1 - 26, p2);
        return;
    }
    if (p1 == 54 && p2 <= 7) setColour(t, ansiToPc(p2), false);                   // foreground
    else if (p1 == 55 && p2 >= 40 && p2 <= 47) setColour(t, ansiToPc(p2 - 40), true);  // background
    clearParams(t);
}

// ---- Printer controls -------------------------------------------------------------

void printScreenNow(Tavik& t) {  // CSI i
    if (!finishParams(t, 0, 0)) return;
    printScreen(t);
}

void mediaCopy(Tavik& t) {  // MC: CSI Ps i
    if (!finishParams(t, 0, 1)) return;
    const int ps = readByte(t, 0, 0);
    clearParams(t);
    if (ps == 0) {
        printScreen(t);
    } else if (ps == 4 || ps == 5) {
        t.session.printerController = ps == 5;
        t.parser.controllerLength = 0;  // the sequence itself is never printed
        t.parser.controllerBuffer[0] = 0;
        drawIndicators(t);
    }
}

void autoPrintControl(Tavik& t) {  // CSI ? Ps i
    if (!finishParams(t, 0, 1)) return;
    const int ps = readByte(t, 0, 0);
    clearParams(t);
    if (ps == 4) t.session.autoPrint = false;
    else if (ps == 5) t.session.autoPrint = true;
    drawIndicators(t);
}

}  // namespace

uint8_t swapColourFields(uint8_t attr, bool keepIntensity) {
    const uint8_t kept = attr & (keepIntensity ? 0x88 : 0x80);
    return static_cast<uint8_t>(kept | ((attr & 0x07) << 4) | ((attr >> 4) & 0x07));
}

// After a reset reloaded the settings: the display mode that shows the reloaded column
// count (the real 132-column text mode for 132 columns with wideMode, else the mode
// chosen at start-up), set up again when it is not the one up.
void displayFollowsColumns(Tavik& t) {
    const bool wide = t.config.columns == 132 && t.config.wideMode != 0;
    if (wide == (t.video.displayMode == kModeWide)) return;
    if (wide) {
        t.video.displayMode = kModeWide;
        setupVideo(t, false);
    } else {
        t.video.displayMode = t.video.startMode == kModeWide ? kModeCga : t.video.startMode;
        setupVideo(t, false);
        if (t.video.displayMode != kModeCga) setPalette(t, 0);
    }
    refreshView(t, true);
    applyBottomLine(t);
}

void fullReset(Tavik& t) {
    // The screen is cleared under the settings in force, before they are reloaded: the
    // reloaded column count may be narrower than the one the host was using.
    resetModel(t);
    // The host's Ctrl editing keys (slots 7 to 12) survive the reset.
    const auto kept = t.keys.editingKeyStrings;
    setDefaultKeyStrings(t);
    for (int k = kEditCtrlHome; k < kEditingKeys; ++k)
        t.keys.editingKeyStrings[static_cast<size_t>(k)] = kept[static_cast<size_t>(k)];
    drawLabels(t);
    loadConfig(t);
    keepColumnsValid(t);
    t.keys.activeLabelBank = kUserBank;
    displayFollowsColumns(t);
    drawIndicators(t);
    // The rendition from the reloaded colours, without the reverse swap.
    t.screen.currentAttr = normaliseAttr(t, plainDefaultAttr(t));
    clearParams(t);
    t.parser.parserState = kGround;
}

bool modesAction(Tavik& t, int code) {
    ScreenModel& s = t.screen;
    switch (code) {
    case kActEditKeyString: collectEditingKeyByte(t); break;   // editing-key string byte
    case kActEnterKeyString: collectEnterKeyByte(t); break;    // Enter-key string byte
    case kActFKeyString: collectFKeyStringByte(t); break;      // function-key string byte
    case kActFKeyLabel: collectFKeyLabelByte(t); break;        // function-key label byte
    case kActSetEncoding: setEncodingOption(t); break;         // CSI 2 ; P2 v: encoding
    case kActPrintScreen: printScreenNow(t); break;            // CSI i: print screen
    case kActMediaCopy: mediaCopy(t); break;                   // MC: CSI Ps i
    case kActAutoPrint: autoPrintControl(t); break;            // CSI ? Ps i: auto print
    case kActSetPrivateMode: setPrivateModes(t, true); break;  // DECSET: CSI ? Ps h
    case kActResetPrivateMode: setPrivateModes(t, false); break;  // DECRST: CSI ? Ps l
    case kActReloadSetup: reloadSetup(t); break;               // ESC R: reload saved setup
    case kActSaveSetup: saveSetup(t); break;                   // ESC Q: save the setup
    case kActProgramFKey: programFunctionKey(t); break;        // CSI Pk;Pl;Px;Pt q
    case kActFullReset: fullReset(t); break;                   // RIS: ESC c
    case kActTerminalOption: setTerminalOption(t); break;      // CSI P1 ; P2 |
    case kActLabelControl: labelLineControl(t); break;         // CSI Ps p: label line
    case kActResetMode: setAnsiModes(t, false); break;         // RM: CSI Ps l
    case kActSetMode: setAnsiModes(t, true); break;            // SM: CSI Ps h
    case kActG1User: designate(t, s.g1Set, kSetUser); break;  // ESC ) }
    case kActG1Digit: designateDigit(t, s.g1Set); break;       // ESC ) digit
    case kActG1Ascii: designate(t, s.g1Set, kSetAscii); break;  // ESC ) B
    case kActG1Uk: designate(t, s.g1Set, kSetUk); break;        // ESC ) A
    case kActG0User: designate(t, s.g0Set, kSetUser); break;    // ESC ( }
    case kActG0Digit: designateDigit(t, s.g0Set); break;        // ESC ( digit
    case kActG0Ascii: designate(t, s.g0Set, kSetAscii); break;  // ESC ( B
    case kActG0Uk: designate(t, s.g0Set, kSetUk); break;        // ESC ( A
    case kActAttributes: selectGraphicRendition(t); break;      // SGR: CSI Ps ; ... m
    default: return false;
    }
    return true;
}

}  // namespace tavik
