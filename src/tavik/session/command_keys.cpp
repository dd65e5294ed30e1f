#include "tavik/session/command_keys.h"

#include <cstdio>
#include <string>

#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/print/print.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr int kPanStep = 6;
constexpr uint16_t kDiagBreakPause = 0x04;  // register 1: timer_pause failed in a break

bool onNetwork(const Tavik& t) {
    return t.config.commPort >= 4;
}

void fullRefresh(Tavik& t) {
    refreshView(t, true);
}

// Runs a command that a later feature provides; until it does, the key is unassigned.
void runHook(Tavik& t, int (*hook)(Tavik&), uint8_t scan) {
    if (hook == nullptr) {
        unassignedKeySignal(t, scan);
        return;
    }
    hook(t);
}

void welcomeCommand(Tavik& t, uint8_t scan) {
    if (t.keys.commands.welcomeScreen == nullptr) return unassignedKeySignal(t, scan);
    t.keys.commands.welcomeScreen(t);
    delayTicks(t, 4);
    fullRefresh(t);
}

void emulationMenuCommand(Tavik& t, uint8_t scan) {
    runHook(t, t.keys.commands.emulationMenu, scan);
}

// Alt-T: between the host's status line and the labels.
void toggleLine24(Tavik& t, uint8_t) {
    if (t.config.labelStatusLine == 3) return;
    t.config.labelStatusLine = 2;
    switchStatusLine(t, !t.status.statusShowsHost);
}

void printerEchoCommand(Tavik& t, uint8_t) {
    togglePrinterEcho(t);
}

// Alt-S: the host's status line on the bottom row.
void statusLineCommand(Tavik& t, uint8_t) {
    if (t.config.labelStatusLine == 3) return;
    t.config.labelStatusLine = 1;
    t.status.statusShowsHost = true;
    t.status.statusRedraw = true;
    applyBottomLine(t);
}

// Alt-L: the labels on the bottom row.
void labelLineCommand(Tavik& t, uint8_t) {
    if (t.config.labelStatusLine == 3) return;
    t.config.labelStatusLine = 0;
    t.status.statusShowsHost = false;
    drawIndicators(t);
    drawLabels(t);
}

void dialCommand(Tavik& t, uint8_t scan) {
    runHook(t, onNetwork(t) ? t.keys.commands.hostConnection : t.keys.commands.dialDirectory, scan);
}

void transferCommand(Tavik& t, uint8_t scan) {
    if (t.keys.commands.fileTransfer == nullptr) return unassignedKeySignal(t, scan);
    t.keys.commands.fileTransfer(t);
    fullRefresh(t);
}

void shellCommand(Tavik& t, uint8_t scan) {
    if (t.video.displayMode == kModeColourNoWide) return warningTone(t);
    runHook(t, t.keys.commands.dosShell, scan);
}

void hangUpCommand(Tavik& t, uint8_t scan) {
    runHook(t, t.keys.commands.hangUp, scan);
}
void keyHelpCommand(Tavik& t, uint8_t scan) {
    runHook(t, t.keys.commands.keyHelp, scan);
}
void exitCommand(Tavik& t, uint8_t) {
    t.session.exitRequested = true;
}
void printScreenCommand(Tavik& t, uint8_t) {
    printScreen(t);
}

// Alt-N: snow suppression on or off, a high tone for on and a low one for off.
void snowCommand(Tavik& t, uint8_t) {
    t.config.suppressSnow = t.config.suppressSnow ? 0 : 1;
    tone(t, t.config.suppressSnow ? 800 : 400, 1);
}

void panLeftCommand(Tavik& t, uint8_t) {
    panLeft(t);
}
void panRightCommand(Tavik& t, uint8_t) {
    panRight(t);
}
void panToggleCommand(Tavik& t, uint8_t) {
    panToggle(t);
}

void setupKeyCommand(Tavik& t, uint8_t scan) {
    if (t.keys.commands.runSetup == nullptr) return unassignedKeySignal(t, scan);
    setupCommand(t);
}

// Alt-4: the printer keys, then the bottom lines back.
void printerKeysCommand(Tavik& t, uint8_t) {
    printerKeys(t);
    if (t.video.displayMode == kModeGraphics)
        putString(t, 1, 26, 1, std::string(60, ' ').c_str(), 0x07);
    applyBottomLine(t);
    // On the tall layouts the menu sat on the label rows, which applyBottomLine leaves to
    // the host's line while that is shown: put the labels back there as well.
    if (t.video.labelLayout >= 2) drawLabels(t);
}

void ioKeysCommand(Tavik& t, uint8_t) {
    warningTone(t);
}

void selectBank(Tavik& t, int bank) {
    t.keys.activeLabelBank = bank;
    if (t.config.labelStatusLine == 2) t.status.statusShowsHost = false;
    drawLabels(t);
}
void userKeysCommand(Tavik& t, uint8_t) {
    selectBank(t, kUserBank);
}
void systemKeysCommand(Tavik& t, uint8_t) {
    selectBank(t, kSystemBank);
}

struct CommandKey {
    uint8_t scan;
    void (*run)(Tavik&, uint8_t scan);
};

