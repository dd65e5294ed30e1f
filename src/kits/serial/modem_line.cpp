// The virtual modem as a line of the serial kit. Everything happens on the caller's
// thread: the engine reads the line when its descriptor is ready (or on every idle), and
// that descriptor is an epoll set holding what the modem waits for: a wake-up event when
// it has result text for the terminal, the call's connection, and one timer for the
// escape guard time, the dial time-out and the pacing.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kits/serial/hayes.h"
#include "kits/serial/lines.h"
#include "kits/serial/modem.h"
#include "pc/dos.h"

namespace kits::serial {

namespace {

constexpr size_t kTerminalBufferMax = 65536;  // stop reading the call beyond this
constexpr size_t kHostBufferMax = 1 << 20;    // the terminal waits beyond this
constexpr size_t kChunk = 4096;

uint64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

// A connected socket as a line: the default reads and writes do the rest.
class SocketLine : public Line {
  public:
    explicit SocketLine(int fd) { fd_ = fd; }
    ~SocketLine() override { stop(); }
    bool start() override { return fd_ >= 0; }
    void stop() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
};

// Bytes at a line speed: ten bits a byte (start, eight data, stop).
class Pacer {
  public:
    void setRate(uint32_t bps) {
        perByte_ns_ = bps ? 10'000'000'000ull / bps : 0;
        next_ns_ = 0;
    }
    bool active() const { return perByte_ns_ != 0; }
    // How many bytes may go now (a burst of at most 20 ms worth, at least one).
    size_t allowance(uint64_t now) const {
        if (!active()) return SIZE_MAX;
        if (now < next_ns_) return 0;
        uint64_t n = (now - next_ns_) / perByte_ns_ + 1;
        return size_t(std::min<uint64_t>(n, burst()));
    }
    void spend(size_t n, uint64_t now) {
        if (!active() || n == 0) return;
        const uint64_t floor = now > burst() * perByte_ns_ ? now - burst() * perByte_ns_ : 0;
        next_ns_ = std::max(next_ns_, floor) + n * perByte_ns_;
    }
    uint64_t next() const { return next_ns_; }

  private:
    uint64_t burst() const { return std::max<uint64_t>(1, 20'000'000ull / perByte_ns_); }
    uint64_t perByte_ns_ = 0;
    uint64_t next_ns_ = 0;
};

class ModemLine : public Line {
  public:
    explicit ModemLine(const std::string& setting) : setting_(parseModemSetting(setting)) {}
    ~ModemLine() override { stop(); }

    bool start() override {
        if (fd_ >= 0) return true;
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        timer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (epoll_ < 0 || wake_ < 0 || timer_ < 0) {
            error = std::strerror(errno);
            closeAll();
            return false;
        }
        add(wake_, EPOLLIN);
        add(timer_, EPOLLIN);
        fd_ = epoll_;
        hayes_.factory();
        hayes_.clearLine();
        return true;
    }

    void stop() override {
        endCall(false);
        closeAll();
    }

    ssize_t readSome(uint8_t* buf, size_t n) override {
        if (fd_ < 0) return -1;
        service();
        if (toTerminal_.empty()) return 0;
        size_t k = std::min(n, toTerminal_.size());
        std::memcpy(buf, toTerminal_.data(), k);
        toTerminal_.erase(0, k);
        if (toTerminal_.empty()) clearWake();
        return ssize_t(k);
    }

