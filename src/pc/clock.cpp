#include "pc/clock.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

__extension__ typedef unsigned __int128 u128;

uint64_t monotonic_ns(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

// The clock the tick count is read from on every pass of a busy program: a few ms of
// resolution, ample for 55 ms ticks, at the cost of a memory read. It never runs ahead of
// the exact one, which times the sleeps and the deadlines asked for in nanoseconds, so
// that a wait ends when its deadline is reached, not up to the coarse clock's resolution
// earlier or later.
uint64_t coarse_ns() {
    return monotonic_ns(CLOCK_MONOTONIC_COARSE);
}
uint64_t exact_ns() {
    return monotonic_ns(CLOCK_MONOTONIC);
}

// ns -> ticks: ticks = ns * 1193182 / (65536 * 1e9), computed without overflow for
// centuries of run time.
uint64_t ticksAt(uint64_t ns) {
    u128 v = static_cast<u128>(ns) * Clock::kTimerHz;
    return static_cast<uint64_t>(v / Clock::kTickNumerator_ns);
}

}  // namespace

Clock::Clock(TimeMode mode) : mode_(mode) {
    start_ns_ = coarse_ns();
}

TimeMode Clock::modeFromEnvironment() {
    const char* v = std::getenv("TAVIK_CLOCK");
    if (v && std::strcmp(v, "virtual") == 0) return TimeMode::Virtual;
    return TimeMode::Real;
}

uint64_t Clock::elapsed_ns() {
    if (mode_ == TimeMode::Virtual) return virtual_ns_;
    return exactElapsed_ns();
}

uint64_t Clock::exactElapsed_ns() {
    const uint64_t now = exact_ns() - start_ns_;
    if (now > exact_seen_ns_) exact_seen_ns_ = now;
    return exact_seen_ns_;
}

uint64_t Clock::ticks() {
    if (mode_ == TimeMode::Virtual) return ticksAt(virtual_ns_);
    // Never behind what the exact clock last showed: a sleep that ended as a tick began
    // shows that tick at once.
    const uint64_t now = coarse_ns() - start_ns_;
    return ticksAt(now > exact_seen_ns_ ? now : exact_seen_ns_);
}

uint64_t Clock::tickStart_ns(uint64_t tick) {
    u128 v = static_cast<u128>(tick) * kTickNumerator_ns;
    // Round up so that ticksAt(tickStart_ns(t)) == t.
    return static_cast<uint64_t>((v + kTimerHz - 1) / kTimerHz);
}

void Clock::advance_ns(uint64_t ns) {
    if (mode_ == TimeMode::Virtual) virtual_ns_ += ns;
}

void Clock::advanceTicks(uint64_t n) {
    if (mode_ != TimeMode::Virtual) return;
    virtual_ns_ = tickStart_ns(ticks() + n);
}

void Clock::resetVirtual(uint64_t ns) {
    if (mode_ != TimeMode::Virtual) return;
    virtual_ns_ = ns;
    lastService_tick_ = ~0ull;
    busyServices_ = 0;
    wakeRequested_ = false;
    wakeBy_ns_ = ~0ull;
}

int Clock::watch(int fd, short events, ReadyFn onReady) {
    int id = nextId_++;
    watches_.push_back(Watch{id, fd, events, std::move(onReady)});
    return id;
}

void Clock::setWatchEvents(int id, short events) {
    for (auto& w : watches_)
        if (w.id == id) w.events = events;
}

void Clock::unwatch(int id) {
    for (auto& w : watches_)
        if (w.id == id) w.fd = -1;  // removed after the current dispatch
}

int Clock::addIdleCallback(IdleFn fn) {
    int id = nextId_++;
    idleFns_.push_back(IdleEntry{id, std::move(fn)});
    return id;
}

void Clock::removeIdleCallback(int id) {
    for (auto& e : idleFns_)
        if (e.id == id) e.fn = nullptr;
    // Removed entries at the end go at once (the rest at the next idle), so that a program
    // that adds and removes callbacks without ever idling keeps a short list. Only the
    // end: runIdleCallbacks goes by index, and may be running now.
    while (!idleFns_.empty() && !idleFns_.back().fn) idleFns_.pop_back();
}

