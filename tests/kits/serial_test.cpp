// The serial kit over real lines: programs on pseudo-terminals, TCP on loopback, a device
// that is a pseudo-terminal pair, and the tick timers.
#include "kits/serial/serial.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "pc/machine.h"
#include "support/loopback.h"

using namespace kits::serial;
using Clock = std::chrono::steady_clock;

namespace {

struct Rig {
    pc::Machine m{pc::TimeMode::Real};
    Engine e;
    Rig() { EXPECT_EQ(e.comm_init(m, 16), 0); }
    void line(int port, LineKind kind, std::string target) {
        LineSetting s;
        s.kind = kind;
        s.target = std::move(target);
        e.setLineSetting(port, s);
    }
    // Reads until `n` bytes came or `seconds` passed, at most `chunk` bytes a read and
    // never more than `n` in all, so what follows stays for the next read.
    std::string readFor(int port, size_t n, double seconds = 10, int chunk = 512) {
        std::string got;
        auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        std::vector<uint8_t> buf(static_cast<size_t>(chunk));
        while (got.size() < n && Clock::now() < end) {
            if (e.port_rx_count(port) > 0) {
                int count = static_cast<int>(std::min(static_cast<size_t>(chunk), n - got.size()));
                EXPECT_EQ(e.port_read(port, buf.data(), count), 0);
                got.append(reinterpret_cast<char*>(buf.data()), static_cast<size_t>(count));
            } else {
                m.clock.idle();
            }
        }
        return got;
    }
};

std::string seqOutput(int last) {
    std::string s;
    for (int i = 1; i <= last; ++i) s += std::to_string(i) + "\n";
    return s;
}

using support::acceptWithin;
using support::Listener;
using support::listenOn;

}  // namespace

TEST(SerialLineSetting, ParsesEachKind) {
    struct Case {
        const char* value;
        LineKind kind;
        const char* target;
        bool defaultDevice;
    };
    const Case cases[] = {
        {nullptr, LineKind::Device, "/dev/ttyS2", true},
        {"", LineKind::Device, "/dev/ttyS2", true},
        {"none", LineKind::None, "", false},
        {"exec:vi x", LineKind::Exec, "vi x", false},
        {"tcp:host:23", LineKind::Tcp, "host:23", false},
        {"/dev/ttyUSB0", LineKind::Device, "/dev/ttyUSB0", false},
        {"\\dev\\ttyUSB1", LineKind::Device, "/dev/ttyUSB1", false},
    };
    for (const auto& tc : cases) {
        LineSetting s = parseLineSetting(2, tc.value);
        EXPECT_EQ(s.kind, tc.kind) << (tc.value ? tc.value : "(unset)");
        EXPECT_EQ(s.target, tc.target);
        EXPECT_EQ(s.defaultDevice, tc.defaultDevice);
    }
}

TEST(SerialLineSetting, MalformedValuesAreNamedWellFormedOnesPass) {
    struct Case {
        const char* value;
        bool wellFormed;
    };
    const Case cases[] = {
        {nullptr, true},
        {"", true},
        {"none", true},
        {"/dev/ttyUSB0", true},
        {"\\dev\\ttyS1", true},
        {"/dev/nonexistent", true},  // well formed; it fails when it is opened
        {"exec:/bin/sh", true},
        {"tcp:127.0.0.1:1", true},
        {"tcp:[::1]:2323", true},
        {"tcp:host:telnet", true},
        {"tcp:nohost.invalid:23", true},
        {"modem", true},
        {"modem:", true},
        {"modem:/nonexistent/book", false},  // the modem's phone book must be there
        {"bogus", false},
        {"ttyS0", false},
        {"exec:", false},
        {"exec:   ", false},
        {"tcp:", false},
        {"tcp:HOST", false},
        {"tcp:host:", false},
        {"tcp::23", false},
        {"tcp:host:0", false},
        {"tcp:host:65536", false},
        {"tcp:host:99999999999", false},
        {"tcp:host:2 3", false},
    };
    for (const auto& tc : cases) {
        std::string problem = lineSettingProblem(tc.value);
        EXPECT_EQ(problem.empty(), tc.wellFormed) << (tc.value ? tc.value : "(unset)") << ": "
                                                  << problem;
    }
}

