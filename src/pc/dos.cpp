/*
 * Wraps the host system's files, environment, terminal and Ctrl-C behind calls that take DOS-style
 * paths and code page 437 text. Paths go through nativePath before any system call. Console text
 * is converted by write, which also tracks the logical row and column, and then passes to out,
 * which picks the capture strings, standard error or standard output. Cursor and colour calls send
 * escape sequences to out only when the current target counts as a terminal. Ctrl-C is just a flag
 * until deliverPending runs the handler.
 */
#include "pc/dos.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef TAVIK_DATADIR
// The last resort of dataDirectory, used unless the build defines its own path.
#define TAVIK_DATADIR "/usr/local/share/tavik"
#endif

namespace pc {

namespace {

// Code page 437, bytes 128..255.
const char* const kCp437High[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00a0"};

// One character and a zero for each ASCII code, so that cp437ToUtf8 can return views into storage
// that outlives the call.
char kAscii[128][2];
bool initAscii() {
    for (int i = 0; i < 128; ++i) {
        kAscii[i][0] = static_cast<char>(i);
        kAscii[i][1] = 0;
    }
    return true;
}
// The table is filled during static initialisation, before main runs.
const bool kAsciiReady = initAscii();

// PC colour number (bit 0 blue, 1 green, 2 red) to the ANSI colour number.
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// False for an empty path and for any failure of stat, so callers cannot tell a missing file from
// an unreachable one. Symbolic links are followed.
bool statPath(std::string_view path, struct stat& st) {
    std::string p = nativePath(path);
    if (p.empty()) return false;
    return ::stat(p.c_str(), &st) == 0;
}

}  // namespace

std::string nativePath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// The view points at static data and stays valid. The explicit length 1 keeps byte 0 as a one-byte
// string; for the high half, byte 0x80 takes entry 0, "Ç", which is two bytes in UTF-8.
std::string_view cp437ToUtf8(uint8_t ch) {
    (void)kAsciiReady;
    if (ch < 128) return std::string_view(kAscii[ch], 1);
    return kCp437High[ch - 128];
}

std::string dataDirectory() {
    if (const char* d = std::getenv("TAVIK_DATA"); d && *d) return d;
    char exe[PATH_MAX];
    // readlink adds no terminating zero, so one byte is kept free for it.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        std::string dir(exe);
        auto slash = dir.rfind('/');
        if (slash != std::string::npos) {
            // An executable /a/build/bin/tavik gives /a/build/bin/../data, which realpath then
            // shortens to /a/build/data.
            std::string candidate = dir.substr(0, slash) + "/../data";
            struct stat st {};
            if (::stat(candidate.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                char real[PATH_MAX];
                if (::realpath(candidate.c_str(), real)) return real;
                return candidate;
            }
        }
    }
    return TAVIK_DATADIR;
}

Dos::Dos() {
    tty_ = ::isatty(STDOUT_FILENO) == 1;
    errTty_ = ::isatty(STDERR_FILENO) == 1;
}

int openRegularFile(std::string_view path, int flags, unsigned mode) {
    const std::string p = nativePath(path);
    // O_NONBLOCK keeps the open itself from hanging on a FIFO. The type is then checked on the
    // descriptor, not the path, so the answer is about the very file that was opened.
    int fd = ::open(p.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which could otherwise overwrite it.
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeFileBounded(const std::string& path, std::string_view data, std::string& error,
                      int timeout_ms) {
    const std::string p = nativePath(path);
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A FIFO with nobody reading it cannot even be opened without blocking.
        error = path + ": " + (errno == ENXIO ? "nobody reads it" : std::strerror(errno));
        return false;
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    auto elapsed_ms = [&start] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // The nanosecond part may be negative and still come out right: from 1.9 s to 3.1 s is 2 *
        // 1000 - 800 = 1200 ms.
        return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    };
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A full pipe or device is no failure: it falls through to the wait below.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            error = path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        // Each wait gets only what remains of the whole allowance: with 3000 ms given and 1200
        // used, poll waits at most 1800.
        const long left = timeout_ms - elapsed_ms();
        pollfd pfd{fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&pfd, 1, static_cast<int>(left)) <= 0) {
            error = path + ": nobody reads it";
            ::close(fd);
            return false;
        }
    }
    // Some file systems report a failed write only at close, so success is not claimed before it.
    if (::close(fd) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// A variable set to nothing gives an empty string, an unset one nullopt.
std::optional<std::string> Dos::getEnv(const char* name) const {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::optional<std::string> Dos::currentDirectory() const {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return std::nullopt;
    return std::string(buf);
}

bool Dos::exists(std::string_view path) const {
    struct stat st {};
    return statPath(path, st);
}

bool Dos::isDirectory(std::string_view path) const {
    struct stat st {};
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

// Devices and FIFOs count as files here, unlike in openRegularFile.
bool Dos::isFile(std::string_view path) const {
    struct stat st {};
    return statPath(path, st) && !S_ISDIR(st.st_mode);
}

// Text captured earlier is kept; switching does not clear it.
void Dos::captureConsole(bool on, bool asTerminal) {
    capture_ = on;
    captureAsTerminal_ = asTerminal;
}

void Dos::out(std::string_view bytes) {
    if (capture_) {
        (errorStream_ ? capturedErrors : captured).append(bytes);
        return;
    }
    const int fd = errorStream_ ? STDERR_FILENO : STDOUT_FILENO;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // console gone: nothing to do about it
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void Dos::write(std::string_view cp437) {
    std::string utf8;
    utf8.reserve(cp437.size() * 2);
    for (char c : cp437) {
        auto b = static_cast<uint8_t>(c);
        if (b == '\n') {
            ++row_;
            col_ = 1;
            utf8.push_back('\n');
        } else if (b == '\r') {
            col_ = 1;
            utf8.push_back('\r');
        } else {
            // Columns count code page 437 bytes, one per screen cell, not the longer UTF-8 output.
            ++col_;
            utf8.append(cp437ToUtf8(b));
        }
    }
    out(utf8);
}

void Dos::diagnostic(std::string_view text) {
    if (capture_ || !consoleHeld) {
        write(text);
        return;
    }
    // Standard error on the presenter's own terminal would write over the screen too.
    struct stat out {}, err {};
    if (::fstat(STDERR_FILENO, &err) != 0) return;
    // The same device and inode mean both streams reach the same place. If standard output cannot
    // be examined, the text is still sent.
    if (::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == err.st_dev && out.st_ino == err.st_ino &&
        out.st_rdev == err.st_rdev)
        return;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void Dos::printf(const char* fmt, ...) {
    char small[512];
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The first vsnprintf uses up ap, so a second pass for long text needs its own copy.
    va_copy(ap2, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
    if (n < 0) {
        va_end(ap2);
        return;
    }
    // n leaves out the terminating zero: 511 characters fit the buffer, 512 take the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        va_end(ap2);
        write(std::string_view(small, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, ap2);
    va_end(ap2);
    big.resize(static_cast<size_t>(n));
    write(big);
}

// While capturing, the caller's choice replaces the real terminal check, so captured layout does
// not depend on where the program runs.
static bool terminalForm(bool tty, bool capture, bool captureAsTerminal) {
    return capture ? captureAsTerminal : tty;
}

void Dos::gotoXY(int row, int col) {
    if (row < 1) row = 1;
    if (col < 1) col = 1;
    if (terminalForm(errorStream_ ? errTty_ : tty_, capture_, captureAsTerminal_)) {
        char seq[32];
        std::snprintf(seq, sizeof seq, "\x1b[%d;%dH", row, col);
        out(seq);
    } else {
        // Without a terminal, positions become new lines and spaces.
        std::string s;
        // From 2,10 to 4,5 this writes two new lines and four spaces. Going back cannot be shown,
        // so from 4,20 to 2,3 it writes one new line and two spaces, and the position is still
        // noted as 2,3.
        if (row > row_) {
            s.append(static_cast<size_t>(row - row_), '\n');
            col_ = 1;
        } else if (row < row_ || col < col_) {
            s.push_back('\n');
            col_ = 1;
        }
        if (col > col_) s.append(static_cast<size_t>(col - col_), ' ');
        out(s);
    }
    row_ = row;
    col_ = col;
}

void Dos::setColour(uint8_t attr) {
    // Noted even without a terminal, so that colour() answers the same either way.
    colour_ = attr;
    if (!terminalForm(errorStream_ ? errTty_ : tty_, capture_, captureAsTerminal_)) return;
    if (attr == 7) {  // the console's own colours: the terminal's defaults
        out("\x1b[0m");
        return;
    }
    int fg = kPcToAnsi[attr & 7];
    int bg = kPcToAnsi[(attr >> 4) & 7];
    char seq[40];
    // Attribute 0x1E has foreground 6 with the bright bit and background 1, giving 93 and 44. The
    // leading 0 drops a blink left by the previous colour.
    std::snprintf(seq, sizeof seq, "\x1b[0;%d;%d%sm", (attr & 8) ? 90 + fg : 30 + fg, 40 + bg,
                  (attr & 0x80) ? ";5" : "");
    out(seq);
}

// Without a terminal nothing is written; only the tracked position returns to 1,1.
void Dos::clear() {
    if (terminalForm(errorStream_ ? errTty_ : tty_, capture_, captureAsTerminal_)) out("\x1b[2J\x1b[H");
    row_ = 1;
    col_ = 1;
}

void Dos::setCursorShape(int startLine, int endLine) {
    if (!terminalForm(errorStream_ ? errTty_ : tty_, capture_, captureAsTerminal_)) return;
    // An underline shape (start line 6 or more) is the terminal's underline cursor; the
    // rest is a block. A start line with bit 5 set hides the cursor.
    if (startLine & 0x20) {
        out("\x1b[?25l");
        return;
    }
    out(startLine >= 6 && endLine >= startLine ? "\x1b[?25h\x1b[4 q" : "\x1b[?25h\x1b[2 q");
}

// Nothing to do: out passes its bytes on before it returns.
void Dos::flush() {}

void Dos::setCtrlCHandler(std::function<void()> handler) {
    ctrlC_ = std::move(handler);
}

void Dos::deliverPending() {
    if (!ctrlCPending_ || inHandler_) return;
    // Cleared before the handler check, so a Ctrl-C that finds no handler is dropped, not saved
    // for one installed later.
    ctrlCPending_ = false;
    if (!ctrlC_) return;
    inHandler_ = true;  // further Ctrl-C are ignored until the handler returns
    ctrlC_();
    // Drops a Ctrl-C raised while the handler ran, which would otherwise start it again at the
    // next delivery.
    ctrlCPending_ = false;
    inHandler_ = false;
}

}  // namespace pc
