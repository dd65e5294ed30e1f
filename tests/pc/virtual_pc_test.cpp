// The virtual PC: clock and idle hook, keyboard queue, speaker log, DOS console and
// paths, Ctrl-C, ports and exit hooks.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "pc/machine.h"

using namespace pc;

TEST(Clock, VirtualTimeMovesOnlyWhenWaiting) {
    Clock c(TimeMode::Virtual);
    EXPECT_EQ(c.ticks(), 0u);
    usleep(60000);  // real time passing changes nothing
    EXPECT_EQ(c.ticks(), 0u);
    for (int i = 0; i < 18; ++i) c.idle();
    EXPECT_EQ(c.ticks(), 18u);
    // 18 ticks are 18 * 65536 / 1193182 s, just under a second.
    EXPECT_NEAR(static_cast<double>(c.elapsed_ns()) / 1e9, 18 * 65536.0 / 1193182.0, 1e-6);
    c.advanceTicks(64800);  // the screen saver's "hour"
    EXPECT_EQ(c.ticks(), 64818u);
    EXPECT_NEAR(static_cast<double>(c.elapsed_ns()) / 1e9, 64818 * 65536.0 / 1193182.0, 1e-6);
}

TEST(Clock, TickBoundariesAreExact) {
    for (uint64_t t : {0ull, 1ull, 17ull, 18ull, 1000000ull, 4000000000ull}) {
        uint64_t ns = Clock::tickStart_ns(t);
        Clock c(TimeMode::Virtual);
        c.advance_ns(ns);
        EXPECT_EQ(c.ticks(), t);
        if (ns > 0) {
            Clock d(TimeMode::Virtual);
            d.advance_ns(ns - 1);
            EXPECT_EQ(d.ticks(), t - 1);
        }
    }
}

TEST(Clock, RealTimeIdleSleepsUntilTheNextTickOrADescriptor) {
    Clock c(TimeMode::Real);
    // Idle without descriptors: about one tick (55 ms) at most, and time moves on.
    auto start = std::chrono::steady_clock::now();
    uint64_t t0 = c.ticks();
    c.idle();
    c.idle();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    EXPECT_GE(c.ticks(), t0 + 1);
    EXPECT_LE(ms, 200);

    // The idle callbacks run before the sleep (what changed is shown before waiting); a
    // ready descriptor wakes the sleep, its callback runs, and the idle callbacks again.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string order;
    int w = c.watch(fds[0], POLLIN, [&](short rev) {
        char b;
        if (rev & POLLIN) (void)!read(fds[0], &b, 1);
        order += 'w';
    });
    c.addIdleCallback([&] { order += 'i'; });
    (void)!write(fds[1], "x", 1);
    c.idle();
    EXPECT_EQ(order, "iwi");
    c.unwatch(w);
    (void)!write(fds[1], "x", 1);
    c.idle();
    EXPECT_EQ(order, "iwii");  // unwatched: the callbacks before the sleep only
    close(fds[0]);
    close(fds[1]);
}

// A real-time wait ends when its deadline is reached, on the exact clock: not up to the
// coarse clock's resolution later (the tick count read on every busy pass steps by it),
// nor earlier, and the deadline shows as reached once the wait is over.
TEST(Clock, ARealTimeWaitEndsAtItsDeadlineWithoutTheCoarseClocksSlack) {
    timespec res{};
    ASSERT_EQ(clock_getres(CLOCK_MONOTONIC_COARSE, &res), 0);
    const auto resolution =
        std::chrono::seconds(res.tv_sec) + std::chrono::nanoseconds(res.tv_nsec);
    if (resolution < std::chrono::milliseconds(1))
        GTEST_SKIP() << "the coarse clock steps by less than a millisecond here";
    Clock c(TimeMode::Real);
    constexpr auto kWait = std::chrono::milliseconds(10);
    auto shortest = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 10; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t deadline = c.elapsed_ns() + std::chrono::nanoseconds(kWait).count();
        c.idleUntil(deadline);
        shortest = std::min(shortest, std::chrono::steady_clock::now() - start);
        EXPECT_GE(c.elapsed_ns(), deadline);
    }
    // Under load a wait may end late; the shortest of them shows the clock's own slack.
    EXPECT_GE(shortest, kWait);
    EXPECT_LT(shortest, kWait + resolution)
        << std::chrono::duration_cast<std::chrono::microseconds>(shortest).count() << " us";
    // A wait for the next tick is one sleep, which ends as the tick begins: the tick shows
    // at once, with no more sleeps for the coarse clock to catch up.
    const uint64_t first = c.ticks(), sleeps = c.sleeps();
    while (c.ticks() < first + 3) c.idle();
    EXPECT_EQ(c.sleeps(), sleeps + 3);
}