TEST(SerialEngine, LinksAndPresence) {
    Rig r;
    EXPECT_EQ(r.e.xct_link(), 1);
    EXPECT_EQ(r.e.xct_link(), 2);  // already linked
    EXPECT_EQ(r.e.xct_unlink(), 0);
    EXPECT_EQ(r.e.xct_unlink(), 0);
    EXPECT_LT(r.e.xct_unlink(), 0);  // nothing to undo
    EXPECT_EQ(r.e.xck_link(), 1);
    EXPECT_EQ(r.e.xck_break_seen(), 0);
    r.m.keyboard.pressCtrlBreak();
    EXPECT_NE(r.e.xck_break_seen(), 0);
    EXPECT_EQ(r.e.xck_break_seen(), 0);  // once

    Engine fresh;  // before comm_init nothing links
    EXPECT_LT(fresh.xct_link(), 1);
    EXPECT_LT(fresh.comm_init(r.m, 0), 0);

    r.line(0, LineKind::None, "");
    r.line(1, LineKind::Exec, "cat");
    r.line(2, LineKind::Tcp, "nocolon");
    r.line(3, LineKind::Device, "/nonexistent/tty");
    EXPECT_NE(r.e.port_check(0), 0);
    EXPECT_EQ(r.e.port_check(1), 0);
    EXPECT_NE(r.e.port_check(2), 0);
    EXPECT_NE(r.e.port_check(3), 0);
    EXPECT_NE(r.e.port_open(0, 0), 0);
    EXPECT_NE(r.e.port_open(3, 0), 0);
    // A regular file is not a serial device.
    r.line(3, LineKind::Device, "/etc/passwd");
    EXPECT_NE(r.e.port_check(3), 0);
    // A default UART device counts only when a UART answers; a terminal that is no UART
    // (a pseudo-terminal) does not.
    int master, slave;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    LineSetting uart;
    uart.kind = LineKind::Device;
    uart.target = name;
    uart.defaultDevice = true;
    r.e.setLineSetting(3, uart);
    EXPECT_NE(r.e.port_check(3), 0);
    uart.defaultDevice = false;
    r.e.setLineSetting(3, uart);
    EXPECT_EQ(r.e.port_check(3), 0);
    close(master);
    close(slave);
}

TEST(SerialEngine, BadPortsAndArgumentsAreRefused) {
    Rig r;
    uint8_t buf[4];
    for (int port : {-1, 4, 1000}) {
        int count = 4;
        EXPECT_NE(r.e.port_check(port), 0);
        EXPECT_NE(r.e.port_open(port, 0), 0);
        EXPECT_NE(r.e.port_set_line(port, 7, 0, 1, 0), 0);
        EXPECT_NE(r.e.port_set_dtr(port, 1), 0);
        EXPECT_NE(r.e.port_flow_on(port, 1), 0);
        EXPECT_EQ(r.e.port_rx_count(port), 0);
        EXPECT_EQ(r.e.port_read(port, buf, count), -1);
        EXPECT_EQ(count, 0);
        EXPECT_NE(r.e.port_send_byte(port, 'x'), 0);
        EXPECT_NE(r.e.port_close(port), 0);
        EXPECT_EQ(r.e.port_dsr(port), 0);
    }
    // Not open yet.
    EXPECT_NE(r.e.port_send_byte(0, 'x'), 0);
    EXPECT_NE(r.e.port_close(0), 0);
    r.line(0, LineKind::Exec, "stty raw -echo; exec cat");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    int count = 4;
    EXPECT_EQ(r.e.port_read(0, nullptr, count), -1);
    count = -5;
    EXPECT_EQ(r.e.port_read(0, buf, count), -1);
    EXPECT_NE(r.e.port_set_line(0, 12, 0, 1, 0), 0);  // speed code out of range
    EXPECT_NE(r.e.port_set_line(0, 7, 3, 1, 0), 0);   // parity out of range
    EXPECT_NE(r.e.port_flow_on(0, 4), 0);
    EXPECT_NE(r.e.port_define(0x3E8, 1, 9, 2, 0), 0);  // IRQ outside 2..7
    EXPECT_EQ(r.e.port_define(0x3E8, 1, 5, 2, 0), 0);
    EXPECT_EQ(r.e.port_close(0), 0);
}

TEST(SerialTimers, CountDownByTicks) {
    pc::Machine m(pc::TimeMode::Virtual);
    Engine e;
    ASSERT_EQ(e.comm_init(m, 16), 0);
    EXPECT_EQ(e.timer_set(4, 10), -1);  // not allocated
    EXPECT_EQ(e.timer_alloc(4), 1);
    EXPECT_EQ(e.timer_alloc(4), 0);  // taken
    EXPECT_EQ(e.timer_alloc(12), 0);
    EXPECT_EQ(e.timer_alloc(-1), 0);
    EXPECT_EQ(e.timer_set(4, 0), 0);
    EXPECT_EQ(e.timer_read(4), 0);  // 0 ticks: expired at once
    EXPECT_EQ(e.timer_set(4, 45), 0);
    EXPECT_EQ(e.timer_read(4), 45);
    m.clock.advanceTicks(10);
    EXPECT_EQ(e.timer_read(4), 35);
    m.clock.advanceTicks(40);
    EXPECT_EQ(e.timer_read(4), 0);
    uint64_t before = m.clock.ticks();
    EXPECT_EQ(e.timer_pause(9), 0);
    EXPECT_EQ(m.clock.ticks(), before + 9);
    EXPECT_EQ(e.timer_free(4), 0);
    EXPECT_NE(e.timer_free(4), 0);
    EXPECT_EQ(e.timer_read(4), 0);
    EXPECT_EQ(e.timer_set(4, 5), -1);
}

