// OPTIONS SETUP: the page of 34 fields, moving between them, changing a value, the value
// sets (factory, saved), the Video Mode editor, the Enter Key capture, the sub-screens,
// and what leaving setup applies.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/dial/autodial.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/setup/edit_field.h"
#include "tavik/setup/setup.h"
#include "tavik/setup/soft_keys.h"
#include "tavik/setup/user_key_setup.h"
#include "tavik/setup/value_labels.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr int kNetworkPort = 4;
constexpr int kEmptyField = 28;
constexpr int kLeftFields = 17;  // fields 0..16 form the left column
constexpr uint8_t kDot = 0xF9;

// How a field shows its value.
enum class Shown {
    Labels,     // a value-label table
    HexMode,    // "_0x%1x%1x__" of wideVideoMode
    EnterKey,   // four dots, the Enter string over them
    Columns,    // "__80___" or "__132__"
    Digit,      // "___%1d___"
    ColourBar,  // seven underscores in the colour as background
    Nothing,    // the empty field
};

// What CHANGE OPTION does to it.
enum class Change {
    Cycle,         // next value; the last one wraps to 0
    Port,          // next value, then on to a port that is present
    WideMode,      // next value (0 without 132-column support); snow suppression off
    Snow,          // toggle; on turns the 132-column modes off
    HexEditor,     // the Video Mode editor
    EnterCapture,  // the Enter Key capture
    Columns,       // 80 becomes 132, anything else 80
    Nothing,
};

struct FieldSpec {
    const char* caption;
    int16_t ConfigRecord::*member;  // nullptr where the field is not a 16-bit number
    Shown shown;
    const ValueLabels* labels;
    int values;    // how many values the field has
    int fallback;  // shown for a value outside them (the factory value)
    Change change;
};