TEST(Clock, LongSleepEndsAtItsDeadlineAtADescriptorOrWhenACallbackAsks) {
    using std::chrono::steady_clock;
    auto msSince = [](steady_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - t)
            .count();
    };
    Clock c(TimeMode::Real);
    // Nothing to do: it sleeps past several ticks, up to the deadline.
    auto start = steady_clock::now();
    const uint64_t sleeps = c.sleeps();
    c.idleUntil(c.elapsed_ns() + 300000000ull);
    EXPECT_GE(msSince(start), 250);
    EXPECT_EQ(c.sleeps(), sleeps + 1);

    // A descriptor that is ready ends a long sleep at once.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    bool read = false;
    int w = c.watch(fds[0], POLLIN, [&](short) {
        char b;
        (void)!::read(fds[0], &b, 1);
        read = true;
    });
    std::thread writer([&] {
        usleep(50000);
        (void)!write(fds[1], "x", 1);
    });
    start = steady_clock::now();
    c.idleUntil(c.elapsed_ns() + 60000000000ull);
    writer.join();
    EXPECT_TRUE(read);
    EXPECT_LT(msSince(start), 30000);
    c.unwatch(w);
    close(fds[0]);
    close(fds[1]);

    // A callback that needs to run again soon shortens the sleep and runs when it ends;
    // the request lasts one sleep only.
    int runs = 0;
    int id = c.addIdleCallback([&] {
        if (++runs == 1) c.wakeBy(c.elapsed_ns() + 20000000ull);
    });
    start = steady_clock::now();
    c.idleUntil(c.elapsed_ns() + 60000000000ull);
    EXPECT_LT(msSince(start), 30000);
    EXPECT_EQ(runs, 2);
    c.removeIdleCallback(id);
    // wake() skips the sleep.
    c.wake();
    start = steady_clock::now();
    c.idleUntil(c.elapsed_ns() + 60000000000ull);
    EXPECT_LT(msSince(start), 30000);
}

TEST(Speaker, ATimedGateEndsTheToneInTimeWhileTheProgramSleeps) {
    Machine m(TimeMode::Real);
    m.out(0x43, 0xB6);
    m.out(0x42, 0xA9);
    m.out(0x42, 0x04);
    m.out(0x61, 0x03);
    ASSERT_TRUE(m.speaker.sounding());
    m.speaker.gateOffAt(m.clock.ticks() + 2);  // a bell of two ticks
    const auto start = std::chrono::steady_clock::now();
    m.clock.idleUntil(m.clock.elapsed_ns() + 60000000000ull);  // a minute of nothing to do
    EXPECT_FALSE(m.speaker.sounding());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    ASSERT_FALSE(m.speaker.log().empty());
    EXPECT_GE(m.speaker.log().back().length_ticks, 1u);
    EXPECT_LE(m.speaker.log().back().length_ticks, 3u);
}

