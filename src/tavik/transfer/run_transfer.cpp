// Running a transfer: the port at 8 bits without parity around the dialogue, the status
// area, the engine, and the chime or the error window of its result.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "kits/protocols/protocols.h"
#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/output.h"
#include "tavik/setup/edit_field.h"
#include "tavik/tavik.h"
#include "tavik/transfer/transfer.h"
#include "tavik/transfer/windows.h"

namespace tavik {

namespace proto = kits::protocols;

namespace {

using namespace transfer_windows;

// Carries out one transfer and handles the port around it. switchPortForTransfer comes first, then
// runTransfer, then restorePortAfterTransfer; the first leaves portSwitched and the saved line
// codes in t.transfer for the other two. runTransfer draws the status area, gives the engine a
// channel whose callbacks write to rows 4 and 5, and picks the engine by letter and direction. A
// result of 0 ends in a chime; another is looked up in the protocol's table and shown in a window.
constexpr uint8_t kStatusPaper = 0x10;
// The engine hands this format back through transferMessage, which supplies exactly four ints:
// keep to at most four %d.
constexpr char kCounterLine[] = "Acks=%d   |   Naks=%d   |   Timeouts=%d   |   Junk=%d";


// Draws and waits but does not clean up: the window stays until the next refreshView of the
// dialogue.
void noticeWindow(Tavik& t, const char* text) {
    drawBox(t, 1, 8, 18, 43, 1, kNotice, kNotice, 1);
    put(t, 9, 20, text, kNotice);
    delayTicks(t, 4);
}

// One table per protocol family, because the same code differs between engines: -8 is a lost
// carrier for Xmodem but a lack of memory for Kermit.
struct ErrorEntry {
    int code;
    const char* text;
};
// The messages of each protocol's results. Xmodem's is the download table, with the
// time-out that ends an upload as well.
constexpr ErrorEntry kXmodemErrors[] = {{-2, "Transfer aborted to many retries."},
                                        {-3, "Remote system cancelled transfer."},
                                        {-4, "User aborted with CTRL-BREAK."},
                                        {-5, "Could not create the file, or invalid filename."},
                                        {-6, "Unable to write to file, or invlaid filename."},
                                        {-8, "No carrirer detected. Modem must be on-line."},
                                        {-9, "Not enough system memory available for transfer."}};
// There is no -5 here, unlike in the Xmodem table, so that code would be shown as an unknown error
// number.
constexpr ErrorEntry kYmodemErrors[] = {{-2, "Transfer aborted to many retries."},
                                        {-3, "Remote system cancelled transfer."},
                                        {-4, "User aborted with CTRL-BREAK."},
                                        {-6, "Unable to write to file, or invalid filename."},
                                        {-8, "No carrirer detected. Modem must be on-line."},
                                        {-9, "Not enough system memory available for transfer."}};
constexpr ErrorEntry kKermitErrors[] = {{-2, "Too many retransmissions. Transfer aborted."},
                                        {-4, "User aborted with CTRL-BREAK."},
                                        {-6, "Unable to write to file, or invalid filename."},
                                        {-8, "Not enough system memory available for transfer."},
                                        {-10, "No carrirer detected. Modem must be on-line."},
                                        {-12, "Unknown packet type. Check selected protocol."},
                                        {-13, "Received Error Packet: Remote canceled transfer."},
                                        {-19, "Unable to resize receive buffer."},
                                        {-20, "8 bit / 7 bit encoding error."},
                                        {-21, "8 bit / 7 bit encoding error."}};
// Zmodem numbers its results in its own way: the user's abort is -17 here and -4 in the other
// tables.
constexpr ErrorEntry kZmodemErrors[] = {{-1, "Transfer aborted to many retries."},
                                        {-9, "Not enough system memory available for transfer."},
                                        {-15, "Unable to write to file, or invalid filename."},
                                        {-16, "Remote system cancelled transfer."},
                                        {-17, "User aborted with CTRL-BREAK."},
                                        {-18, "No carrirer detected. Modem must be on-line."}};

// Returns nullptr for a code the table lacks; transferErrorMessage then makes up a text with the
// number.
template <size_t N>
const char* lookup(const ErrorEntry (&table)[N], int code) {
    for (const ErrorEntry& e : table)
        if (e.code == code) return e.text;
    return nullptr;
}

void errorWindow(Tavik& t, char letter, int code) {
    windowUntilKey(t, "The following error was detected when attempting",
                   letter == 'K' ? "to transfer the requested file(s)." : "to transfer the requested file.",
                   transferErrorMessage(letter, code));
}

// One status row: blanked in the status paper, then the text in white.
void statusRow(Tavik& t, int row, const std::string& text, size_t width) {
    // Blanking the row first keeps the tail of a longer earlier text from showing behind a shorter
    // one.
    put(t, row, 0, std::string(79, ' '), kStatusPaper);
    put(t, row, 0, text.substr(0, width), kFrame);
}

}  // namespace

// Y, G and B share the Ymodem table through the default case, as would a letter that is no
// protocol.
std::string transferErrorMessage(char letter, int code) {
    const char* text = nullptr;
    switch (letter) {
        case 'X':
        case 'O': text = lookup(kXmodemErrors, code); break;
        case 'K': text = lookup(kKermitErrors, code); break;
        case 'Z': text = lookup(kZmodemErrors, code); break;
        default: text = lookup(kYmodemErrors, code); break;
    }
    // Declared outside the if because text may point into it until the copy into s is made.
    char unknown[64];
    if (!text) {
        // Code -7 under Zmodem, for example, is in no entry and is reported by its number, padded
        // to three places.
        std::snprintf(unknown, sizeof unknown, "Unknown error number %3d occurred.", code);
        text = unknown;
    }
    std::string s = text;
    // The longest table texts are exactly 48 characters, so none is cut. A longer new one would
    // lose its end.
    s.resize(48, ' ');
    return s;
}

// With one-digit counters the Xmodem line takes 49 characters, so ten more digits fit before the
// cut at 59.
void transferMessage(Tavik& t, const char* format, int a, int b, int c, int d) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b, c, d);
    statusRow(t, 5, line, 59);
}