// The page, field by field: 0..16 the left column (rows 5..21), 17..33 the right one.
// clang-format off
const FieldSpec kFields[kSetupFields] = {
    {"Communications Port", &ConfigRecord::commPort,           Shown::Labels,    &kPortLabels,        5, 0, Change::Port},
    {"Speed",               &ConfigRecord::speed,              Shown::Labels,    &kSpeedLabels,       9, 0, Change::Cycle},
    {"Send Parity",         &ConfigRecord::sendParity,         Shown::Labels,    &kParityLabels,      5, 0, Change::Cycle},
    {"Check Parity",        &ConfigRecord::checkParity,        Shown::Labels,    &kNoYesLabels,       2, 0, Change::Cycle},
    {"Local Echo",          &ConfigRecord::localEcho,          Shown::Labels,    &kOffOnLabels,       2, 0, Change::Cycle},
    {"Encoding",            &ConfigRecord::encoding,           Shown::Labels,    &kOffOnLabels,       2, 0, Change::Cycle},
    {"Flow Control",        &ConfigRecord::flowControl,        Shown::Labels,    &kFlowLabels,        4, 1, Change::Cycle},
    {"Generate Flow",       &ConfigRecord::generateFlow,       Shown::Labels,    &kOffOnLabels,       2, 1, Change::Cycle},
    {"Receive Flow",        &ConfigRecord::receiveFlow,        Shown::Labels,    &kOffOnLabels,       2, 0, Change::Cycle},
    {"Pass Flow",           &ConfigRecord::passFlow,           Shown::Labels,    &kNoYesLabels,       2, 1, Change::Cycle},
    {"132 Column Support",  &ConfigRecord::wideMode,           Shown::Labels,    &kWideModeLabels,    5, 0, Change::WideMode},
    {"Video Mode (HEX)",    nullptr,                           Shown::HexMode,   nullptr,             0, 0, Change::HexEditor},
    {"Monitor Mode",        &ConfigRecord::monitorMode,        Shown::Labels,    &kOffOnLabels,       2, 0, Change::Cycle},
    {"Autowrap",            &ConfigRecord::autowrap,           Shown::Labels,    &kOffOnLabels,       2, 1, Change::Cycle},
    {"Newline on LF",       &ConfigRecord::newlineOnLf,        Shown::Labels,    &kNoYesLabels,       2, 0, Change::Cycle},
    {"Return Key",          &ConfigRecord::returnKey,          Shown::Labels,    &kReturnKeyLabels,   3, 1, Change::Cycle},
    {"Enter Key",           nullptr,                           Shown::EnterKey,  nullptr,             0, 0, Change::EnterCapture},
    {"Printer Destination", &ConfigRecord::printerDestination, Shown::Labels,    &kPrinterLabels,     4, 1, Change::Cycle},
    {"Columns",             &ConfigRecord::columns,            Shown::Columns,   nullptr,             0, 0, Change::Columns},
    {"Reverse Video",       &ConfigRecord::reverseVideo,       Shown::Labels,    &kNoYesLabels,       2, 0, Change::Cycle},
    {"Volume",              &ConfigRecord::volume,             Shown::Digit,     nullptr,             8, 4, Change::Cycle},
    {"Key Click",           &ConfigRecord::keyClick,           Shown::Labels,    &kOffOnLabels,       2, 0, Change::Cycle},
    {"Scrolling",           &ConfigRecord::scrolling,          Shown::Labels,    &kScrollingLabels,   2, 1, Change::Cycle},
    {"Scroll Speed",        &ConfigRecord::scrollSpeed,        Shown::Labels,    &kScrollSpeedLabels, 3, 1, Change::Cycle},
    {"Alternate Keypad",    &ConfigRecord::alternateKeypad,    Shown::Labels,    &kOffOnLabels,       2, 0, Change::Cycle},
    {"Swap Delete/Del",     &ConfigRecord::swapDelete,         Shown::Labels,    &kNoYesLabels,       2, 0, Change::Cycle},
    {"Label/Status Line",   &ConfigRecord::labelStatusLine,    Shown::Labels,    &kLabelStatusLabels, 4, 2, Change::Cycle},
    {"Suppress Snow",       &ConfigRecord::suppressSnow,       Shown::Labels,    &kNoYesLabels,       2, 0, Change::Snow},
    {"",                    nullptr,                           Shown::Nothing,   nullptr,             0, 0, Change::Nothing},
    {"Cursor Type",         &ConfigRecord::cursorType,         Shown::Labels,    &kCursorTypeLabels,  2, 1, Change::Cycle},
    {"Cursor Blink",        &ConfigRecord::cursorBlink,        Shown::Labels,    &kNoYesLabels,       2, 0, Change::Cycle},
    {"Labels",              &ConfigRecord::labels,             Shown::Labels,    &kNoYesLabels,       2, 1, Change::Cycle},
    {"Foreground",          &ConfigRecord::foreground,         Shown::ColourBar, nullptr,             8, 7, Change::Cycle},
    {"Background",          &ConfigRecord::background,         Shown::ColourBar, nullptr,             8, 0, Change::Cycle},
};
// clang-format on

const SoftKeys kOptionsKeys = {{
    {"AUTODIAL", " SET-UP "},
    {"EXTENDED", " SETUP  "},
    {" CHANGE ", " OPTION "},
    {"DEFAULT ", " VALUES "},
    {" SAVED  ", " VALUES "},
    {"  SAVE  ", "        "},
    {"  NEXT  ", " SETUP  "},
    {" CLEAR  ", " TO END "},
}};

struct Place {
    int row;
    int captionCol;
    int valueCol;
};
Place placeOf(int field) {
    if (field < kLeftFields) return {field + 5, 1, 25};
    return {field - 12, 46, 66};
}

int clampedValue(const ConfigRecord& c, const FieldSpec& f) {
    const int v = c.*(f.member);
    return (v >= 0 && v < f.values) ? v : f.fallback;
}

void cycle(ConfigRecord& c, const FieldSpec& f) {
    int16_t& v = c.*(f.member);
    v = static_cast<int16_t>((v >= 0 && v < f.values - 1) ? v + 1 : 0);
}