TEST(Clock, CallbacksRemovedAtTheEndOfTheListOrDuringAnIdleNeverRunAndTheOthersDo) {
    Clock c(TimeMode::Virtual);
    std::string order;
    int b = 0, last = 0;
    c.addIdleCallback([&] { order += 'a'; });
    b = c.addIdleCallback([&] {
        order += 'b';
        c.removeIdleCallback(last);  // the entry after this one, at the end of the list
        c.removeIdleCallback(b);     // then this one, which is now at the end
    });
    last = c.addIdleCallback([&] { order += 'c'; });
    c.idle();
    EXPECT_EQ(order, "ab");
    // Added and removed many times without an idle between: none of them runs, and the
    // callbacks before them still run once each.
    for (int i = 0; i < 1000; ++i) c.removeIdleCallback(c.addIdleCallback([&] { order += 'x'; }));
    c.addIdleCallback([&] { order += 'd'; });
    order.clear();
    c.idle();
    c.idle();
    EXPECT_EQ(order, "adad");
}

TEST(Clock, CallbacksMayRemoveThemselvesAndServiceRunsOncePerTick) {
    Clock c(TimeMode::Virtual);
    int runs = 0;
    int id = 0;
    id = c.addIdleCallback([&] {
        ++runs;
        c.removeIdleCallback(id);
    });
    c.idle();
    c.idle();
    EXPECT_EQ(runs, 1);
    int services = 0;
    c.addIdleCallback([&] { ++services; });
    c.service();
    c.service();
    c.service();
    EXPECT_EQ(services, 0);  // same tick as the last idle
    // In real time at most once a tick: a burst of calls within microseconds crosses one
    // tick boundary at the most.
    Clock real(TimeMode::Real);
    int realServices = 0;
    real.addIdleCallback([&] { ++realServices; });
    for (int i = 0; i < 1000; ++i) real.service();
    EXPECT_LE(realServices, 2);
}

TEST(Clock, VirtualServiceStillRunsWhileTheTickStandsStill) {
    Clock c(TimeMode::Virtual);
    c.idle();
    int services = 0;
    c.addIdleCallback([&] { ++services; });
    const uint64_t tick = c.ticks();
    for (uint32_t i = 0; i < 10 * Clock::kVirtualBusyServices; ++i) c.service();
    EXPECT_EQ(c.ticks(), tick) << "a busy program's time does not move";
    EXPECT_EQ(services, 10);

    Clock real(TimeMode::Real);
    int realServices = 0;
    real.addIdleCallback([&] { ++realServices; });
    const uint64_t start = real.ticks();
    for (uint32_t i = 0; i < 10 * Clock::kVirtualBusyServices; ++i) real.service();
    EXPECT_LE(realServices, static_cast<int>(real.ticks() - start) + 1) << "real time: once a tick";
}

TEST(Clock, ModeFromEnvironment) {
    setenv("TAVIK_CLOCK", "virtual", 1);
    EXPECT_EQ(Clock::modeFromEnvironment(), TimeMode::Virtual);
    setenv("TAVIK_CLOCK", "real", 1);
    EXPECT_EQ(Clock::modeFromEnvironment(), TimeMode::Real);
    unsetenv("TAVIK_CLOCK");
    EXPECT_EQ(Clock::modeFromEnvironment(), TimeMode::Real);
}

TEST(Keyboard, QueueReadPeekAndCtrlBreak) {
    Keyboard k;
    KeyPair p;
    EXPECT_FALSE(k.peek(p));
    EXPECT_FALSE(k.read(p));
    // Fill past capacity across the ring's end: the overflow is dropped, order is kept.
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < Keyboard::kCapacity + 5; ++i)
            EXPECT_EQ(k.push(static_cast<uint8_t>(i), 0x1E), i < Keyboard::kCapacity);
        ASSERT_TRUE(k.peek(p));
        EXPECT_EQ(p.ascii, 0);
        EXPECT_EQ(k.size(), Keyboard::kCapacity);  // peek takes nothing
        for (size_t i = 0; i < Keyboard::kCapacity; ++i) {
            ASSERT_TRUE(k.read(p));
            EXPECT_EQ(p.ascii, static_cast<uint8_t>(i));
        }
        EXPECT_FALSE(k.hasKey());
        k.push(0, 0x3B);  // shift the ring's start for the next round
        k.read(p);
    }
    EXPECT_FALSE(k.takeCtrlBreak());
    k.pressCtrlBreak();
    EXPECT_TRUE(k.ctrlBreakPending());
    EXPECT_TRUE(k.takeCtrlBreak());
    EXPECT_FALSE(k.takeCtrlBreak());  // once
    EXPECT_FALSE(k.hasKey());         // Ctrl-Break is not a key
}

