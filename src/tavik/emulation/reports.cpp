// Host reports: the answers the terminal gives when the host asks. Each is formatted
// into a text and sent with sendString (in one piece on the network). A parameter value
// not listed gets no answer; every request ends with the parameters cleared and the
// interpreter on ground.
#include "tavik/emulation/reports.h"

#include <cstdio>

#include "tavik/emulation/interpreter.h"
#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr const char* kDeviceAttributes = "\033[?8;4;8c";
constexpr long kFirmwareNumber = 9109491;
constexpr int kReportedRows = 24;            // the size reports give 24 rows, even in line-25 mode

// A printer is ready when it is not busy and selected, with none of the error bits
// (time-out, I/O error, out of paper). Acknowledge is a pulse a printer gives after each
// byte, so whether it shows in the status says nothing about readiness.
bool printerReady(uint8_t status) {
    constexpr uint8_t kMustBeSet = pc::kPrinterNotBusy | pc::kPrinterSelected;
    constexpr uint8_t kMustBeClear = pc::kPrinterTimeout | 0x02 | 0x04 | pc::kPrinterIoError | pc::kPrinterOutOfPaper;
    return (status & (kMustBeSet | kMustBeClear)) == kMustBeSet;
}

// Reads the one optional parameter of a request (default 0); false when the count is
// out of bounds, in which case nothing is answered.
bool oneParam(Tavik& t, int& ps) {
    if (!finishParams(t, 0, 1)) return false;
    ps = readByte(t, 0, 0);
    clearParams(t);
    return true;
}

void sendSizeReport(Tavik& t) {
    char reply[24];
    std::snprintf(reply, sizeof reply, "\033[%d;%dR", kReportedRows, static_cast<int>(t.config.columns));
    sendString(t, reply);
}

void deviceAttributes(Tavik& t) {  // DA: CSI c, CSI 0 c
    int ps = 0;
    if (oneParam(t, ps) && ps == 0) sendString(t, kDeviceAttributes);
}

void secondaryDeviceAttributes(Tavik& t) {  // DA2: CSI > c, CSI > 0 c
    int ps = 0;
    if (!oneParam(t, ps) || ps != 0) return;
    char reply[32];
    std::snprintf(reply, sizeof reply, "\033[>103;%ld;0;1c", kFirmwareNumber);
    sendString(t, reply);
}

void statusReport(Tavik& t) {  // DSR: CSI Ps n
    int ps = 0;
    if (!oneParam(t, ps)) return;
    switch (ps) {
    case 5: sendString(t, "\033[0n"); break;  // terminal status: no malfunction
    case 6: {                                  // CPR: counted from 0 (home is 0;0)
        char reply[24];
        std::snprintf(reply, sizeof reply, "\033[%d;%dR", t.screen.cursorRow, t.screen.cursorCol);
        sendString(t, reply);
        break;
    }
    case 10: sendSizeReport(t); break;  // screen size
    default: break;
    }
}

void privateStatusReport(Tavik& t) {  // DSR: CSI ? Ps n
    int ps = 0;
    if (!oneParam(t, ps)) return;
    switch (ps) {
    case 6: sendSizeReport(t); break;  // screen size
    case 15:                           // printer status of LPT1
        sendString(t, printerReady(t.pc.printers.status(0)) ? "\033[?10n" : "\033[?11n");
        break;
    default: break;
    }
}

void encodingReport(Tavik& t) {  // CSI F
    if (!finishParams(t, 0, 0)) return;
    char reply[16];
    std::snprintf(reply, sizeof reply, "\033[%dF", t.config.encoding != 0 ? 1 : 0);
    sendString(t, reply);
}

}  // namespace

int formatOptionsReport(const ConfigRecord& c, char* out, size_t size) {
    // The fields in their order, with the fixed zero groups between them; no separators
    // and no final character.
    return std::snprintf(out, size,
                         "\033[%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d0000%d%d%d%d00000000%d0%d000%d%d%d",
                         c.reservedOption1, c.speed, c.sendParity, c.checkParity, c.localEcho,
                         c.monitorMode, c.autowrap, c.newlineOnLf, c.returnKey, c.reservedOption2,
                         c.columns, c.scrolling, c.reverseVideo, c.volume, c.keyClick, c.cursorType,
                         c.cursorBlink, c.labels, c.encoding, c.generateFlow, c.receiveFlow,
                         c.passFlow, c.swapDelete, c.flowControl, c.foreground, c.background,
                         c.alternateKeypad);
}

namespace {

void optionsReport(Tavik& t) {  // CSI s
    if (!finishParams(t, 0, 0)) return;
    // 27 fields of at most six characters each (a file may hold any 16-bit value).
    char reply[256];
    formatOptionsReport(t.config, reply, sizeof reply);
    sendString(t, reply);
}

}  // namespace

bool reportAction(Tavik& t, int code) {
    switch (code) {
    case kActReportEncoding: encodingReport(t); break;            // CSI F: encoding option
    case kActOptionsReport: optionsReport(t); break;              // CSI s: terminal options
    case kActSecondaryDA: secondaryDeviceAttributes(t); break;    // DA2: CSI > Ps c
    case kActDeviceAttributes: deviceAttributes(t); break;        // DA: CSI Ps c
    case kActPrivateStatus: privateStatusReport(t); break;        // DSR: CSI ? Ps n
    case kActStatusReport: statusReport(t); break;                // DSR/CPR: CSI Ps n
    default: return false;
    }
    clearParams(t);
    t.parser.parserState = kGround;
    return true;
}

}  // namespace tavik
