/*
 * Makes and ends the network connection to a host, telling the user what happens in boxes drawn
 * over the screen. startNetwork puts these routines into the link and command hooks; the connect
 * command and startupConnect then reach connectDialog, which settles the host name and hands it to
 * openConnection for the lookup, the socket and the connect attempts. The state lives in
 * t.net.netSocket and t.session.netConnected, which the close paths set back to -1 and false.
 * startNetwork has to run before startupConnect, because it sets kernelAvailable.
 */
#include "tavik/net/host_connection.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/net/stream.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/setup/edit_field.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

using kits::sockets::Address;
using kits::sockets::HostEntry;

constexpr uint8_t kBoxAttr = 0x17;     // white on blue
constexpr uint8_t kPromptAttr = 0x47;  // white on red
// The same slot delayTicks uses, so a delayTicks call inside a wait on this slot would restart
// that wait.
constexpr int kDelaySlot = 4;
constexpr int kTelnetPort = 23;
constexpr int kRloginPort = 513;

// A box of this feature: a double-line frame at (top, left), `width` columns wide; its
// inner lines are one space, the text, and spaces to the inner width; a blank line
// follows when the box has a prompt, and the prompt is written over it.
struct NetBox {
    int top;
    int left;
    // Counts both frame edges, and each line gets a leading space, so a text may have width - 3
    // characters: 51 in a box 54 wide. Longer text is cut.
    int width;
    // Ends at the first nullptr, or after five lines when all are used, as in kNoServiceBox.
    const char* lines[5];
    const char* prompt;  // nullptr: no prompt and no blank line
    // Has to be the row of the blank line, top + 1 + the number of lines: 10 + 1 + 2 = 13 for the
    // host-unknown box. Adding or removing a line means changing this too.
    int promptRow;
    int promptCol;
};

// clang-format off
constexpr NetBox kHostUnknownBox = {10, 11, 54,
    {"Host unknown. Check your HOSTS file and try again,", "or try a different host. ["},
    " Press a key to continue. ", 13, 27};
constexpr NetBox kNoServiceBox = {5, 12, 52,
    {"Internal TCP/IP error. Unable to get service", "number for telnet/tcp services. Make sure you",
     "have a valid SERVICES file in your Pathway", "directory. Press ENTER to continue using service",
     "number 23/tcp or ESC to exit and fix it."},
    " Please ESC or ENTER to continue. ", 11, 21};
constexpr NetBox kProgressBox = {7, 12, 56, {"Please wait. Attempting connection ["}, nullptr, 0, 0};
constexpr NetBox kNoInterfaceBox = {5, 12, 52,
    {"Unable to open the network interface for a host", "connection. Please check that the Network",
     "drivers are loaded and configured properly."},
    " Please press a key to continue. ", 9, 21};
constexpr NetBox kNoNonBlockingBox = {5, 12, 52,
    {"Unable to modify the host connection for non", "blocking I/O. Please check that your config.sys",
     "file is set correctly."},
    " Please press a key to continue. ", 9, 21};
constexpr NetBox kConnectFailedBox = {5, 12, 52,
    {"Unable to establish a connection with the host", "requested or the connection was refused. Please",
     "check you HOSTS and NETWORK files."},
    " Please press a key to continue. ", 9, 21};
constexpr NetBox kAlreadyConnectedBox = {5, 12, 52,
    {"You are currently connected to a host. Press ESC", "to drop the connection or ENTER to return to the",
     "current session."},
    " Press ESC or ENTER to continue. ", 9, 21};
constexpr NetBox kClosingBox = {9, 14, 54, {"Please wait while the current connection is closed"}, nullptr, 0, 0};
constexpr NetBox kRemoteClosedBox = {6, 18, 42, {"Connection closed by the remote host."},
    " Press ENTER to continue. ", 8, 26};
constexpr NetBox kLocalClosedBox = {6, 20, 41, {"Host connection closed by local host."},
    " Press any key to continue. ", 8, 26};