// An Enter Key byte as the page shows it: outside the graphics view LF and CR are the
// arrows the screen font has for them.
uint8_t enterKeyGlyph(const Tavik& t, uint8_t b) {
    if (isGraphicsView(t)) return b;
    if (b == 10) return 0x19;
    if (b == 13) return 0x1B;
    return b;
}

// The Enter Key value: four dots, and the string over them.
void drawEnterKeyValue(Tavik& t, int row, int col, uint8_t attr) {
    for (int i = 0; i < 4; ++i) putCell(t, 0, kDot, attr, col + i, row, 1);
    for (int i = 0; i < 4 && t.config.enterKey[i] != 0; ++i)
        putCell(t, 0, enterKeyGlyph(t, t.config.enterKey[i]), attr, col + i, row, 1);
}

// Step 1 of the page: the frame of titles and the soft-key bar.
void drawOptionsScreen(Tavik& t) {
    clearDisplay(t, 0x0F);
    putString(t, 1, 1, 33, "OPTIONS SETUP", 0x0E);
    putString(t, 1, 3, 8, "COMMUNICATIONS", 0x0E);
    putString(t, 1, 3, 48, "USER PREFERENCES", 0x0E);
    drawSoftKeyBar(t, kOptionsKeys);
    putString(t, 1, 23, 38, "TAVIK", 0x0E);
    putString(t, 1, 24, 38, "5.14 ", 0x0E);
}

void redrawOptionsScreen(Tavik& t) {
    drawOptionsScreen(t);
    drawSetupPage(t);
}

// A save that failed: the reason in a box, a key to go on. The settings stay in memory.
void saveFailedBox(Tavik& t, int err) {
    constexpr int kTop = 8, kLeft = 12, kInner = 54;
    drawBox(t, 1, kTop, kLeft, kInner, 5, 0x4F, 0x4F, 1);
    std::string path = configFilePath(t);
    constexpr size_t kRoom = kInner - 2;
    if (path.size() > kRoom) path = "..." + path.substr(path.size() - (kRoom - 3));
    std::string reason = err != 0 ? std::strerror(err) : "write error";
    if (reason.size() > kRoom) reason.resize(kRoom);
    const std::string lines[] = {"ERROR: The setup could not be saved in", path, reason, "",
                                 "Press any key to continue."};
    for (int i = 0; i < 5; ++i)
        putString(t, 1, kTop + 1 + i, kLeft + 2, lines[i].c_str(), i == 0 ? 0x4E : 0x4F);
    errorBeep(t);
    waitForKey(t);
}

void saveValues(Tavik& t) {
    int err = 0;
    if (saveConfig(t, &err) != 0) {
        saveFailedBox(t, err);
        drawOptionsScreen(t);
    }
    drawSetupPage(t);
}

// The Video Mode editor: the two hexadecimal digits of wideVideoMode.
void editVideoMode(Tavik& t) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", t.config.wideVideoMode);
    int cursor = 0;
    editField(t, 16, 28, 2, 15, 1, kDot, digits, nullptr, 0, cursor, "0123456789abcdefABCDEF",
              "\r\n", "");
    auto hex = [](char ch) {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return ch <= '9' ? ch - '0' : ch - 'A' + 10;
    };
    const size_t n = std::strlen(digits);
    // A lone digit left in the field is the low one; an emptied field changes nothing.
    if (n == 2) t.config.wideVideoMode = static_cast<uint8_t>(hex(digits[0]) * 16 + hex(digits[1]));
    if (n == 1) t.config.wideVideoMode = static_cast<uint8_t>(hex(digits[0]));
}