TEST(SerialExec, TheProgramRunsOnAPseudoTerminalAsTheHost) {
    Rig r;
    r.line(0, LineKind::Exec,
           "stty raw -echo; printf '%s|%s|' \"$TERM\" \"$TERMINFO_DIRS\"; stty size; exec cat");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    EXPECT_EQ(r.e.port_carrier(0), 1);
    EXPECT_EQ(r.e.port_dsr(0), -1);
    std::string want = "615cmt-102k|" + pc::dataDirectory() + "/terminfo:|";
    std::string got = r.readFor(0, want.size());
    EXPECT_EQ(got, want);
    EXPECT_EQ(r.readFor(0, 6), "24 80\n");

    // What we send reaches the program (cat) and comes back, in order, all 256 bytes.
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    for (int round = 0; round < 40; ++round)
        for (char c : all) ASSERT_EQ(r.e.port_send_byte(0, static_cast<uint8_t>(c)), 0);
    std::string echoed = r.readFor(0, all.size() * 40);
    ASSERT_EQ(echoed.size(), all.size() * 40);
    for (int round = 0; round < 40; ++round) EXPECT_EQ(echoed.substr(all.size() * round, 256), all);
    EXPECT_EQ(r.e.port_close(0), 0);
}

TEST(SerialExec, TheHostStartsAsALoginOnTheLineWithNothingOfTheTerminalsSignalsOrSettings) {
    // The terminal's own signal state and settings that must not reach the host: a
    // signal ignored, one blocked, terminal sizes and a colour depth of the user's
    // terminal; a variable of its own passes.
    struct sigaction ignore {}, oldUsr1 {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGUSR1, &ignore, &oldUsr1);
    sigset_t usr2, oldMask;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &usr2, &oldMask);
    setenv("COLORTERM", "truecolor", 1);
    setenv("LINES", "50", 1);
    setenv("TAVIK_TEST_KEPT", "kept", 1);
    Rig r;
    r.line(0, LineKind::Exec,
           "stty raw -echo; sid=$(ps -o sid= -p $$); [ $sid -eq $$ ] && printf 'leader|';"
           " : </dev/tty && printf 'tty|';"
           " grep -E '^Sig(Ign|Blk)' /proc/$$/status | tr '\\t\\n' ' |';"
           " printf '%s|%s|%s|%s|' \"$COLORTERM\" \"${LINES-unset}\" \"$LC_CTYPE\""
           " \"$TAVIK_TEST_KEPT\"; exec sleep 30");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    sigaction(SIGUSR1, &oldUsr1, nullptr);
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    unsetenv("COLORTERM");
    unsetenv("LINES");
    unsetenv("TAVIK_TEST_KEPT");
    const std::string want =
        "leader|tty|SigBlk: 0000000000000000|SigIgn: 0000000000000000|ansi|unset|C|kept|";
    EXPECT_EQ(r.readFor(0, want.size()), want);
    EXPECT_EQ(r.e.port_close(0), 0);
}

TEST(SerialExec, FastWriterSlowReaderLosesNothing) {
    Rig r;
    r.line(1, LineKind::Exec, "stty raw -echo; seq 1 300000");  // about 2 MB
    ASSERT_EQ(r.e.port_open(1, 0), 0);
    ASSERT_EQ(r.e.port_flow_on(1, 1), 0);
    const std::string want = seqOutput(300000);
    std::string got;
    std::vector<uint8_t> buf(512);
    auto end = Clock::now() + std::chrono::seconds(60);
    int reads = 0;
    while (got.size() < want.size() && Clock::now() < end) {
        // Slowly: every so often the engine's buffer is let fill up to the top.
        if (++reads % 200 == 0) {
            for (int i = 0; i < 3; ++i) r.m.clock.idle();
        }
        EXPECT_LE(r.e.port_rx_count(1), static_cast<int32_t>(kRxBufferBytes));
        int count = 512;
        ASSERT_EQ(r.e.port_read(1, buf.data(), count), 0);
        if (count == 0) r.m.clock.idle();
        got.append(reinterpret_cast<char*>(buf.data()), static_cast<size_t>(count));
    }
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    // The program ended: carrier goes, the rest reads as nothing, nothing blocks.
    for (int i = 0; i < 100 && r.e.port_carrier(1) != 0; ++i) r.m.clock.idle();
    EXPECT_EQ(r.e.port_carrier(1), 0);
    EXPECT_EQ(r.e.port_rx_count(1), 0);
}