// Kermit keeps the line as it is, and a port outside 0..3 has no line to switch. The flag is
// cleared first, so that these early returns leave nothing for the restore to do.
void switchPortForTransfer(Tavik& t, char letter) {
    t.transfer.portSwitched = false;
    if (letter == 'K' || t.config.commPort < 0 || t.config.commPort > 3) return;
    // The codes to go back to are worked out from the configuration, not read from the port.
    const LineCodes codes = lineCodesFor(t.config.speed, t.config.sendParity);
    t.transfer.savedSpeedCode = codes.speedCode;
    t.transfer.savedParity = codes.parity;
    t.transfer.savedDataCode = codes.dataCode;
    // Without parity there is nothing to switch, so neither the notice nor the port call happens.
    if (codes.parity == 0) return;
    noticeWindow(t, "Switching to 8-bit no-parity for transfer");
    port_set_line(t, t.config.commPort, codes.speedCode, 0, 1, 0);
    t.transfer.portSwitched = true;
}

// Does nothing unless the switch took place, and clears the flag, so a second call is harmless. It
// uses the current commPort, which must not change between the two calls.
void restorePortAfterTransfer(Tavik& t, char letter) {
    if (!t.transfer.portSwitched || letter == 'K') return;
    noticeWindow(t, "Switching back to original port settings");
    port_set_line(t, t.config.commPort, t.transfer.savedSpeedCode, t.transfer.savedParity, t.transfer.savedDataCode,
                  0);
    t.transfer.portSwitched = false;
}

// Expects a path that the dialogue has checked and a port already switched. Returns the engine's
// result, or -1 for an unknown letter, which ends without chime or window.
int runTransfer(Tavik& t, char letter, char direction) {
    refreshView(t, true);
    for (int r = 2; r <= 8; ++r) put(t, r, 0, std::string(79, ' '), kStatusPaper);
    // Character 205 is the double horizontal line of the PC character set; the two rules enclose
    // rows 4 to 6.
    std::string rule(79, static_cast<char>(205));
    put(t, 3, 0, rule, kFrame);
    put(t, 3, 1, direction == 'U' ? " UPLOAD " : " DOWNLOAD ", kFrame);
    put(t, 7, 0, rule, kFrame);
    t.pc.video.setCursorPosition(4, 0);

    proto::PortChannel ch(t.link.serial, t.pc, t.config.commPort);
    // A switched port already runs at 8 bits, so only a line left as configured can be a 7-bit
    // one, as with Kermit, which is not switched.
    ch.sevenBitLine = lineCodesFor(t.config.speed, t.config.sendParity).dataCode == 0 && !t.transfer.portSwitched;
    // Under Xmodem row 5 is the counter line's: the engine's own second status line would
    // overwrite it.
    const bool xmodem = letter == 'X' || letter == 'O';
    // Text the engine sends for other rows is dropped, which protects the rules and the rest of
    // the area.
    ch.status = [&t, xmodem](int row, const std::string& text) {
        if (row == 4 || (row == 5 && !xmodem)) statusRow(t, row, text, 79);
    };
    ch.transferMessage = [&t](const char* format, int a, int b, int c, int d) { transferMessage(t, format, a, b, c, d); };
    // Break is watched in both cases; ignoreCarrier removes only the carrier check.
    const int flags = t.options.ignoreCarrier ? proto::kWatchBreak : proto::kWatchBreak | proto::kWatchCarrier;
    // The kept path may still hold "~" or backslashes, which the engines are not left to
    // interpret.
    const std::string path = expandTransferPath(t.transfer.transferPath);
    const bool up = direction == 'U';
    int result = 0;
    switch (letter) {
        case 'X':
        case 'O': {
            // X and O use the same engines and differ only in block size, 128 or 1024 bytes.
            const int block = letter == 'X' ? 128 : 1024;
            result = up ? proto::xmodemSend(ch, path, kCounterLine, flags, block, 0)
                        : proto::xmodemReceive(ch, path, kCounterLine, flags, block, 0);
            break;
        }
        case 'Y':
            result = up ? proto::ymodemBatchSend(ch, path, 1, flags) : proto::ymodemBatchReceive(ch, path, 1, flags);
            break;
        case 'G':
            result = up ? proto::ymodemGSend(ch, path, 1, flags) : proto::ymodemGReceive(ch, path, 1, flags);
            break;
        case 'B':
            result = up ? proto::ymodemGBatchSend(ch, path, 1, flags) : proto::ymodemGBatchReceive(ch, path, 1, flags);
            break;
        case 'K':
            result = up ? proto::kermitSend(ch, path, 1, flags) : proto::kermitReceive(ch, path, 1, flags);
            break;
        case 'Z':
            if (!up) proto::zmodemSetOption(1, 1);
            result = up ? proto::zmodemSend(ch, path, 1, flags) : proto::zmodemReceive(ch, path, 1, flags);
            break;
        default:
            return -1;
    }
    // A failed transfer is reported whatever its direction and protocol: an Xmodem upload
    // that did not go through is no success either.
    if (result == 0) {
        for (int f : {880, 1200, 880, 1200}) tone(t, f, 2);
    } else {
        // The first refresh clears the status area before the error window is drawn; the one after
        // it removes the window.
        refreshView(t, true);
        errorWindow(t, letter, result);
        refreshView(t, true);
    }
    return result;
}

}  // namespace tavik