// The Enter Key capture: the bytes of the keys pressed become the string, control keys
// included. Returns kSetupLeave when Alt-1 or Alt-2 ended it, -1 otherwise.
int captureEnterKey(Tavik& t) {
    constexpr int kRow = 21, kCol = 25;
    uint8_t* key = t.config.enterKey;
    int pos = 0;
    auto drawField = [&](uint8_t attr) { drawSetupField(t, kEnterKeyField, attr); };
    auto drawPosition = [&] {
        const uint8_t ch = key[pos] != 0 ? enterKeyGlyph(t, key[pos]) : kDot;
        putCell(t, 0, ch, 0xF0, kCol + pos, kRow, 1);
    };
    drawField(0x70);
    drawPosition();
    int result = -1;
    for (bool done = false; !done;) {
        showCursor(t, kRow, kCol + pos);
        waitForKey(t);
        const KeyEvent e = t.keys.event;
        if (e.scan == 0) {
            key[pos] = e.ascii;
            if (pos < 3) ++pos;
            drawField(0x70);
        } else {
            switch (e.scan) {
                case kScanLeft:
                    drawField(0x70);
                    if (pos > 0) --pos;
                    break;
                case kScanRight:
                    drawField(0x70);
                    if (pos < 3 && key[pos] != 0) ++pos;
                    break;
                case kScanF4:
                    applyFactoryDefaults(t);
                    drawSetupPage(t);
                    break;
                case kScanF5:
                    loadConfig(t);
                    drawSetupPage(t);
                    break;
                case kScanF6:
                    saveValues(t);
                    break;
                case kScanF8:
                    std::memset(key, 0, 5);
                    for (int i = 0; i < 4; ++i) putCell(t, 0, kDot, 0x70, kCol + i, kRow, 1);
                    pos = 0;
                    break;
                case kScanUp:
                    drawField(0x07);
                    t.setup.selected = 15;
                    done = true;
                    break;
                case kScanDown:
                    drawField(0x07);
                    done = true;
                    break;
                case kScanAlt1:
                case kScanAlt2:
                    result = kSetupLeave;
                    done = true;
                    break;
                default:
                    errorBeep(t);
                    break;
            }
        }
        drawPosition();
    }
    showCursor(t, kRow, kCol);
    drawField(0x07);
    return result;
}

// CHANGE OPTION on the selected field. Returns kSetupLeave when the field's editor ended
// with a key that leaves setup, -1 otherwise.
int changeOption(Tavik& t, int field) {
    const FieldSpec& f = kFields[field];
    ConfigRecord& c = t.config;
    switch (f.change) {
        case Change::Cycle:
            cycle(c, f);
            break;
        case Change::Port:
            cycle(c, f);
            checkCommPort(t);
            break;
        case Change::WideMode:
            // Without 132-column support there is only the virtual 132-column screen.
            if (t.video.startMode == kModeColourNoWide || t.video.displayMode == kModeColourNoWide)
                c.wideMode = 0;
            else
                cycle(c, f);
            c.suppressSnow = 0;
            drawSetupField(t, 27, 0x07);
            break;
        case Change::Snow:
            cycle(c, f);
            if (c.suppressSnow == 1) {
                c.wideMode = 0;
                drawSetupField(t, 10, 0x07);
            }
            break;
        case Change::HexEditor:
            editVideoMode(t);
            break;
        case Change::EnterCapture:
            return captureEnterKey(t);
        case Change::Columns:
            c.columns = c.columns == 80 ? 132 : 80;
            break;
        case Change::Nothing:
            break;
    }
    return -1;
}

// The moves of the selection. Each returns the new field, or -1 for a move past an edge.
int tabFrom(int f) {
    f = f < kSetupFields - 1 ? f + 1 : f;
    if (f == 10 || f == 11) return 12;
    if (f == 27 || f == 28) return 29;
    return f;
}
int shiftTabFrom(int f) {
    f = f > 0 ? f - 1 : f;
    if (f == 10 || f == 11) return 9;
    if (f == 28) return 27;
    return f;
}
int downFrom(int f) {
    if (f == 27) return 29;
    if (f == 16 || f == 33 || f == kEmptyField) return -1;
    return f + 1;
}
int upFrom(int f) {
    if (f == 29) return 27;
    if (f == 0 || f == 17 || f == kEmptyField) return -1;
    return f - 1;
}
int rightFrom(int f) {
    if (f >= kLeftFields) return -1;
    return f == 11 ? 29 : f + kLeftFields;
}
int leftFrom(int f) {
    if (f < kLeftFields || f == kEmptyField) return -1;
    return f - kLeftFields;
}