constexpr NetBox kNoTcpIpBox = {5, 12, 41,
    {"TCP/IP not available. Please exit and", "initialize, or use setup to select a", "serial port."},
    " Press ENTER to continue. ", 9, 20};
// clang-format on

constexpr int kHostNameRow = 12, kHostNameCol = 39;     // in the host-unknown box
// Just after the open bracket of the box text: the text starts at column 12 + 2 = 14 and its 36
// characters end at 49, so the name starts at 50. Rewording the box moves this column, and
// likewise the one in the host-unknown box.
constexpr int kProgressNameRow = 8, kProgressNameCol = 50;
// The third text line of the boxes whose top is 5. A number of up to three characters takes
// columns 56 to 60, inside the right edge at column 63.
constexpr int kErrorRow = 8, kErrorCol = 56;            // "[%3d]" of the error boxes

constexpr const char* kPromptText = "Enter Host -> ";
constexpr const char* kPromptHelp = "Enter HOST name/number or ESC to exit";
// The prompt takes the host-name characters, and ":" and brackets for HOST:PORT and
// [IPv6]:PORT.
constexpr const char* kHostCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$_-.:[]";

void drawNetBox(Tavik& t, const NetBox& b, int toScreen = 1) {
    // The bound of five comes first in the test, because a full list has no nullptr to stop at.
    int count = 0;
    while (count < 5 && b.lines[count]) ++count;
    const int inner = b.width - 2;
    // The extra row is the blank line for the prompt. The frame goes first and the prompt last,
    // since each is written over what was drawn before.
    drawBox(t, toScreen, b.top, b.left, inner, count + (b.prompt ? 1 : 0), kBoxAttr, kBoxAttr, 1);
    for (int i = 0; i < count; ++i) {
        std::string text = std::string(" ") + b.lines[i];
        text.resize(static_cast<size_t>(inner), ' ');
        putString(t, toScreen, b.top + 1 + i, b.left + 1, text.c_str(), kBoxAttr);
    }
    if (b.prompt) putString(t, toScreen, b.promptRow, b.promptCol, b.prompt, kPromptAttr);
}

void drawErrorNumber(Tavik& t, int error) {
    // snprintf bounds the text to the buffer; a number wider than three characters is written in
    // full and makes the field longer.
    char text[16];
    std::snprintf(text, sizeof text, "[%3d]", error);
    putString(t, 1, kErrorRow, kErrorCol, text, kPromptAttr);
}

void drawNameAt(Tavik& t, int row, int col, const std::string& name) {
    // Closes the bracket that the box text leaves open, so the box has to be drawn before the
    // name.
    const std::string text = name + "]";
    putString(t, 1, row, col, text.c_str(), kBoxAttr);
}

void progressBox(Tavik& t, const std::string& name) {
    drawNetBox(t, kProgressBox);
    drawNameAt(t, kProgressNameRow, kProgressNameCol, name);
}

void waitAnyKey(Tavik& t) {
    t.pc.waitKey();
}

// True for ENTER, false for ESC; other keys are read and ignored.
bool waitEnterOrEsc(Tavik& t) {
    for (;;) {
        pc::KeyPair k = t.pc.waitKey();
        if (k.ascii == 13) return true;
        if (k.ascii == 27) return false;
    }
}

void attemptTones(Tavik& t) {
    // tone waits for its end, so the three tones hold the caller for about three ticks. In the
    // connect loop this is part of the pause between attempts.
    tone(t, 880, 1);
    tone(t, 1760, 1);
    tone(t, 440, 1);
}

void setHostName(Tavik& t, const std::string& name) {
    // The stored name is cut to the limit, while openConnection goes on looking up the full name
    // it was given.
    t.session.netHostName = name.substr(0, kMaxNetHostName);
}

void cursorHome(Tavik& t) {
    t.screen.cursorRow = 0;
    t.screen.cursorCol = 0;
}