namespace {
std::string fileText(const char* path) {
    std::string text;
    if (FILE* f = fopen(path, "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        fclose(f);
    }
    return text;
}
}  // namespace

// A program on a pseudo-terminal is held by the kernel while the buffer is not read, so
// the hold (DC3) waits until the buffer is three quarters full; the host, whose line is
// raw here, records every byte the terminal sends it.
TEST(SerialExec, TheHoldWaitsForThreeQuartersOfTheBuffer) {
    Rig r;
    char out[] = "/tmp/tavik-hold-XXXXXX";
    close(mkstemp(out));
    const std::string xs = " | tr '\\0' x; ";
    // 30000 bytes, then, once the host has seen an "m", 170000 more.
    r.line(0, LineKind::Exec,
           std::string("stty raw -echo; exec 3<&0; cat <&3 > ") + out +
               " & head -c 30000 /dev/zero" + xs + "until grep -q m " + out +
               "; do sleep 0.01; done; head -c 170000 /dev/zero" + xs + "wait");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    ASSERT_EQ(r.e.port_flow_on(0, 1), 0);  // the usual marks, 4096 and 12288
    auto waitFor = [&r](const std::function<bool()>& done) {
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (!done() && Clock::now() < end) r.m.clock.idle();
        return done();
    };
    // Far past the usual high mark, not yet at three quarters: no hold was sent (it would
    // have gone ahead of the "m"; the host goes on once it has seen the "m").
    ASSERT_TRUE(waitFor([&r] { return r.e.port_rx_count(0) == 30000; }));
    ASSERT_EQ(r.e.port_send_byte(0, 'm'), 0);
    ASSERT_TRUE(waitFor([&] { return !fileText(out).empty(); }));
    EXPECT_EQ(fileText(out)[0], 'm');
    // The buffer fills to the top (the kernel holds the rest of the host's output); the
    // hold went out.
    ASSERT_TRUE(waitFor([&r] { return r.e.port_rx_count(0) == int32_t(kRxBufferBytes); }));
    ASSERT_TRUE(waitFor([&] { return fileText(out).size() >= 2; }));
    EXPECT_EQ(fileText(out).substr(0, 2), "m\x13");
    // Everything arrives; every hold is released.
    const std::string got = r.readFor(0, 200000, 30);
    EXPECT_EQ(got.size(), 200000u);
    EXPECT_EQ(got.find_first_not_of('x'), std::string::npos);
    ASSERT_TRUE(waitFor([&] {
        const std::string sent = fileText(out);
        return !sent.empty() && sent.back() == '\x11';
    }));
    const std::string sent = fileText(out);
    for (size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i], i % 2 ? '\x13' : '\x11') << i;
    r.e.port_close(0);
    unlink(out);
}

TEST(SerialExec, DroppingDtrHangsUpAndRaisingItStartsAgain) {
    Rig r;
    char pidFile[] = "/tmp/tavik-pid-XXXXXX";
    int pf = mkstemp(pidFile);
    close(pf);
    r.line(0, LineKind::Exec,
           std::string("echo $$ > ") + pidFile + "; stty raw -echo; printf up; exec sleep 100");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    ASSERT_EQ(r.readFor(0, 2), "up");
    FILE* f = fopen(pidFile, "r");
    ASSERT_NE(f, nullptr);
    int pid = 0;
    ASSERT_EQ(fscanf(f, "%d", &pid), 1);
    fclose(f);
    ASSERT_EQ(kill(pid, 0), 0);
    EXPECT_EQ(r.e.port_set_dtr(0, 0), 0);
    EXPECT_EQ(r.e.port_carrier(0), 0);
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        r.e.port_carrier(0);  // reaps an ended program
        gone = kill(pid, 0) != 0;
        if (!gone) usleep(5000);
    }
    EXPECT_TRUE(gone);
    EXPECT_NE(r.e.port_send_byte(0, 'x'), 0);  // no line while hung up
    EXPECT_EQ(r.e.port_set_dtr(0, 1), 0);
    EXPECT_EQ(r.e.port_carrier(0), 1);
    EXPECT_EQ(r.readFor(0, 2), "up");
    r.e.port_close(0);
    unlink(pidFile);
}

// The pid a host wrote into a file, once it is there.
int pidFromFile(const std::string& path) {
    for (int i = 0; i < 400; ++i) {
        if (FILE* f = fopen(path.c_str(), "r")) {
            int pid = 0;
            bool ok = fscanf(f, "%d", &pid) == 1;
            fclose(f);
            if (ok && pid > 0) return pid;
        }
        usleep(5000);
    }
    return -1;
}

bool processGone(int pid) {
    for (int i = 0; i < 400; ++i) {
        if (kill(pid, 0) != 0) return true;
        usleep(5000);
    }
    return false;
}

TEST(SerialExec, AHostThatIgnoresHangUpIsEndedBeforeTheNextStartsAndAtClose) {
    Rig r;
    char dir[] = "/tmp/tavik-hup-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string pids = std::string(dir) + "/pid";
    // Each start appends its pid; the host ignores SIGHUP (the ignoring survives exec).
    r.line(0, LineKind::Exec,
           "trap '' HUP; echo $$ >> " + pids + "; stty raw -echo; printf up; exec sleep 100");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    ASSERT_EQ(r.readFor(0, 2), "up");
    const int first = pidFromFile(pids);
    ASSERT_GT(first, 0);
    // Ctrl-PgUp: DTR down (the hang-up is ignored), then up: the first host is ended
    // before the second starts.
    ASSERT_EQ(r.e.port_set_dtr(0, 0), 0);
    ASSERT_EQ(r.e.port_set_dtr(0, 1), 0);
    EXPECT_EQ(r.readFor(0, 2), "up");
    EXPECT_TRUE(processGone(first)) << "the first host still runs";
    int second = -1;
    for (int i = 0; i < 400 && second <= 0; ++i) {
        FILE* f = fopen(pids.c_str(), "r");
        int a = 0, b = 0;
        if (f && fscanf(f, "%d %d", &a, &b) == 2) second = b;
        if (f) fclose(f);
        if (second <= 0) usleep(5000);
    }
    ASSERT_GT(second, 0);
    EXPECT_EQ(kill(second, 0), 0);
    // Closing the port ends the second one too.
    EXPECT_EQ(r.e.port_close(0), 0);
    EXPECT_TRUE(processGone(second));
    std::string cmd = std::string("rm -rf ") + dir;
    (void)std::system(cmd.c_str());
}