// The alarm for a port that has gone: 880 and 440 Hz in turn for up to 33 ticks or until
// a key, which is taken.
void missingPortAlarm(Tavik& t) {
    clearDisplay(t, 0x0F);
    putString(t, 1, 1, 1, "ERROR: The configured communications port could not be found!", 0x70);
    putString(t, 1, 2, 1, "       Please check your hardware and try again.", 0x70);
    alarmUntilKey(t, 33, 3, 1);
    if (t.pc.keyboard.hasKey()) readKey(t);
}

// Leaving setup: the changes take effect.
int leaveSetup(Tavik& t, bool keepScreen) {
    ConfigRecord& c = t.config;
    // 1. The screen colours.
    const int fg = c.foreground, bg = c.background;
    t.screen.currentAttr = static_cast<uint8_t>(c.reverseVideo ? ((fg & 7) << 4) | (bg & 0x0F)
                                                               : ((bg & 7) << 4) | (fg & 0x0F));
    // 2. The terminal screen, unless Alt-2 keeps it.
    if (!keepScreen) {
        clearScreen(t, t.screen.currentAttr);
        t.screen.cursorRow = t.screen.cursorCol = 0;
    }
    // 3. The labels.
    drawLabels(t);
    // 4-5. The serial line with the new settings, or COM1 when the port has gone.
    const bool serial = c.commPort >= 0 && c.commPort < kNetworkPort;
    if (serial && port_check(t, c.commPort) != 0) {
        missingPortAlarm(t);
        if (c.commPort != 0) {
            c.commPort = 0;
            openCommPort(t);
        } else {
            t.session.exitRequested = true;
        }
    } else if (serial) {
        openCommPort(t);
    }
    // 6. The cursor home and the bottom line as the settings say.
    t.screen.cursorRow = t.screen.cursorCol = 0;
    switchStatusLine(t, c.labelStatusLine == 1 || c.labelStatusLine == 3);
    return 1;
}

}  // namespace

bool findPresentPort(Tavik& t, int& port) {
    if (port < 0 || port > kNetworkPort) port = 0;
    if (port == kNetworkPort) {
        if (t.session.kernelAvailable) return true;
        port = 0;
    }
    const int start = port;
    for (int tries = 0; tries < 9; ++tries) {
        if (port == kNetworkPort ? t.session.kernelAvailable : port_check(t, port) == 0)
            return true;
        port = port == kNetworkPort ? 0 : port + 1;
        if (port == start) return false;
    }
    return false;
}

int checkCommPort(Tavik& t) {
    int port = t.config.commPort;
    const bool found = findPresentPort(t, port);
    t.config.commPort = static_cast<int16_t>(port);
    t.setup.noPortFound = !found;
    return found ? 1 : 0;
}

void drawSetupField(Tavik& t, int field, uint8_t attr) {
    if (field < 0 || field >= kSetupFields) return;
    const FieldSpec& f = kFields[field];
    if (f.shown == Shown::Nothing) return;
    const Place p = placeOf(field);
    std::string caption = f.caption;
    caption.resize(static_cast<size_t>(p.valueCol - p.captionCol), ' ');
    putString(t, 1, p.row, p.captionCol, caption.c_str(), attr);

    const ConfigRecord& c = t.config;
    char value[16] = {};
    uint8_t valueAttr = attr;
    int valueWidth = 7;
    switch (f.shown) {
        case Shown::Labels:
            std::snprintf(value, sizeof value, "%s", valueLabel(t, *f.labels, clampedValue(c, f)));
            break;
        case Shown::HexMode:
            std::snprintf(value, sizeof value, "_0x%1x%1x__", c.wideVideoMode >> 4,
                          c.wideVideoMode & 0x0F);
            break;
        case Shown::Columns:
            std::snprintf(value, sizeof value, "%s", c.columns == 80 ? "__80___" : "__132__");
            break;
        case Shown::Digit:
            std::snprintf(value, sizeof value, "___%1d___", clampedValue(c, f));
            break;
        case Shown::ColourBar:
            std::snprintf(value, sizeof value, "_______");
            valueAttr = static_cast<uint8_t>(((c.*(f.member)) & 7) * 16);
            break;
        case Shown::EnterKey:
            drawEnterKeyValue(t, p.row, p.valueCol, attr);
            valueWidth = 4;
            break;
        case Shown::Nothing:
            break;
    }
    if (value[0] != 0) putString(t, 1, p.row, p.valueCol, value, valueAttr);
    showCursor(t, p.row, p.valueCol + valueWidth);
}

