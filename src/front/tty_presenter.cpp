#include "front/tty_presenter.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "front/cp437.h"
#include "pc/machine.h"

namespace front {

namespace {

// Enter: alternate screen, application keypad (keypad Enter and "/" distinct), cursor
// hidden, screen clear; then the unambiguous key reports where the terminal has them (the
// kitty protocol's "disambiguate" flag pushed, xterm's modifyOtherKeys level 2), with a
// query of each (the answers tell the decoder that Alt comes as its own report), and
// bracketed paste.
constexpr char kEnter[] =
    "\x1b[?1049h\x1b=\x1b[?25l\x1b[0m\x1b[2J"
    "\x1b[>1u\x1b[>4;2m\x1b[?2004h\x1b[?u\x1b[?4m";
// Leave: everything above undone, the cursor shape back to the terminal's default.
constexpr char kLeave[] =
    "\x1b[?2004l\x1b[<u\x1b[>4m\x1b>\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

// The terminal's state as it was before the presenter started. Kept where a signal
// handler can reach it: a handler can do nothing but restore and re-raise.
struct SavedTerminal {
    int fd = -1;
    int outFd = -1;
    termios mode{};
    volatile sig_atomic_t active = 0;
};
SavedTerminal gSaved;
volatile sig_atomic_t gResized = 0;

// Signals whose default action ends the program at once: the terminal is put back first.
constexpr int kFatalSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
// Signals the machine turns into an orderly end (exit hooks) once its handlers are in;
// until then they are treated like the fatal ones.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

struct SignalSlot {
    int sig;
    struct sigaction previous;
    bool installed;
};
SignalSlot gSlots[sizeof kFatalSignals / sizeof kFatalSignals[0] +
                  sizeof kEndSignals / sizeof kEndSignals[0] + 1];
int gSlotCount = 0;

void restoreTerminalNow() {
    if (!gSaved.active) return;
    gSaved.active = 0;
    if (gSaved.outFd < 0) {  // keys only: nothing was shown
        ::tcsetattr(gSaved.fd, TCSADRAIN, &gSaved.mode);
        return;
    }
    const char* p = kLeave;
    size_t left = sizeof kLeave - 1;
    while (left > 0) {
        const ssize_t n = ::write(gSaved.outFd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::tcsetattr(gSaved.fd, TCSADRAIN, &gSaved.mode);
}

void restoreAndReraise(int sig) {
    const int saved = errno;
    restoreTerminalNow();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    errno = saved;
}

// A crash signal: the terminal first, then whatever was there before (a sanitizer's or a
// debugger's handler), or the default action.
void restoreAndChain(int sig, siginfo_t* info, void* context);

void onResize(int) {
    gResized = 1;
}

void restoreAndChain(int sig, siginfo_t* info, void* context) {
    const int saved = errno;
    restoreTerminalNow();
    for (int i = 0; i < gSlotCount; ++i) {
        if (gSlots[i].sig != sig || !gSlots[i].installed) continue;
        const struct sigaction& prev = gSlots[i].previous;
        if (prev.sa_flags & SA_SIGINFO) {
            if (prev.sa_sigaction) {
                prev.sa_sigaction(sig, info, context);
                errno = saved;
                return;
            }
        } else if (prev.sa_handler == SIG_IGN) {
            errno = saved;
            return;
        } else if (prev.sa_handler != SIG_DFL) {
            prev.sa_handler(sig);
            errno = saved;
            return;
        }
        break;
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    errno = saved;
}

void installSignalHandlers() {
    gSlotCount = 0;
    auto install = [](int sig, void (*fn)(int), bool onlyIfDefault) {
        struct sigaction old {};
        ::sigaction(sig, nullptr, &old);
        if (onlyIfDefault && old.sa_handler != SIG_DFL) return;
        struct sigaction sa {};
        sa.sa_handler = fn;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(sig, &sa, &gSlots[gSlotCount].previous);
        gSlots[gSlotCount].sig = sig;
        gSlots[gSlotCount].installed = true;
        ++gSlotCount;
    };
    for (int sig : kFatalSignals) {
        struct sigaction sa {};
        sa.sa_sigaction = restoreAndChain;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_SIGINFO | SA_RESTART;
        ::sigaction(sig, &sa, &gSlots[gSlotCount].previous);
        gSlots[gSlotCount].sig = sig;
        gSlots[gSlotCount].installed = true;
        ++gSlotCount;
    }
    for (int sig : kEndSignals) install(sig, restoreAndReraise, true);
    install(SIGWINCH, onResize, false);
}

void removeSignalHandlers() {
    for (int i = gSlotCount - 1; i >= 0; --i) {
        if (!gSlots[i].installed) continue;
        // Only put back what is still ours (the machine may have installed its own since).
        struct sigaction now {};
        ::sigaction(gSlots[i].sig, nullptr, &now);
        const bool ours = (now.sa_flags & SA_SIGINFO) ? now.sa_sigaction == restoreAndChain
                                                      : (now.sa_handler == restoreAndReraise ||
                                                         now.sa_handler == onResize);
        if (ours)
            ::sigaction(gSlots[i].sig, &gSlots[i].previous, nullptr);
        gSlots[i].installed = false;
    }
    gSlotCount = 0;
}

// PC colour numbers (blue 1, green 2, red 4) to ANSI colour numbers (red 1, green 2,
// blue 4).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void appendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

}  // namespace

std::string sgrForAttr(uint8_t attr, bool monochrome, bool blinkEnabled, bool underline) {
    std::string s = "\x1b[0";
    const bool blink = blinkEnabled && (attr & 0x80);
    if (monochrome) {
        // The monochrome rules: 0x00 and 0x08 invisible, x111 0000 reverse, foreground 1
        // on black underlined, bit 3 bright.
        const uint8_t a = attr & 0x77;
        if (a == 0x00) {
            s += ";30;40";
        } else if (a == 0x70) {
            s += (attr & 0x08) ? ";90;47" : ";30;47";
        } else {
            s += (attr & 0x08) ? ";97;40" : ";37;40";
            if ((attr & 0x07) == 0x01) underline = true;
        }
    } else {
        const int fg = attr & 0x0F;
        const int bg = (attr >> 4) & 0x07;
        s += ';';
        appendNumber(s, (fg < 8 ? 30 : 90) + kAnsiColour[fg & 7]);
        s += ';';
        const bool brightBg = !blinkEnabled && (attr & 0x80);
        appendNumber(s, (brightBg ? 100 : 40) + kAnsiColour[bg]);
    }
    if (underline) s += ";4";
    if (blink) s += ";5";
    s += 'm';
    return s;
}

std::string TtyPainter::paint(const TextScreen& screen, int termRows, int termCols, bool force) {
    std::string out;
    const size_t n = static_cast<size_t>(screen.rows) * screen.cols;
    const bool full = force || shadow_.size() != n || screen.rows != rows_ ||
                      screen.cols != cols_ || screen.monochrome != monochrome_ ||
                      screen.blinkEnabled != blink_ || termRows != termRows_ ||
                      termCols != termCols_;
    if (full) {
        out = "\x1b[0m\x1b[2J";
        shadow_.assign(n, TextCell{});
        rows_ = screen.rows;
        cols_ = screen.cols;
        monochrome_ = screen.monochrome;
        blink_ = screen.blinkEnabled;
        termRows_ = termRows;
        termCols_ = termCols;
    }
    const int rows = std::min(screen.rows, termRows);
    const int cols = std::min(screen.cols, termCols);
    // Rows that moved up together (the host scrolled) are moved by the terminal itself,
    // and only what is new in them is written.
    std::vector<bool> repaint(static_cast<size_t>(rows), full);
    if (!full && screen.cols <= termCols) scrollLikeTheScreen(screen, rows, out, repaint);
    int attr = -1;  // the attribute and underline last set (bit 8: underline)
    int atRow = -1, atCol = -1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const size_t i = static_cast<size_t>(r) * screen.cols + c;
            const TextCell& cell = screen.cells[i];
            if (!repaint[static_cast<size_t>(r)] && shadow_[i] == cell) continue;
            if (r != atRow || c != atCol) {
                out += "\x1b[";
                appendNumber(out, r + 1);
                out += ';';
                appendNumber(out, c + 1);
                out += 'H';
            }
            const int look = cell.attr | (cell.underline ? 0x100 : 0);
            if (look != attr) {
                out += sgrForAttr(cell.attr, screen.monochrome, screen.blinkEnabled,
                                  cell.underline);
                attr = look;
            }
            appendUtf8(out, cp437ToUnicode(cell.ch));
            shadow_[i] = cell;
            atRow = r;
            atCol = c + 1;
        }
    }
    if (attr >= 0) out += "\x1b[0m";
    return out;
}

void TtyPainter::scrollLikeTheScreen(const TextScreen& screen, int rows, std::string& out,
                                     std::vector<bool>& repaint) {
    const auto cols = static_cast<size_t>(screen.cols);
    auto sameRow = [&](int newRow, int oldRow) {
        const TextCell* a = &screen.cells[static_cast<size_t>(newRow) * cols];
        const TextCell* b = &shadow_[static_cast<size_t>(oldRow) * cols];
        return std::equal(a, a + cols, b);
    };
    // The shift that keeps the longest run of rows, and that run.
    int bestShift = 0, bestTop = 0, bestLength = 0;
    for (int k = 1; k < rows; ++k) {
        for (int r = 0; r + k < rows;) {
            if (!sameRow(r, r + k)) {
                ++r;
                continue;
            }
            int end = r;
            while (end + k < rows && sameRow(end, end + k)) ++end;
            if (end - r > bestLength) {
                bestShift = k;
                bestTop = r;
                bestLength = end - r;
            }
            r = end;
        }
    }
    // Worth it only when the rows moved keep more than staying in place would.
    int inPlace = 0;
    for (int r = bestTop; r < bestTop + bestLength + bestShift && r < rows; ++r)
        if (sameRow(r, r)) ++inPlace;
    if (bestLength < 2 || bestLength <= inPlace) return;
    const int top = bestTop, bottom = bestTop + bestLength + bestShift;  // rows [top, bottom)
    out += "\x1b[0m\x1b[";
    appendNumber(out, top + 1);
    out += ';';
    appendNumber(out, bottom);
    out += 'r';
    out += "\x1b[";
    appendNumber(out, bestShift);
    out += "S\x1b[r";
    std::copy(shadow_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(top + bestShift) * cols),
              shadow_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(bottom) * cols),
              shadow_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(top) * cols));
    // The rows the scroll opened are blank on the terminal: written whole.
    for (int r = bottom - bestShift; r < bottom; ++r) repaint[static_cast<size_t>(r)] = true;
}