    ssize_t writeSome(const uint8_t* buf, size_t n) override {
        if (fd_ < 0) return -1;
        if (toHost_.size() >= kHostBufferMax) return 0;
        const uint64_t now = now_ns();
        size_t i = 0;
        while (i < n) {
            if (!dtr_) return ssize_t(n);  // with DTR down the modem ignores the terminal
            switch (state_) {
                case State::Command: {
                    HayesCommand cmd;
                    std::string out;
                    i += hayes_.feed(buf + i, n - i, out, cmd);
                    toTerminal(out);
                    if (cmd.complete) perform(cmd);
                    break;
                }
                case State::Dialing:
                    // Any key while dialing gives up the call.
                    endCall(false);
                    result(ResultCode::NoCarrier);
                    return ssize_t(n);
                case State::Online:
                    watchEscape(buf[i], now);
                    sendToHost(buf + i, 1);
                    ++i;
                    break;
            }
        }
        flushToHost();
        return ssize_t(n);
    }

    bool setLine(uint32_t bps, int parity, int dataBits) override {
        (void)parity;
        dataBits_ = dataBits;
        bps_ = bps;
        applyPacing();
        return true;
    }

    void setDtr(bool on) override {
        if (!on && dtr_ && call_ != Call::None) {
            // Dropping DTR hangs up, as a modem set to &D2 does.
            endCall(false);
            result(ResultCode::NoCarrier);
        }
        if (!on) hayes_.clearLine();
        dtr_ = on;
    }

    // The terminal's screen: a program called gets it as its window, a telnet host that
    // asks as its window size.
    void setHostTerminal(uint8_t erase, int rows, int cols) override {
        if (rows < 1 || cols < 1) return;
        erase_ = erase;
        rows_ = rows;
        cols_ = cols;
        if (conn_ && target_.kind == DialTarget::Kind::Exec)
            conn_->setHostTerminal(erase, rows, cols);
        if (telnet_) {
            std::string reply;
            telnet_->setWindow(rows, cols, reply);
            toHost_ += reply;
            flushToHost();
        }
    }

    bool carrier() const override { return fd_ >= 0 && call_ == Call::Connected; }
    // DSR follows the call as well (a modem set to &S1), so that the status line, which
    // watches DSR, shows when the terminal is on line.
    bool dsr() const override { return carrier(); }

  private:
    enum class State { Command, Dialing, Online };
    enum class Call { None, Connecting, Connected };

    // ---- descriptors

    void add(int fd, uint32_t events) {
        epoll_event ev{};
        ev.events = events;
        ev.data.fd = fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev);
    }
    void modify(int fd, uint32_t events) {
        epoll_event ev{};
        ev.events = events;
        ev.data.fd = fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &ev);
    }
    void closeAll() {
        for (int* fd : {&wake_, &timer_, &epoll_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
        fd_ = -1;
    }
    void signalWake() {
        uint64_t one = 1;
        ssize_t r = ::write(wake_, &one, sizeof one);
        (void)r;
    }
    void clearWake() {
        uint64_t v;
        ssize_t r = ::read(wake_, &v, sizeof v);
        (void)r;
    }
    void armTimer(uint64_t at_ns) {
        itimerspec its{};
        if (at_ns) {
            its.it_value.tv_sec = time_t(at_ns / 1000000000u);
            its.it_value.tv_nsec = long(at_ns % 1000000000u);
        }
        ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &its, nullptr);
    }

    // ---- output

    void toTerminal(const std::string& s) {
        if (s.empty()) return;
        toTerminal_ += s;
        signalWake();
    }
    void result(ResultCode code, uint32_t bps = 0) { toTerminal(hayes_.result(code, bps)); }

    // ---- commands

    void perform(const HayesCommand& cmd) {
        if (cmd.hangUp) endCall(false);
        switch (cmd.then) {
            case HayesCommand::Then::Nothing:
                break;
            case HayesCommand::Then::Online:
                if (call_ == Call::Connected) {
                    state_ = State::Online;
                    escape_ = 0;
                    lastByte_ns_ = now_ns();
                    result(ResultCode::Connect, connectSpeed());
                    watchConnection();
                } else {
                    result(ResultCode::NoCarrier);
                }
                break;
            case HayesCommand::Then::Answer:
                // Nobody calls a virtual modem.
                result(ResultCode::NoCarrier);
                break;
            case HayesCommand::Then::Dial:
                endCall(false);
                dial(cmd.dialString);
                break;
        }
    }

    std::vector<PhoneBookEntry> readBook() const {
        if (setting_.bookPath.empty()) return {};
        std::ifstream in(bookFilePath(setting_.bookPath), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return parsePhoneBook(text.str());
    }

    void dial(const std::string& dialString) {
        // The book is read at each call, so that an edit counts at once.
        target_ = resolveDial(dialString, readBook());
        applyPacing();
        if (target_.kind == DialTarget::Kind::None) {
            result(ResultCode::NoCarrier);
            return;
        }
        if (target_.kind == DialTarget::Kind::Exec) {
            auto line = makeExecLine(target_.target);
            line->setHostTerminal(erase_, rows_, cols_);
            if (!line->start()) {
                result(ResultCode::NoCarrier);
                return;
            }
            conn_ = std::move(line);
            telnet_.reset();
            connected();
            return;
        }
        std::string host, port;
        if (!splitHostPort(target_.target, host, port)) {
            result(ResultCode::NoCarrier);
            return;
        }
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &res) != 0) {
            result(ResultCode::NoCarrier);
            return;
        }
        addresses_.clear();
        for (addrinfo* a = res; a; a = a->ai_next) {
            Address ad;
            std::memcpy(&ad.addr, a->ai_addr, a->ai_addrlen);
            ad.len = a->ai_addrlen;
            ad.family = a->ai_family;
            addresses_.push_back(ad);
        }
        ::freeaddrinfo(res);
        refused_ = false;
        call_ = Call::Connecting;
        state_ = State::Dialing;
        dialDeadline_ns_ = now_ns() + uint64_t(hayes_.reg(7) ? hayes_.reg(7) : 50) * 1000000000u;
        nextAddress();
    }

