/*
 * Finds the user's shell, runs it to its end and meanwhile acts as its terminal on the PC's text
 * screen. A registered handover takes the whole job; otherwise a child is forked on a
 * pseudo-terminal, and one loop moves its output through the teletype into video memory and queued
 * keys back to it, idling the clock in between. The write position is one file-wide cursor, which
 * a run on the pseudo-terminal sets before any output.
 */
#include "pc/shell.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pc/machine.h"

namespace pc {

namespace {

constexpr int kRows = 25;

struct TextScreen {
    std::span<uint8_t> mem;
    int cols = 80;
};

TextScreen textScreen(Machine& m) {
    const VideoConfig c = m.video.config();
    const uint16_t seg = c.segment == VideoAdapter::kMonoSegment ? VideoAdapter::kMonoSegment
                                                                 : VideoAdapter::kColourSegment;
    return {m.video.segmentMemory(seg), std::clamp(c.columns, 40, 132)};
}

// The BIOS cursor, kept here between writes (the adapter only stores it).
struct TeletypeCursor {
    int row = 0, col = 0;
};
TeletypeCursor gCursor;

// Moves rows 1 to 24 up by one and blanks the last. At 80 columns a row is 160 bytes, so 3840
// bytes move and the blanks start at offset 3840. The ranges overlap, hence memmove.
void scrollUp(const TextScreen& s, uint8_t attr) {
    const size_t rowBytes = static_cast<size_t>(s.cols) * 2;
    if (s.mem.size() < rowBytes * kRows) return;
    std::memmove(s.mem.data(), s.mem.data() + rowBytes, rowBytes * (kRows - 1));
    for (int c = 0; c < s.cols; ++c) {
        s.mem[rowBytes * (kRows - 1) + static_cast<size_t>(c) * 2] = ' ';
        s.mem[rowBytes * (kRows - 1) + static_cast<size_t>(c) * 2 + 1] = attr;
    }
}

void beep(Machine& m) {
    // 800 Hz on timer channel 2 for a moment, as the BIOS bell does.
    const unsigned divisor = 1193182u / 800u;
    // 0xB6 selects channel 2 with low byte then high byte, so it must come before the two divisor
    // writes: 1193182 / 800 is 1491 (0x05D3), sent as 0xD3, then 0x05.
    m.out(0x43, 0xB6);
    m.out(0x42, static_cast<uint8_t>(divisor));
    m.out(0x42, static_cast<uint8_t>(divisor >> 8));
    const uint8_t old = m.in(0x61);
    m.out(0x61, static_cast<uint8_t>(old | 3));
    const uint64_t until = m.clock.ticks() + 3;
    while (m.clock.ticks() < until) m.clock.idle();
    m.out(0x61, static_cast<uint8_t>(old & ~3));
}

// What a key of the BIOS queue sends to the shell: its character, or the VT sequence of
// a cursor or editing key (line editors understand them even on a plain terminal).
std::string keyBytes(const KeyPair& k) {
    // A character of 0 or 0xE0 marks an extended key, known only by its scan code: Up (0, 0x48)
    // becomes ESC [ A. A key not listed gives an empty string, which the caller skips.
    if (k.ascii != 0 && k.ascii != 0xE0) return std::string(1, static_cast<char>(k.ascii));
    switch (k.scan) {
        case 0x48: return "\x1b[A";
        case 0x50: return "\x1b[B";
        case 0x4D: return "\x1b[C";
        case 0x4B: return "\x1b[D";
        case 0x47: return "\x1b[H";
        case 0x4F: return "\x1b[F";
        case 0x53: return "\x1b[3~";
        default: return "";
    }
}

}  // namespace

std::string commandInterpreter(const Machine& m) {
    const auto shell = m.dos.getEnv("SHELL");
    if (shell && !shell->empty() && ::access(shell->c_str(), X_OK) == 0) return *shell;
    return "/bin/sh";
}

void resetChildSignals() {
    // Exec resets handlers but keeps ignored signals and the signal mask, so both are put back by
    // hand; the calls for SIGKILL and SIGSTOP just fail.
    for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void execShell(const std::string& shell, const std::string& dir) {
    if (::chdir(dir.c_str()) != 0) (void)::chdir("/");
    ::close_range(3, ~0u, 0);
    const char* base = std::strrchr(shell.c_str(), '/');
    ::execl(shell.c_str(), base ? base + 1 : shell.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec failed; errno is read before the writes can change it. _exit leaves
    // without running the parent's exit handlers or flushing its copied buffers.
    const char* why = std::strerror(errno);
    (void)!::write(2, "The shell cannot be started: ", 29);
    (void)!::write(2, why, std::strlen(why));
    (void)!::write(2, "\r\n", 2);
    ::_exit(127);
}

void teletype(Machine& m, const std::string& bytes) {
    const TextScreen s = textScreen(m);
    if (s.mem.size() < static_cast<size_t>(s.cols) * 2 * kRows) return;
    TeletypeCursor& c = gCursor;
    // The column count may have shrunk since the last call, and the cell index below is not
    // checked.
    c.row = std::clamp(c.row, 0, kRows - 1);
    c.col = std::clamp(c.col, 0, s.cols - 1);
    auto attrAt = [&](int row, int col) { return s.mem[(static_cast<size_t>(row) * s.cols + col) * 2 + 1]; };
    auto newLine = [&] {
        if (++c.row >= kRows) {
            c.row = kRows - 1;
            // The new row takes the attribute of the cell under the cursor. The column is kept, so
            // a line feed alone does not return to the left edge; wrapping code sets it to 0
            // first.
            scrollUp(s, attrAt(c.row, c.col));
        }
    };
    for (char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        switch (b) {
            case '\r': c.col = 0; break;
            case '\n': newLine(); break;
            case '\b':
                if (c.col > 0) --c.col;
                break;
            case '\a': beep(m); break;
            case '\t':
                // At least one space is written, so a tab on a stop moves to the next: from column
                // 5 to 8, from 8 to 16.
                do {
                    s.mem[(static_cast<size_t>(c.row) * s.cols + c.col) * 2] = ' ';
                    ++c.col;
                } while (c.col % 8 != 0 && c.col < s.cols);
                if (c.col >= s.cols) {
                    c.col = 0;
                    newLine();
                }
                break;
            default:
                // The cell keeps its attribute. Wrapping at once keeps the column in range for the
                // next byte.
                s.mem[(static_cast<size_t>(c.row) * s.cols + c.col) * 2] = b;
                if (++c.col >= s.cols) {
                    c.col = 0;
                    newLine();
                }
                break;
        }
    }
    m.video.textWritten();
    m.video.setCursorPosition(c.row, c.col);
}

int runCommandInterpreter(Machine& m, int row, int col) {
    const std::string shell = commandInterpreter(m);
    const std::string dir = m.dos.currentDirectory().value_or("/");
    if (const auto& handover = m.dos.shellHandover()) return handover(shell, dir);

    gCursor = {row, col};
    m.video.setCursorPosition(row, col);
    winsize ws{};
    ws.ws_row = kRows;
    ws.ws_col = static_cast<unsigned short>(textScreen(m).cols);
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) {
        teletype(m, std::string("The shell cannot be started: ") + std::strerror(errno) + "\r\n");
        return -1;
    }
    if (pid == 0) {
        resetChildSignals();
        // The screen is a plain teletype that shows one byte a cell.
        termios mode{};
        if (::tcgetattr(0, &mode) == 0) {
            mode.c_cc[VERASE] = '\b';
            ::tcsetattr(0, TCSANOW, &mode);
        }
        ::setenv("TERM", "dumb", 1);
        ::setenv("LC_CTYPE", "C", 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("COLORTERM");
        execShell(shell, dir);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    bool outputOpen = true;
    const int watchId = m.clock.watch(master, POLLIN, [](short) {});
    int status = 0;
    bool ended = false;
    while (outputOpen || !ended) {
        // The shell's output onto the screen.
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) {
                teletype(m, std::string(buf, static_cast<size_t>(n)));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0 || (n < 0 && errno != EAGAIN)) outputOpen = false;  // EIO: every writer is gone
            break;
        }
        if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
        if (!outputOpen && !ended) {
            ::waitpid(pid, &status, 0);
            ended = true;
        }
        if (ended && outputOpen) {
            // The shell is gone; what it left in the terminal is read above, then we stop.
            pollfd p{master, POLLIN, 0};
            // A background job may still hold the terminal open, so waiting for its end could last
            // long after the shell; no input at this instant is enough to stop.
            if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) outputOpen = false;
            continue;
        }
        // The keyboard into the shell.
        KeyPair k;
        while (m.keyboard.read(k)) {
            const std::string bytes = keyBytes(k);
            if (!bytes.empty()) (void)!::write(master, bytes.data(), bytes.size());
        }
        // 3 is the terminal's usual interrupt character, which signals the foreground program.
        if (m.keyboard.takeCtrlBreak()) (void)!::write(master, "\x03", 1);
        if (outputOpen || !ended) m.clock.idle();
    }
    // Unwatched before the close, so the clock is not left with a descriptor number that may be
    // reused.
    m.clock.unwatch(watchId);
    ::close(master);
    // A shell ended by a signal also gives -1; a failed exec gives 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pc