std::unique_ptr<TtyPresenter> TtyPresenter::create(pc::Machine& machine, int inFd, int outFd) {
    if (outFd < 0 || ::isatty(outFd) != 1 || gSaved.active) return nullptr;
    std::unique_ptr<TtyPresenter> p(new TtyPresenter(machine, inFd, outFd));
    if (!p->start()) return nullptr;
    return p;
}

std::unique_ptr<TtyPresenter> TtyPresenter::createKeyReader(pc::Machine& machine, int inFd) {
    if (inFd < 0 || ::isatty(inFd) != 1 || gSaved.active) return nullptr;
    std::unique_ptr<TtyPresenter> p(new TtyPresenter(machine, inFd, -1));
    if (!p->start()) return nullptr;
    return p;
}

TtyPresenter::TtyPresenter(pc::Machine& machine, int inFd, int outFd)
    : Presenter(machine), in_(inFd), out_(outFd) {}

bool TtyPresenter::start() {
    keysFromTerminal_ = in_ >= 0 && ::isatty(in_) == 1;
    if (out_ < 0 && !keysFromTerminal_) return false;
    if (!takeTerminal()) return false;

    if (keysFromTerminal_)
        watchId_ = machine_.clock.watch(in_, POLLIN, [this](short) { readKeys(); });
    else if (in_ >= 0)
        script_ = std::make_unique<ScriptFeeder>(machine_, in_);
    idleId_ = machine_.clock.addIdleCallback([this] { idle(); });
    exitHook_ = machine_.addExitHook([this] {
        exitHook_ = 0;
        restore();
        tellSizeNeeded();
    });
    // The shell gets the user's terminal only where this presenter shows the screen on it.
    if (out_ >= 0)
        machine_.dos.setShellHandover(
            [this](const std::string& shell, const std::string& dir) { return runShell(shell, dir); });
    return true;
}

