#include "kits/serial/lines.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pc/dos.h"

namespace kits::serial {

namespace {

void setNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

speed_t speedConstant(uint32_t bps) {
    switch (bps) {
        case 110:
            return B110;
        case 150:
            return B150;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B9600;
    }
}

void sleep_ms(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

}  // namespace

ssize_t Line::readSome(uint8_t* buf, size_t n) {
    if (fd_ < 0) return -1;
    for (;;) {
        ssize_t r = ::read(fd_, buf, n);
        if (r > 0) return r;
        if (r == 0) return -1;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

ssize_t Line::writeSome(const uint8_t* buf, size_t n) {
    if (fd_ < 0) return -1;
    for (;;) {
        ssize_t r = ::write(fd_, buf, n);
        if (r >= 0) return r;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

// ---------------------------------------------------------------------------------------
// Device

namespace {

class DeviceLine : public Line {
  public:
    explicit DeviceLine(std::string path) : path_(std::move(path)) {}
    ~DeviceLine() override { stop(); }

    bool start() override {
        if (fd_ >= 0) return true;
        int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        termios tio{};
        if (::tcgetattr(fd, &tio) != 0) {
            error = "not a terminal";
            ::close(fd);
            return false;
        }
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cflag &= ~(CSTOPB | CRTSCTS);
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
        // VMIN 1: a read with nothing waiting gives EAGAIN (VMIN 0 would read as end of file).
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
        ::tcsetattr(fd, TCSANOW, &tio);
        fd_ = fd;
        return true;
    }

    void stop() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    bool setLine(uint32_t bps, int parity, int dataBits) override {
        dataBits_ = dataBits;
        termios tio{};
        if (fd_ < 0 || ::tcgetattr(fd_, &tio) != 0) return false;
        ::cfsetispeed(&tio, speedConstant(bps));
        ::cfsetospeed(&tio, speedConstant(bps));
        tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
        tio.c_cflag |= dataBits == 7 ? CS7 : CS8;
        if (parity == 1) tio.c_cflag |= PARENB | PARODD;
        if (parity == 2) tio.c_cflag |= PARENB;
        if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
            // A driver without the data format (a pseudo-terminal) takes the speed alone.
            tio.c_cflag &= ~(CSIZE | PARENB | PARODD);
            tio.c_cflag |= CS8;
            if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return false;
        }
        // A driver that keeps 8 bits gets the 7 bits in software.
        termios back{};
        softwareMask_ =
            dataBits == 7 && (::tcgetattr(fd_, &back) != 0 || (back.c_cflag & CSIZE) != CS7);
        return true;
    }

    bool setRtsCts(bool on) override {
        termios tio{};
        if (fd_ < 0 || ::tcgetattr(fd_, &tio) != 0) return false;
        if (on)
            tio.c_cflag |= CRTSCTS;
        else
            tio.c_cflag &= ~CRTSCTS;
        return ::tcsetattr(fd_, TCSANOW, &tio) == 0;
    }

    void setDtr(bool on) override { modemBit(TIOCM_DTR, on); }
    void setRts(bool on) override { modemBit(TIOCM_RTS, on); }
    void setBreak(bool on) override {
        if (fd_ >= 0) ::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK);
    }
    // A device without modem lines (a pseudo-terminal, some adapters) counts as DSR and
    // carrier on.
    bool dsr() const override { return modemStatus(TIOCM_DSR); }
    bool carrier() const override { return modemStatus(TIOCM_CD); }
    bool masksSevenBits() const override { return softwareMask_; }

  private:
    bool softwareMask_ = false;
    void modemBit(int bit, bool on) {
        if (fd_ >= 0) ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);
    }
    bool modemStatus(int bit) const {
        if (fd_ < 0) return false;
        int status = 0;
        if (::ioctl(fd_, TIOCMGET, &status) != 0) return true;
        return (status & bit) != 0;
    }

    std::string path_;
};

// ---------------------------------------------------------------------------------------
// Exec: the command on a pseudo-terminal, its session leader our child.

class ExecLine : public Line {
  public:
    explicit ExecLine(std::string command) : command_(std::move(command)) {}
    ~ExecLine() override { stop(); }

    bool start() override {
        reap();
        if (fd_ >= 0 && pid_ > 0) return true;
        if (fd_ >= 0) {  // the program ended on its own: start a new one
            ::close(fd_);
            fd_ = -1;
        }
        // A program that outlived its hang-up (it ignores SIGHUP) is ended before the new
        // one starts, as closing the line ends it.
        if (pid_ > 0) stop();
        std::string terminfo = pc::dataDirectory() + "/terminfo:";
        if (const char* old = std::getenv("TERMINFO_DIRS")) terminfo += old;
        // A locale given for every category at once is split up below so that only the
        // character type changes.
        const char* allEnv = std::getenv("LC_ALL");
        const std::string allCategories = allEnv ? allEnv : "";
        const pid_t parent = ::getpid();
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows_);
        ws.ws_col = static_cast<unsigned short>(cols_);
        int master = -1;
        pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
        if (pid < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (pid == 0) {
            // The child: a fresh session on the slave side, as a login on a line. It
            // does not outlive the terminal, even one that is killed.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // The line editing erases with what the terminal's Backspace sends.
            termios tio{};
            if (::tcgetattr(STDIN_FILENO, &tio) == 0) {
                tio.c_cc[VERASE] = erase_;
                ::tcsetattr(STDIN_FILENO, TCSANOW, &tio);
            }
            ::setenv("TERM", "615cmt-102k", 1);
            ::setenv("TERMINFO_DIRS", terminfo.c_str(), 1);
            // The line is a 16-colour terminal whatever the user's own terminal can do:
            // a COLORTERM inherited from it (often "truecolor") would lead programs to
            // send colours this terminal does not have; a plain value still tells ls
            // and dircolors that colours are welcome on a terminal name they don't know.
            ::setenv("COLORTERM", "ansi", 1);
            ::unsetenv("LINES");
            ::unsetenv("COLUMNS");
            // The terminal shows one byte a cell: ASCII, or code page 437 glyphs on an
            // 8-bit line, never UTF-8. Programs get the plain ASCII character type so
            // that they send no multi-byte characters (which would show as several
            // wrong glyphs) and draw lines with the terminal's own line-drawing set;
            // the user's language, dates, numbers and sorting stay.
            if (!allCategories.empty()) {
                for (const char* category : {"LC_COLLATE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME",
                                             "LC_MESSAGES", "LC_PAPER", "LC_NAME", "LC_ADDRESS",
                                             "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
                    ::setenv(category, allCategories.c_str(), 1);
            }
            ::unsetenv("LC_ALL");
            ::setenv("LC_CTYPE", "C", 1);
            ::close_range(3, ~0u, 0);
            ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        setNonBlocking(master);
        fd_ = master;
        pid_ = pid;
        return true;
    }

    void stop() override {
        hangUp();
        // Give the program a moment to end on the hang-up, then make sure.
        for (int i = 0; i < 50 && pid_ > 0; ++i) {
            reap();
            if (pid_ > 0) sleep_ms(2);
        }
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    void setDtr(bool on) override {
        if (!on)
            hangUp();
        else if (pid_ <= 0 || fd_ < 0)
            start();
    }

    ssize_t readSome(uint8_t* buf, size_t n) override {
        ssize_t r = Line::readSome(buf, n);
        if (r < 0) reap();
        return r;
    }

    void setHostTerminal(uint8_t erase, int rows, int cols) override {
        if (rows < 1 || cols < 1) return;
        const bool resized = rows != rows_ || cols != cols_;
        erase_ = erase;
        rows_ = rows;
        cols_ = cols;
        if (fd_ < 0) return;
        termios tio{};
        if (::tcgetattr(fd_, &tio) == 0 && tio.c_cc[VERASE] != erase) {
            tio.c_cc[VERASE] = erase;
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
        if (resized) {
            // The kernel tells the program's foreground group with SIGWINCH.
            winsize ws{};
            ws.ws_row = static_cast<unsigned short>(rows);
            ws.ws_col = static_cast<unsigned short>(cols);
            ::ioctl(fd_, TIOCSWINSZ, &ws);
        }
    }

    bool running() const override { return fd_ >= 0; }
    bool carrier() const override {
        const_cast<ExecLine*>(this)->reap();
        return fd_ >= 0 && pid_ > 0;
    }
    bool dsr() const override { return carrier(); }

  private:
    void hangUp() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGHUP);
            ::kill(pid_, SIGHUP);
        }
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        // Most programs end at once on the hang-up; the rest are reaped later.
        for (int i = 0; i < 25 && pid_ > 0; ++i) {
            reap();
            if (pid_ > 0) sleep_ms(2);
        }
    }
    void reap() {
        if (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
        }
    }

    std::string command_;
    pid_t pid_ = -1;
    uint8_t erase_ = 0x7F;
    int rows_ = 24;
    int cols_ = 80;
};

// ---------------------------------------------------------------------------------------
// TCP

class TcpLine : public Line {
  public:
    explicit TcpLine(std::string hostPort) : hostPort_(std::move(hostPort)) {}
    ~TcpLine() override { stop(); }

    bool start() override {
        if (fd_ >= 0) return true;
        std::string host, port;
        if (!splitHostPort(hostPort_, host, port)) {
            error = "expected tcp:HOST:PORT";
            return false;
        }
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        if (int e = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &res); e != 0) {
            error = ::gai_strerror(e);
            return false;
        }
        for (addrinfo* a = res; a; a = a->ai_next) {
            int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                              a->ai_protocol);
            if (fd < 0) continue;
            int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
            if (r != 0 && errno == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                if (::poll(&p, 1, 5000) == 1) {
                    int err = 0;
                    socklen_t len = sizeof err;
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                    r = err == 0 ? 0 : -1;
                    errno = err;
                } else {
                    errno = ETIMEDOUT;
                }
            }
            if (r == 0) {
                int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                fd_ = fd;
                break;
            }
            error = std::strerror(errno);
            ::close(fd);
        }
        ::freeaddrinfo(res);
        return fd_ >= 0;
    }

    void stop() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // The peer's close (or a broken connection) ends the line: carrier and DSR drop.
    ssize_t readSome(uint8_t* buf, size_t n) override {
        ssize_t r = Line::readSome(buf, n);
        if (r < 0) {
            error = "connection closed";
            stop();
        }
        return r;
    }

    // Dropping DTR closes the connection; the engine connects again when DTR is raised.
    void setDtr(bool on) override {
        if (!on) stop();
    }

  private:
    std::string hostPort_;
};

}  // namespace

std::unique_ptr<Line> makeDeviceLine(const std::string& path) {
    return std::make_unique<DeviceLine>(path);
}
std::unique_ptr<Line> makeExecLine(const std::string& command) {
    return std::make_unique<ExecLine>(command);
}
std::unique_ptr<Line> makeTcpLine(const std::string& hostPort) {
    return std::make_unique<TcpLine>(hostPort);
}

bool devicePresent(const std::string& path, bool requireUart, std::string* why) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    bool ok = ::isatty(fd) == 1;
    if (!ok && why) *why = "not a terminal device";
    if (ok && requireUart) {
        serial_struct ss{};
        ok = ::ioctl(fd, TIOCGSERIAL, &ss) == 0 && ss.type != PORT_UNKNOWN;
        if (!ok && why) *why = "no serial port answers there";
    }
    ::close(fd);
    return ok;
}

bool splitHostPort(const std::string& hostPort, std::string& host, std::string& port) {
    if (!hostPort.empty() && hostPort[0] == '[') {  // [v6 address]:port
        auto close = hostPort.find(']');
        if (close == std::string::npos || close + 1 >= hostPort.size() ||
            hostPort[close + 1] != ':')
            return false;
        host = hostPort.substr(1, close - 1);
        port = hostPort.substr(close + 2);
    } else {
        auto colon = hostPort.rfind(':');
        if (colon == std::string::npos) return false;
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
    }
    return !host.empty() && !port.empty();
}

}  // namespace kits::serial