    // Starts a non-blocking connect to the next address; reports the failure when none
    // is left.
    void nextAddress() {
        while (!addresses_.empty()) {
            Address a = addresses_.front();
            addresses_.erase(addresses_.begin());
            int fd = ::socket(a.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) continue;
            int r = ::connect(fd, reinterpret_cast<sockaddr*>(&a.addr), a.len);
            if (r == 0 || errno == EINPROGRESS) {
                connecting_ = fd;
                add(fd, EPOLLOUT);
                if (r == 0) finishConnect();
                return;
            }
            if (errno == ECONNREFUSED) refused_ = true;
            ::close(fd);
        }
        call_ = Call::None;
        state_ = State::Command;
        result(refused_ ? ResultCode::Busy : ResultCode::NoCarrier);
    }

    void finishConnect() {
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(connecting_, SOL_SOCKET, SO_ERROR, &err, &len);
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connecting_, nullptr);
        if (err != 0) {
            if (err == ECONNREFUSED) refused_ = true;
            ::close(connecting_);
            connecting_ = -1;
            nextAddress();
            return;
        }
        int one = 1;
        ::setsockopt(connecting_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        conn_ = std::make_unique<SocketLine>(connecting_);
        connecting_ = -1;
        telnet_.reset();
        if (target_.telnet) {
            telnet_ = std::make_unique<TelnetFilter>();
            std::string none;  // nothing is sent before the host asks
            telnet_->setWindow(rows_, cols_, none);
        }
        connected();
    }

    void connected() {
        call_ = Call::Connected;
        state_ = State::Online;
        escape_ = 0;
        lastByte_ns_ = now_ns();
        add(conn_->fd(), EPOLLIN | EPOLLRDHUP);
        connWatched_ = EPOLLIN | EPOLLRDHUP;
        result(ResultCode::Connect, connectSpeed());
    }