TEST(Speaker, PortsProgramToneAndTheLogRecordsIt) {
    Machine m(TimeMode::Virtual);
    m.clock.advanceTicks(10);
    // 1193280 / 880 = 1356 = 0x054C
    m.out(0x43, 0xB6);
    m.out(0x42, 0x4C);
    m.out(0x42, 0x05);
    EXPECT_FALSE(m.speaker.sounding());
    m.out(0x61, m.in(0x61) | 3);
    EXPECT_TRUE(m.speaker.sounding());
    EXPECT_EQ(m.speaker.divisor(), 1356);
    m.clock.advanceTicks(3);
    m.out(0x61, m.in(0x61) & ~3);
    ASSERT_EQ(m.speaker.log().size(), 1u);
    const Tone& t = m.speaker.log()[0];
    EXPECT_EQ(t.divisor, 1356);
    EXPECT_EQ(t.frequency_hz, 1193182u / 1356u);
    EXPECT_EQ(t.start_tick, 10u);
    EXPECT_EQ(t.length_ticks, 3u);
    // Only the gate bit: no sound; other ports answer 0xFF.
    m.out(0x61, 1);
    EXPECT_FALSE(m.speaker.sounding());
    EXPECT_EQ(m.speaker.log().size(), 1u);
}

TEST(Speaker, LogIsBounded) {
    Machine m(TimeMode::Virtual);
    m.out(0x43, 0xB6);
    m.out(0x42, 0x10);
    m.out(0x42, 0x10);
    for (size_t i = 0; i < Speaker::kLogLimit * 3; ++i) {
        m.out(0x61, 3);
        m.out(0x61, 0);
    }
    EXPECT_LE(m.speaker.log().size(), Speaker::kLogLimit);
}

TEST(Dos, PathsAndChecks) {
    Dos d;
    EXPECT_EQ(nativePath("C:\\TERM\\tavik.def"), "C:/TERM/tavik.def");
    EXPECT_EQ(nativePath("/etc/passwd"), "/etc/passwd");
    EXPECT_TRUE(d.isDirectory("/"));
    EXPECT_TRUE(d.isDirectory("\\tmp"));
    EXPECT_TRUE(d.isFile("\\etc\\passwd"));
    EXPECT_FALSE(d.isFile("/tmp"));
    EXPECT_FALSE(d.exists("/nonexistent/x"));
    EXPECT_FALSE(d.exists(""));
    EXPECT_TRUE(d.currentDirectory().has_value());
    setenv("TAVIK_TEST_VAR", "v", 1);
    EXPECT_EQ(d.getEnv("TAVIK_TEST_VAR").value_or(""), "v");
    EXPECT_FALSE(d.getEnv("TAVIK_TEST_UNSET_VAR").has_value());
}

TEST(Dos, ConsoleLayoutWithAndWithoutATerminal) {
    Dos d;
    d.captureConsole(true, false);
    d.write("ab\n");
    d.gotoXY(4, 3);
    d.write("\xC9\xCD\xBB");
    d.gotoXY(5, 3);
    d.write("\xBA");
    d.gotoXY(2, 1);  // upward: a new line, since a log cannot go back
    d.write("x");
    EXPECT_EQ(d.captured, "ab\n\n\n  ╔═╗\n  ║\nx");

    Dos tty;
    tty.captureConsole(true, true);
    tty.gotoXY(5, 12);
    tty.setColour(0x1F);
    tty.clear();
    tty.setColour(0x07);
    EXPECT_EQ(tty.captured, "\x1b[5;12H\x1b[0;97;44m\x1b[2J\x1b[H\x1b[0m");
    EXPECT_EQ(tty.colour(), 0x07);
}