void drawSetupPage(Tavik& t) {
    for (int f = 0; f < kSetupFields; ++f) drawSetupField(t, f, 0x07);
}

int runSetup(Tavik& t) {
    // 1-2. The screen, and a link to set up.
    drawOptionsScreen(t);
    if (!checkCommPort(t)) return 0;
    // 3. The fields, the first one selected.
    drawSetupPage(t);
    int& selected = t.setup.selected;
    selected = 0;
    drawSetupField(t, selected, 0x70);

    // 4. Keys until Alt-1, Alt-2 or a sub-screen leaves.
    bool leave = false, keepScreen = false;
    while (!leave) {
        waitForKey(t);
        drawSetupField(t, selected, 0x07);
        const KeyEvent e = t.keys.event;
        auto move = [&](int to) {
            if (to < 0)
                warningTone(t);
            else
                selected = to;
        };
        if (e.scan == 0) {
            if (e.ascii == 9) selected = tabFrom(selected);  // Tab; other characters: nothing
        } else {
            switch (e.scan) {
                case kScanShiftTab:
                    selected = shiftTabFrom(selected);
                    break;
                case kScanDown:
                    move(downFrom(selected));
                    break;
                case kScanUp:
                    move(upFrom(selected));
                    break;
                case kScanRight:
                    move(rightFrom(selected));
                    break;
                case kScanLeft:
                    move(leftFrom(selected));
                    break;
                case kScanF1: {  // AUTODIAL SET-UP
                    // Back to the page, or out of setup; a 2 from there clears the terminal
                    // screen too.
                    if (runAutodialSetup(t) == kSetupBack)
                        redrawOptionsScreen(t);
                    else
                        leave = true;
                    break;
                }
                case kScanF2:  // EXTENDED SETUP
                    warningTone(t);
                    break;
                case kScanF3:  // CHANGE OPTION
                    if (changeOption(t, selected) == kSetupLeave) leave = true;
                    break;
                case kScanF4:  // DEFAULT VALUES
                    applyFactoryDefaults(t);
                    drawSetupPage(t);
                    break;
                case kScanF5:  // SAVED VALUES
                    loadConfig(t);
                    drawSetupPage(t);
                    break;
                case kScanF6:  // SAVE
                    saveValues(t);
                    break;
                case kScanF7: {  // NEXT SETUP
                    const int r = runUserKeySetup(t);
                    if (r == kSetupBack) {
                        redrawOptionsScreen(t);
                    } else {
                        leave = true;
                        keepScreen = r == kSetupLeaveKeep;
                    }
                    break;
                }
                case kScanF8:  // CLEAR TO END: the Enter Key string only
                    if (selected == kEnterKeyField) {
                        std::memset(t.config.enterKey, 0, sizeof t.config.enterKey);
                        for (int i = 0; i < 4; ++i) putCell(t, 0, kDot, 0x70, 25 + i, 21, 1);
                    }
                    break;
                case kScanAlt1:
                    leave = true;
                    break;
                case kScanAlt2:
                    leave = true;
                    keepScreen = true;
                    break;
                default:
                    errorBeep(t);
                    break;
            }
        }
        if (!leave) drawSetupField(t, selected, 0x70);
    }
    // 5. The settings take effect.
    return leaveSetup(t, keepScreen);
}

void installSetup(Tavik& t) {
    t.keys.commands.runSetup = &runSetup;
}

}  // namespace tavik
