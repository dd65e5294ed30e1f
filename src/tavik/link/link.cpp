// The port, tone and delay routines.
#include "tavik/link/link.h"

#include <array>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr int kNetworkPort = 4;
constexpr int kToneSlot = 5;
constexpr int kDelaySlot = 4;

// `speed` index -> port_set_line speed code.
constexpr std::array<int, 9> kSpeedCodeOfSpeed = {
    4,   // 0: 1200
    5,   // 1: 2400
    6,   // 2: 4800
    7,   // 3: 9600
    8,   // 4: 19200
    9,   // 5: 38400
    10,  // 6: 57600
    11,  // 7: 115200
    2,   // 8: 300
};
constexpr int kDefaultSpeedCode = 7;  // 9600 for anything else

// `volume` -> warning tone ticks; -1 silent.
constexpr std::array<int, 8> kWarningTicksOfVolume = {-1, 0, 0, 1, 1, 2, 2, 2};

bool serialPort(int commPort) {
    return commPort >= 0 && commPort < kNetworkPort;
}

// Backspace sends BS under every setting (Swap Delete/Del moves DEL between Del and
// Ctrl-Backspace only), so BS is what the host's line editing erases with.
constexpr uint8_t kBackspaceByte = 8;

void speakerOn(Tavik& t, uint16_t divisor);

constexpr uint8_t kNoticeAttr = 0x4E;
constexpr int kNoticeHalf = 35;  // each half of the bottom row beside the indicators

std::string lineName(Tavik& t, int port) {
    const kits::serial::LineSetting& s = serialEngine(t).lineSetting(port);
    std::string name = "COM" + std::to_string(port + 1);
    switch (s.kind) {
        case kits::serial::LineKind::Exec:
            return name + " (exec:" + s.target + ")";
        case kits::serial::LineKind::Tcp:
            return name + " (tcp:" + s.target + ")";
        case kits::serial::LineKind::Device:
            return name + " (" + s.target + ")";
        case kits::serial::LineKind::Modem:
            return name + " (modem:" + s.target + ")";
        case kits::serial::LineKind::None:
            break;
    }
    return name;
}

// A line problem on standard error: at once, or when the display is given back if
// standard error is a terminal (which the display may be using).
void reportError(Tavik& t, const std::string& text) {
    if (t.pc.dos.stderrIsTerminal()) {
        t.link.deferredErrors.push_back(text);
        return;
    }
    t.pc.dos.setErrorStream(true);
    t.pc.dos.write(text);
    t.pc.dos.setErrorStream(false);
}

void drawNoticeHalf(Tavik& t, int row, int slot, std::string text) {
    text.resize(kNoticeHalf, ' ');
    putString(t, 1, row, labelColumn(t, slot), text.c_str(), kNoticeAttr);
}

void drawLineNotice(Tavik& t, kits::serial::LineKind kind) {
    if (t.session.viewHeld || t.screen.displayBlanked) return;
    std::string what, again;
    if (!t.link.lineFailure.empty()) {
        what = "Line down: " + t.link.lineFailure;
        again = "Ctrl-PgUp: try again  Alt-X: exit";
    } else if (kind == kits::serial::LineKind::Tcp) {
        what = "Line down: the connection closed.";
        again = "Ctrl-PgUp: connect  Alt-X: exit";
    } else {
        what = "Line down: the host program ended.";
        again = "Ctrl-PgUp: start again  Alt-X: exit";
    }
    const int row = labelRows(t)[0];
    drawNoticeHalf(t, row, 1, what);
    drawNoticeHalf(t, row, 5, again);
    t.link.noticeShown = true;
}

}  // namespace

void ringBell(Tavik& t) {
    int v = t.config.volume;
    if (v < 0 || v >= int(kWarningTicksOfVolume.size())) return;
    int ticks = kWarningTicksOfVolume[static_cast<size_t>(v)];
    if (ticks <= 0) {
        if (ticks == 0) tone(t, 660, 0);  // a click takes no time
        return;
    }
    if (t.pc.speaker.sounding()) return;  // merged with the sound that is playing
    speakerOn(t, static_cast<uint16_t>(1193280L / 660));
    t.pc.speaker.gateOffAt(t.pc.clock.ticks() + static_cast<uint64_t>(ticks));
}