// The host prompt of the connect command, in a 41-byte buffer. True when the user ended
// it with ENTER.
bool promptHostName(Tavik& t, std::string& name) {
    char buffer[41] = {};
    // Copies at most 40 characters into a zeroed buffer, so the last byte stays 0 even for a
    // longer name.
    std::strncpy(buffer, name.c_str(), sizeof buffer - 1);
    int cursor = 0;
    const int key = editField(t, 2, 15, 20, 31, 16, 0xFA, buffer, kPromptHelp, 23, cursor,
                              kHostCharacters, "\x1b\r", "");
    // Written back for ESC as well as for ENTER, so the caller has to look at the result before
    // using the name.
    name = buffer;
    return key == 13;
}

// A port given with the host name: a number 1..65535 or a service name.
std::optional<uint16_t> explicitPort(Tavik& t, const std::string& port) {
    bool digits = !port.empty();
    for (char c : port)
        if (c < '0' || c > '9') digits = false;
    if (digits) {
        // Checking the length first keeps strtol's value at 99999 or less. Leading zeros count:
        // 00023 gives 23, but 000023 is refused.
        if (port.size() > 5) return std::nullopt;
        const long v = std::strtol(port.c_str(), nullptr, 10);
        if (v < 1 || v > 65535) return std::nullopt;
        return static_cast<uint16_t>(v);
    }
    // Anything with a character other than a digit is looked up as a tcp service name.
    return t.net.stack.getservbyname(port.c_str(), "tcp");
}

// The connect-failed box; `reason`, when given, is written in words under it.
void connectFailure(Tavik& t, int error, const std::string& reason) {
    // Ends a failed attempt for good: it shows the error, gives the socket back and then either
    // asks for the program's exit or waits for a key. The caller has only to return false
    // afterwards.
    attemptTones(t);
    clearDisplay(t, 0x0F);
    drawNetBox(t, kConnectFailedBox);
    drawErrorNumber(t, error);
    // Row 11 is the first one below the box: top 5, three lines, the prompt on row 9 and the
    // frame's lower edge on row 10.
    if (!reason.empty()) putString(t, 1, 11, 13, reason.c_str(), 0x0F);
    if (t.net.netSocket >= 0) t.net.stack.close(t.net.netSocket);
    t.net.netSocket = -1;
    t.session.netConnected = false;
    if (t.options.exitAfterClose) {
        t.session.exitRequested = true;
        // The PC's timer runs at about 18.2 ticks a second, so 18 ticks stand for one second of
        // delay.
        if (t.options.exitDelaySeconds > 0) delayTicks(t, 18 * t.options.exitDelaySeconds);
    } else {
        waitAnyKey(t);
    }
}

// Why binding the local port failed, in words.
std::string bindFailureReason(uint16_t port, int error) {
    char text[80];
    // The longer text with a five-digit port has 66 characters, which fits the buffer.
    std::snprintf(text, sizeof text, "Local port %u: %s", port,
                  error == 13 || error == 1 ? "a privileged port needs root (permission denied)"
                                            : "it cannot be bound");
    return text;
}

}  // namespace

// Splits HOST, HOST:PORT, [IPv6] and [IPv6]:PORT; the port stays text and is not checked here. For
// example, [::1]:23 gives host ::1 and port 23, and a plain name leaves the port empty. On a
// malformed name the fields may be partly filled, so valid has to be tested first.
HostAndPort splitHostName(const std::string& name) {
    HostAndPort r;
    if (!name.empty() && name.front() == '[') {
        const size_t close = name.find(']');
        if (close == std::string::npos) {
            r.valid = false;
            return r;
        }
        r.host = name.substr(1, close - 1);
        const std::string rest = name.substr(close + 1);
        if (rest.empty()) return r;
        // After the closing bracket there must be a colon and at least one more character: both
        // [::1]: and [::1]x are refused.
        if (rest.size() < 2 || rest[0] != ':') r.valid = false;
        r.port = rest.size() >= 2 ? rest.substr(1) : "";
        if (r.host.empty()) r.valid = false;
        return r;
    }
    const size_t first = name.find(':');
    // One colon separates a port, two or more mean an address: ::1 is taken whole. An IPv6 address
    // can therefore carry a port only in brackets.
    if (first == std::string::npos || name.find(':', first + 1) != std::string::npos) {
        r.host = name;  // no port, or a bare IPv6 literal
        return r;
    }
    r.host = name.substr(0, first);
    r.port = name.substr(first + 1);
    // A colon promises both parts, so host: and :23 are refused.
    if (r.port.empty() || r.host.empty()) r.valid = false;
    return r;
}

