#include "kits/serial/serial.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "kits/serial/lines.h"
#include "kits/serial/modem.h"
#include "pc/machine.h"

namespace kits::serial {

namespace {

uint64_t now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// A byte ring of a power-of-two size.
class Ring {
  public:
    explicit Ring(size_t size) : buf_(new uint8_t[size]), mask_(size - 1) {}
    size_t size() const { return count_; }
    size_t capacity() const { return mask_ + 1; }
    size_t room() const { return capacity() - count_; }
    bool empty() const { return count_ == 0; }
    void clear() { head_ = count_ = 0; }

    // The free run after the tail, for a read(2) straight into the ring.
    uint8_t* tailRun(size_t& n) {
        size_t tail = (head_ + count_) & mask_;
        size_t run = capacity() - tail;
        n = run < room() ? run : room();
        return buf_.get() + tail;
    }
    void commit(size_t n) { count_ += n; }
    // The filled run at the head.
    const uint8_t* headRun(size_t& n) const {
        size_t run = capacity() - head_;
        n = run < count_ ? run : count_;
        return buf_.get() + head_;
    }
    void consume(size_t n) {
        head_ = (head_ + n) & mask_;
        count_ -= n;
        if (count_ == 0) head_ = 0;
    }
    bool push(uint8_t b) {
        if (room() == 0) return false;
        buf_[(head_ + count_) & mask_] = b;
        ++count_;
        return true;
    }
    size_t take(uint8_t* out, size_t n) {
        size_t done = 0;
        while (done < n && count_ > 0) {
            size_t run;
            const uint8_t* p = headRun(run);
            if (run > n - done) run = n - done;
            std::memcpy(out + done, p, run);
            consume(run);
            done += run;
        }
        return done;
    }