// The terminal in raw mode on the alternate screen, with the signal handlers that put it
// back on every way out.
bool TtyPresenter::takeTerminal() {
    const int modeFd = keysFromTerminal_ ? in_ : out_;
    termios mode{};
    if (::tcgetattr(modeFd, &mode) != 0) return false;
    gSaved.fd = modeFd;
    gSaved.outFd = out_;
    gSaved.mode = mode;
    termios raw = mode;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(modeFd, TCSADRAIN, &raw) != 0) return false;
    gSaved.active = 1;
    installSignalHandlers();
    active_ = true;
    if (out_ == STDOUT_FILENO) machine_.dos.consoleHeld = true;  // diagnostics keep off the screen
    if (out_ >= 0) {
        writeAll(kEnter);
        char name[256];
        if (::ttyname_r(out_, name, sizeof name) == 0)
            sendFd_ = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    return true;
}

TtyPresenter::~TtyPresenter() {
    machine_.dos.setShellHandover({});
    if (exitHook_) machine_.removeExitHook(exitHook_);
    if (watchId_) machine_.clock.unwatch(watchId_);
    if (idleId_) machine_.clock.removeIdleCallback(idleId_);
    script_.reset();
    restore();
    tellSizeNeeded();
}

void TtyPresenter::restore() {
    if (!active_) return;
    active_ = false;
    // The last frame whole first: the way back must not land inside one of its sequences.
    sendRest();
    if (out_ == STDOUT_FILENO) machine_.dos.consoleHeld = false;
    restoreTerminalNow();
    removeSignalHandlers();
}

