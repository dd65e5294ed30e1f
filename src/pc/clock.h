// The PC clock: 18.2 ticks a second, in real time or in virtual time, and the one idle
// hook that every wait of the program calls.
//
// Real time follows the monotonic clock (the tick count, read on every busy pass, its
// coarse form, never behind what the exact one last showed); `idle()` runs the idle
// callbacks (so that what changed is shown before the program waits) and then sleeps in
// poll() until a watched descriptor is ready or the next tick begins, so an idle program
// uses no CPU. The main loop sleeps longer with `idleUntil`, to the next moment something
// it shows falls due; a callback that needs to run sooner asks for it with `wakeBy`.
// Virtual time advances only when the program waits: `idle()` polls the watched
// descriptors without sleeping (or for at most `virtualSettle_ms`) and then jumps to the
// next tick, so a 45-tick delay costs nothing and every run is repeatable.
//
// The mode is a constructor argument; `Clock::modeFromEnvironment()` reads the machine
// setting TAVIK_CLOCK ("virtual" or "real", default real) for whole-program runs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

enum class TimeMode { Real, Virtual };

class Clock {
  public:
    // The PC timer runs at 1193182 Hz and ticks every 65536 counts: 18.2065 a second.
    static constexpr uint64_t kTickNumerator_ns = 65536ull * 1000000000ull;
    static constexpr uint64_t kTimerHz = 1193182;

    explicit Clock(TimeMode mode = modeFromEnvironment());
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    static TimeMode modeFromEnvironment();
    TimeMode mode() const { return mode_; }
    bool isVirtual() const { return mode_ == TimeMode::Virtual; }

    // Ticks since the clock was made, and nanoseconds since then.
    uint64_t ticks();
    uint64_t elapsed_ns();
    static uint64_t tickStart_ns(uint64_t tick);  // the instant a tick begins

    // Virtual time only: move time forward (tests drive the clock with these).
    void advance_ns(uint64_t ns);
    void advanceTicks(uint64_t n);
    // Virtual time only: the clock as one made `ns` ago would be (what the waits noted, a
    // pending wake, the busy count forgotten); watches and idle callbacks stay. For
    // harnesses that go back to a snapshot of a session.
    void resetVirtual(uint64_t ns);

    // The idle hook. A watched descriptor wakes the sleep of `idle()`; its callback runs
    // (on the main thread) with the poll() revents. An idle callback runs on every idle,
    // after the descriptor callbacks (presenters pump events and draw frames there).
    // Callbacks may add or remove watches and callbacks, including their own.
    using ReadyFn = std::function<void(short revents)>;
    using IdleFn = std::function<void()>;
    int watch(int fd, short events, ReadyFn onReady);  // returns an id > 0
    void setWatchEvents(int id, short events);
    void unwatch(int id);
    int addIdleCallback(IdleFn fn);  // returns an id > 0
    void removeIdleCallback(int id);

    // One wait: real time sleeps until a descriptor is ready or the next tick; virtual time
    // jumps to the next tick. Every wait loop of the program calls this.
    void idle();
    // The same wait, but real time sleeps until `deadline_ns` (on the elapsed_ns() scale)
    // instead of the next tick, when nothing wakes it sooner. Virtual time still moves one
    // tick, so that runs stay as repeatable as with idle().
    void idleUntil(uint64_t deadline_ns);
    // Asks that the next sleep end by `at_ns` (elapsed_ns() scale) at the latest, and the
    // idle callbacks run then; they call it for work of their own that falls due (a key
    // sequence's time-out, a blink). Forgotten once that sleep is over.
    void wakeBy(uint64_t at_ns) {
        if (at_ns < wakeBy_ns_) wakeBy_ns_ = at_ns;
    }
    // How many times a real-time sleep has begun (the idle benchmarks report it).
    uint64_t sleeps() const { return sleeps_; }
    // The non-sleeping form for a busy program: polls the descriptors and runs the idle
    // callbacks at most once per tick (a cheap check otherwise); in virtual time, where the
    // tick stays while the program is busy, also on every kVirtualBusyServices-th call.
    void service();
    static constexpr uint32_t kVirtualBusyServices = 64;
    // Ends the current or next sleep of idle() at once (for callbacks that queued work).
    void wake() { wakeRequested_ = true; }

    // Virtual time: how long idle() waits in real time for a watched descriptor before it
    // jumps ahead (0 = not at all). Tests with real peer programs set a few milliseconds.
    int virtualSettle_ms = 0;

  private:
    bool pollAndDispatch(int timeout_ms, uint64_t timeout_ns);  // true when one was ready
    uint64_t exactElapsed_ns();  // real time, from the exact clock (noted for ticks())
    void sleepUntil(uint64_t deadline_ns);
    void runIdleCallbacks();

    struct Watch {
        int id;
        int fd;
        short events;
        ReadyFn fn;
    };
    struct IdleEntry {
        int id;
        IdleFn fn;
    };

    TimeMode mode_;
    uint64_t start_ns_ = 0;       // monotonic clock at construction (real time)
    uint64_t exact_seen_ns_ = 0;  // the exact clock's last reading, elapsed (real time)
    uint64_t virtual_ns_ = 0;     // elapsed virtual time
    uint64_t lastService_tick_ = ~0ull;
    uint32_t busyServices_ = 0;  // services in the same tick since the last that ran
    bool wakeRequested_ = false;
    uint64_t wakeBy_ns_ = ~0ull;
    uint64_t sleeps_ = 0;
    int nextId_ = 1;
    std::vector<Watch> watches_;
    std::vector<IdleEntry> idleFns_;
};

}  // namespace pc