  private:
    std::unique_ptr<uint8_t[]> buf_;
    size_t mask_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace

struct Engine::PortState {
    std::unique_ptr<Line> line;
    LineSetting setting;  // what the line was made from
    bool open = false;
    bool ended = false;  // the line gave end of file or an error; nothing more to read
    bool drained = false;  // the last read took all the line had
    Ring rx{kRxBufferBytes};
    Ring tx{kTxBufferBytes};
    int watchId = 0;
    short watchEvents = 0;
    // Flow control.
    bool generateFlow = false;  // mode 1: we send DC3/DC1
    bool honourFlow = false;    // mode 2: the host's DC3/DC1 hold our transmission
    size_t low = kFlowLow;
    size_t high = kFlowHigh;
    bool sentDC3 = false;  // the host has been told to hold
    bool heldByHost = false;
    int pendingFlowByte = -1;  // DC1/DC3 to send ahead of everything else
    // Line state.
    bool dtr = false;
    bool rts = false;
    int dataBits = 8;
};

LineSetting parseLineSetting(int port, const char* value) {
    LineSetting s;
    if (!value || !*value) {
        s.kind = LineKind::Device;
        s.target = "/dev/ttyS" + std::to_string(port);
        s.defaultDevice = true;
        return s;
    }
    std::string v(value);
    if (v == "none") return s;
    if (v.rfind("exec:", 0) == 0) {
        s.kind = LineKind::Exec;
        s.target = v.substr(5);
    } else if (v.rfind("modem:", 0) == 0 || v == "modem") {
        s.kind = LineKind::Modem;
        s.target = v.size() > 6 ? v.substr(6) : "";
    } else if (v.rfind("tcp:", 0) == 0) {
        s.kind = LineKind::Tcp;
        s.target = v.substr(4);
    } else {
        s.kind = LineKind::Device;
        s.target = pc::nativePath(v);
    }
    return s;
}

std::string lineSettingProblem(const char* value) {
    if (!value || !*value) return "";
    const std::string v(value);
    if (v == "none") return "";
    if (v.rfind("exec:", 0) == 0) {
        if (v.find_first_not_of(" \t", 5) == std::string::npos) return "exec: needs a command";
        return "";
    }
    if (v.rfind("tcp:", 0) == 0) {
        std::string host, port;
        if (!splitHostPort(v.substr(4), host, port)) return "expected tcp:HOST:PORT";
        const bool digits = port.find_first_not_of("0123456789") == std::string::npos;
        if (digits ? (port.size() > 5 || std::stoi(port) < 1 || std::stoi(port) > 65535)
                   : port.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") !=
                         std::string::npos)
            return "the port must be a number from 1 to 65535 or a service name";
        return "";
    }
    if (v == "modem" || v.rfind("modem:", 0) == 0)
        return modemSettingProblem(v.size() > 6 ? v.substr(6) : "");
    if (pc::nativePath(v).front() != '/')
        return "expected a device path (/dev/...), exec:COMMAND, tcp:HOST:PORT, "
               "modem:[BOOKFILE] or none";
    return "";
}

Engine::Engine() {
    for (int p = 0; p < kPorts; ++p)
        settings_[static_cast<size_t>(p)] = parseLineSetting(p, nullptr);
}

Engine::~Engine() {
    comm_release();
}

// ---------------------------------------------------------------------------------------
// Engine and links

int Engine::comm_init(pc::Machine& machine, int buffers) {
    if (buffers <= 0) return -1;
    machine_ = &machine;
    for (int p = 0; p < kPorts; ++p) {
        if (settingOverridden_[static_cast<size_t>(p)]) continue;
        std::string name = "TAVIK_COM" + std::to_string(p + 1);
        auto v = machine.dos.getEnv(name.c_str());
        settings_[static_cast<size_t>(p)] = parseLineSetting(p, v ? v->c_str() : nullptr);
    }
    if (!idleId_) idleId_ = machine.clock.addIdleCallback([this] { pumpAll(); });
    // Every way out ends the programs on the lines, a signal included.
    if (!exitHookId_) exitHookId_ = machine.addExitHook([this] { stopLines(); });
    return 0;
}

void Engine::stopLines() {
    for (auto& st : ports_)
        if (st) st->line->stop();
}

int Engine::comm_release() {
    for (int p = 0; p < kPorts; ++p)
        if (ports_[static_cast<size_t>(p)]) port_close(p);
    if (machine_ && idleId_) machine_->clock.removeIdleCallback(idleId_);
    if (machine_ && exitHookId_) machine_->removeExitHook(exitHookId_);
    idleId_ = exitHookId_ = 0;
    return 0;
}

int Engine::xct_link() {
    if (!machine_) return 0;
    return ++xctLinks_;
}
int Engine::xck_link() {
    if (!machine_) return 0;
    return ++xckLinks_;
}
int Engine::xct_unlink() {
    if (xctLinks_ <= 0) return -1;
    --xctLinks_;
    return 0;
}
int Engine::xck_unlink() {
    if (xckLinks_ <= 0) return -1;
    --xckLinks_;
    return 0;
}
int Engine::xck_break_seen() {
    if (!machine_ || xckLinks_ <= 0) return 0;
    return machine_->keyboard.takeCtrlBreak() ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Timers

int Engine::timer_alloc(int slot) {
    if (slot < 0 || slot >= kTimers) return 0;
    Timer& t = timers_[static_cast<size_t>(slot)];
    if (t.allocated) return 0;
    t.allocated = true;
    t.deadline_tick = 0;
    return 1;
}

int Engine::timer_free(int slot) {
    if (slot < 0 || slot >= kTimers || !timers_[static_cast<size_t>(slot)].allocated) return -1;
    timers_[static_cast<size_t>(slot)].allocated = false;
    return 0;
}

int Engine::timer_set(int slot, long ticks) {
    if (!machine_ || slot < 0 || slot >= kTimers) return -1;
    Timer& t = timers_[static_cast<size_t>(slot)];
    if (!t.allocated) return -1;
    t.deadline_tick = machine_->clock.ticks() + static_cast<uint64_t>(ticks > 0 ? ticks : 0);
    return 0;
}

long Engine::timer_read(int slot) {
    if (!machine_ || slot < 0 || slot >= kTimers) return 0;
    const Timer& t = timers_[static_cast<size_t>(slot)];
    if (!t.allocated) return 0;
    uint64_t now = machine_->clock.ticks();
    return t.deadline_tick > now ? static_cast<long>(t.deadline_tick - now) : 0;
}

int Engine::timer_pause(long ticks) {
    if (!machine_) return -1;
    uint64_t end = machine_->clock.ticks() + static_cast<uint64_t>(ticks > 0 ? ticks : 0);
    while (machine_->clock.ticks() < end) machine_->clock.idle();
    return 0;
}

// ---------------------------------------------------------------------------------------
// Ports

void Engine::setLineSetting(int port, LineSetting setting) {
    if (!validPort(port)) return;
    settings_[static_cast<size_t>(port)] = std::move(setting);
    settingOverridden_[static_cast<size_t>(port)] = true;
}

const LineSetting& Engine::lineSetting(int port) const {
    static const LineSetting none;
    return validPort(port) ? settings_[static_cast<size_t>(port)] : none;
}

bool Engine::port_is_open(int port) const {
    return validPort(port) && ports_[static_cast<size_t>(port)] &&
           ports_[static_cast<size_t>(port)]->open;
}

LineKind Engine::port_kind(int port) const {
    return lineSetting(port).kind;
}

int Engine::port_check(int port) {
    checkError_ = "no such port";
    if (!validPort(port)) return -1;
    if (port_is_open(port) && ports_[static_cast<size_t>(port)]->line->running()) return 0;
    const LineSetting& s = settings_[static_cast<size_t>(port)];
    switch (s.kind) {
        case LineKind::None:
            checkError_ = "set to none";
            return -1;
        case LineKind::Device:
            return devicePresent(s.target, s.defaultDevice, &checkError_) ? 0 : -1;
        case LineKind::Exec:
            checkError_ = "no command, or no /bin/sh to run it";
            return (!s.target.empty() && ::access("/bin/sh", X_OK) == 0) ? 0 : -1;
        case LineKind::Tcp: {
            std::string h, p;
            checkError_ = "expected tcp:HOST:PORT";
            return splitHostPort(s.target, h, p) ? 0 : -1;
        }
        case LineKind::Modem:
            return 0;
    }
    return -1;
}

int Engine::port_open(int port, int rtsCts) {
    if (!validPort(port) || !machine_) return -1;
    if (ports_[static_cast<size_t>(port)]) port_close(port);
    const LineSetting& s = settings_[static_cast<size_t>(port)];
    std::unique_ptr<Line> line;
    switch (s.kind) {
        case LineKind::None:
            return -1;
        case LineKind::Device:
            line = makeDeviceLine(s.target);
            break;
        case LineKind::Exec:
            line = makeExecLine(s.target);
            break;
        case LineKind::Tcp:
            line = makeTcpLine(s.target);
            break;
        case LineKind::Modem:
            line = makeModemLine(s.target);
            break;
    }
    if (!line) return -1;
    // A line that cannot start now stays open as a port without carrier: raising DTR (or
    // opening the port again) tries again, and port_error tells why it failed.
    const bool started = line->start();
    auto st = std::make_unique<PortState>();
    st->line = std::move(line);
    st->setting = s;
    st->open = true;
    st->ended = !started;
    st->dtr = st->rts = true;
    st->line->setRtsCts(rtsCts == 1);
    ports_[static_cast<size_t>(port)] = std::move(st);
    updateWatch(port);
    return started ? 0 : -1;
}

const std::string& Engine::port_error(int port) const {
    static const std::string none;
    return port_is_open(port) ? ports_[static_cast<size_t>(port)]->line->error : none;
}

int Engine::port_set_host_terminal(int port, uint8_t erase, int rows, int cols) {
    if (!port_is_open(port)) return -1;
    ports_[static_cast<size_t>(port)]->line->setHostTerminal(erase, rows, cols);
    return 0;
}

int Engine::port_reopen(int port, int rtsCts) {
    if (!port_is_open(port)) return port_open(port, rtsCts);
    PortState& st = *ports_[static_cast<size_t>(port)];
    const LineSetting& wanted = settings_[static_cast<size_t>(port)];
    const bool otherLine = st.setting.kind != wanted.kind || st.setting.target != wanted.target;
    if (otherLine || st.ended || !st.line->running()) {
        port_close(port);
        return port_open(port, rtsCts);
    }
    // The line stays connected: only its handshake changes here, and the caller sets the
    // speed, the data format, the modem lines and the flow control again.
    st.line->setRtsCts(rtsCts == 1);
    return 0;
}

int Engine::port_close(int port) {
    if (!validPort(port) || !ports_[static_cast<size_t>(port)]) return -1;
    PortState& st = *ports_[static_cast<size_t>(port)];
    // What is queued goes out first, for a short while at most.
    uint64_t until = now_ms() + 500;
    while (!st.tx.empty() && st.line->running() && now_ms() < until) {
        if (!flushSome(port)) {
            pollfd p{st.line->fd(), POLLOUT, 0};
            ::poll(&p, 1, 20);
        }
    }
    if (st.watchId && machine_) machine_->clock.unwatch(st.watchId);
    st.line->stop();
    ports_[static_cast<size_t>(port)].reset();
    return 0;
}

int Engine::port_set_line(int port, int speedCode, int parity, int data, int stop) {
    if (!port_is_open(port)) return -1;
    if (speedCode < 0 || speedCode >= int(kSpeedCodeBps.size()) || parity < 0 || parity > 2 ||
        data < 0 || data > 1 || stop != 0)
        return -1;
    PortState& st = *ports_[static_cast<size_t>(port)];
    st.dataBits = data == 0 ? 7 : 8;
    return st.line->setLine(kSpeedCodeBps[static_cast<size_t>(speedCode)], parity, st.dataBits)
               ? 0
               : -1;
}

int Engine::port_set_dtr(int port, int on) {
    if (!port_is_open(port)) return -1;
    PortState& st = *ports_[static_cast<size_t>(port)];
    bool was = st.line->running();
    const bool raised = on != 0 && !st.dtr;
    st.dtr = on != 0;
    if (raised && !was) {
        st.line->error.clear();
        st.line->start();  // a line that failed or ended tries again
    }
    st.line->setDtr(st.dtr);
    if (st.line->running() != was || (st.dtr && st.ended)) {
        // Hung up or connected again: a fresh line.
        st.ended = !st.line->running();
        st.tx.clear();
        st.pendingFlowByte = -1;
        st.sentDC3 = st.heldByHost = false;
        updateWatch(port);
    }
    return 0;
}

int Engine::port_set_rts(int port, int on) {
    if (!port_is_open(port)) return -1;
    ports_[static_cast<size_t>(port)]->rts = on != 0;
    ports_[static_cast<size_t>(port)]->line->setRts(on != 0);
    return 0;
}

int Engine::port_flow_on(int port, int mode, int low, int high) {
    if (!port_is_open(port) || mode < 1 || mode > 3) return -1;
    PortState& st = *ports_[static_cast<size_t>(port)];
    if (mode & 1) {
        st.generateFlow = true;
        if (low < 0) low = 0;
        if (high <= low) high = low + 1;
        if (static_cast<size_t>(high) >= kRxBufferBytes) high = int(kRxBufferBytes) - 1;
        // A program on a pseudo-terminal is held by the kernel as soon as we stop reading
        // (the line holds a few kilobytes), so our buffer cannot overflow there; but each
        // DC3 stops the program until our DC1, a pause in a flood every few kilobytes with
        // the usual marks, and a host whose line is raw gets the two as input. There the
        // hold waits until the buffer is three quarters full.
        if (st.setting.kind == LineKind::Exec && static_cast<size_t>(high) < kPtyFlowHigh)
            high = int(kPtyFlowHigh);
        st.low = static_cast<size_t>(low);
        st.high = static_cast<size_t>(high);
    }
    if (mode & 2) st.honourFlow = true;
    applyFlow(port);
    return 0;
}

int Engine::port_flow_off(int port, int mode) {
    if (!port_is_open(port) || mode < 1 || mode > 3) return -1;
    PortState& st = *ports_[static_cast<size_t>(port)];
    if (mode & 1) {
        // A host still held is released.
        if (st.sentDC3) st.pendingFlowByte = kDC1;
        st.generateFlow = false;
        st.sentDC3 = false;
    }
    if (mode & 2) {
        st.honourFlow = false;
        st.heldByHost = false;
    }
    flushSome(port);
    updateWatch(port);
    return 0;
}

void Engine::applyFlow(int port) {
    PortState& st = *ports_[static_cast<size_t>(port)];
    if (!st.generateFlow) return;
    if (!st.sentDC3 && st.rx.size() > st.high) {
        st.sentDC3 = true;
        st.pendingFlowByte = kDC3;
        flushSome(port);
    } else if (st.sentDC3 && st.rx.size() <= st.low) {
        st.sentDC3 = false;
        st.pendingFlowByte = kDC1;
        flushSome(port);
    }
}

void Engine::pump(int port) {
    PortState& st = *ports_[static_cast<size_t>(port)];
    if (st.ended || !st.line->running()) return;
    while (st.rx.room() > 0) {
        size_t n;
        uint8_t* p = st.rx.tailRun(n);
        ssize_t r = st.line->readSome(p, n);
        if (r < 0) {
            st.ended = true;
            break;
        }
        st.drained = r == 0 || static_cast<size_t>(r) < n;
        if (r == 0) break;
        size_t got = static_cast<size_t>(r);
        if (st.dataBits == 7 && st.line->masksSevenBits())
            for (size_t i = 0; i < got; ++i) p[i] &= 0x7F;
        if (st.honourFlow) {
            // The host's DC1/DC3 steer our transmission and are taken out of the stream.
            size_t k = 0;
            for (size_t i = 0; i < got; ++i) {
                uint8_t b = p[i];
                if (b == kDC3) {
                    st.heldByHost = true;
                } else if (b == kDC1) {
                    st.heldByHost = false;
                } else {
                    p[k++] = b;
                }
            }
            got = k;
        }
        st.rx.commit(got);
        if (static_cast<size_t>(r) < n) break;  // drained what the line had
    }
    applyFlow(port);
    if (!st.heldByHost) flushSome(port);
    updateWatch(port);
}

void Engine::pumpAll() {
    for (int p = 0; p < kPorts; ++p)
        if (port_is_open(p)) pump(p);
}

void Engine::updateWatch(int port) {
    if (!machine_) return;
    PortState& st = *ports_[static_cast<size_t>(port)];
    short events = 0;
    if (st.line->running() && !st.ended) {
        if (st.rx.room() > 0) events |= POLLIN;
        if (st.pendingFlowByte >= 0 || (!st.tx.empty() && !st.heldByHost)) events |= POLLOUT;
    }
    int fd = st.line->fd();
    if (st.watchId && (events == 0 || fd < 0)) {
        machine_->clock.unwatch(st.watchId);
        st.watchId = 0;
        st.watchEvents = 0;
    }
    if (events == 0 || fd < 0) return;
    if (!st.watchId) {
        st.watchId = machine_->clock.watch(fd, events, [this, port](short) {
            if (port_is_open(port)) pump(port);
        });
    } else if (events != st.watchEvents) {
        machine_->clock.setWatchEvents(st.watchId, events);
    }
    st.watchEvents = events;
}

// Writes what it can without waiting; true when nothing is left to send now.
bool Engine::flushSome(int port) {
    PortState& st = *ports_[static_cast<size_t>(port)];
    if (!st.line->running()) return st.tx.empty();
    if (st.pendingFlowByte >= 0) {
        uint8_t b = static_cast<uint8_t>(st.pendingFlowByte);
        ssize_t r = st.line->writeSome(&b, 1);
        if (r == 1) st.pendingFlowByte = -1;
        if (r <= 0) return false;
    }
    if (st.heldByHost) return st.tx.empty();
    while (!st.tx.empty()) {
        size_t n;
        const uint8_t* p = st.tx.headRun(n);
        ssize_t r = st.line->writeSome(p, n);
        if (r <= 0) return false;
        st.tx.consume(static_cast<size_t>(r));
    }
    return true;
}

int32_t Engine::port_rx_count(int port) {
    if (!port_is_open(port)) return 0;
    PortState& st = *ports_[static_cast<size_t>(port)];
    // The line is read only while the buffer is less than half full, so that a busy
    // reader costs one system call per many passes; after a read that took all the line
    // had, not again before the buffer runs dry (the line's readiness, the clock's idle
    // and its once-a-tick service read it sooner).
    if (st.rx.size() < kRxBufferBytes / 2 && (!st.drained || st.rx.empty())) pump(port);
    return static_cast<int32_t>(st.rx.size());
}

int Engine::port_read(int port, uint8_t* buffer, int& count) {
    if (!port_is_open(port) || !buffer || count < 0) {
        count = 0;
        return -1;
    }
    PortState& st = *ports_[static_cast<size_t>(port)];
    if (st.rx.size() < static_cast<size_t>(count)) pump(port);
    bool wasFull = st.rx.room() == 0;
    count = static_cast<int>(st.rx.take(buffer, static_cast<size_t>(count)));
    applyFlow(port);
    if (wasFull) updateWatch(port);
    return 0;
}

int Engine::port_queue(int port, const uint8_t* bytes, size_t n) {
    if (!port_is_open(port)) return -1;
    PortState& st = *ports_[static_cast<size_t>(port)];
    if (!st.line->running()) return -1;
    // Never waits for the line: what the line cannot take now waits in the transmit
    // buffer. What does not fit whole is refused whole, so that a host that stops reading
    // (or holds the line) cannot stop the terminal.
    flushSome(port);
    if (st.tx.room() < n) {
        updateWatch(port);
        return -1;
    }
    const bool mask = st.dataBits == 7 && st.line->masksSevenBits();
    for (size_t i = 0; i < n; ++i) st.tx.push(mask ? uint8_t(bytes[i] & 0x7F) : bytes[i]);
    flushSome(port);
    updateWatch(port);
    return 0;
}

int Engine::port_send(int port, const uint8_t* bytes, size_t n) {
    if (!port_is_open(port)) return -1;
    PortState& st = *ports_[static_cast<size_t>(port)];
    if (!st.line->running()) return -1;
    const bool mask = st.dataBits == 7 && st.line->masksSevenBits();
    size_t done = 0;
    uint64_t deadline = 0;
    while (done < n) {
        while (done < n && st.tx.room() > 0) {
            st.tx.push(mask ? uint8_t(bytes[done] & 0x7F) : bytes[done]);
            ++done;
        }
        flushSome(port);
        if (done == n) break;
        // The queue is full: wait for the line, reading it meanwhile so that a peer that
        // is itself blocked writing to us can go on; a signal is acted on meanwhile.
        if (!deadline) deadline = now_ms() + static_cast<uint64_t>(sendTimeout_ms);
        if (now_ms() >= deadline || !st.line->running()) {
            updateWatch(port);
            return -1;
        }
        pollfd p{st.line->fd(), static_cast<short>(POLLOUT | (st.rx.room() ? POLLIN : 0)), 0};
        ::poll(&p, 1, 10);
        pump(port);
        if (machine_) machine_->handlePendingSignals();
    }
    updateWatch(port);
    return 0;
}

int Engine::port_send_byte(int port, uint8_t byte) {
    return port_queue(port, &byte, 1);
}

int Engine::port_flush_tx(int port) {
    if (!port_is_open(port)) return -1;
    PortState& st = *ports_[static_cast<size_t>(port)];
    uint64_t deadline = now_ms() + static_cast<uint64_t>(sendTimeout_ms);
    while (!flushSome(port)) {
        if (now_ms() >= deadline || !st.line->running()) return -1;
        pollfd p{st.line->fd(), static_cast<short>(POLLOUT | (st.rx.room() ? POLLIN : 0)), 0};
        ::poll(&p, 1, 10);
        pump(port);
    }
    return 0;
}

int Engine::port_break(int port, int on) {
    if (!port_is_open(port)) return -1;
    ports_[static_cast<size_t>(port)]->line->setBreak(on != 0);
    return 0;
}

int Engine::port_dsr(int port) {
    if (!port_is_open(port)) return 0;
    return ports_[static_cast<size_t>(port)]->line->dsr() ? -1 : 0;
}

int Engine::port_carrier(int port) {
    if (!port_is_open(port)) return -1;
    return ports_[static_cast<size_t>(port)]->line->carrier() ? 1 : 0;
}

int Engine::port_set_base(int port, uint16_t ioBase) {
    // Linux owns the UARTs: the address is recorded by the caller's choice of line only.
    (void)ioBase;
    return validPort(port) ? 0 : -1;
}

int Engine::port_define(uint16_t ioBase, int card, int irq, int port, int reserved) {
    (void)ioBase, (void)card, (void)reserved;
    if (irq < 2 || irq > 7 || !validPort(port)) return -1;
    return 0;
}

}  // namespace kits::serial
