/*
 * Routes port accesses to the speaker or the video adapter and turns Unix signals into work done
 * at a point where ordinary code may run. The signal handler only sets a flag and writes a byte to
 * a pipe that the clock watches; the clock's idle callback then calls handlePendingSignals, which
 * raises Ctrl-C or runs the exit hooks and ends the process. The file-level pointers name the
 * machine that signals and exit() act on, and its destructor clears them.
 */
#include "pc/machine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace pc {

namespace {

// Signals noted by the handler, acted on in the main thread. One machine installs them.
volatile sig_atomic_t gPending[3] = {0, 0, 0};  // SIGINT, SIGTERM, SIGHUP
int gSignalPipe[2] = {-1, -1};
Machine* gSignalMachine = nullptr;
Machine* gAtExitMachine = nullptr;

void onSignal(int sig) {
    // The write below can change errno, and the interrupted code may be about to test it.
    int saved = errno;
    if (sig == SIGINT) gPending[0] = 1;
    if (sig == SIGTERM) gPending[1] = 1;
    if (sig == SIGHUP) gPending[2] = 1;
    if (gSignalPipe[1] >= 0) {
        char c = 1;
        // The flag is set before this wake-up. If the pipe is full the byte is lost without harm,
        // since the pipe is already readable.
        ssize_t r = ::write(gSignalPipe[1], &c, 1);
        (void)r;
    }
    errno = saved;
}

void runHooksAtExit() {
    if (gAtExitMachine) gAtExitMachine->runExitHooks();
}

// Video adapters serve their ports through portIn/portOut; an adapter without them
// answers nothing.
template <typename V>
bool videoIn(V& video, uint16_t port, uint8_t& v) {
    if constexpr (requires { video.portIn(port, v); }) {
        return video.portIn(port, v);
    } else {
        return false;
    }
}
template <typename V>
bool videoOut(V& video, uint16_t port, uint8_t v) {
    if constexpr (requires { video.portOut(port, v); }) {
        return video.portOut(port, v);
    } else {
        return false;
    }
}

}  // namespace

Machine::Machine(TimeMode mode) : clock(mode) {
    speaker.attachClock(&clock);
    // Ctrl-C and the other signals are acted on from every idle of the clock.
    clock.addIdleCallback([this] {
        handlePendingSignals();
        speaker.service();
    });
}

Machine::~Machine() {
    if (gAtExitMachine == this) gAtExitMachine = nullptr;
    if (gSignalMachine == this) {
        gSignalMachine = nullptr;
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGHUP, SIG_DFL);
    }
    if (signalWatch_) clock.unwatch(signalWatch_);
}

uint8_t Machine::in(uint16_t port) {
    switch (port) {
        case 0x42:
        case 0x43:
        case 0x61:
            return speaker.portIn(port);
        default:
            break;
    }
    uint8_t v = 0xFF;
    if (videoIn(video, port, v)) return v;
    return 0xFF;
}

void Machine::out(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x42:
        case 0x43:
        case 0x61:
            speaker.portOut(port, value);
            return;
        default:
            break;
    }
    videoOut(video, port, value);
}

// Each idle also runs the constructor's callback, so a signal can end the program from inside this
// wait.
KeyPair Machine::waitKey() {
    KeyPair k;
    while (!keyboard.read(k)) clock.idle();
    return k;
}

int Machine::addExitHook(std::function<void()> hook) {
    int id = nextHookId_++;
    exitHooks_.push_back(ExitHook{id, std::move(hook)});
    return id;
}

void Machine::removeExitHook(int id) {
    std::erase_if(exitHooks_, [id](const ExitHook& h) { return h.id == id; });
}

void Machine::runExitHooks() {
    // Last added first; each runs once (a hook that exits runs no hook twice).
    while (!exitHooks_.empty()) {
        // The hook leaves the list before it is called: if it calls exit(), runHooksAtExit comes
        // back here and finds just the hooks not yet started.
        auto fn = std::move(exitHooks_.back().fn);
        exitHooks_.pop_back();
        if (fn) fn();
    }
}

void Machine::installSignalHandlers() {
    if (gSignalPipe[0] < 0 && ::pipe(gSignalPipe) == 0) {
        for (int fd : gSignalPipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    gSignalMachine = this;
    if (!gAtExitMachine) {
        gAtExitMachine = this;
        // The destructor resets gAtExitMachine, so a later machine can get here again; the static
        // flag keeps the atexit registration single.
        static bool registered = false;
        if (!registered) {
            std::atexit(runHooksAtExit);
            registered = true;
        }
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);  // a closed line shows as a write error, not a death
    if (gSignalPipe[0] >= 0 && !signalWatch_) {
        // Empties the pipe until the non-blocking read finds nothing, because POLLIN stays raised
        // while bytes remain. The bytes carry no meaning; gPending says which signal came.
        signalWatch_ = clock.watch(gSignalPipe[0], POLLIN, [](short) {
            char buf[64];
            while (::read(gSignalPipe[0], buf, sizeof buf) > 0) {
            }
        });
    }
}

void Machine::handlePendingSignals() {
    if (gSignalMachine == this) {
        if (gPending[0]) {
            gPending[0] = 0;
            if (dos.hasCtrlCHandler()) {
                dos.raiseCtrlC();
            } else {
                runExitHooks();
                // _Exit skips the atexit functions and static destructors, so the hooks have to
                // run first. SIGINT is 2, which gives status 130.
                std::_Exit(128 + SIGINT);
            }
        }
        // Slot 0 was dealt with above; SIGTERM ends with 143 and SIGHUP with 129.
        for (int i = 1; i < 3; ++i) {
            if (gPending[i]) {
                gPending[i] = 0;
                runExitHooks();
                std::_Exit(128 + (i == 1 ? SIGTERM : SIGHUP));
            }
        }
    }
    // Outside the ownership test, so it also happens on a machine that installed no signal
    // handlers.
    dos.deliverPending();
}

}  // namespace pc