// Reads up to four decimal fields from the left, high byte first, with missing fields taken as 0:
// 10.1 becomes 10.1.0.0. A character other than a digit or dot, or a fourth dot, gives nullopt.
std::optional<uint32_t> dottedNumber(const std::string& name) {
    int dots = 0;
    for (char c : name) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (dots > 3) return std::nullopt;
    uint32_t address = 0;
    size_t pos = 0;
    for (int field = 0; field < 4; ++field) {
        uint32_t value = 0;
        int digits = 0;
        while (pos < name.size() && name[pos] != '.') {
            // Digits after the seventh are skipped but not added, which keeps value below ten
            // million and clear of overflow however long the field is.
            if (digits < 7) value = value * 10 + static_cast<uint32_t>(name[pos] - '0');
            ++digits;
            ++pos;
        }
        if (pos < name.size()) ++pos;  // the dot
        // Keeps the low eight bits of each field, so 300 counts as 44 and cannot spill into the
        // neighbouring field.
        address = (address << 8) | (value % 256);
    }
    return address;
}

// Draws the box shown while no connection is open. With clearFirst the host screen is emptied and
// the cursor goes home; the main loop's idle pass gives false and redraws the box over what is
// there. A held view holds back the box but not the clearing.
void showIdleMessage(Tavik& t, bool clearFirst) {
    if (clearFirst) {
        clearScreen(t, 0x07);
        t.session.refreshPlacesCursor = true;
        cursorHome(t);
    }
    if (!t.session.viewHeld) {
        drawBox(t, 0, 8, 14, 52, 2, kBoxAttr, kBoxAttr, 1);
        putString(t, 0, 9, 16, "Press Alt-D to make a connection with a host on", kBoxAttr);
        putString(t, 0, 10, 16, "the network.", kBoxAttr);
        updateCursor(t);
    }
    t.screen.underline = false;
}

void reportConnectFailure(Tavik& t, int error) {
    connectFailure(t, error, "");
}

