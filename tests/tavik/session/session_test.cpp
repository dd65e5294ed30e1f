// Start-up in process, the main loop's passes and the shutdown, on a virtual PC with a
// program on a pseudo-terminal as the host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/dial/directory.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/video_state.h"
#include "tavik/session/main_loop.h"
#include "tavik/session/startup.h"
#include "tavik/tavik.h"

using namespace tavik;

namespace {

template <pc::TimeMode Mode>
class SessionIn : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("TAVIKDIR");
        char tmpl[] = "/tmp/tavik-session-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        m.dos.captureConsole(true);
        m.clock.virtualSettle_ms = 2;  // let the program on the line answer
    }
    void TearDown() override {
        t.link.serial.comm_release();
        std::filesystem::remove_all(dir);
    }
    // Start-up with port 0 running `command`.
    int start(const std::string& command, std::vector<std::string> extra = {}, int port = 0,
              bool withDirectory = true) {
        kits::serial::LineSetting s;
        s.kind = kits::serial::LineKind::Exec;
        s.target = command;
        t.link.serial.setLineSetting(port, s);
        std::vector<std::string> args = {"tavik", "-q"};
        if (withDirectory) {
            args.push_back("-d");
            args.push_back(dir);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        argStore = std::move(args);
        argv.clear();
        for (auto& a : argStore) argv.push_back(a.data());
        return startup(t, static_cast<int>(argv.size()), argv.data());
    }
    // Runs passes until `received` bytes came (or a pass limit); returns the passes that
    // received something.
    int receive(size_t bytes, std::vector<int>* sizes = nullptr, int passes = 3000) {
        size_t got = 0;
        int busy = 0;
        for (int pass = 0; pass < passes && got < bytes; ++pass) {
            int n = mainLoopPass(t);
            if (n > 0) {
                got += static_cast<size_t>(n);
                ++busy;
                if (sizes) sizes->push_back(n);
            } else {
                m.clock.idle();
            }
        }
        return busy;
    }
    std::string row(int r, int cols = 80) {
        std::string s;
        for (int c = 0; c < cols; ++c) s.push_back(static_cast<char>(t.screen.cell(r, c)[0]));
        return s;
    }

    // Runs the whole loop for about `seconds` of real time (a real-time machine only).
    void runFor(double seconds) {
        const uint64_t end = m.clock.elapsed_ns() + static_cast<uint64_t>(seconds * 1e9);
        const int id = m.clock.addIdleCallback([&] {
            if (m.clock.elapsed_ns() >= end) t.session.exitRequested = true;
            else m.clock.wakeBy(end);
        });
        runMainLoop(t);
        m.clock.removeIdleCallback(id);
        t.session.exitRequested = false;
    }

    pc::Machine m{Mode};
    Tavik t{m};
    std::string dir;
    std::vector<std::string> argStore;
    std::vector<char*> argv;
};

using Session = SessionIn<pc::TimeMode::Virtual>;
using RealTimeSession = SessionIn<pc::TimeMode::Real>;

}  // namespace

TEST_F(Session, StartUpOpensTheConfiguredPortWithFactorySettings) {
    ASSERT_EQ(start("stty raw -echo; printf hello; exec cat"), 0);
    EXPECT_FALSE(t.session.exitRequested);
    EXPECT_EQ(t.link.openPort, 0);
    EXPECT_EQ(t.config.columns, 80);  // no file: factory values
    EXPECT_TRUE(t.screen.allocated);
    EXPECT_NE(m.dos.captured.find("checking " + dir), std::string::npos);
    receive(5);
    EXPECT_EQ(row(0).substr(0, 5), "hello");
}

TEST_F(Session, ConfiguredCom4IsCheckedAndOpenedLikeTheOthers) {
    ConfigRecord c;
    applyFactoryDefaults(c);
    c.commPort = 3;
    ASSERT_EQ(saveConfig(c, dir + "/tavik.def"), 0);
    ASSERT_EQ(start("stty raw -echo; printf four; exec cat", {}, 3), 0);
    EXPECT_EQ(t.link.openPort, 3);
    receive(4);
    EXPECT_EQ(row(0).substr(0, 4), "four");
}