TEST(SerialExec, TheMachinesExitHooksEndTheHosts) {
    Rig r;
    char pidFile[] = "/tmp/tavik-pid-XXXXXX";
    close(mkstemp(pidFile));
    r.line(1, LineKind::Exec,
           std::string("trap '' HUP TERM; echo $$ > ") + pidFile + "; exec sleep 100");
    ASSERT_EQ(r.e.port_open(1, 0), 0);
    const int pid = pidFromFile(pidFile);
    ASSERT_GT(pid, 0);
    // What a signal's way out runs (the program ends there without unwinding).
    r.m.runExitHooks();
    EXPECT_TRUE(processGone(pid));
    unlink(pidFile);
}

TEST(SerialExec, AHostDoesNotOutliveATerminalThatIsKilled) {
    char pidFile[] = "/tmp/tavik-pid-XXXXXX";
    close(mkstemp(pidFile));
    pid_t terminal = fork();
    ASSERT_GE(terminal, 0);
    if (terminal == 0) {
        // The terminal: opens the line and waits to be killed.
        pc::Machine m(pc::TimeMode::Real);
        Engine e;
        e.comm_init(m, 16);
        LineSetting s;
        s.kind = LineKind::Exec;
        s.target = std::string("trap '' HUP TERM; echo $$ > ") + pidFile + "; exec sleep 100";
        e.setLineSetting(0, s);
        e.port_open(0, 0);
        for (;;) pause();
    }
    const int host = pidFromFile(pidFile);
    kill(terminal, SIGKILL);
    waitpid(terminal, nullptr, 0);
    ASSERT_GT(host, 0);
    EXPECT_TRUE(processGone(host));
    unlink(pidFile);
}