// Returns true with the socket open and netConnected set, or false after the user has been shown
// the reason. The caller must have dropped an earlier connection, because the attempts run only
// while netConnected is false.
bool openConnection(Tavik& t, const std::string& host) {
    kits::sockets::Stack& stack = t.net.stack;
    setHostName(t, host);

    // 2. The host: the resolver, then a dotted number.
    const HostAndPort hp = splitHostName(host);
    std::optional<HostEntry> entry;
    if (hp.valid) {
        // The resolver goes first, so a name made of digits that it knows keeps the resolver's
        // answer. Otherwise a dotted number becomes an entry with a single IPv4 address.
        entry = stack.gethostbyname(hp.host);
        if (!entry && hp.host.find(':') == std::string::npos)
            if (std::optional<uint32_t> a = dottedNumber(hp.host)) entry = HostEntry{{Address::ipv4(*a)}};
    }
    std::optional<uint16_t> port;
    if (entry && !hp.port.empty()) {
        port = explicitPort(t, hp.port);
        if (!port) entry.reset();  // a port that names nothing: the host cannot be reached
    }
    if (!entry) {
        clearDisplay(t, 0x0F);
        drawNetBox(t, kHostUnknownBox);
        drawNameAt(t, kHostNameRow, kHostNameCol, host);
        waitAnyKey(t);
        return false;
    }

    // 3. The service.
    const bool rlogin = t.options.useRlogin;
    if (!port) {
        // An explicit port skips this lookup. When the service is not found, ENTER goes on with
        // the built-in number, 513 for rlogin and 23 otherwise, and ESC asks the program to exit.
        port = stack.getservbyname(rlogin ? "login" : "telnet", "tcp");
        if (!port) {
            clearDisplay(t, 0x0F);
            drawNetBox(t, kNoServiceBox);
            if (!waitEnterOrEsc(t)) {
                t.session.exitRequested = true;
                return false;
            }
            port = static_cast<uint16_t>(rlogin ? kRloginPort : kTelnetPort);
        }
    }

    // 4-7. The socket, non-blocking.
    clearDisplay(t, 0x07);
    if (!t.options.quiet) progressBox(t, host);
    // One socket serves all the attempts, with its family taken from the first address. This call
    // and the modulo in the loop need an entry with at least one address.
    const int s = stack.socket(entry->addresses.front().family(), kits::sockets::kSockStream, 0);
    if (s < 0) {
        clearDisplay(t, 0x0F);
        drawNetBox(t, kNoInterfaceBox);
        // Here the error is the negative return value itself; the later calls leave theirs in
        // stack.error.
        drawErrorNumber(t, s);
        waitAnyKey(t);
        return false;
    }
    t.net.netSocket = static_cast<int16_t>(s);
    // One time limit for all the attempts together, tested at the top of each pass. The socket has
    // to be non-blocking, or a waiting connect would keep the loop from getting back to that test.
    timer_set(t, kConnectSlot, kConnectLimit_ticks);
    if (stack.fcntl(s, kits::sockets::kFcntlSetFlags, kits::sockets::kFcntlNoDelay) != 0) {
        clearDisplay(t, 0x0F);
        drawNetBox(t, kNoNonBlockingBox);
        drawErrorNumber(t, stack.error);
        stack.close(s);
        t.net.netSocket = -1;
        waitAnyKey(t);
        t.session.netConnected = false;
        return false;
    }

    // 8. The attempts: each takes the host's next address.
    const size_t addresses = entry->addresses.size();
    for (int attempt = 0; !t.session.netConnected; ++attempt) {
        // Running out of time or attempts leaves netConnected false, which is reported below with
        // error number 0.
        if (timer_read(t, kConnectSlot) <= 0 || attempt >= kMaxAttempts) break;
        // With two addresses, attempts 0, 1 and 2 take the first, the second and the first again.
        Address remote = entry->addresses[static_cast<size_t>(attempt) % addresses];
        if (rlogin || t.options.localPort != 0) {
            // A port from the options wins over an allocated one. Without rlogin a failed bind is
            // passed over and the connect is tried all the same.
            const uint16_t local = t.options.localPort != 0 ? t.options.localPort : stack.allocateLocalPort();
            // rlogin's host trusts only a privileged source port: without it the host
            // would hang up, so a failed bind ends the attempts with its reason.
            if (stack.bind(s, Address::any(remote.family(), local)) != 0 && rlogin) {
                const int why = stack.error;
                connectFailure(t, why, bindFailureReason(local, why));
                return false;
            }
        }
        remote.setPort(*port);
        if (stack.connect(s, remote) == 0) {
            t.session.netConnected = true;
            break;
        }
        const int why = stack.error;
        // The connect has not finished yet: after the tones and two ticks, the next pass calls
        // connect again, and a result of 0 ends the loop.
        if (why == kits::sockets::kErrWouldBlock) {
            attemptTones(t);
            delayTicks(t, 2);
            continue;
        }
        if (why == kits::sockets::kErrRefused) {
            attemptTones(t);
            // attempt counts all passes from 0, would-block ones included. A refusal in passes 0
            // to 4 is tried again; from the sixth pass on it is final.
            if (attempt >= 5) {
                reportConnectFailure(t, why);
                return false;
            }
            delayTicks(t, 2);
            continue;
        }
        reportConnectFailure(t, why);
        return false;
    }

    // 9-10.
    t.options.localPort = 0;
    if (!t.session.netConnected) {
        clearDisplay(t, 0x0F);
        reportConnectFailure(t, 0);
        return false;
    }

    // 11-12. A clean screen for the host; the rlogin start-up.
    t.net.rlogin = rlogin;
    t.net.telnet = TelnetState{};
    // A negative keepAlive leaves the stack's own setting, 1 turns it on and other values turn it
    // off.
    if (t.options.keepAlive >= 0) stack.setKeepAlive(s, t.options.keepAlive == 1);
    clearDisplay(t, 0x07);
    clearScreen(t, 0x07);
    cursorHome(t);
    if (rlogin) sendRloginStartup(t);
    return true;
}