void TtyPresenter::tellSizeNeeded() {
    if (needRows_ == 0 || sizeTold_) return;
    sizeTold_ = true;
    std::fprintf(stderr,
                 "tavik: the terminal was %d x %d; the screen needs %d x %d (columns x rows) "
                 "to be seen whole\n",
                 shortCols_, shortRows_, needCols_, needRows_);
}

void TtyPresenter::writeAll(const std::string& bytes) {
    if (out_ < 0) return;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(out_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd pfd{out_, POLLOUT, 0};
            ::poll(&pfd, 1, 100);
            continue;
        }
        if (n <= 0) return;  // the terminal is gone: nothing more to show
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void TtyPresenter::send(const std::string& bytes) {
    if (sendFd_ < 0) {
        writeAll(bytes);
        return;
    }
    unsent_ += bytes;
    sendSome();
}

void TtyPresenter::sendSome() {
    size_t done = 0;
    while (done < unsent_.size()) {
        const ssize_t n = ::write(sendFd_, unsent_.data() + done, unsent_.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            // Full for now, or the terminal is gone: then nothing more is shown.
            if (!(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) done = unsent_.size();
            break;
        }
    }
    unsent_.erase(0, done);
    if (!unsent_.empty() && !sendWatch_) {
        sendWatch_ = machine_.clock.watch(sendFd_, POLLOUT, [this](short) { sendSome(); });
    } else if (unsent_.empty() && sendWatch_) {
        // Taken whole: the next idle draws the screen as it is by now.
        machine_.clock.unwatch(sendWatch_);
        sendWatch_ = 0;
    }
}

void TtyPresenter::sendRest() {
    // A terminal that takes nothing for a few seconds gets no more.
    for (int waits = 0; !unsent_.empty() && waits < 30; ++waits) {
        sendSome();
        pollfd pfd{sendFd_, POLLOUT, 0};
        if (!unsent_.empty()) ::poll(&pfd, 1, 100);
    }
    unsent_.clear();
    if (sendWatch_) machine_.clock.unwatch(sendWatch_);
    sendWatch_ = 0;
    if (sendFd_ >= 0) ::close(sendFd_);
    sendFd_ = -1;
}

void TtyPresenter::readKeys() {
    char buf[1024];
    const ssize_t n = ::read(in_, buf, sizeof buf);
    if (n <= 0) {
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            machine_.clock.unwatch(watchId_);  // the terminal went away
            watchId_ = 0;
            inputGone_ = true;
        }
        return;
    }
    std::vector<KeyStroke> keys;
    decoder_.feed(std::string_view(buf, static_cast<size_t>(n)), keys);
    lastByte_ = std::chrono::steady_clock::now();
    queueKeys(keys);
}

void TtyPresenter::queueKeys(const std::vector<KeyStroke>& keys) {
    backlog_.insert(backlog_.end(), keys.begin(), keys.end());
    deliverBacklog();
}

void TtyPresenter::deliverBacklog() {
    // Keys delivered are handled before the program sleeps again.
    if (deliverWhileRoom(machine_.keyboard, backlog_) > 0) machine_.clock.wake();
    // A long backlog pauses reading (the terminal and the kernel hold what follows); it
    // resumes once the system has taken most of it.
    if (backlog_.size() >= kMaxBacklog && watchId_) {
        machine_.clock.unwatch(watchId_);
        watchId_ = 0;
    } else if (!watchId_ && keysFromTerminal_ && !inputGone_ && active_ &&
               backlog_.size() < kMaxBacklog / 2) {
        watchId_ = machine_.clock.watch(in_, POLLIN, [this](short) { readKeys(); });
    }
}

void TtyPresenter::idle() {
    if (decoder_.pasting()) {
        // A paste whose end marker never came must not take every later key as text.
        const auto silence = std::chrono::milliseconds(kPasteSilence_ms);
        const auto waited = std::chrono::steady_clock::now() - lastByte_;
        if (waited >= silence) {
            decoder_.endPaste();
        } else {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(silence - waited);
            machine_.clock.wakeBy(machine_.clock.elapsed_ns() +
                                  static_cast<uint64_t>(left.count()));
        }
    }
    if (decoder_.pending()) {
        const auto waited = std::chrono::steady_clock::now() - lastByte_;
        const auto window = std::chrono::milliseconds(kLoneEscape_ms);
        if (waited >= window) {
            std::vector<KeyStroke> keys;
            decoder_.flush(keys);
            queueKeys(keys);
        } else {
            // Awake again when the wait for the rest of the sequence is over.
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(window - waited);
            machine_.clock.wakeBy(machine_.clock.elapsed_ns() +
                                  static_cast<uint64_t>(left.count()));
            deliverBacklog();
        }
    } else {
        deliverBacklog();
    }
    // After a large frame (a flood of output repaints much of the screen) the next one
    // waits a tick: the user's terminal shows no more, and a program that floods is not
    // slowed by the terminal's own work. Small frames (an echo, a cursor move) go at once;
    // a frame put off is drawn when it falls due, so the screen at rest is always shown.
    const auto now = std::chrono::steady_clock::now();
    if (now < nextFrame_) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(nextFrame_ - now);
        machine_.clock.wakeBy(machine_.clock.elapsed_ns() + static_cast<uint64_t>(left.count()));
        return;
    }
    frame();
    if (lastFrameLarge_)
        nextFrame_ = now + std::chrono::nanoseconds(pc::Clock::tickStart_ns(1));
}