    // Ends the call (if any); with `lost`, the terminal is told NO CARRIER.
    void endCall(bool lost) {
        if (connecting_ >= 0) {
            if (epoll_ >= 0) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connecting_, nullptr);
            ::close(connecting_);
            connecting_ = -1;
        }
        addresses_.clear();
        if (conn_) {
            if (epoll_ >= 0 && conn_->fd() >= 0)
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, conn_->fd(), nullptr);
            conn_->stop();
            conn_.reset();
        }
        telnet_.reset();
        toHost_.clear();
        const bool wasCall = call_ != Call::None;
        call_ = Call::None;
        state_ = State::Command;
        escape_ = 0;
        if (lost && wasCall) result(ResultCode::NoCarrier);
    }

    uint32_t connectSpeed() const {
        if (pacing() && (target_.paceBps || setting_.paceBps)) return std::min(bps_, paceCap());
        return bps_;
    }
    bool pacing() const { return setting_.pace || target_.pace; }
    uint32_t paceCap() const {
        uint32_t cap = UINT32_MAX;
        if (setting_.paceBps) cap = std::min(cap, setting_.paceBps);
        if (target_.paceBps) cap = std::min(cap, target_.paceBps);
        return cap;
    }
    void applyPacing() {
        const uint32_t rate = pacing() ? std::min(bps_, paceCap()) : 0;
        inPace_.setRate(rate);
        outPace_.setRate(rate);
    }

    // ---- on line

    // "+++" with the guard time before, between and after: back to command mode.
    void watchEscape(uint8_t b, uint64_t now) {
        const uint64_t guard = uint64_t(hayes_.reg(12)) * 20'000'000u;
        const uint8_t esc = hayes_.reg(2);
        if (esc > 127) {
            escape_ = 0;  // an escape character above 127 switches the escape off
        } else if (b == esc && ((escape_ == 0 && now - lastByte_ns_ >= guard) ||
                                (escape_ > 0 && escape_ < 3 && now - lastByte_ns_ < guard))) {
            ++escape_;
            if (escape_ == 3) escapeDeadline_ns_ = now + guard;
        } else {
            escape_ = 0;
        }
        lastByte_ns_ = now;
    }

    void sendToHost(const uint8_t* p, size_t n) {
        if (telnet_)
            telnet_->toHost(p, n, toHost_);
        else
            toHost_.append(reinterpret_cast<const char*>(p), n);
    }

    void flushToHost() {
        if (!conn_ || toHost_.empty()) return;
        const uint64_t now = now_ns();
        size_t allowed = std::min(outPace_.allowance(now), toHost_.size());
        size_t done = 0;
        while (done < allowed) {
            ssize_t r = conn_->writeSome(reinterpret_cast<const uint8_t*>(toHost_.data()) + done,
                                         allowed - done);
            if (r <= 0) break;
            done += size_t(r);
        }
        outPace_.spend(done, now);
        toHost_.erase(0, done);
    }

    // Reads what the call has for the terminal, as far as the buffer and pacing allow.
    void readConnection() {
        if (!conn_ || state_ != State::Online) return;
        const uint64_t now = now_ns();
        size_t allowed = inPace_.allowance(now);
        while (allowed > 0 && toTerminal_.size() < kTerminalBufferMax) {
            uint8_t buf[kChunk];
            const size_t want = std::min(allowed, sizeof buf);
            ssize_t r = conn_->readSome(buf, want);
            if (r < 0) {
                endCall(true);  // the host hung up
                return;
            }
            if (r == 0) break;
            inPace_.spend(size_t(r), now);
            allowed -= size_t(r);
            if (telnet_) {
                std::string data, reply;
                telnet_->fromHost(buf, size_t(r), data, reply);
                toTerminal(data);
                if (!reply.empty()) {
                    toHost_ += reply;  // answers go out ahead of pacing limits too
                    flushToHost();
                }
            } else {
                toTerminal(std::string(reinterpret_cast<char*>(buf), size_t(r)));
            }
            if (size_t(r) < want) break;
        }
    }

    // Which events of the call's descriptor are wanted now: data (and with it the host's
    // hang-up, read as the end of the data) only while on line with room and pacing
    // credit; in command mode the hang-up alone.
    void watchConnection() {
        if (!conn_ || conn_->fd() < 0) return;
        const uint64_t now = now_ns();
        uint32_t events = 0;
        if (state_ != State::Online)
            events = EPOLLRDHUP;
        else if (toTerminal_.size() < kTerminalBufferMax && inPace_.allowance(now) > 0)
            events = EPOLLIN | EPOLLRDHUP;
        if (!toHost_.empty() && outPace_.allowance(now) > 0) events |= EPOLLOUT;
        if (events != connWatched_) {
            modify(conn_->fd(), events);
            connWatched_ = events;
        }
    }

    void service() {
        // Clear what woke us; the state below says what there is to do.
        uint64_t v;
        ssize_t r = ::read(timer_, &v, sizeof v);
        (void)r;
        epoll_event evs[8];
        const int n = ::epoll_wait(epoll_, evs, 8, 0);
        const uint64_t now = now_ns();
        for (int i = 0; i < n; ++i) {
            if (evs[i].data.fd == connecting_ && connecting_ >= 0) finishConnect();
            if (conn_ && evs[i].data.fd == conn_->fd() &&
                (evs[i].events & (EPOLLRDHUP | EPOLLHUP)) && state_ != State::Online) {
                // Hung up while the terminal talks to the modem: nothing more will come.
                endCall(true);
            }
        }
        if (call_ == Call::Connecting && now >= dialDeadline_ns_) {
            endCall(false);
            result(ResultCode::NoAnswer);
        }
        if (state_ == State::Online && escape_ == 3 && now >= escapeDeadline_ns_) {
            state_ = State::Command;
            escape_ = 0;
            hayes_.clearLine();
            result(ResultCode::Ok);
        }
        flushToHost();
        readConnection();
        watchConnection();
        armTimer(nextDeadline(now));
        if (!toTerminal_.empty()) signalWake();
    }

    uint64_t nextDeadline(uint64_t now) const {
        uint64_t at = 0;
        auto consider = [&](uint64_t t) {
            if (t && (at == 0 || t < at)) at = t;
        };
        if (call_ == Call::Connecting) consider(dialDeadline_ns_);
        if (state_ == State::Online && escape_ == 3) consider(escapeDeadline_ns_);
        if (conn_ && inPace_.active() && inPace_.allowance(now) == 0) consider(inPace_.next());
        if (conn_ && !toHost_.empty() && outPace_.active() && outPace_.allowance(now) == 0)
            consider(outPace_.next());
        return at;
    }

    struct Address {
        sockaddr_storage addr{};
        socklen_t len = 0;
        int family = 0;
    };

    ModemSetting setting_;
    HayesCommands hayes_;
    State state_ = State::Command;
    Call call_ = Call::None;
    bool dtr_ = true;
    uint32_t bps_ = 9600;
    uint8_t erase_ = 8;
    int rows_ = 24;
    int cols_ = 80;

    int epoll_ = -1;
    int wake_ = -1;
    int timer_ = -1;

    DialTarget target_;
    std::vector<Address> addresses_;
    bool refused_ = false;
    int connecting_ = -1;
    uint64_t dialDeadline_ns_ = 0;
    std::unique_ptr<Line> conn_;
    uint32_t connWatched_ = 0;
    std::unique_ptr<TelnetFilter> telnet_;

    std::string toTerminal_;
    std::string toHost_;
    Pacer inPace_;
    Pacer outPace_;

    int escape_ = 0;  // "+" seen so far of the escape
    uint64_t lastByte_ns_ = 0;
    uint64_t escapeDeadline_ns_ = 0;
};

}  // namespace

std::unique_ptr<Line> makeModemLine(const std::string& setting) {
    return std::make_unique<ModemLine>(setting);
}

}  // namespace kits::serial