TEST_F(Session, NothingIsCheckedWhenNothingNamesTheConfiguration) {
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // the configuration directory is then this one
    int started = start("exec cat", {}, 0, false);
    std::filesystem::current_path(cwd);
    ASSERT_EQ(started, 0);
    EXPECT_EQ(t.paths.configDirectory, std::filesystem::canonical(dir).string());
    EXPECT_EQ(m.dos.captured.find("checking"), std::string::npos);
    EXPECT_EQ(t.config.flowControl, 1);
}

TEST_F(Session, ABurstIsTakenAtMost512BytesAPassInOrder) {
    ASSERT_EQ(start("stty raw -echo; sleep 0.2; head -c 2000 /dev/zero | tr '\\0' x; exec cat"), 0);
    std::vector<int> sizes;
    int busy = receive(2000, &sizes);
    EXPECT_GE(busy, 4);
    int total = 0;
    for (int n : sizes) {
        EXPECT_LE(n, kReceiveChunk);
        total += n;
    }
    EXPECT_EQ(total, 2000);
    // 2000 characters with autowrap fill 25 rows of 80... of which 24 are the host's:
    // the screen scrolled; every host row is x.
    EXPECT_EQ(row(10), std::string(80, 'x'));
}

TEST_F(Session, ScreenSaverBlanksAndAKeyOnlyWakesIt) {
    ASSERT_EQ(start("stty raw -echo; exec cat"), 0);
    for (int i = 0; i < 3; ++i) mainLoopPass(t);
    m.clock.advanceTicks(kScreenSaver_ticks + 1);
    mainLoopPass(t);
    EXPECT_TRUE(t.session.viewHeld);
    // The waking key is not sent: cat would echo it back onto the screen.
    m.keyboard.push('q', 0x10);
    for (int i = 0; i < 20; ++i) {
        mainLoopPass(t);
        m.clock.idle();
    }
    EXPECT_FALSE(t.session.viewHeld);
    EXPECT_FALSE(m.keyboard.hasKey());
    EXPECT_EQ(receive(1, nullptr, 60), 0);
    EXPECT_EQ(row(0)[0], ' ');
    // A later key goes to the host and comes back.
    m.keyboard.push('k', 0x25);
    receive(1);
    EXPECT_EQ(row(0)[0], 'k');
}

TEST_F(Session, ReceivedDataWakesABlankedScreen) {
    ASSERT_EQ(start("stty raw -echo; exec cat"), 0);
    mainLoopPass(t);
    m.clock.advanceTicks(kScreenSaver_ticks + 1);
    mainLoopPass(t);
    ASSERT_TRUE(t.session.viewHeld);
    sendString(t, "wake");
    receive(4);
    EXPECT_FALSE(t.session.viewHeld);
    EXPECT_EQ(row(0).substr(0, 4), "wake");
}

TEST_F(Session, LockedKeyboardKeepsKeysButCtrlBreakStillBreaks) {
    ASSERT_EQ(start("stty raw -echo; exec cat"), 0);
    t.session.keyboardLocked = true;
    m.keyboard.push('a', 0x1E);
    m.keyboard.push('b', 0x30);
    m.keyboard.pressCtrlBreak();
    for (int i = 0; i < 30; ++i) {  // the keyboard is polled every 18 ticks at first
        mainLoopPass(t);
        m.clock.idle();
    }
    EXPECT_EQ(m.keyboard.size(), 0u);  // the break discards waiting keys
    EXPECT_FALSE(m.keyboard.ctrlBreakPending());
    m.keyboard.push('a', 0x1E);
    m.keyboard.push('b', 0x30);
    for (int i = 0; i < 30; ++i) {
        mainLoopPass(t);
        m.clock.idle();
    }
    EXPECT_EQ(m.keyboard.size(), 2u);
    t.session.keyboardLocked = false;
    receive(2);
    EXPECT_EQ(row(0).substr(0, 2), "ab");  // handled after the unlock, in order
}