void followHostScreen(Tavik& t) {
    const int port = t.link.openPort;
    const kits::serial::LineKind kind = serialPort(port) ? serialEngine(t).port_kind(port)
                                                          : kits::serial::LineKind::None;
    if (kind != kits::serial::LineKind::Exec && kind != kits::serial::LineKind::Modem) return;
    const int rows = t.screen.hostRows;
    const int cols = modelColumns(t);
    if (rows == t.link.hostTermRows && cols == t.link.hostTermCols) return;
    t.link.hostTermRows = rows;
    t.link.hostTermCols = cols;
    serialEngine(t).port_set_host_terminal(port, kBackspaceByte, rows, cols);
}

void serviceLine(Tavik& t) {
    followHostScreen(t);
    const int port = t.link.openPort;
    if (!serialPort(port) || t.config.commPort != port) return;
    const kits::serial::LineKind kind = serialEngine(t).port_kind(port);
    if (port_carrier(t, port) == 1) {
        t.link.lineFailure.clear();
        if (t.link.noticeShown) {
            t.link.noticeShown = false;
            drawLabels(t);
            drawIndicators(t);
        }
        return;
    }
    // A host line (a program, a connection) is down without carrier; a device's
    // carrier is its modem's business, so only a failure to open it is shown.
    const bool hostLine =
        kind == kits::serial::LineKind::Exec || kind == kits::serial::LineKind::Tcp;
    if (t.link.lineFailure.empty() && !hostLine) return;
    drawLineNotice(t, kind);
}

void printDeferredErrors(Tavik& t) {
    if (t.link.deferredErrors.empty()) return;
    t.pc.dos.setErrorStream(true);
    for (const std::string& e : t.link.deferredErrors) t.pc.dos.write(e);
    t.pc.dos.setErrorStream(false);
    t.link.deferredErrors.clear();
}

LineCodes lineCodesFor(int speed, int sendParity) {
    LineCodes c{};
    c.speedCode = (speed >= 0 && speed < int(kSpeedCodeOfSpeed.size()))
                      ? kSpeedCodeOfSpeed[static_cast<size_t>(speed)]
                      : kDefaultSpeedCode;
    if (sendParity == 1) {  // even: 7 data bits
        c.parity = 2;
        c.dataCode = 0;
    } else if (sendParity == 2) {  // odd: 7 data bits
        c.parity = 1;
        c.dataCode = 0;
    } else {  // none, mark, space, out of range
        c.parity = 0;
        c.dataCode = 1;
    }
    return c;
}

int openCommPort(Tavik& t) {
    const ConfigRecord& c = t.config;
    LineCodes codes = lineCodesFor(c.speed, c.sendParity);

    // The port that is open already keeps its line (the host does not hang up when the
    // terminal changes its settings); any other one is closed.
    const bool sameLine = serialPort(t.link.openPort) && t.link.openPort == c.commPort;
    if (serialPort(t.link.openPort) && !sameLine) {
        port_close(t, t.link.openPort);
        t.link.openPort = -1;
    }
    if (c.commPort >= kNetworkPort) return 0;
    // A negative port names no line at all: nothing is opened.
    if (c.commPort < 0) return 0;

    const int port = c.commPort;
    const bool rtsCts = c.flowControl == 2 || c.flowControl == 3;
    t.link.lineFailure.clear();
    t.link.hostTermRows = t.link.hostTermCols = 0;
    const int opened =
        sameLine ? port_reopen(t, port, rtsCts ? 1 : 0) : port_open(t, port, rtsCts ? 1 : 0);
    if (opened != 0) {
        t.session.flag(2, 0x04);
        std::string reason = serialEngine(t).port_error(port);
        if (reason.empty()) reason = "cannot be opened";
        t.link.lineFailure = reason;
        reportError(t, "tavik: " + lineName(t, port) + ": " + reason + "\n");
    }
    t.link.openPort = static_cast<int16_t>(port);
    followHostScreen(t);

    port_set_line(t, port, codes.speedCode, codes.parity, codes.dataCode, 0);
    port_set_dtr(t, port, 1);
    port_set_rts(t, port, 1);
    port_flow_off(t, port, 3);
    if (c.flowControl == 1 || c.flowControl == 3) {
        if (c.receiveFlow)
            port_flow_on(t, port, 2);
        else
            port_flow_off(t, port, 2);
        if (c.generateFlow)
            port_flow_on(t, port, 1, 4096, 12288);
        else
            port_flow_off(t, port, 1);
    } else {
        port_flow_off(t, port, 3);
    }
    return 0;
}

