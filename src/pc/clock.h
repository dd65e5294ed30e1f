// The PC clock: 18.2 ticks a second, in real time or in virtual time, and the one idle
// hook that every wait of the program calls.
//
// Real time follows the monotonic clock; `idle()` sleeps in poll() until a watched
// descriptor is ready or the next tick begins, so an idle program uses no CPU.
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
    // The non-sleeping form for a busy program: polls the descriptors and runs the idle
    // callbacks at most once per tick (a cheap check otherwise).
    void service();
    // Ends the current or next sleep of idle() at once (for callbacks that queued work).
    void wake() { wakeRequested_ = true; }

    // Virtual time: how long idle() waits in real time for a watched descriptor before it
    // jumps ahead (0 = not at all). Tests with real peer programs set a few milliseconds.
    int virtualSettle_ms = 0;

  private:
    void pollAndDispatch(int timeout_ms, uint64_t timeout_ns);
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
    uint64_t start_ns_ = 0;    // monotonic clock at construction (real time)
    uint64_t virtual_ns_ = 0;  // elapsed virtual time
    uint64_t lastService_tick_ = ~0ull;
    bool wakeRequested_ = false;
    int nextId_ = 1;
    std::vector<Watch> watches_;
    std::vector<IdleEntry> idleFns_;
};

}  // namespace pc