void TtyPresenter::frame() {
    if (!active_ || out_ < 0) return;
    // The terminal has not taken the last frame yet: this one waits until it has.
    if (!unsent_.empty()) return;
    int termRows = 25, termCols = 80;
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        termRows = ws.ws_row;
        termCols = ws.ws_col;
    }
    bool force = forceNext_;
    if (gResized) {
        gResized = 0;
        force = true;
    }
    forceNext_ = false;
    const TextScreen screen = captureText(machine_.video, glyphTextSource());
    if ((screen.rows > termRows || screen.cols > termCols) &&
        (screen.rows > needRows_ || screen.cols > needCols_)) {
        // Told once, when the terminal is given back: what was cut off and what is needed.
        needRows_ = std::max(needRows_, screen.rows);
        needCols_ = std::max(needCols_, screen.cols);
        shortRows_ = termRows;
        shortCols_ = termCols;
    }
    std::string out = painter_.paint(screen, termRows, termCols, force);
    std::string cursor;
    if (screen.cursorVisible && screen.cursorRow < termRows && screen.cursorCol < termCols) {
        cursor = "\x1b[" + std::to_string(screen.cursorRow + 1) + ';' +
                 std::to_string(screen.cursorCol + 1) + 'H';
        cursor += screen.cursorBlock ? "\x1b[1 q" : "\x1b[3 q";
        cursor += "\x1b[?25h";
    } else {
        cursor = "\x1b[?25l";
    }
    // Large: as many bytes as a quarter of the screen's cells.
    lastFrameLarge_ = out.size() >= static_cast<size_t>(screen.rows) * screen.cols / 4;
    if (out.empty() && cursor == lastCursor_) return;
    if (!out.empty()) out.insert(0, "\x1b[?25l");
    out += cursor;
    lastCursor_ = cursor;
    send(out);
}

}  // namespace front
