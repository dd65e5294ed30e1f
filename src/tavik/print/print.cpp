/*
 * Sends single bytes to the chosen printer port or the printer file, and builds the screen copy
 * and the printer key menu on that one path. printByte answers 1 or 0, and printScreen stops at
 * the first 0. The file opens with the first byte meant for it, together with an exit hook that
 * closes it. closePrinterFile and the PrintState destructor both take that hook back before they
 * close the file.
 */
#include "tavik/print/print.h"

#include <algorithm>

#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/session/keyboard.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// A printer that reports any of these, or is not selected, does not get the byte.
constexpr uint8_t kPrinterNotReady = 0x01 | 0x02 | 0x04 | 0x08 | 0x20;
constexpr uint8_t kPrinterSelected = 0x10;

constexpr uint8_t kScanF1 = 0x3B;
constexpr uint8_t kScanF2 = 0x3C;
constexpr uint8_t kScanF3 = 0x3D;
constexpr uint8_t kScanAlt4 = 0x7B;

constexpr uint8_t kMenuAttr = 0x70;

// The printer keys' labels: upper and lower halves for F1 to F8.
struct MenuLabel {
    const char* top;
    const char* bottom;
};
constexpr MenuLabel kPrinterMenu[8] = {
    {" PRINT* ", "ON-LINE "},  // F1: printer echo on (" PRINT  " while it is off)
    {"  STOP  ", " PRINT  "},  // F2: printer echo off
    {" PRINT  ", " SCREEN "},  // F3: print screen
    {"        ", "        "}, {"        ", "        "}, {"        ", "        "},
    {"        ", "        "}, {"        ", "        "},
};

void drawPrinterMenu(Tavik& t) {
    const auto rows = labelRows(t);
    if (t.config.labels != 0 && t.video.labelLayout == 4) drawKeyNames(t, rows[0] - 1);
    for (int k = 0; k < 8; ++k) {
        const char* top = kPrinterMenu[k].top;
        if (k == 0 && !t.session.autoPrint) top = " PRINT  ";
        putString(t, 1, rows[0], labelColumn(t, k + 1), top, kMenuAttr);
        putString(t, 1, rows[1], labelColumn(t, k + 1), kPrinterMenu[k].bottom, kMenuAttr);
    }
}

}  // namespace

int printByte(Tavik& t, uint8_t b) {
    const int dest = t.config.printerDestination;
    if (dest == kPrintFile) {
        if (t.print.printerFile == nullptr) {
            t.print.printerFile = std::fopen(kPrinterFileName, "a+b");
            // A failed open leaves the pointer null, so this byte is lost and the next one tries
            // again.
            if (t.print.printerFile == nullptr) return 0;
            t.print.hookMachine = &t.pc;
            // The hook holds a reference to t, so it must be removed before t goes away.
            t.print.exitHook = t.pc.addExitHook([&t] { closePrinterFile(t); });
        }
        std::fputc(b, t.print.printerFile);
        return 1;
    }
    if (dest != kPrintLpt1 && dest != kPrintLpt2) return 0;  // none, or a value out of range
    const int port = dest - 1;
    const uint8_t status = t.pc.printers.status(port);
    // Status 0x90 passes; 0x98 fails on bit 0x08, and 0x80 fails because 0x10 is missing.
    if ((status & kPrinterNotReady) != 0 || (status & kPrinterSelected) == 0) return 0;
    t.pc.printers.printCharacter(port, b);
    return 1;
}

void printScreen(Tavik& t) {
    t.session.printingScreen = true;
    drawIndicators(t);
    const int dest = t.config.printerDestination;
    if (dest != kPrintNone && t.screen.allocated) {
        if (dest == kPrintLpt1 || dest == kPrintLpt2) t.pc.printers.initialise(dest - 1);
        // The clamps keep row and col inside the cell table; with 0 columns each row still sends
        // CR and LF.
        const int rows = std::clamp(t.screen.hostRows, 0, kTableRows);
        const int columns = std::clamp<int>(t.config.columns, 0, kModelCols);
        // Tested in both loops, so a printer that stops is not asked again for every remaining
        // cell.
        bool refused = false;
        for (int row = 0; row < rows && !refused; ++row) {
            for (int col = 0; col < columns && !refused; ++col)
                refused = printByte(t, t.screen.cell(row, col)[0]) == 0;
            if (!refused) refused = printByte(t, 13) == 0;
            if (!refused) refused = printByte(t, 10) == 0;
        }
        // Tests the open file, not dest, so a file still open from an earlier destination is
        // flushed too.
        if (t.print.printerFile) std::fflush(t.print.printerFile);
    }
    t.session.printingScreen = false;
    drawIndicators(t);
}

void togglePrinterEcho(Tavik& t) {
    t.session.autoPrint = !t.session.autoPrint;
}

void printerKeys(Tavik& t) {
    drawPrinterMenu(t);
    for (;;) {
        waitForKey(t);
        const KeyEvent& e = t.keys.event;
        const uint8_t scan = e.scan;
        if (scan == kScanF1) {
            t.session.autoPrint = true;
        } else if (scan == kScanF2) {
            t.session.autoPrint = false;
        } else if (scan == kScanF3) {
            refreshView(t, false);
            printScreen(t);
        } else if (scan != kScanAlt4) {
            // Alt-4 does not get here: it leaves the menu with nothing changed. Other unknown keys
            // sound the tone and wait again.
            warningTone(t);
            continue;
        }
        break;
    }
    refreshView(t, false);
}

namespace {

// Resetting both fields makes a second call harmless. It takes PrintState because the destructor
// has no Tavik to pass.
void releaseExitHook(PrintState& p) {
    if (p.hookMachine && p.exitHook >= 0) p.hookMachine->removeExitHook(p.exitHook);
    p.hookMachine = nullptr;
    p.exitHook = -1;
}

}  // namespace

void closePrinterFile(Tavik& t) {
    releaseExitHook(t.print);
    if (t.print.printerFile) {
        std::fclose(t.print.printerFile);
        t.print.printerFile = nullptr;
    }
}

// A hook left behind would later run on a destroyed object, so the machine must still exist here
// while one is registered.
PrintState::~PrintState() {
    releaseExitHook(*this);
    if (printerFile) std::fclose(printerFile);
}

}  // namespace tavik
