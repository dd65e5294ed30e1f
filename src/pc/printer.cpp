#include "pc/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace pc {

namespace {

constexpr const char* kExecPrefix = "exec:";
constexpr uint8_t kReady = kPrinterNotBusy | kPrinterSelected;
constexpr uint8_t kNotConnected = kPrinterIoError;

bool isExec(const std::string& m) {
    return m.rfind(kExecPrefix, 0) == 0;
}

// write() that turns a vanished reader into EPIPE instead of killing the program.
ssize_t writeQuietly(int fd, const void* data, size_t n) {
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    ssize_t r = ::write(fd, data, n);
    int err = errno;
    if (r < 0 && err == EPIPE) {
        timespec zero{};
        sigtimedwait(&pipeSet, nullptr, &zero);  // drop the SIGPIPE this write raised
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = err;
    return r;
}

void sleepMs(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

}  // namespace

PrinterPorts::PrinterPorts() {
    static constexpr const char* kVariables[kPrinterPorts] = {"TAVIK_LPT1", "TAVIK_LPT2"};
    for (int i = 0; i < kPrinterPorts; ++i) {
        const char* v = std::getenv(kVariables[i]);
        ports_[static_cast<size_t>(i)].mapping = v ? v : "";
    }
}

PrinterPorts::~PrinterPorts() {
    close();
}

void PrinterPorts::map(int port, const std::string& mapping) {
    if (port < 0 || port >= kPrinterPorts) return;
    Port& p = ports_[static_cast<size_t>(port)];
    closePort(p);
    p.mapping = mapping;
}

const std::string& PrinterPorts::mapping(int port) const {
    static const std::string kNone;
    if (port < 0 || port >= kPrinterPorts) return kNone;
    return ports_[static_cast<size_t>(port)].mapping;
}

bool PrinterPorts::open(Port& p) {
    if (p.fd >= 0) return true;
    if (p.mapping.empty()) return false;
    if (isExec(p.mapping)) {
        if (std::chrono::steady_clock::now() < p.restartAt) return false;
        std::string command = p.mapping.substr(5);
        if (command.empty()) return false;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        pid_t pid = fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            // The command reads the printed bytes; its own output must not disturb the
            // terminal's display, so it goes nowhere.
            dup2(fds[0], 0);
            int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) {
                dup2(devNull, 1);
                dup2(devNull, 2);
            }
            closefrom(3);
            // A fresh process group with default signals: the terminal's own signal
            // handling and the user's keyboard interrupts are not the printer's.
            setpgid(0, 0);
            for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fds[0]);
        fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
        p.fd = fds[1];
        p.child = pid;
        return true;
    }
    int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    // A plain file is created on first use; device nodes are never created.
    if (p.mapping.rfind("/dev/", 0) != 0) flags |= O_CREAT;
    p.fd = ::open(p.mapping.c_str(), flags, 0644);
    return p.fd >= 0;
}

void PrinterPorts::closePort(Port& p) {
    p.timedOut = false;
    p.restartAt = {};
    if (p.fd >= 0) {
        ::close(p.fd);
        p.fd = -1;
    }
    if (p.child > 0) {
        // The command sees end of file and should end by itself; give it a moment, then
        // ask it to stop. A child already reaped elsewhere gives ECHILD: nothing to do.
        for (int waited_ms = 0;; waited_ms += 5) {
            pid_t r = waitpid(p.child, nullptr, WNOHANG);
            if (r == p.child || (r < 0 && errno != EINTR)) break;
            if (waited_ms == 2000) kill(p.child, SIGTERM);
            if (waited_ms >= 3000) {
                kill(p.child, SIGKILL);
                waitpid(p.child, nullptr, 0);
                break;
            }
            sleepMs(5);
        }
        p.child = -1;
    }
}

// The printer stopped taking bytes for good (its command ended, the device failed):
// closed now, opened again by a later print.
void PrinterPorts::readerGone(Port& p) {
    const bool command = p.child > 0;
    closePort(p);
    if (command) p.restartAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
}

void PrinterPorts::close() {
    for (Port& p : ports_) closePort(p);
}

void PrinterPorts::close(int port) {
    if (port < 0 || port >= kPrinterPorts) return;
    closePort(ports_[static_cast<size_t>(port)]);
}

uint8_t PrinterPorts::readyStatus(Port& p) {
    if (p.capture) return kReady;
    if (!open(p)) return kNotConnected;
    pollfd pfd{p.fd, POLLOUT, 0};
    int r = poll(&pfd, 1, 0);
    if (r < 0) return kPrinterIoError;
    if (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) {
        readerGone(p);
        return kPrinterIoError;
    }
    if (pfd.revents & POLLOUT) {
        p.timedOut = false;
        return kReady;
    }
    // Selected but busy; after a time-out, still timed out.
    return p.timedOut ? kPrinterTimeout | kPrinterSelected : kPrinterSelected;
}

uint8_t PrinterPorts::status(int port) {
    if (port < 0 || port >= kPrinterPorts) return kNotConnected;
    return readyStatus(ports_[static_cast<size_t>(port)]);
}

uint8_t PrinterPorts::initialise(int port) {
    return status(port);
}

uint8_t PrinterPorts::printCharacter(int port, uint8_t ch) {
    if (port < 0 || port >= kPrinterPorts) return kNotConnected | kPrinterTimeout;
    Port& p = ports_[static_cast<size_t>(port)];
    if (p.capture) {
        p.capture->push_back(static_cast<char>(ch));
        return kReady;
    }
    if (!open(p)) return kNotConnected | kPrinterTimeout;
    for (;;) {
        ssize_t n = writeQuietly(p.fd, &ch, 1);
        if (n == 1) {
            p.timedOut = false;
            return kReady;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd pfd{p.fd, POLLOUT, 0};
            int r = poll(&pfd, 1, timeout_ms_);
            if (r < 0 && errno == EINTR) continue;
            if (r > 0 && (pfd.revents & POLLOUT)) continue;
            if (r == 0) {  // busy too long
                p.timedOut = true;
                return kPrinterTimeout | kPrinterSelected;
            }
        }
        readerGone(p);
        return kPrinterIoError;
    }
}

}  // namespace pc