// With a session open, ENTER returns to it and ESC closes it before going on. A host given with
// interactive false is used as it stands, otherwise the user is asked. An attempt that fails or is
// given up ends at the idle message.
void connectDialog(Tavik& t, const std::string& host, bool interactive) {
    if (t.session.netConnected) {
        refreshView(t, true);
        drawNetBox(t, kAlreadyConnectedBox);
        if (waitEnterOrEsc(t)) {
            refreshView(t, true);
            return;
        }
        closeConnection(t);
        if (t.session.netConnected) return;
    }
    if (!interactive) {
        if (!t.options.quiet) {
            clearScreen(t, 0x0F);
            // openConnection draws its own box only after the lookup, so this one is what the user
            // sees while the name is being resolved.
            progressBox(t, host);
        }
        if (!openConnection(t, host)) showIdleMessage(t, true);
        return;
    }
    clearDisplay(t, 0x0F);
    clearScreen(t, 0x0F);
    // 40 characters are what the prompt's buffer holds beside its terminating zero.
    std::string name = host.substr(0, 40);
    putString(t, 1, 2, 1, kPromptText, 0x07);
    const bool entered = promptHostName(t, name);
    putString(t, 1, 23, 21, std::string(38, ' ').c_str(), 0x07);
    if (!entered || name.empty()) {
        showIdleMessage(t, true);
        return;
    }
    if (!t.options.quiet) progressBox(t, name);
    setHostName(t, name);
    if (!openConnection(t, name)) showIdleMessage(t, true);
}

int connectCommand(Tavik& t) {
    if (!t.session.kernelAvailable) {
        drawNetBox(t, kNoTcpIpBox);
        // Keys other than ENTER are read and dropped, so they do not reach the terminal
        // afterwards.
        while (t.pc.waitKey().ascii != 13) {
        }
        refreshView(t, true);
    } else {
        connectDialog(t, "", true);
    }
    // Run after every outcome, since the boxes and the dialog have drawn over the display.
    drawIndicators(t);
    applyBottomLine(t);
    refreshView(t, false);
    return 0;
}

void closeConnection(Tavik& t) {
    // Makes a call without a connection do nothing, so the shutdown hook and the close command
    // need no test of their own.
    if (!t.session.netConnected) return;
    refreshView(t, true);
    drawNetBox(t, kClosingBox, 0);
    t.session.netHostName.clear();
    refreshView(t, false);
    t.net.stack.close(t.net.netSocket);
    t.net.netSocket = -1;
    t.session.netConnected = false;
    if (t.options.exitAfterClose) {
        t.session.exitRequested = true;
        if (t.options.exitDelaySeconds > 0) delayTicks(t, 18 * t.options.exitDelaySeconds);
    }
    showIdleMessage(t, true);
}

int localCloseCommand(Tavik& t) {
    closeConnection(t);
    // closeConnection may have drawn the idle message, so this box comes after it; the refresh
    // after the key takes the box away again.
    drawNetBox(t, kLocalClosedBox);
    waitAnyKey(t);
    refreshView(t, true);
    return 0;
}