TEST(SerialExec, SendsToAHostThatNeverReadsQueueThenAreRefusedWithoutWaiting) {
    Rig r;
    r.line(0, LineKind::Exec, "stty raw -echo; printf up; exec sleep 100");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    ASSERT_EQ(r.readFor(0, 2), "up");
    const auto start = Clock::now();
    size_t queued = 0, refused = 0;
    // Far more than the pseudo-terminal and the transmit buffer hold together; the old
    // send waited seconds for every byte that did not fit.
    for (int i = 0; i < 200000; ++i) {
        if (r.e.port_send_byte(0, 'k') == 0)
            ++queued;
        else
            ++refused;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(seconds, 20.0);
    EXPECT_GE(queued, kTxBufferBytes);  // the buffer took its share first
    EXPECT_GT(refused, 0u);
    // A block that does not fit whole is refused whole; the waiting send of bulk senders
    // gives up after its time-out.
    uint8_t block[64] = {};
    EXPECT_EQ(r.e.port_queue(0, block, sizeof block), -1);
    r.e.sendTimeout_ms = 200;
    EXPECT_EQ(r.e.port_send(0, block, sizeof block), -1);
    EXPECT_EQ(r.e.port_carrier(0), 1);  // the line itself is fine
    r.e.port_close(0);
}

TEST(SerialExec, ABulkSendWaitsForTheLineAndLosesNothing) {
    Rig r;
    char out[] = "/tmp/tavik-bulk-XXXXXX";
    close(mkstemp(out));
    r.line(0, LineKind::Exec,
           std::string("stty raw -echo; printf up; head -c 200000 > ") + out + "; printf done");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    ASSERT_EQ(r.readFor(0, 2), "up");
    std::string block(200000, 0);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('a' + i % 26);
    // Far more than the transmit buffer: the send waits for the host to take it.
    ASSERT_EQ(r.e.port_send(0, reinterpret_cast<const uint8_t*>(block.data()), block.size()), 0);
    EXPECT_EQ(r.readFor(0, 4), "done");
    FILE* f = fopen(out, "rb");
    ASSERT_NE(f, nullptr);
    std::string got(block.size() + 1, 0);
    got.resize(fread(got.data(), 1, got.size(), f));
    fclose(f);
    EXPECT_TRUE(got == block) << got.size();
    unlink(out);
    r.e.port_close(0);
}

TEST(SerialExec, TheHostsTerminalTakesTheEraseCharacterAndWindowSize) {
    Rig r;
    // The host reports its terminal at start and on every SIGWINCH.
    r.line(0, LineKind::Exec,
           "report() { printf '[%s %s]' \"$(stty size)\" "
           "\"$(stty -a | tr ';' '\\n' | grep -w erase | tr -d ' ')\"; }; "
           "trap report WINCH; stty -echo -icanon; report; "
           "while :; do sleep 0.05; done");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    auto expectReport = [&r](const std::string& want) {
        EXPECT_EQ(r.readFor(0, want.size()), want);
    };
    expectReport("[24 80 erase=^?]");
    ASSERT_EQ(r.e.port_set_host_terminal(0, 8, 24, 132), 0);
    expectReport("[24 132 erase=^H]");
    ASSERT_EQ(r.e.port_set_host_terminal(0, 8, 25, 80), 0);
    expectReport("[25 80 erase=^H]");
    // The same size again: no signal.
    ASSERT_EQ(r.e.port_set_host_terminal(0, 8, 25, 80), 0);
    EXPECT_EQ(r.readFor(0, 1, 0.3), "");
    // DTR down and up: the new host starts with what the line was given.
    ASSERT_EQ(r.e.port_set_dtr(0, 0), 0);
    ASSERT_EQ(r.e.port_set_dtr(0, 1), 0);
    expectReport("[25 80 erase=^H]");
    EXPECT_NE(r.e.port_set_host_terminal(3, 8, 24, 80), 0);  // not open
    r.e.port_close(0);
}

TEST(SerialExec, SevenBitLineClearsBitSeven) {
    Rig r;
    r.line(0, LineKind::Exec, "stty raw -echo; printf '\\341\\342'; exec cat");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    ASSERT_EQ(r.e.port_set_line(0, 7, 2, 0, 0), 0);  // even parity, 7 data bits
    EXPECT_EQ(r.readFor(0, 2), "ab");
    r.e.port_send_byte(0, 0xE3);
    EXPECT_EQ(r.readFor(0, 1), "c");
}

// A line whose last read took all it had is read again once the buffer runs dry, and by
// every wait through the clock even while bytes are still buffered; a send does not stall
// what the host answers.
TEST(SerialExec, BytesThatFollowAnEmptyingReadAreAllSeen) {
    Rig r;
    r.line(0, LineKind::Exec,
           "stty raw -echo; printf abc; while read -r x; do printf '%s.' \"$x\"; done");
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    ASSERT_EQ(r.readFor(0, 1), "a");  // "bc" stays buffered
    // A busy reader that only counts and takes: the answer comes once "bc" is taken.
    ASSERT_EQ(r.e.port_queue(0, reinterpret_cast<const uint8_t*>("1\n"), 2), 0);
    std::string got;
    auto end = Clock::now() + std::chrono::seconds(10);
    while (got.size() < 4 && Clock::now() < end) {
        uint8_t b;
        int count = 1;
        if (r.e.port_rx_count(0) > 0 && r.e.port_read(0, &b, count) == 0 && count == 1)
            got.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(got, "bc1.");
    // A waiter that leaves a byte in the buffer still sees the next answer arrive.
    ASSERT_EQ(r.e.port_queue(0, reinterpret_cast<const uint8_t*>("2\n"), 2), 0);
    ASSERT_EQ(r.readFor(0, 1), "2");  // "." stays buffered
    ASSERT_EQ(r.e.port_queue(0, reinterpret_cast<const uint8_t*>("3\n"), 2), 0);
    end = Clock::now() + std::chrono::seconds(10);
    while (r.e.port_rx_count(0) < 3 && Clock::now() < end) r.m.clock.idle();
    EXPECT_EQ(r.readFor(0, 3), ".3.");
    r.e.port_close(0);
}

// A program that writes more than the buffer holds and ends while nobody takes from the
// buffer: what it wrote is all there, in order, before the line counts as ended.
TEST(SerialExec, AProgramThatEndsWhileTheBufferIsFullLeavesEveryByte) {
    Rig r;
    r.line(0, LineKind::Exec, "stty raw -echo; seq 1 13000");  // 68,894 bytes
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    const std::string want = seqOutput(13000);
    auto end = Clock::now() + std::chrono::seconds(10);
    while (r.e.port_carrier(0) != 0 && Clock::now() < end) r.m.clock.idle();
    // The program may end (and the carrier drop) while the kernel still holds what it
    // wrote: the line goes on taking it until the buffer is full, and loses none.
    end = Clock::now() + std::chrono::seconds(10);
    while (r.e.port_rx_count(0) < static_cast<int32_t>(kRxBufferBytes) && Clock::now() < end) r.m.clock.idle();
    EXPECT_EQ(r.e.port_rx_count(0), static_cast<int32_t>(kRxBufferBytes));
    const std::string got = r.readFor(0, want.size(), 20, 4096);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    for (int i = 0; i < 3; ++i) r.m.clock.idle();
    EXPECT_EQ(r.e.port_rx_count(0), 0);
    EXPECT_EQ(r.e.port_carrier(0), 0);
}

TEST(SerialTcp, StreamBothWaysWithGeneratedFlowControl) {
    Listener l;
    const size_t total = 2 * 1024 * 1024;
    std::atomic<bool> done{false};
    std::string fromClient;
    std::thread server([&] {
        int c = accept(l.fd, nullptr, nullptr);
        fcntl(c, F_SETFL, O_NONBLOCK);
        std::string chunk(1024, 0);
        size_t sent = 0;
        bool held = false;
        auto end = Clock::now() + std::chrono::seconds(60);
        while ((sent < total || fromClient.find("bye") == std::string::npos) &&
               Clock::now() < end) {
            char in[256];
            ssize_t n = read(c, in, sizeof in);
            for (ssize_t i = 0; i < n; ++i) {
                fromClient.push_back(in[i]);
                if (in[i] == 0x13) held = true;
                if (in[i] == 0x11) held = false;
            }
            if (!held && sent < total) {
                for (size_t i = 0; i < chunk.size(); ++i)
                    chunk[i] = static_cast<char>((sent + i) * 7 % 251);
                size_t want = std::min(chunk.size(), total - sent);
                ssize_t w = write(c, chunk.data(), want);
                if (w > 0) sent += static_cast<size_t>(w);
            } else {
                pollfd p{c, POLLIN, 0};
                poll(&p, 1, 5);
            }
        }
        close(c);
        done = true;
    });
    Rig r;
    r.line(2, LineKind::Tcp, l.target());
    ASSERT_EQ(r.e.port_check(2), 0);
    ASSERT_EQ(r.e.port_open(2, 0), 0);
    ASSERT_EQ(r.e.port_flow_on(2, 1), 0);
    ASSERT_EQ(r.e.port_send_byte(2, 'h'), 0);
    ASSERT_EQ(r.e.port_send_byte(2, 'i'), 0);
    std::string got;
    std::vector<uint8_t> buf(512);
    int reads = 0;
    auto end = Clock::now() + std::chrono::seconds(60);
    while (got.size() < total && Clock::now() < end) {
        if (++reads % 100 == 0)
            for (int i = 0; i < 2; ++i) r.m.clock.idle();  // let the buffer fill
        r.e.port_rx_count(2);
        int count = 512;
        ASSERT_EQ(r.e.port_read(2, buf.data(), count), 0);
        if (count == 0) r.m.clock.idle();
        got.append(reinterpret_cast<char*>(buf.data()), static_cast<size_t>(count));
    }
    for (char c : std::string("bye")) r.e.port_send_byte(2, static_cast<uint8_t>(c));
    r.e.port_flush_tx(2);
    server.join();
    ASSERT_EQ(got.size(), total);
    bool same = true;
    for (size_t i = 0; i < total && same; ++i) same = got[i] == static_cast<char>(i * 7 % 251);
    EXPECT_TRUE(same);
    // The client sent "hi", then DC3/DC1 pairs as its buffer passed the thresholds.
    ASSERT_GE(fromClient.size(), 2u);
    EXPECT_EQ(fromClient.substr(0, 2), "hi");
    std::string flow;
    for (char c : fromClient)
        if (c == 0x11 || c == 0x13) flow.push_back(c);
    ASSERT_GE(flow.size(), 2u);
    for (size_t i = 0; i < flow.size(); ++i) EXPECT_EQ(flow[i], i % 2 == 0 ? 0x13 : 0x11) << i;
    EXPECT_EQ(fromClient.substr(fromClient.size() - 3), "bye");
    r.e.port_close(2);
}

TEST(SerialTcp, HostFlowControlHoldsTransmission) {
    Listener l;
    Rig r;
    r.line(0, LineKind::Tcp, l.target());
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    int c = accept(l.fd, nullptr, nullptr);
    ASSERT_GE(c, 0);
    ASSERT_EQ(r.e.port_flow_on(0, 2), 0);
    ASSERT_EQ(write(c,
                    "a\x93\x13"
                    "b",
                    4),
              4);
    EXPECT_EQ(r.readFor(0, 3),
              "a\x93"
              "b");                            // DC3 is taken out of the stream; 0x93 is data
    EXPECT_EQ(r.e.port_send_byte(0, 'x'), 0);  // queued, held
    pollfd p{c, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 100), 0);
    ASSERT_EQ(write(c,
                    "\x11"
                    "c",
                    2),
              2);
    EXPECT_EQ(r.readFor(0, 1), "c");
    char got = 0;
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    ASSERT_EQ(read(c, &got, 1), 1);
    EXPECT_EQ(got, 'x');
    // Flow control off: DC1/DC3 are data.
    r.e.port_flow_off(0, 3);
    ASSERT_EQ(write(c, "\x13", 1), 1);
    EXPECT_EQ(r.readFor(0, 1), "\x13");
    close(c);
    r.e.port_close(0);
}

TEST(SerialTcp, RefusedConnectionLeavesThePortOpenWithoutCarrierAndDtrTriesAgain) {
    Listener l;
    const int portNumber = l.port;
    std::string target = l.target();
    close(l.fd);
    l.fd = -1;
    Rig r;
    r.line(0, LineKind::Tcp, target);
    EXPECT_EQ(r.e.port_check(0), 0);  // configured: present
    EXPECT_EQ(r.e.port_open(0, 0), -1);
    // Open all the same, without carrier or DSR, with the system's reason.
    EXPECT_TRUE(r.e.port_is_open(0));
    EXPECT_EQ(r.e.port_carrier(0), 0);
    EXPECT_EQ(r.e.port_dsr(0), 0);
    EXPECT_EQ(r.e.port_error(0), std::strerror(ECONNREFUSED));
    EXPECT_NE(r.e.port_send_byte(0, 'x'), 0);
    // Dropping and raising DTR tries again, which fails while nobody listens.
    EXPECT_EQ(r.e.port_set_dtr(0, 0), 0);
    EXPECT_EQ(r.e.port_set_dtr(0, 1), 0);
    EXPECT_EQ(r.e.port_carrier(0), 0);
    EXPECT_EQ(r.e.port_error(0), std::strerror(ECONNREFUSED));
    l.fd = listenOn(portNumber);
    ASSERT_GE(l.fd, 0) << "port " << portNumber << " was taken meanwhile";
    // DTR set on while it is on is no new try (the terminal does that after every open).
    EXPECT_EQ(r.e.port_set_dtr(0, 1), 0);
    EXPECT_EQ(r.e.port_carrier(0), 0);
    // Once a peer listens, the next raise connects.
    EXPECT_EQ(r.e.port_set_dtr(0, 0), 0);
    EXPECT_EQ(r.e.port_set_dtr(0, 1), 0);
    EXPECT_EQ(r.e.port_carrier(0), 1);
    EXPECT_EQ(r.e.port_error(0), "");
    int c = acceptWithin(l.fd);
    ASSERT_GE(c, 0);
    ASSERT_EQ(r.e.port_send_byte(0, 'x'), 0);
    char got = 0;
    pollfd p{c, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    EXPECT_EQ(read(c, &got, 1), 1);
    EXPECT_EQ(got, 'x');
    close(c);
    r.e.port_close(0);
}

TEST(SerialTcp, PeerCloseDropsCarrierAndDsrAndDtrConnectsAgain) {
    Listener l;
    Rig r;
    r.line(0, LineKind::Tcp, l.target());
    ASSERT_EQ(r.e.port_open(0, 0), 0);
    int c = acceptWithin(l.fd);
    ASSERT_GE(c, 0);
    ASSERT_EQ(write(c, "bye", 3), 3);
    close(c);
    EXPECT_EQ(r.readFor(0, 3), "bye");  // what came before the close is kept
    for (int i = 0; i < 200 && r.e.port_carrier(0) != 0; ++i) r.m.clock.idle();
    EXPECT_EQ(r.e.port_carrier(0), 0);
    EXPECT_EQ(r.e.port_dsr(0), 0);
    EXPECT_NE(r.e.port_send_byte(0, 'x'), 0);
    // Ctrl-PgUp: DTR down, then up: a new connection.
    EXPECT_EQ(r.e.port_set_dtr(0, 0), 0);
    EXPECT_EQ(r.e.port_set_dtr(0, 1), 0);
    EXPECT_EQ(r.e.port_carrier(0), 1);
    c = acceptWithin(l.fd);
    ASSERT_GE(c, 0);
    ASSERT_EQ(write(c, "again", 5), 5);
    EXPECT_EQ(r.readFor(0, 5), "again");
    close(c);
    r.e.port_close(0);
}

TEST(SerialDevice, LineSettingsReachTermios) {
    int master, slave;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    Rig r;
    r.line(1, LineKind::Device, name);
    ASSERT_EQ(r.e.port_open(1, 1), 0);
    termios tio{};
    ASSERT_EQ(tcgetattr(slave, &tio), 0);
    EXPECT_TRUE(tio.c_cflag & CRTSCTS);
    // Linux keeps a pseudo-terminal at 8 bits without parity whatever is asked, so the
    // 7 data bits show in the bytes: bit 7 is cleared both ways. Speed and stop bits
    // read back from termios.
    struct Case {
        int speedCode, parity, data;
        speed_t speed;
        bool sevenBits;
    };
    const Case cases[] = {
        {7, 2, 0, B9600, true},  // even, 7 bits
        {4, 1, 0, B1200, true},  // odd, 7 bits
        {11, 0, 1, B115200, false},
        {2, 0, 1, B300, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.speedCode);
        ASSERT_EQ(r.e.port_set_line(1, tc.speedCode, tc.parity, tc.data, 0), 0);
        ASSERT_EQ(tcgetattr(slave, &tio), 0);
        EXPECT_EQ(cfgetospeed(&tio), tc.speed);
        EXPECT_FALSE(tio.c_cflag & CSTOPB);
        ASSERT_EQ(r.e.port_send_byte(1, 0xC1), 0);
        unsigned char b = 0;
        pollfd p{master, POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 2000), 1);
        ASSERT_EQ(read(master, &b, 1), 1);
        EXPECT_EQ(b, tc.sevenBits ? 0x41 : 0xC1);
        ASSERT_EQ(write(master, "\xE1\r", 2), 2);
        EXPECT_EQ(r.readFor(1, 2), tc.sevenBits ? "a\r" : "\xE1\r");
    }
    // A pseudo-terminal has no modem lines: DSR and carrier count as on; DTR and break
    // are accepted.
    EXPECT_EQ(r.e.port_dsr(1), -1);
    EXPECT_EQ(r.e.port_carrier(1), 1);
    EXPECT_EQ(r.e.port_set_dtr(1, 0), 0);
    EXPECT_EQ(r.e.port_break(1, 1), 0);
    EXPECT_EQ(r.e.port_break(1, 0), 0);
    EXPECT_EQ(r.e.port_close(1), 0);
    close(master);
    close(slave);
}