TEST(Dos, CtrlCGoesToTheHandlerOnceAndNotIntoItself) {
    Machine m(TimeMode::Virtual);
    int calls = 0;
    m.dos.raiseCtrlC();
    m.clock.idle();  // no handler yet: dropped
    m.dos.setCtrlCHandler([&] {
        ++calls;
        m.dos.raiseCtrlC();  // a Ctrl-C inside the handler is ignored
        m.clock.idle();
    });
    m.dos.raiseCtrlC();
    m.clock.idle();
    EXPECT_EQ(calls, 1);
    m.clock.idle();
    EXPECT_EQ(calls, 1);
    m.dos.raiseCtrlC();
    m.clock.idle();
    EXPECT_EQ(calls, 2);  // re-armed
}

TEST(Machine, WaitKeyIdlesUntilAKeyArrives) {
    Machine m(TimeMode::Virtual);
    int idles = 0;
    m.clock.addIdleCallback([&] {
        if (++idles == 5) m.keyboard.push('q', 0x10);
    });
    KeyPair k = m.waitKey();
    EXPECT_EQ(k.ascii, 'q');
    EXPECT_EQ(idles, 5);
}

TEST(Machine, ExitHooksRunOnceLastFirst) {
    Machine m(TimeMode::Virtual);
    std::string order;
    m.addExitHook([&] { order += 'a'; });
    int b = m.addExitHook([&] { order += 'b'; });
    m.addExitHook([&] { order += 'c'; });
    m.removeExitHook(b);
    m.runExitHooks();
    m.runExitHooks();
    EXPECT_EQ(order, "ca");
}

// SIGTERM and SIGHUP run the exit hooks and end the program with 128 + the signal; SIGINT
// too while no Ctrl-C handler is installed, and goes to the handler once one is.
TEST(Machine, SignalsRunExitHooks) {
    struct Case {
        int sig;
        bool handler;
        int wantExit;
        char wantHook;
    };
    const Case cases[] = {
        {SIGTERM, false, 128 + SIGTERM, 'x'},
        {SIGHUP, false, 128 + SIGHUP, 'x'},
        {SIGINT, false, 128 + SIGINT, 'x'},
        {SIGINT, true, 0, 'c'},
    };
    for (const auto& tc : cases) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(out[0]);
            Machine m(TimeMode::Real);
            m.installSignalHandlers();
            m.addExitHook([&] { (void)!write(out[1], "x", 1); });
            if (tc.handler)
                m.dos.setCtrlCHandler([&] {
                    (void)!write(out[1], "c", 1);
                    _exit(0);
                });
            kill(getpid(), tc.sig);
            for (int i = 0; i < 100; ++i) m.clock.idle();
            _exit(99);
        }
        close(out[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        char c = 0;
        ASSERT_EQ(read(out[0], &c, 1), 1) << tc.sig;
        close(out[0]);
        EXPECT_EQ(c, tc.wantHook) << tc.sig;
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), tc.wantExit) << tc.sig;
    }
}

TEST(Machine, ATerminationSignalEndsABusyProgramInVirtualTime) {
    // A program that only ever services the clock (its line never pauses) and never idles.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Machine m(TimeMode::Virtual);
        m.installSignalHandlers();
        m.clock.service();  // this tick's service is spent before the signal comes
        kill(getpid(), SIGTERM);
        for (int i = 0; i < 100000; ++i) m.clock.service();
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

TEST(Machine, DataDirectoryFollowsTheSetting) {
    setenv("TAVIK_DATA", "/opt/tavik-data", 1);
    EXPECT_EQ(dataDirectory(), "/opt/tavik-data");
    unsetenv("TAVIK_DATA");
    // In the build tree: <binary dir>/data.
    std::string d = dataDirectory();
    EXPECT_TRUE(d == std::string(TAVIK_BINARY_DIR) + "/data" || d == TAVIK_DATADIR) << d;
}