TEST_F(Session, CtrlCSendsByteThreeAndDiscardsKeys) {
    ASSERT_EQ(start("stty raw -echo; printf '\\r'; od -An -tx1 -v -w1"), 0);
    receive(1);  // the line is raw now
    m.keyboard.push('a', 0x1E);
    m.dos.raiseCtrlC();
    m.clock.idle();
    EXPECT_FALSE(m.keyboard.hasKey());
    receive(4);  // od prints " 03\n"
    EXPECT_EQ(row(0).substr(0, 3), " 03");
}

TEST_F(Session, ShutdownWithDiagnosticsPrintsTheReport) {
    ASSERT_EQ(start("stty raw -echo; exec cat", {"-1"}), 0);
    EXPECT_NE(m.dos.captured.find("0.454545\n"), std::string::npos);
    t.session.exitRequested = true;
    runMainLoop(t);
    m.dos.captured.clear();
    EXPECT_EQ(shutdown(t), 0);
    EXPECT_EQ(m.dos.captured, "Done.\n\n");
    EXPECT_EQ(t.link.openPort, -1);
    EXPECT_FALSE(t.link.serial.port_is_open(0));
}

TEST_F(Session, ShutdownReportsTheRegistersThatWereSet) {
    ASSERT_EQ(start("exec cat", {"-1"}), 0);
    t.session.flag(2, 0x10);
    t.session.flag(17, 0xab);
    m.dos.captured.clear();
    shutdown(t);
    EXPECT_EQ(m.dos.captured,
              "Diagnostic notice: register[2] was set to 10\n"
              "Diagnostic notice: register[17] was set to ab\n"
              "Done.\n\n");
}

TEST_F(Session, NoLinkAtAllShowsThePortBoxAndEndsTheSession) {
    for (int p = 0; p < 4; ++p) t.link.serial.setLineSetting(p, kits::serial::LineSetting{});
    m.keyboard.push(13, 0x1C);  // the key that acknowledges the box
    std::vector<std::string> args = {"tavik", "-q", "-d", dir};
    std::vector<char*> av;
    for (auto& a : args) av.push_back(a.data());
    setenv("TAVIK_NETWORK", "off", 1);  // and no network either
    ASSERT_EQ(startup(t, static_cast<int>(av.size()), av.data()), 0);
    unsetenv("TAVIK_NETWORK");
    EXPECT_TRUE(t.session.exitRequested);
    EXPECT_EQ(t.link.openPort, -1);
    EXPECT_EQ(t.config.commPort, 4);
    EXPECT_FALSE(m.keyboard.hasKey());
}

TEST_F(Session, GraphicsViewBlinksTheCursorAndTheBlinkingCells) {
    ConfigRecord c;
    applyFactoryDefaults(c);
    c.cursorBlink = 1;
    ASSERT_EQ(saveConfig(c, dir + "/tavik.def"), 0);
    ASSERT_EQ(start("stty raw -echo; printf '\\033[5mB\\033[0m'; exec cat", {"-v"}), 0);
    ASSERT_EQ(t.video.displayMode, kModeGraphics);
    receive(9);
    // Tick of every change of the drawn cursor and of the blink palette, from now on.
    std::vector<uint64_t> cursorTicks, blinkTicks;
    std::vector<int> phases;
    bool shown = t.session.refreshPlacesCursor;
    int phase = t.session.blinkPhase;
    for (int i = 0; i < 80; ++i) {
        mainLoopPass(t);
        if (t.session.refreshPlacesCursor != shown) {
            shown = t.session.refreshPlacesCursor;
            cursorTicks.push_back(m.clock.ticks());
        }
        if (t.session.blinkPhase != phase) {
            phase = t.session.blinkPhase;
            blinkTicks.push_back(m.clock.ticks());
            phases.push_back(phase);
        }
        m.clock.idle();
    }
    ASSERT_GE(cursorTicks.size(), 6u);
    for (size_t i = 1; i < cursorTicks.size(); ++i)
        EXPECT_EQ(cursorTicks[i] - cursorTicks[i - 1], 6u) << i;
    // The normal palette holds 9 ticks, the blink palette 4.
    ASSERT_GE(blinkTicks.size(), 6u);
    for (size_t i = 1; i < blinkTicks.size(); ++i)
        EXPECT_EQ(blinkTicks[i] - blinkTicks[i - 1], phases[i - 1] == 1 ? 9u : 4u) << i;
}

