// The command keys: the Alt keys and special keys that act locally.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "keys_fixture.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"

namespace tavik::test {
namespace {

// Each test presses a key as an ASCII and scan pair on an emulated machine, then checks what the
// key left behind: settings, the screen model, the drawn screen, the log of tones and the bytes
// sent to the host, which press returns. A key that acts locally sends nothing. Commands such as
// setup, help or the shell are function pointers in the key state, so the tests install their own
// hooks and watch them through globals, which must be set again before each use. The tone log runs
// on through a test, so counts and lists cover all presses made so far.
constexpr uint8_t kGrey = 0xE0;
constexpr uint8_t kAltComma = 0x33, kAltPeriod = 0x34, kAltMinus = 0x82, kAltEquals = 0x83;
constexpr uint8_t kAltTab = 0xA5;

// Labels are put on the bottom line for each test, so that row 24 can be checked for "   F1   "
// without relying on the fixture's own settings. Tests that need another bottom line change
// labelStatusLine afterwards.
struct Fixture : KeysFixture {
    Fixture() {
        t.config.labelStatusLine = 0;
        t.config.labels = 1;
    }
    // The log is compared by divisor, so the frequency goes through the same conversion first. The
    // total is for the whole test, not for the last press.
    int count(int frequency_hz) const {
        int n = 0;
        for (int d : toneDivisors()) n += d == divisorOf(frequency_hz);
        return n;
    }
};

TEST(Panning, PanRightStepsBySixAndStopsAtTheRightEdge) {
    Fixture f;
    f.t.config.columns = 132;
    // The last pan position is 132 - 80 = 52. Eight full steps of six reach 48, and the ninth
    // would give 54 and is cut to 52.
    const int expected[] = {6, 12, 18, 24, 30, 36, 42, 48, 52};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        f.press(0, kAltPeriod);
        EXPECT_EQ(f.t.screen.panColumn, expected[i]);
        EXPECT_EQ(f.count(800), i == 8 ? 1 : 0) << "the tone sounds only when the edge stops the pan";
    }
    // Pressing on at the edge leaves 52 in place but sounds again, which makes two tones with the
    // one from the ninth step.
    f.press(0, kAltEquals);
    EXPECT_EQ(f.t.screen.panColumn, 52);
    EXPECT_EQ(f.count(800), 2);
}

TEST(Panning, PanLeftStopsAtZeroWithTheTone) {
    Fixture f;
    f.t.config.columns = 132;
    // From 10 a step of six fits and gives 4 in silence. From 4 a full step would pass zero, so
    // the pan stops at 0 and sounds.
    f.t.screen.panColumn = 10;
    f.press(0, kAltComma);
    EXPECT_EQ(f.t.screen.panColumn, 4);
    EXPECT_EQ(f.count(800), 0);
    f.press(0, kAltMinus);
    EXPECT_EQ(f.t.screen.panColumn, 0);
    EXPECT_EQ(f.count(800), 1);
}

TEST(Panning, EightyColumnsNeverPan) {
    Fixture f;
    f.push("left edge");
    // The view must be drawn before its text is saved, or the later comparison would not show that
    // "left edge" stayed in place.
    refreshView(f.t, true);
    const std::string before = f.screenText(0, 0, 80);
    f.press(0, kAltPeriod);
    EXPECT_EQ(f.t.screen.panColumn, 0);
    EXPECT_EQ(f.count(800), 1);
    f.press(0, kAltTab);  // asks for 52; the view of 80 columns keeps 0
    EXPECT_EQ(f.screenText(0, 0, 80), before);
    EXPECT_EQ(f.t.screen.panColumn, 0);
}

TEST(Panning, AltTabJumpsBetweenTheEdges) {
    Fixture f;
    f.t.config.columns = 132;
    f.push("\x1b[1;53HX");  // model column 52
    f.press(0, kAltTab);
    EXPECT_EQ(f.t.screen.panColumn, 52);
    EXPECT_EQ(f.screenChar(0, 0), 'X') << "the view shows the window from column 52";
    f.press(0, kAltTab);
    EXPECT_EQ(f.t.screen.panColumn, 0);
    // A pan between the edges goes to 0, just as 52 does. The jump to 52 is made from 0.
    f.t.screen.panColumn = 30;
    f.press(0, kAltTab);
    EXPECT_EQ(f.t.screen.panColumn, 0);
}

TEST(BottomLineKeys, AltLSAndTSwitchTheBottomLine) {
    Fixture f;
    // The start value 2 is neither of the values that Alt-S and Alt-L set, so both presses must
    // change it: to 1 with the host's line shown, then to 0 with the labels. Alt-T afterwards
    // chooses 2, not 1.
    f.t.config.labelStatusLine = 2;
    f.press(0, 0x1F);  // Alt-S
    EXPECT_EQ(f.t.config.labelStatusLine, 1);
    EXPECT_TRUE(f.t.status.statusShowsHost);
    f.press(0, 0x26);  // Alt-L
    EXPECT_EQ(f.t.config.labelStatusLine, 0);
    EXPECT_FALSE(f.t.status.statusShowsHost);
    EXPECT_EQ(f.screenText(24, 0, 8), "   F1   ");
    f.press(0, 0x14);  // Alt-T: toggle, to the host's line
    EXPECT_EQ(f.t.config.labelStatusLine, 2);
    EXPECT_TRUE(f.t.status.statusShowsHost);
    f.press(0, 0x14);  // and back to the labels
    EXPECT_FALSE(f.t.status.statusShowsHost);
    EXPECT_EQ(f.screenText(24, 0, 8), "   F1   ");
}

TEST(BottomLineKeys, LineTwentyFiveModeIgnoresAltLSAndT) {
    for (uint8_t scan : {uint8_t{0x26}, uint8_t{0x1F}, uint8_t{0x14}}) {
        SCOPED_TRACE(int(scan));
        // A fresh fixture for each key keeps a change made by one from hiding what the next does.
        Fixture f;
        f.t.config.labelStatusLine = 3;
        // The row count is set by hand along with the setting, so that the host's row 25 exists
        // and its text lands on screen row 24, where the labels would otherwise be.
        f.t.screen.hostRows = 25;
        f.push("\x1b[25;1Hhost row 25");
        refreshView(f.t, true);
        const std::string row24 = f.screenText(24, 0, 80);
        f.press(0, scan);
        EXPECT_EQ(f.t.config.labelStatusLine, 3);
        EXPECT_FALSE(f.t.status.statusShowsHost);
        EXPECT_EQ(f.screenText(24, 0, 80), row24);
        EXPECT_TRUE(f.machine.speaker.log().empty());
    }
}

TEST(BottomLineKeys, Alt7AndAlt8SelectTheBankAndRedrawTheLabels) {
    Fixture f;
    f.t.config.labelStatusLine = 2;
    // Exactly the 16 label bytes are copied, without a terminator. Eight columns of the bottom
    // line show the first eight of them, so the rest are only padding.
    std::memcpy(f.t.config.userKeys[0].label, "user one        ", 16);
    std::memcpy(fkeyRecord(f.t, 0, 0)->label, "system 1        ", 16);
    // With the host's line showing, choosing a bank must also bring the labels back, not merely
    // change the bank number.
    f.t.status.statusShowsHost = true;
    f.press(0, 0x7F);  // Alt-8
    EXPECT_EQ(f.t.keys.activeLabelBank, kSystemBank);
    EXPECT_FALSE(f.t.status.statusShowsHost);
    EXPECT_EQ(f.screenText(24, 0, 8), "system 1");
    // The bank decides what F1 sends as well as its label: this is the system string, not the
    // user's.
    EXPECT_EQ(f.press(0, 0x3B), "\x1bOc");
    f.press(0, 0x7E);  // Alt-7
    EXPECT_EQ(f.t.keys.activeLabelBank, kUserBank);
    EXPECT_EQ(f.screenText(24, 0, 8), "user one");
}

// The signal of an unassigned key, as seen while it sounds.
struct SignalWatch {
    std::string shown;
    uint8_t attr = 0;
};

// The number shown is the scan code in decimal: 0x10 gives 16, 0x75 gives 117 and 0xA7 gives 167.
// It is right-aligned in three columns with a blank on each side, and the leading blank is added
// where the strings are compared.
TEST(UnassignedKeys, SignalShowsTheScanCodeAndTwoTonesAndSendsNothing) {
    struct Case {
        const char* name;
        uint8_t ascii, scan;
        const char* shown;
    } const cases[] = {
        {"Alt-Q", 0, 0x10, " 16 "},
        {"Ctrl-End without a host string", kGrey, 0x75, "117 "},
        {"keypad Ctrl-End", 0, 0x75, "117 "},
        {"a scan code above the tables", 0, 0xA7, "167 "},
        {"Alt-F before file transfer exists", 0, 0x21, " 33 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        SignalWatch watch;
        // While the signal waits between its tones, read what row 24 shows at 36..40.
        int id = f.machine.clock.addIdleCallback([&] {
            // The callback can run many times during one signal. Attribute 0xF0 tells the number
            // from the ordinary line, and the test for an empty string keeps the first sighting.
            if (f.screenAttr(24, 37) == 0xF0 && watch.shown.empty()) {
                watch.shown = f.screenText(24, 37, 5);
                watch.attr = f.screenAttr(24, 37);
            }
        });
        EXPECT_EQ(f.press(c.ascii, c.scan), "");
        // The callback refers to locals of this loop pass, so it is removed before they go out of
        // scope.
        f.machine.clock.removeIdleCallback(id);
        EXPECT_EQ(watch.shown, std::string(" ") + c.shown);
        const int hi = f.divisorOf(1200), lo = f.divisorOf(400);
        // The whole list is compared, so a missing, extra or swapped tone fails, not just a wrong
        // pitch.
        EXPECT_EQ(f.toneDivisors(), (std::vector<int>{hi, lo, hi, lo}));
        for (const pc::Tone& tone : f.machine.speaker.log()) EXPECT_EQ(tone.length_ticks, 3u);
        EXPECT_EQ(f.screenText(24, 37, 5), "     ") << "the number is wiped afterwards";
        EXPECT_EQ(f.screenAttr(24, 37), 0x0F);
        EXPECT_EQ(f.screenText(24, 0, 8), "   F1   ") << "the labels are redrawn";
    }
}

TEST(CommandKeys, AltXRequestsTheExit) {
    Fixture f;
    EXPECT_EQ(f.press(0, 0x2D), "");
    EXPECT_TRUE(f.t.session.exitRequested);
}

TEST(CommandKeys, AltNTogglesSnowSuppressionWithAHighThenALowTone) {
    Fixture f;
    f.press(0, 0x31);
    EXPECT_EQ(f.t.config.suppressSnow, 1);
    f.press(0, 0x31);
    EXPECT_EQ(f.t.config.suppressSnow, 0);
    // Switching on gives 800 and switching off gives 400. Both presses are in the log, so one
    // comparison checks the pair.
    EXPECT_EQ(f.toneDivisors(), (std::vector<int>{f.divisorOf(800), f.divisorOf(400)}));
}

TEST(CommandKeys, AltPTogglesPrinterEcho) {
    Fixture f;
    f.press(0, 0x19);
    EXPECT_TRUE(f.t.session.autoPrint);
    f.press(0, 0x19);
    EXPECT_FALSE(f.t.session.autoPrint);
}

TEST(CommandKeys, Alt6GivesTheWarningTone) {
    Fixture f;
    f.t.config.volume = 4;
    f.press(0, 0x7D);
    EXPECT_EQ(f.toneDivisors(), (std::vector<int>{f.divisorOf(660)}));
}

// A hook receives only the Tavik it runs on, so the count is kept in a global. A test that reads
// it must zero it first, or calls from an earlier test are added.
int g_hookCalls = 0;
int countingHook(Tavik&) {
    ++g_hookCalls;
    return 1;
}

// Three hooks take four presses, so at least one of them serves more than one key. The empty tone
// log matters too: scan code 0x21 gives the signal when no fileTransfer hook is installed.
TEST(CommandKeys, LandedCommandsRunInsteadOfTheSignal) {
    Fixture f;
    g_hookCalls = 0;
    f.t.keys.commands.fileTransfer = countingHook;
    f.t.keys.commands.keyHelp = countingHook;
    f.t.keys.commands.hostConnection = countingHook;  // Alt-D on the network
    f.press(0, 0x21);
    f.press(0, 0x25);
    f.press(0, 0x35);
    f.press(0, 0x20);
    EXPECT_EQ(g_hookCalls, 4);
    EXPECT_TRUE(f.machine.speaker.log().empty());
}

// dispatchKey takes one key at most and returns 0 when none waits. Taking the sent bytes after
// each call shows that "k" stayed in the buffer while "o" was handled.
TEST(CommandKeys, KeysWaitingAreHandledOneADispatch) {
    Fixture f;
    EXPECT_EQ(dispatchKey(f.t), 0);
    f.machine.keyboard.push('o', 0x18);
    f.machine.keyboard.push('k', 0x25);
    EXPECT_EQ(dispatchKey(f.t), 1);
    EXPECT_EQ(f.takeSent(), "o");
    EXPECT_EQ(dispatchKey(f.t), 1);
    EXPECT_EQ(f.takeSent(), "k");
}

// What the setup command saw while it ran, and what it does to the settings.
struct SetupRun {
    // The first two defaults are values the checks reject, so a hook that never ran cannot pass
    // for one that saw the right state.
    int displayMode = -1;
    bool blanked = true;
    int16_t labelStatusLine = 0;
    int16_t columns = 80;
    int16_t wideMode = 0;
    int result = 1;
};
// Data goes both ways here: a case puts in the settings and the result, and the hook adds what it
// saw.
SetupRun g_setup;
int recordingSetup(Tavik& t) {
    g_setup.displayMode = t.video.displayMode;
    g_setup.blanked = t.screen.displayBlanked;
    t.config.labelStatusLine = g_setup.labelStatusLine;
    t.config.columns = g_setup.columns;
    t.config.wideMode = g_setup.wideMode;
    return g_setup.result;
}

// The chosen settings decide the mode afterwards: 132 columns alone stay in kModeCga and are
// panned, while 132 with wideMode 2 ends in kModeWide. A result of 0 from the hook requests the
// exit.
TEST(SetupKey, RunsInThePlainTextModeAndAppliesTheSettingsAfterwards) {
    struct Case {
        const char* name;
        int startMode;
        SetupRun setup;
        int duringMode, afterMode, hostRows;
        bool exits;
    } const cases[] = {
        {"colour text", kModeCga, {}, kModeCga, kModeCga, 24, false},
        {"line 25 chosen", kModeCga, {.labelStatusLine = 3}, kModeCga, kModeCga, 25, false},
        {"monochrome", kModeMonoColour, {}, kModeMono, kModeMonoColour, 24, false},
        {"VGA graphics view", kModeVga, {}, kModeCga, kModeGraphics, 24, false},
        {"real 132 columns chosen", kModeCga, {.columns = 132, .wideMode = 2}, kModeCga, kModeWide, 24, false},
        {"132 columns in the panned view", kModeCga, {.columns = 132}, kModeCga, kModeCga, 24, false},
        {"setup that ends the terminal", kModeCga, {.result = 0}, kModeCga, kModeCga, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.t.config.wideVideoMode = 0x24;
        f.t.video.displayMode = c.startMode;
        f.t.video.startMode = c.startMode;
        ASSERT_EQ(setupVideo(f.t, true), 0);
        // Blanking and a pan of 30 are set so that the key has something to undo: the hook must
        // find the display unblanked, and the pan must be back at 0 afterwards.
        f.t.screen.displayBlanked = true;
        f.t.screen.panColumn = 30;
        f.t.keys.commands.runSetup = recordingSetup;
        // Copying the case also wipes what the hook recorded in the pass before.
        g_setup = c.setup;
        f.press(0, 0x78);  // Alt-1
        EXPECT_EQ(g_setup.displayMode, c.duringMode);
        EXPECT_FALSE(g_setup.blanked);
        EXPECT_EQ(f.t.video.displayMode, c.afterMode);
        EXPECT_EQ(f.t.screen.hostRows, c.hostRows);
        // The scroll region must follow the new row count: 25 rows end at index 24, and 24 rows at
        // 23.
        EXPECT_EQ(f.t.screen.scrollBottom, c.hostRows - 1);
        EXPECT_EQ(f.t.screen.panColumn, 0);
        EXPECT_EQ(f.t.session.exitRequested, c.exits);
    }
}

TEST(SetupKey, WithoutSetupScreensItIsUnassigned) {
    Fixture f;
    f.press(0, 0x78);
    EXPECT_EQ(f.toneDivisors().size(), 4u) << "the two-tone signal";
    EXPECT_EQ(f.t.video.displayMode, kModeCga);
}

// The hook is installed in both passes, so the mode alone decides. A refusal is a single 660 tone,
// not the four tones of an unassigned key.
TEST(CommandKeys, AltGIsRefusedWithoutWideSupportAndRunsTheShellOtherwise) {
    for (int mode : {kModeColourNoWide, kModeCga}) {
        SCOPED_TRACE(mode);
        Fixture f;
        f.t.config.volume = 4;
        f.t.video.displayMode = mode;
        g_hookCalls = 0;
        f.t.keys.commands.dosShell = countingHook;
        f.press(0, 0x22);
        EXPECT_EQ(g_hookCalls, mode == kModeCga ? 1 : 0);
        EXPECT_EQ(f.toneDivisors(),
                  mode == kModeCga ? std::vector<int>{} : std::vector<int>{f.divisorOf(660)});
    }
}

TEST(CommandKeys, AltWShowsTheWelcomeScreenThenWaitsFourTicks) {
    Fixture f;
    g_hookCalls = 0;
    f.t.keys.commands.welcomeScreen = countingHook;
    const uint64_t before = f.machine.clock.ticks();
    f.press(0, 0x11);
    EXPECT_EQ(g_hookCalls, 1);
    // Time is read from the machine's clock, and only a lower bound is checked, since the press
    // may take further ticks.
    EXPECT_GE(f.machine.clock.ticks() - before, 4u);
    EXPECT_TRUE(f.machine.speaker.log().empty());
}

TEST(CommandKeys, AKeyWithoutANetworkConnectionClearsTheIdleMessage) {
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        Fixture f;
        f.push("Press Alt-D");
        refreshView(f.t, true);
        f.t.session.netConnected = connected;
        f.press(0, 0x7F);  // Alt-8: a key that changes nothing on the host rows
        const std::string expected = connected ? "Press Alt-D" : std::string(11, ' ');
        EXPECT_EQ(f.screenText(0, 0, 11), expected);
        // The model is checked as well as the screen: text left in the model would come back with
        // the next full redraw.
        EXPECT_EQ(f.t.screen.cell(0, 0)[0], connected ? 'P' : ' ');
    }
}

TEST(LineKeys, BreakOnTheNetworkSendsInterrupt) {
    Fixture f;
    EXPECT_EQ(sendBreak(f.t), 0);
    EXPECT_EQ(f.takeSent(), "\x03");
}

TEST(LineKeys, CtrlPgUpSendsTheHostStringInsteadOfDroppingTheLine) {
    Fixture f;
    std::strcpy(f.t.keys.editingKeyStrings[kEditCtrlPgUp].data(), "\x1b[99~");
    const uint64_t before = f.machine.clock.ticks();
    EXPECT_EQ(f.press(kGrey, 0x84), "\x1b[99~");
    // The bound fails if the key waits 45 ticks or more besides sending its string.
    EXPECT_LT(f.machine.clock.ticks() - before, 45u);
}

}  // namespace
}  // namespace tavik::test