// The command keys, by scan code.
// clang-format off
constexpr CommandKey kCommandKeys[] = {
    {0x11, welcomeCommand},        // Alt-W: welcome screen
    {0x12, emulationMenuCommand},  // Alt-E: emulation-mode menu
    {0x14, toggleLine24},          // Alt-T: toggle line 24
    {0x19, printerEchoCommand},    // Alt-P: printer echo
    {0x1F, statusLineCommand},     // Alt-S: status on line 24
    {0x20, dialCommand},           // Alt-D: dialing directory / host connection
    {0x21, transferCommand},       // Alt-F: file transfer
    {0x22, shellCommand},          // Alt-G: DOS shell
    {0x23, hangUpCommand},         // Alt-H: hang-up
    {0x25, keyHelpCommand},        // Alt-K: key help
    {0x35, keyHelpCommand},        // Alt-/: key help
    {0x26, labelLineCommand},      // Alt-L: labels on line 24
    {0x2D, exitCommand},           // Alt-X: exit
    {0x2E, printScreenCommand},    // Alt-C: print screen
    {0x31, snowCommand},           // Alt-N: suppress snow
    {0x33, panLeftCommand},        // Alt-,: pan left
    {0x82, panLeftCommand},        // Alt--: pan left
    {0x34, panRightCommand},       // Alt-.: pan right
    {0x83, panRightCommand},       // Alt-=: pan right
    {0x78, setupKeyCommand},       // Alt-1: setup
    {0x7B, printerKeysCommand},    // Alt-4: printer keys
    {0x7D, ioKeysCommand},         // Alt-6: I/O function keys (not available)
    {0x7E, userKeysCommand},       // Alt-7: user keys
    {0x7F, systemKeysCommand},     // Alt-8: system keys
    {0xA5, panToggleCommand},      // Alt-Tab: pan to the other edge
};
// clang-format on

const CommandKey* findCommand(uint8_t scan) {
    for (const CommandKey& c : kCommandKeys)
        if (c.scan == scan) return &c;
    return nullptr;
}

}  // namespace

int dispatchKey(Tavik& t) {
    if (onNetwork(t) && !t.session.netConnected) {
        clearScreen(t, 0);
        clearDisplay(t, 0);
    }
    if (!readKey(t)) return 0;
    refreshView(t, false);
    const KeyEvent e = t.keys.event;
    switch (translateKey(t, e)) {
        case kKeySent:
            return 1;
        case kKeyUnassigned:
            unassignedKeySignal(t, e.scan);
            return 1;
        case kKeyDropDtr:
            dropDtr(t);
            return 1;
        default:
            break;
    }
    if (const CommandKey* c = findCommand(e.scan))
        c->run(t, e.scan);
    else
        unassignedKeySignal(t, e.scan);
    return 1;
}

int sendBreak(Tavik& t) {
    if (onNetwork(t)) {
        const uint8_t interrupt = 3;
        if (t.link.netSend) t.link.netSend(t, &interrupt, 1);
        return 0;
    }
    const int port = t.config.commPort;
    port_break(t, port, 1);
    if (timer_pause(t, 9) != 0) t.session.flag(1, kDiagBreakPause);
    port_break(t, port, 0);
    return 0;
}

int dropDtr(Tavik& t) {
    if (onNetwork(t)) {
        runHook(t, t.keys.commands.closeConnection, 0x84);
        return 0;
    }
    const int port = t.config.commPort;
    port_set_dtr(t, port, 0);
    port_set_rts(t, port, 0);
    drawIndicators(t);
    delayTicks(t, 45);
    port_set_dtr(t, port, 1);
    port_set_rts(t, port, 1);
    drawIndicators(t);
    return 0;
}

void unassignedKeySignal(Tavik& t, int scan) {
    const int row = labelRows(t)[2];
    const int col = labelColumn(t, 0) - 3;
    char text[16];
    std::snprintf(text, sizeof text, " %3d ", scan & 0xFF);
    putString(t, 1, row, col, text, 0xF0);
    tone(t, 1200, 3);
    tone(t, 400, 3);
    delayTicks(t, 6);
    tone(t, 1200, 3);
    tone(t, 400, 3);
    putString(t, 1, row, col, "     ", 0x0F);
    refreshView(t, false);
    applyBottomLine(t);
}

void panLeft(Tavik& t) {
    int& pan = t.screen.panColumn;
    pan -= kPanStep;
    if (pan < 0) {
        pan = 0;
        tone(t, 800, 2);
    }
    fullRefresh(t);
}

void panRight(Tavik& t) {
    int& pan = t.screen.panColumn;
    const int limit = t.config.columns - 80;
    pan += kPanStep;
    if (pan > limit) {
        pan = limit < 0 ? 0 : limit;
        tone(t, 800, 2);
    }
    fullRefresh(t);
}

void panToggle(Tavik& t) {
    t.screen.panColumn = t.screen.panColumn == 0 ? 52 : 0;
    fullRefresh(t);
}

void setupCommand(Tavik& t) {
    if (t.keys.commands.runSetup == nullptr) return;
    t.video.displayMode = plainTextMode(t);
    t.screen.displayBlanked = false;
    setupVideo(t, false);
    if (t.keys.commands.runSetup(t) == 0) t.session.exitRequested = true;

    t.screen.hostRows = t.config.labelStatusLine == 3 ? 25 : 24;
    t.screen.scrollBottom = t.screen.hostRows - 1;
    if (t.config.printerDestination != kPrintFile) closePrinterFile(t);
    t.video.displayMode =
        (t.config.wideMode != 0 && t.config.columns == 132) ? kModeWide : t.video.startMode;
    setupVideo(t, false);
    applyBottomLine(t);
    drawLabels(t);
    t.screen.panColumn = 0;
    fullRefresh(t);
    if (t.video.displayMode == kModeGraphics) setPalette(t, 0);
}

}  // namespace tavik