// Called when the host has ended the connection. The socket is closed only after the wait, so the
// diagnostic text can still show its number; place, error and count are used for that text alone.
void reportRemoteClose(Tavik& t, int place, int error, int count) {
    t.session.netConnected = false;
    refreshView(t, true);
    drawNetBox(t, kRemoteClosedBox);
    if (t.options.diagnostics) {
        char text[64];
        std::snprintf(text, sizeof text, "[%d,%d,%d,%d]", place, error, count, t.net.netSocket);
        putString(t, 1, 9, 20, text, 0x17);
    }
    // With exit after close, the box stays until the delay has run out or ENTER is pressed, and
    // with no delay it does not wait at all. Without exit after close it waits for ENTER however
    // long that takes.
    if (t.options.exitAfterClose && t.options.exitDelaySeconds > 0) {
        timer_set(t, kDelaySlot, 18 * t.options.exitDelaySeconds);
        for (;;) {
            if (t.pc.keyboard.hasKey()) {
                pc::KeyPair k;
                // The key has to be taken out, or hasKey would go on reporting it and the loop
                // would never reach the timer test. Other keys do not restart the delay.
                t.pc.keyboard.read(k);
                if (k.ascii == 13) break;
                continue;
            }
            if (timer_read(t, kDelaySlot) <= 0) break;
            t.pc.clock.idle();
        }
    } else if (!t.options.exitAfterClose) {
        while (t.pc.waitKey().ascii != 13) {
        }
    }
    clearDisplay(t, 0x0F);
    clearScreen(t, 0x0F);
    t.session.netHostName.clear();
    if (t.net.netSocket >= 0) t.net.stack.close(t.net.netSocket);
    t.net.netSocket = -1;
    t.session.netConnected = false;
    showIdleMessage(t, true);
    if (t.options.exitAfterClose) t.session.exitRequested = true;
    updateCursor(t);
    // Undoes the setting showIdleMessage made when it cleared the screen, so this has to come
    // after that call.
    t.session.refreshPlacesCursor = false;
    cursorHome(t);
}

void startNetwork(Tavik& t) {
    t.session.kernelAvailable = t.net.stack.probeKernel(t.pc) == 0;
    // The hooks are set even when no kernel was found; connectCommand tests kernelAvailable and
    // shows the box for that case.
    t.link.netSend = &netSendBytes;
    t.link.netReceive = &netReceive;
    // The lambda captures nothing, so it converts to the plain function pointer netIdle needs, and
    // it fixes clearFirst at false.
    t.link.netIdle = [](Tavik& tv) { showIdleMessage(tv, false); };
    t.link.netClose = &closeConnection;
    t.keys.commands.hostConnection = &connectCommand;
    t.keys.commands.closeConnection = &localCloseCommand;
}

void startupConnect(Tavik& t) {
    if (t.config.commPort == 4 && t.session.kernelAvailable && !t.options.hostName.empty()) {
        putString(t, 1, 1, 1, "Please wait....", 0x07);
        connectDialog(t, t.options.hostName, false);
        // The user name is typed for telnet only; an rlogin connection has had its start-up sent
        // by openConnection.
        if (t.session.netConnected && !t.options.userName.empty() && !t.options.useRlogin) {
            putString(t, 1, 1, 1, "Please wait.....", 0x07);
            // Nothing here looks for the host's login prompt, so this wait is what gives it time
            // to appear.
            delayTicks(t, t.options.autoLoginTicks);
            netSendBytes(t, reinterpret_cast<const uint8_t*>(t.options.userName.data()),
                         static_cast<int>(t.options.userName.size()));
            netSendByte(t, 10);
            putString(t, 1, 1, 1, "Please wait......", 0x07);
            cursorHome(t);
        }
    }
    // Cleared whether or not a connect was tried, so a later connect command uses telnet unless
    // the option is set again.
    t.options.useRlogin = false;
}

}  // namespace tavik
