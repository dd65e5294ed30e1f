// Dialing an entry through the modem strings, hanging up, and the dial command.
#include "tavik/dial/dialing.h"

#include <cctype>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "tavik/dial/directory.h"
#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/command_keys.h"
#include "tavik/setup/edit_field.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Dials a directory entry by pacing the modem strings out byte by byte, hangs up, and runs the key
// loop that picks an entry from the label line. The command keys reach dialCommand and hangUp
// through the pointers set at the end; dialCommand passes the chosen key to dialEntry, which sends
// everything through sendModemString. The line settings in use live in t.config, so dialing an
// entry replaces them. With commPort at 4 or above both commands turn to the network hooks and
// send no modem string.
constexpr int kNetworkPort = 4;
constexpr uint8_t kMessageAttr = 0x0F;
constexpr uint8_t kLabelAttr = 0x70;
constexpr uint8_t kAutodialAttr = 0x07;
constexpr uint8_t kScanAltD = 32;
constexpr uint8_t kEsc = 27;

bool onNetwork(const Tavik& t) {
    return t.config.commPort >= kNetworkPort;
}

// The milliseconds are kept in 32 bits, so the value wraps after about 49.7 days of machine time.
void startConnectionClock(Tavik& t) {
    t.status.connectStart_ms = static_cast<uint32_t>(t.pc.clock.elapsed_ns() / 1000000u);
}

// The row the dial messages use: the bottom status row of the label area.
int messageRow(const Tavik& t) {
    return labelRows(t)[2];
}

// A message padded with spaces to the 80 columns of the row.
void showMessage(Tavik& t, int row, const char* text) {
    std::string line(text);
    // The padding erases what the previous message left on the row, and a text longer than 80
    // columns is cut here.
    line.resize(80, ' ');
    putString(t, 1, row, 0, line.c_str(), kMessageAttr);
}

}  // namespace

// Each byte costs 2 ticks, so "ATDT" takes 8, and a "~" takes 2 + 4 = 6 ticks in all. An empty
// string returns at once.
void sendModemString(Tavik& t, const char* text) {
    for (const char* p = text; *p; ++p) {
        delayTicks(t, 2);
        if (*p == '~') {
            delayTicks(t, 4);
            continue;
        }
        sendByte(t, static_cast<uint8_t>(*p));
    }
}

void dialEntry(Tavik& t, int k) {
    if (k < 0 || k >= kDialEntries) return;
    const DialEntry& e = t.dial.entries[static_cast<size_t>(k)];
    ModemStrings& m = t.dial.modem;
    const int row = messageRow(t);

    ConfigRecord& c = t.config;
    // The new settings must be in t.config before openCommPort, which is handed nothing else; 18
    // ticks then pass before the first modem byte.
    if (e.speed != c.speed || e.sendParity != c.sendParity || e.localEcho != c.localEcho) {
        c.speed = e.speed;
        c.sendParity = e.sendParity;
        c.localEcho = e.localEcho;
        openCommPort(t);
        delayTicks(t, 18);
    }

    if (!t.dial.modemInitialised) {
        showMessage(t, row, "Please wait, Initializing modem ->");
        putString(t, 1, row, 35, m.initString, kMessageAttr);
        // Later dials of the run skip this block. An empty init string still costs the 36 ticks
        // and sends the CR.
        t.dial.modemInitialised = true;
        sendModemString(t, m.initString);
        delayTicks(t, 36);
        sendModemString(t, "\r");
        delayTicks(t, 2);
    }

    sendModemString(t, m.dialPrefix);
    showMessage(t, row, "Please wait, dialing number ->");
    // The message fills columns 0 to 29, so the number starts at 31, after one blank.
    putString(t, 1, row, 31, e.phoneNumber, kMessageAttr);
    sendModemString(t, e.phoneNumber);
    sendModemString(t, m.dialPostfix);
    delayTicks(t, 18);

    showMessage(t, row, "");
    refreshView(t, false);
}

int hangUp(Tavik& t) {
    tone(t, 440, 3);
    startConnectionClock(t);
    if (!onNetwork(t)) {
        // Only this copy is upper-cased, for the comparison; any other string goes out in its own
        // case. The whole string has to match: "dtr" drops the line, "DTR~" is sent.
        std::string upper(t.dial.modem.hangupString);
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (upper == "DTR")
            dropDtr(t);
        else
            sendModemString(t, t.dial.modem.hangupString);
    } else if (t.keys.commands.closeConnection) {
        // The network connection layer closes the connection and shows its local-closed
        // box until a key is pressed.
        t.keys.commands.closeConnection(t);
    }
    tone(t, 880, 3);
    refreshView(t, true);
    return 0;
}

void showAutodialLabels(Tavik& t) {
    const auto rows = labelRows(t);
    const bool twoRows = rows[1] != rows[0];
    for (int k = 1; k <= kDialEntries; ++k) {
        const char* name = t.dial.entries[static_cast<size_t>(k - 1)].systemName;
        const int col = labelColumn(t, k);
        // Nine zeroed bytes keep a terminator behind the 8 characters copied. A 16-character name
        // is split 8 and 8 over two rows; with a single row only the first 8 show.
        char half[9] = {};
        std::strncpy(half, name, 8);
        // A shorter name would leave the tail of the old label standing, so the 8 columns are
        // blanked first.
        putString(t, 1, rows[0], col, "        ", kLabelAttr);
        putString(t, 1, rows[0], col, half, kLabelAttr);
        if (twoRows) {
            std::memset(half, 0, sizeof half);
            if (std::strlen(name) > 8) std::strncpy(half, name + 8, 8);
            putString(t, 1, rows[1], col, "        ", kLabelAttr);
            putString(t, 1, rows[1], col, half, kLabelAttr);
        }
    }
    putString(t, 1, rows[1], labelColumn(t, 0) - 5, "<AUTODIAL>", kAutodialAttr);
}

int dialCommand(Tavik& t) {
    if (onNetwork(t)) {
        if (t.keys.commands.hostConnection) return t.keys.commands.hostConnection(t);
        return 0;
    }
    if (t.video.displayMode == kModeGraphics) setPalette(t, 0);
    showAutodialLabels(t);
    for (;;) {
        waitForKey(t);
        const KeyEvent e = t.keys.event;
        // On a PC keyboard plain D has the same scan code as Alt-D, so scan codes count only for
        // extended keys.
        const bool extended = e.ascii == 0 || e.ascii == 0xE0;
        if (extended && e.scan >= kScanF1 && e.scan <= kScanF8) {
            // F1 gives entry 0 and F8 entry 7, the range dialEntry accepts.
            dialEntry(t, e.scan - kScanF1);
            startConnectionClock(t);
            break;
        }
        if ((!extended && e.ascii == kEsc) || (extended && e.scan == kScanAltD)) break;
        tone(t, 440, 2);
    }
    // The directory and the dial messages have overwritten the bottom rows, so everything is
    // marked dirty and the normal labels are drawn again before the view is refreshed.
    t.screen.dirty.fill(1);
    if (t.video.displayMode == kModeGraphics) setPalette(t, 0);
    drawIndicators(t);
    drawLabels(t);
    applyBottomLine(t);
    refreshView(t, false);
    return 0;
}

// hostConnection and closeConnection are not set here, which is why both are tested before they
// are called.
void installDialCommands(Tavik& t) {
    t.keys.commands.dialDirectory = &dialCommand;
    t.keys.commands.hangUp = &hangUp;
}

}  // namespace tavik