int sendByte(Tavik& t, uint8_t b) {
    if (t.config.localEcho == 1) {
        hideCursor(t);
        interpretByte(t, b);
    }
    if (t.config.commPort >= kNetworkPort) {
        if (!t.link.netSend) return -1;
        int r = t.link.netSend(t, &b, 1);
        return r == 1 ? 0 : (r < 0 ? r : -1);
    }
    if (t.config.sendParity == 4) b &= 0x7F;
    if (t.config.sendParity == 3) b |= 0x80;
    int r = port_send_byte(t, t.config.commPort, b);
    if (r != 0) {
        t.session.flag(2, 0x10);
        // A line that is up but cannot take more (the host stopped reading, or holds the
        // line with flow control) refuses the byte: the bell says so.
        if (port_carrier(t, t.config.commPort) == 1) ringBell(t);
    }
    return r;
}

int sendString(Tavik& t, const char* s) {
    if (!s) return 0;
    if (t.config.commPort > 3) {
        size_t n = std::strlen(s);
        if (n == 0) return 0;
        if (!t.link.netSend) return -1;
        int r = t.link.netSend(t, reinterpret_cast<const uint8_t*>(s), static_cast<int>(n));
        return r == static_cast<int>(n) ? 0 : (r < 0 ? r : -1);
    }
    int r = 0;
    for (; *s; ++s) r = sendByte(t, static_cast<uint8_t>(*s));
    return r;
}

namespace {

void speakerOn(Tavik& t, uint16_t divisor) {
    t.pc.out(0x43, 0xB6);  // channel 2, low byte then high byte, square wave
    t.pc.out(0x42, static_cast<uint8_t>(divisor & 0xFF));
    t.pc.out(0x42, static_cast<uint8_t>(divisor >> 8));
    t.pc.out(0x61, static_cast<uint8_t>(t.pc.in(0x61) | 0x03));
}

void speakerOff(Tavik& t) {
    t.pc.out(0x61, static_cast<uint8_t>(t.pc.in(0x61) & ~0x03));
}

void toneWithDivisor(Tavik& t, uint16_t divisor, int ticks) {
    speakerOn(t, divisor);
    if (ticks > 0) {
        if (timer_set(t, kToneSlot, ticks) < 0) t.session.flag(3, 0x08);
        while (timer_read(t, kToneSlot) > 0) t.pc.clock.idle();
    } else {
        // A click: a short busy wait on the speaker port.
        for (int i = 0; i < 100; ++i) t.pc.out(0x61, t.pc.in(0x61));
    }
    speakerOff(t);
}

}  // namespace

void tone(Tavik& t, int frequency_hz, int ticks) {
    // A frequency the timer cannot divide down to is clamped to what it can play.
    long divisor = frequency_hz > 0 ? 1193280L / frequency_hz : 0xFFFF;
    if (divisor > 0xFFFF) divisor = 0xFFFF;
    if (divisor < 1) divisor = 1;
    toneWithDivisor(t, static_cast<uint16_t>(divisor), ticks);
}

void keyClickSound(Tavik& t) {
    toneWithDivisor(t, 11932, 0);
}

void warningTone(Tavik& t) {
    int v = t.config.volume;
    if (v < 0 || v >= int(kWarningTicksOfVolume.size())) return;
    int ticks = kWarningTicksOfVolume[static_cast<size_t>(v)];
    if (ticks < 0) return;
    tone(t, 660, ticks);
}

void delayTicks(Tavik& t, int ticks) {
    if (timer_set(t, kDelaySlot, ticks) < 0) t.session.flag(3, 0x08);
    while (timer_read(t, kDelaySlot) > 0) t.pc.clock.idle();
}

void alarmUntilKey(Tavik& t, int ticks, int toneTicks, int pauseTicks) {
    timer_set(t, 3, ticks);
    while (timer_read(t, 3) > 0 && !t.pc.keyboard.hasKey()) {
        tone(t, 880, toneTicks);
        delayTicks(t, pauseTicks);
        tone(t, 440, toneTicks);
        delayTicks(t, pauseTicks);
    }
}

void delayTicksOrKey(Tavik& t, int ticks) {
    if (timer_set(t, kDelaySlot, ticks) < 0) t.session.flag(3, 0x08);
    for (;;) {
        if (t.pc.keyboard.hasKey()) return;
        if (timer_read(t, kDelaySlot) <= 0) return;
        t.pc.clock.idle();
    }
}

}  // namespace tavik