bool Clock::pollAndDispatch(int timeout_ms, uint64_t timeout_ns) {
    std::erase_if(watches_, [](const Watch& w) { return w.fd < 0; });
    std::vector<pollfd> fds;
    std::vector<int> ids;
    fds.reserve(watches_.size());
    for (const auto& w : watches_) {
        if (w.events == 0) continue;
        fds.push_back(pollfd{w.fd, w.events, 0});
        ids.push_back(w.id);
    }
    int n;
    if (timeout_ms < 0) {
        timespec ts{static_cast<time_t>(timeout_ns / 1000000000ull),
                    static_cast<long>(timeout_ns % 1000000000ull)};
        n = ppoll(fds.data(), fds.size(), &ts, nullptr);
    } else {
        n = poll(fds.data(), fds.size(), timeout_ms);
    }
    if (n <= 0) return false;
    for (size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        // Look the watch up again: an earlier callback may have removed it.
        for (size_t k = 0; k < watches_.size(); ++k) {
            if (watches_[k].id == ids[i] && watches_[k].fd >= 0) {
                ReadyFn fn = watches_[k].fn;  // a copy: the callback may change the list
                if (fn) fn(fds[i].revents);
                break;
            }
        }
    }
    return true;
}

void Clock::runIdleCallbacks() {
    std::erase_if(idleFns_, [](const IdleEntry& e) { return !e.fn; });
    // By index: callbacks may add more (they run from the next idle on).
    size_t count = idleFns_.size();
    for (size_t i = 0; i < count && i < idleFns_.size(); ++i) {
        IdleFn fn = idleFns_[i].fn;
        if (fn) fn();
    }
}

void Clock::sleepUntil(uint64_t deadline_ns) {
    if (mode_ == TimeMode::Virtual) {
        // Virtual time keeps its order: descriptors, one tick, then the callbacks.
        wakeBy_ns_ = ~0ull;
        if (wakeRequested_) {
            wakeRequested_ = false;
            pollAndDispatch(0, 0);
        } else {
            pollAndDispatch(virtualSettle_ms, 0);
            advanceTicks(1);
        }
        lastService_tick_ = ticks();
        runIdleCallbacks();
        return;
    }
    // Real time: what changed is shown (and what fell due is done) before the sleep; the
    // callbacks run again after a descriptor's, for what that one delivered, and when the
    // sleep ended for a callback's request.
    runIdleCallbacks();
    // The sleep is timed on the exact clock, and what it read after waking is the least
    // the elapsed time shows from then on: a sleep that reached its deadline ends the
    // wait (a tick's start shows as begun), with no slack for the coarse clock to catch up.
    const bool forCallback = wakeBy_ns_ < deadline_ns;  // a callback's work falls due first
    const uint64_t until = std::min(deadline_ns, wakeBy_ns_);
    wakeBy_ns_ = ~0ull;
    bool dispatched;
    if (wakeRequested_) {
        wakeRequested_ = false;
        dispatched = pollAndDispatch(0, 0);
    } else {
        const uint64_t now = exactElapsed_ns();
        ++sleeps_;
        dispatched = pollAndDispatch(-1, until > now ? until - now : 0);
        exactElapsed_ns();
    }
    lastService_tick_ = ticks();
    if (dispatched || forCallback) runIdleCallbacks();
}

void Clock::idle() {
    sleepUntil(mode_ == TimeMode::Virtual ? 0 : tickStart_ns(ticks() + 1));
}

void Clock::idleUntil(uint64_t deadline_ns) {
    sleepUntil(deadline_ns);
}

void Clock::service() {
    uint64_t now = ticks();
    if (now == lastService_tick_) {
        // Virtual time stands still while the program is busy: a stream that never pauses
        // would otherwise keep signals, script keys and presenters waiting for ever.
        if (mode_ != TimeMode::Virtual || ++busyServices_ < kVirtualBusyServices) return;
    }
    busyServices_ = 0;
    lastService_tick_ = now;
    pollAndDispatch(0, 0);
    runIdleCallbacks();
}

}  // namespace pc