TEST_F(Session, KeyClicksForEachKeySentButNotForTheKeyThatWakesTheScreen) {
    ConfigRecord c;
    applyFactoryDefaults(c);
    c.keyClick = 1;
    ASSERT_EQ(saveConfig(c, dir + "/tavik.def"), 0);
    ASSERT_EQ(start("stty raw -echo; exec cat"), 0);
    auto clicks = [&] {
        int n = 0;
        for (const auto& tone : m.speaker.log())
            if (tone.divisor == 11932 && tone.length_ticks == 0) ++n;
        return n;
    };
    m.clock.advanceTicks(kScreenSaver_ticks + 1);
    mainLoopPass(t);
    ASSERT_TRUE(t.session.viewHeld);
    const int before = clicks();
    m.keyboard.push('w', 0x11);  // wakes only
    m.keyboard.push('a', 0x1E);
    m.keyboard.push('b', 0x30);
    receive(2);
    EXPECT_EQ(row(0).substr(0, 3), "ab ");
    EXPECT_EQ(clicks() - before, 2);
}

TEST_F(Session, AKeyIsHandledOnThePassThatSeesIt) {
    ASSERT_EQ(start("stty raw -echo; exec cat"), 0);
    // Right after start-up (the keyboard slot still runs its first 18 ticks) and later.
    for (uint8_t ch : {'a', 'b'}) {
        m.keyboard.push(ch, 0x1E);
        mainLoopPass(t);
        EXPECT_FALSE(m.keyboard.hasKey()) << ch;
    }
    m.keyboard.pressCtrlBreak();
    mainLoopPass(t);
    EXPECT_FALSE(m.keyboard.ctrlBreakPending());
    receive(2);
    EXPECT_EQ(row(0).substr(0, 2), "ab");
}

TEST_F(RealTimeSession, AnIdleTextSessionWakesOnlyForItsClock) {
    ASSERT_EQ(start("stty raw -echo; printf '$ '; exec cat"), 0);
    runFor(0.5);  // the prompt arrives and is shown
    ASSERT_EQ(row(0).substr(0, 2), "$ ");
    const uint64_t before = m.clock.sleeps();
    runFor(2.5);
    // The status line's clock shows seconds; a tick-paced loop would sleep 45 times.
    EXPECT_LE(m.clock.sleeps() - before, 6u);
}

TEST_F(RealTimeSession, TheGraphicsViewStillBlinksItsCursorWhileIdle) {
    ConfigRecord config;
    applyFactoryDefaults(config);
    config.cursorBlink = 1;
    ASSERT_EQ(saveConfig(config, dir + "/tavik.def"), 0);
    ASSERT_EQ(start("stty raw -echo; printf '$ '; exec cat", {"-v"}), 0);
    ASSERT_EQ(t.video.displayMode, kModeGraphics);
    runFor(0.5);
    int changes = 0;
    bool shown = t.session.refreshPlacesCursor;
    const int watch = m.clock.addIdleCallback([&] {
        if (t.session.refreshPlacesCursor != shown) {
            shown = t.session.refreshPlacesCursor;
            ++changes;
        }
    });
    const uint64_t before = m.clock.sleeps();
    runFor(2.0);
    m.clock.removeIdleCallback(watch);
    // A change every 6 ticks (a third of a second): 6 in two seconds when nothing is slow,
    // and the loop sleeps for those and the clock's seconds (a tick-paced loop: 36 times).
    EXPECT_GE(changes, 3);
    EXPECT_LE(m.clock.sleeps() - before, 18u);
}

