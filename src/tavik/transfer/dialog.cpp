// The Alt-F dialogue: the direction and protocol menus, the path prompt and its checks.
#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/output.h"
#include "tavik/screen/video.h"
#include "tavik/session/main_loop.h"
#include "tavik/setup/edit_field.h"
#include "tavik/tavik.h"
#include "tavik/transfer/transfer.h"
#include "tavik/transfer/windows.h"

namespace tavik {

namespace {

using namespace transfer_windows;

// Takes the user from Alt-F, or from a host's Zmodem header, through to the transfer.
// transferDialog asks for direction and protocol, switches the port, then repeats the path prompt
// until the path passes the check for its kind, which starts the engine, or the user gives up; the
// port is restored either way. The prompt and the checks share t.transfer.transferPath, which
// keeps the path as typed, so each check expands a copy of its own. Menus and prompts draw
// straight onto the display and call refreshView before returning, to bring the host's picture
// back.
constexpr uint8_t kKeyLetter = 0x1B, kGrey = 0x17, kAlarm = 0x40;
constexpr uint8_t kScanAltF = 0x21;
// The field starts at column 21, so its 39 columns end at 59, just before the "<-" at column 60.
constexpr int kFieldWidth = 39;
// A path that would leave fewer columns than this free to type is shown by its end.
constexpr size_t kRoomToType = 20;

bool isAltF(const KeyEvent& k) { return k.ascii == 0 && k.scan == kScanAltF; }
// Keys without a character of their own, such as function and cursor keys. Alt-F is one of them,
// so a menu has to test isAltF first.
bool extended(const KeyEvent& k) { return k.ascii == 0 || k.ascii == 0xE0; }

struct ProtocolLine {
    char letter;
    const char* text;
};
constexpr ProtocolLine kProtocolLines[] = {{'X', "X) Xmodem"},       {'O', "O) Xmodem-1K"}, {'Y', "Y) Ymodem/batch"},
                                           {'G', "G) Ymodem-g"},     {'B', "B) Ymodem-g/batch"},
                                           {'K', "K) Kermit"},       {'Z', "Z) Zmodem"}};

const char* kindPrompt(TransferKind kind) {
    switch (kind) {
        case TransferKind::FileName: return "Enter the filename to transfer. ";
        case TransferKind::Directory: return "Enter full path for directory. ";
        default: return "Enter filename(s) (ie: *.txt) ";
    }
}

// The characters a path may hold in the prompt: the letters, digits and punctuation of
// file names, "/" and "\" as separators, "~" for the home directory, and for patterns the
// shell's wildcards.
constexpr const char* kNameChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\\:0123456789$_-./~ +,@=%#";
constexpr const char* kPatternChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\\:0123456789$_-?*./~ +,@=%#[]";

}  // namespace

// The letter decides first: X, O and G move a single named file both ways. The others are batch
// protocols, where the sender supplies the names, so ('Z', 'D') asks for a directory and ('Z',
// 'U') for a pattern.
TransferKind transferKindFor(char letter, char direction) {
    if (letter == 'X' || letter == 'O' || letter == 'G') return TransferKind::FileName;
    return direction == 'D' ? TransferKind::Directory : TransferKind::FilePattern;
}

// Stays in its loop until U, D, ESC or a second Alt-F; another key only sounds a tone. The 0 of an
// abort makes transferDialog skip the protocol menu as well.
char chooseDirection(Tavik& t) {
    backdrop(t, 2, 8, 29, 22);
    window(t, 3, 7, 31, 18, {"U)pload", "D)ownload", "ESC - Abort"});
    put(t, 4, 33, "U", kKeyLetter);
    put(t, 5, 33, "D", kKeyLetter);
    put(t, 6, 33, "ESC", kKeyLetter);
    char result = 0;
    for (;;) {
        waitForKey(t);
        const KeyEvent& k = t.keys.event;
        if (k.ascii == 'U' || k.ascii == 'u') result = 'U';
        else if (k.ascii == 'D' || k.ascii == 'd') result = 'D';
        else if (k.ascii == 27 || isAltF(k)) result = 0;
        else {
            tone(t, 440, 2);
            continue;
        }
        break;
    }
    refreshView(t, true);
    return result;
}

// On port 4, TCP/IP, the protocols are drawn grey and their letters refused with a tone, so ESC or
// Alt-F is the only way out and the result is 0.
char chooseProtocol(Tavik& t, char direction) {
    const bool network = t.config.commPort == 4;
    backdrop(t, 2, 14, 28, 25);
    drawBox(t, 1, 3, 30, 19, 9, kFrame, kFrame, 1);
    put(t, 3, 32, direction == 'U' ? "Upload" : "Download", kFrame);
    int row = 4;
    for (const ProtocolLine& p : kProtocolLines) {
        put(t, row, 32, p.text, network ? kGrey : kFrame);
        // Each text begins with its own letter, so the letter is drawn a second time over column
        // 32 to give it the key colour.
        put(t, row++, 32, std::string(1, p.letter), network ? kGrey : kKeyLetter);
    }
    put(t, 11, 32, "A) ASCII (N/A)", kFrame);
    put(t, 12, 32, "ESC - Abort", kFrame);
    put(t, 12, 32, "ESC", kKeyLetter);
    char result = 0;
    for (;;) {
        waitForKey(t);
        const KeyEvent& k = t.keys.event;
        // Must come before the extended() test: Alt-F has ascii 0 and would be turned away there
        // with a tone.
        if (k.ascii == 27 || isAltF(k)) break;
        if (extended(k)) {
            tone(t, 880, 4);
            continue;
        }
        const char c = static_cast<char>(std::toupper(k.ascii));
        // ASCII is listed as not available: its key is ignored without a tone.
        if (c == 'A') continue;
        // strchr also finds the terminating zero of the letters, hence the test of c against 0.
        if (!network && std::strchr(kProtocolLetters, c) && c != 0) {
            result = c;
            break;
        }
        tone(t, 440, 2);
    }
    refreshView(t, true);
    return result;
}

// Dropping the trailing "/" first lets repeated ESC climb one level at a time: "/home/u/a.txt"
// gives "/home/u/", then "/home/", then "/", then "". A path without a separator gives "" at once.
std::string trimPathAtLastSeparator(const std::string& path) {
    std::string s = path;
    std::replace(s.begin(), s.end(), '\\', '/');
    if (!s.empty() && s.back() == '/') s.pop_back();
    const size_t at = s.rfind('/');
    if (at == std::string::npos) return "";
    return s.substr(0, at + 1);
}

// Only a "~" that stands alone or before a separator is replaced; "~name/x" stays as it is.
// Backslashes are turned first, so "~\x" is expanded too.
std::string expandTransferPath(const std::string& path) {
    std::string s = path;
    std::replace(s.begin(), s.end(), '\\', '/');
    if (!s.empty() && s[0] == '~' && (s.size() == 1 || s[1] == '/')) {
        const char* home = std::getenv("HOME");
        s = std::string(home ? home : "") + s.substr(1);
    }
    return s;
}

// True only when Enter leaves a path that is not empty. The edited path stays in
// t.transfer.transferPath even after F10, so the next prompt begins with it.
bool askTransferPath(Tavik& t, char direction, TransferKind kind) {
    backdrop(t, 2, 5, 15, 51);
    put(t, 6, 15, " ESC - Clear Path                      F10 - Abort ", kBackdrop);
    drawBox(t, 1, 3, 17, 45, 1, kFrame, kFrame, 1);
    put(t, 3, 19, direction == 'U' ? " UPLOAD - " : " DOWNLOAD - ", kFrame);
    put(t, 3, 31, kindPrompt(kind), kFrame);
    put(t, 4, 19, "->", kFrame);
    put(t, 4, 60, "<-", kFrame);

    std::string& path = t.transfer.transferPath;
    // The current directory is offered only when no path is kept from before. This stands outside
    // the loop, so a path that ESC has emptied stays empty.
    if (path.empty()) {
        path = t.pc.dos.currentDirectory().value_or("");
        if (!path.empty() && path.back() != '/') path += '/';
    }
    if (path.size() >= kTransferPathBytes) path.resize(kTransferPathBytes - 1);
    const char* allowed = kind == TransferKind::FilePattern ? kPatternChars : kNameChars;
    const char exitChars[] = {27, 13, 10, 9, 0};
    const char exitScans[] = {static_cast<char>(kScanF10), 0};
    bool accepted = false;
    for (;;) {
        // A path too long for the field: its end is shown and edited, the start kept; Tab
        // (edit again) moves the field on to the new end.
        const size_t fits = kFieldWidth - kRoomToType;
        // At most 39 - 20 = 19 characters go into the field. Of a path of 50, the first 31 wait in
        // head and the last 19 are edited, with 20 columns free; a path of up to 19 is shown
        // whole.
        const size_t shown = std::min(path.size(), fits);
        std::string head = path.substr(0, path.size() - shown);
        char text[kFieldWidth + 1] = {};
        std::memcpy(text, path.data() + head.size(), shown);
        int cursor = static_cast<int>(shown);
        const int key = editField(t, 4, 21, kFieldWidth, 15, 16, 0xF9, text, "Press enter when completed.", 24,
                                  cursor, allowed, exitChars, exitScans);
        // Joined again before the key is looked at, so ESC and Tab work on what was just typed,
        // and F10 keeps it.
        path = head + text;
        if (path.size() >= kTransferPathBytes) path.resize(kTransferPathBytes - 1);
        // ESC shortens the path and asks again; it does not leave the prompt, as it does the
        // menus.
        if (key == 27) {
            path = trimPathAtLastSeparator(path);
            continue;
        }
        if (key == 9) continue;
        // Enter on an empty path returns false, which the caller treats like F10.
        if (key == 13 || key == 10) accepted = !path.empty();
        break;  // F10, or an answer
    }
    putString(t, 0, 24, 26, std::string(29, ' ').c_str(), 0x0F);
    refreshView(t, true);
    return accepted;
}

// stat follows symbolic links, so a link to a directory counts as one. A path that cannot be
// examined counts as no directory.
bool isDirectoryPath(const std::string& given) {
    const std::string path = expandTransferPath(given);
    if (path == "/") return true;
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whatever exists and is no directory counts, devices and pipes included; anyFileMatches is
// stricter and wants a regular file.
bool isExistingFile(const std::string& given) {
    const std::string path = expandTransferPath(given);
    if (path == "/" || path.empty()) return false;
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A pattern that matches nothing but directories gives false, since each match is examined until a
// regular file turns up. A plain name without wildcards matches itself, so a single file passes
// too.
bool anyFileMatches(const std::string& given) {
    const std::string pattern = expandTransferPath(given);
    glob_t g{};
    bool any = false;
    if (::glob(pattern.c_str(), GLOB_NOSORT, nullptr, &g) == 0) {
        for (size_t i = 0; i < g.gl_pathc && !any; ++i) {
            struct stat st{};
            any = ::stat(g.gl_pathv[i], &st) == 0 && S_ISREG(st.st_mode);
        }
    }
    ::globfree(&g);
    return any;
}

// Only Y and N are answers; ESC gets the warning tone like other keys. N sends transferDialog back
// to the path prompt, where the name can be changed.
bool askOverwrite(Tavik& t) {
    drawBox(t, 1, 5, 12, 50, 3, kFrame, kFrame, 1);
    put(t, 6, 14, "->", kFrame);
    put(t, 6, 60, "<-", kFrame);
    // The end of a path too long for the frame.
    const std::string& path = t.transfer.transferPath;
    // Columns 17 to 58, which leaves one blank before the "<-" at column 60.
    constexpr size_t kShown = 42;
    put(t, 6, 17, path.size() > kShown ? path.substr(path.size() - kShown) : path, kFrame);
    put(t, 7, 14, "File exists. Would you like to over write it?", kFrame);
    put(t, 8, 14, "Yes or No?", kFrame);
    bool yes = false;
    for (;;) {
        waitForKey(t);
        const uint8_t a = t.keys.event.ascii;
        if (a == 'Y' || a == 'y') yes = true;
        else if (a != 'N' && a != 'n') {
            warningTone(t);
            continue;
        }
        break;
    }
    refreshView(t, true);
    return yes;
}

void showDirectoryNotAllowed(Tavik& t) {
    windowUntilKey(t, "You have specified a directory. To transfer a", "file with the selected protocol you must enter",
                   "the full path of a dos filename.");
    refreshView(t, true);
}

void transferDialog(Tavik& t, char autoLetter, char autoDirection) {
    // The host's cursor and its pending wrap are put aside here and put back at the end, so that
    // the host's output goes on from the same cell.
    const int savedRow = t.screen.cursorRow, savedCol = t.screen.cursorCol;
    const bool savedWrap = t.screen.wrapPending;
    const char direction = autoDirection ? autoDirection : chooseDirection(t);
    const char letter = direction == 0 ? 0 : (autoLetter ? autoLetter : chooseProtocol(t, direction));
    bool abandoned = true;
    if (letter != 0) {
        // The port is switched before the path is asked for, so the restore after the loop has to
        // be reached on every way out: leave the loop with break, not with return.
        switchPortForTransfer(t, letter);
        const TransferKind kind = transferKindFor(letter, direction);
        static const char kNoFile[] = "  Unable to find file. Please try again.......  ";
        static const char kNoDirectory[] = " Unable to find directory. Please try again...... ";
        static const char kNoFiles[] = "  Unable to find file(s). Please try again.......  ";
        // Each failed check goes back to the prompt, which still holds the rejected path for
        // correction.
        while (askTransferPath(t, direction, kind)) {
            const std::string& path = t.transfer.transferPath;
            if (kind == TransferKind::Directory) {
                if (!isDirectoryPath(path)) {
                    // Written after the prompt has refreshed the view. The next prompt draws only
                    // rows 2 to 6, so the message in row 7 stays readable below it.
                    put(t, 7, 15, kNoDirectory, kAlarm);
                    continue;
                }
            } else if (isDirectoryPath(path)) {
                showDirectoryNotAllowed(t);
                continue;
            } else if (kind == TransferKind::FileName && direction == 'D') {
                // A name that does not exist yet goes straight on to the transfer; only an
                // existing file needs a yes.
                if (isExistingFile(path) && !askOverwrite(t)) continue;
            } else if (kind == TransferKind::FileName) {
                if (!isExistingFile(path)) {
                    put(t, 7, 15, kNoFile, kAlarm);
                    continue;
                }
            } else if (!anyFileMatches(path)) {
                put(t, 7, 15, kNoFiles, kAlarm);
                continue;
            }
            runTransfer(t, letter, direction);
            // Cleared whatever the engine's result was: once it has run, the abort sequence below
            // is not sent, even after a failure.
            abandoned = false;
            break;
        }
        restorePortAfterTransfer(t, letter);
    }
    // A host that started a Zmodem transfer is told that nothing will come of it.
    if (autoLetter == 'Z' && abandoned) {
        // Eight CAN characters, which cancel a Zmodem session, then ten backspaces. They go out
        // after the port has its original line settings back.
        static const uint8_t kAbort[] = {24, 24, 24, 24, 24, 24, 24, 24, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
        for (uint8_t b : kAbort) port_send_byte(t, t.config.commPort, b);
    }
    refreshView(t, true);
    t.screen.cursorRow = savedRow;
    t.screen.cursorCol = savedCol;
    t.screen.wrapPending = savedWrap;
    displayCatchUp(t);
}

// The view is tested once, before the dialogue, so that the two palette calls are made as a pair.
int fileTransferCommand(Tavik& t) {
    const bool graphics = isGraphicsView(t);
    if (graphics) setPalette(t, 0);
    transferDialog(t);
    if (graphics) setPalette(t, 0);
    refreshView(t, true);
    return 0;
}

}  // namespace tavik