TEST_F(Session, CtrlBreakWakesABlankedScreen) {
    ASSERT_EQ(start("stty raw -echo; exec cat"), 0);
    m.clock.advanceTicks(kScreenSaver_ticks + 1);
    mainLoopPass(t);
    ASSERT_TRUE(t.session.viewHeld);
    m.keyboard.pressCtrlBreak();
    for (int i = 0; i < 30 && t.session.viewHeld; ++i) {  // polled every 18 ticks at first
        mainLoopPass(t);
        m.clock.idle();
    }
    EXPECT_FALSE(t.session.viewHeld);
    // The saver starts its hour again.
    EXPECT_GE(timer_read(t, 6), kScreenSaver_ticks - 18);
}

namespace {

// One start-up whose configured link is not there: the screen as it stood while the
// alarm ran, the tones, and the keys that answered it.
struct LinkOutcome {
    int commPort;
    std::vector<pc::KeyPair> keys;  // pushed once the alarm has run for a while
    int wantCommPort;
    int wantOpenPort;
    bool wantExit;
    int textRow;  // a row of the message, and its first column and attribute
    int textCol;
    const char* text;
    uint8_t attr;
    int boxTop;  // the frame's top-left corner (0 when there is none)
    int boxLeft;
    uint8_t boxAttr;
};

}  // namespace

TEST_F(Session, AConfiguredLinkThatIsNotThereIsReportedAndAnswered) {
    // clang-format off
    const LinkOutcome cases[] = {
        // COM2 configured, only COM1 there: the not-found message, any key, then setup,
        // which moves on to COM1; leaving it (Alt-1) opens COM1.
        {1, {{'x', 0x2D}, {0, 120}}, 0, 0, false,
         1, 1, "ERROR: The configured communications port could not be found!", 0xF0, 0, 0, 0},
        {1, {{'x', 0x2D}, {0, 120}}, 0, 0, false,
         2, 1, "       Press any key to enter setup and reconfigure the port.", 0xF0, 0, 0, 0},
        // The network without its kernel: the Ethernet box; ESC ends, ENTER picks COM1;
        // other keys are passed over.
        {4, {{'x', 0x2D}, {27, 0x01}}, 4, -1, true,
         6, 14, "\xBA Unable to initialize the Ethernet TCP/IP kernel", 0x17, 5, 14, 0x17},
        {4, {{13, 0x1C}, {0, 120}}, 0, 0, false,
         10, 24, " Press ENTER or ESC to continue. ", 0x47, 5, 14, 0x17},
        // Out of range: COM1; negative: no port at all, and nothing to report.
        {9, {}, 0, 0, false, -1, 0, nullptr, 0, 0, 0, 0},
        {-1, {}, -1, -1, false, -1, 0, nullptr, 0, 0, 0, 0},
    };
    // clang-format on
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.commPort);
        pc::Machine pcm{pc::TimeMode::Virtual};
        pcm.dos.captureConsole(true);
        pcm.clock.virtualSettle_ms = 2;
        Tavik tt{pcm};
        ConfigRecord c;
        applyFactoryDefaults(c);
        c.commPort = static_cast<int16_t>(tc.commPort);
        ASSERT_EQ(saveConfig(c, dir + "/tavik.def"), 0);
        // A dialing directory as well: without one, start-up beeps three times.
        DialState directory;
        applyDirectoryDefaults(directory);
        ASSERT_EQ(writeDirectoryFile(directory, dir + "/tavik.dir"), 0);
        kits::serial::LineSetting com1;
        com1.kind = kits::serial::LineKind::Exec;
        com1.target = "exec cat";
        tt.link.serial.setLineSetting(0, com1);
        for (int p = 1; p < 4; ++p) tt.link.serial.setLineSetting(p, kits::serial::LineSetting{});
        std::vector<uint8_t> shown;
        int idles = 0;
        pcm.clock.addIdleCallback([&] {
            if (++idles != 30) return;
            auto text = pcm.video.displayedText();
            shown.assign(text.begin(), text.end());
            for (const auto& k : tc.keys) pcm.keyboard.push(k);
        });
        std::vector<std::string> args = {"tavik", "-q", "-c", "-d", dir};
        std::vector<char*> av;
        for (auto& a : args) av.push_back(a.data());
        setenv("TAVIK_NETWORK", "off", 1);  // a machine without a network
        ASSERT_EQ(startup(tt, static_cast<int>(av.size()), av.data()), 0);
        unsetenv("TAVIK_NETWORK");
        EXPECT_EQ(tt.config.commPort, tc.wantCommPort);
        EXPECT_EQ(tt.link.openPort, tc.wantOpenPort);
        EXPECT_EQ(tt.session.exitRequested, tc.wantExit);
        EXPECT_FALSE(pcm.keyboard.hasKey());
        if (!tc.text) {
            EXPECT_TRUE(pcm.speaker.log().empty());  // no alarm
            tt.link.serial.comm_release();
            continue;
        }
        ASSERT_GE(shown.size(), 25u * 160u);
        auto cell = [&](int r, int col) { return &shown[static_cast<size_t>((r * 80 + col) * 2)]; };
        std::string got;
        for (size_t i = 0; tc.text[i]; ++i)
            got.push_back(static_cast<char>(cell(tc.textRow, tc.textCol + int(i))[0]));
        EXPECT_EQ(got, tc.text);
        EXPECT_EQ(cell(tc.textRow, tc.textCol + 2)[1], tc.attr);
        if (tc.boxTop) {
            EXPECT_EQ(cell(tc.boxTop, tc.boxLeft)[0], 0xC9);
            EXPECT_EQ(cell(tc.boxTop, tc.boxLeft + 52)[0], 0xBB);
            EXPECT_EQ(cell(tc.boxTop + 6, tc.boxLeft)[0], 0xC8);
            EXPECT_EQ(cell(tc.boxTop + 6, tc.boxLeft + 52)[0], 0xBC);
            EXPECT_EQ(cell(tc.boxTop, tc.boxLeft)[1], tc.boxAttr);
        }
        // The alarm: high and low tones, one tick each.
        ASSERT_GE(pcm.speaker.log().size(), 2u);
        EXPECT_EQ(pcm.speaker.log()[0].divisor, 1193280 / 880);
        EXPECT_EQ(pcm.speaker.log()[1].divisor, 1193280 / 440);
        EXPECT_EQ(pcm.speaker.log()[0].length_ticks, 1u);
        tt.link.serial.comm_release();
    }
}

TEST_F(Session, StartModeIsTheDisplayChosenAtStartUp) {
    // Leaving real 132 columns returns to the display the command line chose, not to the
    // one the adapter would have given.
    ConfigRecord c;
    applyFactoryDefaults(c);
    c.wideMode = 1;
    c.wideVideoMode = 0x23;
    ASSERT_EQ(saveConfig(c, dir + "/tavik.def"), 0);
    ASSERT_EQ(start("stty raw -echo; printf '\\033[?3h'; sleep 1; printf '\\033[?3lx'; exec cat",
                    {"-c"}),
              0);
    EXPECT_EQ(t.video.startMode, kModeCga);
    receive(5);
    EXPECT_EQ(t.video.displayMode, kModeWide);
    receive(6);
    EXPECT_EQ(t.video.displayMode, kModeCga);
    EXPECT_EQ(t.config.columns, 80);
}

TEST_F(Session, StartModeOfTheAdapterIsItsGraphicsView) {
    ASSERT_EQ(start("exec cat"), 0);
    EXPECT_EQ(t.video.displayMode, kModeGraphics);
    EXPECT_EQ(t.video.startMode, kModeGraphics);
}
