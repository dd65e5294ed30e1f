// The value sets of OPTIONS SETUP (factory, saved, save), and what leaving applies: the
// colours, the terminal screen, the bottom line, and the line opened again or given up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "setup_fixture.h"
#include "support/files.h"
#include "tavik/config/config_file.h"
#include "tavik/link/link.h"
#include "tavik/screen/screen_model.h"
#include "tavik/setup/setup.h"
#include "tavik/setup/value_labels.h"

namespace tavik::test {
namespace {

namespace fs = std::filesystem;
using kits::serial::LineKind;
using kits::serial::LineSetting;

// Changes the settings through the function keys of the page, then compares the record, the page
// and the settings file, and later the state that leaving has put into effect. ValuesFixture gives
// a test its own settings directory and the network as its port, so runSetup can run without a
// serial line. LineFixture builds on it but takes the network away and makes single COM ports
// present or absent, which brings the port search, the fallback and the alarm into play. Callbacks
// queued between keys may also change the file or the ports while the page is up.
const pc::KeyPair kDown = ext(kScanDown), kRight = ext(kScanRight);

// The page with a settings directory of its own and the network as the link.
struct ValuesFixture : SetupFixture {
    ValuesFixture() {
        char tmpl[] = "/tmp/tavik-setup-XXXXXX";
        dir = mkdtemp(tmpl);
        t.paths.configDirectory = dir;
        // Port 4 is TCP/IP and counts as present only while kernelAvailable is set, so the two
        // settings belong together.
        t.session.kernelAvailable = true;
        t.config.commPort = 4;
    }
    ~ValuesFixture() {
        // The error_code form of remove_all reports a failed removal here instead of throwing out
        // of a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file() const { return dir + "/tavik.def"; }
    // A settings file of n bytes of junk.
    void writeJunk(size_t n) const {
        // The same byte throughout makes any 16-bit setting read from the file 0x7f7f, whichever
        // byte comes first.
        const std::string junk(n, '\x7f');
        std::FILE* out = std::fopen(file().c_str(), "wb");
        std::fwrite(junk.data(), 1, junk.size(), out);
        std::fclose(out);
    }
    std::string dir;
};

TEST(SetupValues, DefaultValuesLeaveUserKeysAndTheWideModeAlone) {
    ValuesFixture f;
    // These values all differ from the factory ones, so it shows which of them F4 resets and which
    // it leaves.
    f.t.config.speed = 3;
    f.t.config.foreground = 2;
    f.t.config.wideMode = 2;
    f.t.config.wideVideoMode = 0x24;
    std::strcpy(f.t.config.userKeys[0].string, "mine");
    f.feed.key(fkey(4));
    f.feed.then([&] {
        EXPECT_EQ(f.t.config.speed, 0);
        EXPECT_EQ(f.t.config.foreground, 7);
        EXPECT_EQ(f.t.config.enterKey[0], 13);
        EXPECT_EQ(f.t.config.wideMode, 2);
        EXPECT_EQ(f.t.config.wideVideoMode, 0x24);
        EXPECT_STREQ(f.t.config.userKeys[0].string, "mine");
        EXPECT_EQ(f.screenText(6, 25, 7), "_1200__") << "the page shows the new values";
        EXPECT_EQ(f.screenText(16, 25, 7), "_0x24__");
    });
    f.feed.key(kAlt2);
    runSetup(f.t);
}

TEST(SetupValues, SaveWritesTheFileTheHostsSaveWrites) {
    ValuesFixture f;
    f.t.config.speed = 7;
    f.t.config.labels = 0;
    // Odd values on purpose: a word off its default and a string with control characters would
    // show up a difference between the two ways of saving.
    f.t.config.reservedWord = 0x1234;
    std::strcpy(f.t.config.userKeys[7].string, "\x1b[99~\r\n");
    f.feed.key(fkey(6));
    f.feed.then([&] {
        EXPECT_EQ(fs::file_size(f.file()), kConfigFileBytes);
        unsigned char want[kConfigFileBytes];
        encodeConfig(f.t.config, want);
        // Compared byte for byte, as the layout of the file counts and not only the settings that
        // could be read back from it.
        EXPECT_EQ(support::readFile(f.file()),
                  std::string(reinterpret_cast<char*>(want), sizeof want));
    });
    f.feed.key(kAlt2);
    runSetup(f.t);
    const std::string fromSetup = support::readFile(f.file());
    // Removed first, so the second reading can't find the file that setup wrote.
    fs::remove(f.file());
    f.push("\x1bQ");  // the host's save of the same settings
    EXPECT_EQ(support::readFile(f.file()), fromSetup);
}

TEST(SetupValues, SavedValuesLoadTheFileOrTheFactoryValues) {
    ValuesFixture f;
    ConfigRecord saved;
    applyFactoryDefaults(saved);
    saved.speed = 4;
    // The file must name the network too, or loading it would move the page to a serial port that
    // this fixture doesn't provide.
    saved.commPort = 4;
    ASSERT_EQ(saveConfig(saved, f.file()), 0);
    f.t.config.speed = 1;
    f.feed.key(fkey(5));
    f.feed.then([&] {
        EXPECT_EQ(f.t.config.speed, 4);
        EXPECT_EQ(f.screenText(6, 25, 7), "_19200_");
        // Written from the callback so that the file changes after the first F5 has been checked
        // and before the second one reads it.
        f.writeJunk(60);  // a garbled short file: the factory values
    });
    f.feed.key(fkey(5));
    f.feed.then([&] {
        EXPECT_EQ(f.t.config.speed, 0);
        EXPECT_EQ(f.screenText(6, 25, 7), "_1200__");
        // A long file of junk: read as a file, the values shown without going out of any
        // table.
        f.writeJunk(600);
    });
    f.feed.key(fkey(5));
    f.feed.then([&] {
        // The record keeps the number from the file as it is. Only the display falls back to a
        // label from its table, here the one for speed 0.
        EXPECT_EQ(f.t.config.speed, 0x7f7f);
        EXPECT_EQ(f.screenText(6, 25, 7), "_1200__");
        EXPECT_EQ(f.screenText(8, 66, 7), "___4___") << "volume out of range";
        EXPECT_EQ(f.screenText(14, 66, 7), "Toggle_");
        // Makes the network the port again, so that leaving does not depend on what the junk put
        // there.
        f.t.config.commPort = 4;
    });
    f.feed.key(kAlt2);
    runSetup(f.t);
}

TEST(SetupValues, ASaveThatFailsSaysSoAndKeepsTheSettings) {
    ValuesFixture f;
    // The directory does not exist, so the save fails with ENOENT, the error whose text is looked
    // for in the box.
    f.t.paths.configDirectory = f.dir + "/missing";
    f.t.config.speed = 5;
    // A copy of the whole record, compared as bytes later to show that the failed save touched no
    // setting at all.
    const ConfigRecord before = f.t.config;
    f.feed.key(fkey(6));
    f.feed.then([&] {
        EXPECT_EQ(f.screenChar(8, 12), 0xC9) << "a framed box";
        EXPECT_EQ(f.screenChar(8, 40), 0xCD);
        EXPECT_EQ(f.screenText(9, 14, 38), "ERROR: The setup could not be saved in");
        EXPECT_EQ(f.screenAttr(9, 14), 0x4E);
        // Searched for and not compared at a fixed column, because the path begins with a
        // temporary directory name that differs from run to run.
        EXPECT_NE(f.screenText(10, 14, 52).find("missing/tavik.def"), std::string::npos);
        EXPECT_NE(f.screenText(11, 14, 52).find(std::strerror(ENOENT)), std::string::npos);
        EXPECT_EQ(f.screenText(13, 14, 26), "Press any key to continue.");
        EXPECT_EQ(f.errorBeeps(), 1);
    });
    f.feed.key(chr(' '));  // the key for the box
    f.feed.then([&] {
        EXPECT_EQ(f.screenText(1, 33, 13), "OPTIONS SETUP") << "the page again";
        EXPECT_EQ(f.screenChar(8, 40), ' ');
        EXPECT_EQ(f.screenText(6, 25, 7), "_38400_");
        EXPECT_EQ(std::memcmp(&f.t.config, &before, sizeof before), 0);
    });
    f.feed.key(kAlt2);
    EXPECT_EQ(runSetup(f.t), 1);
    // The failed save must not have created the directory either.
    EXPECT_FALSE(fs::exists(f.dir + "/missing"));
}

// ---- leaving ----

struct LeaveCase {
    const char* name;
    pc::KeyPair key;
    int fg, bg, reverse;
    // Background in the high digit and foreground in the low one: foreground 2 on background 1 is
    // 0x12, and reverse video makes it 0x21.
    uint8_t wantAttr;
    bool cleared;
};

TEST(SetupLeaving, ColoursAndTheTerminalScreen) {
    const LeaveCase cases[] = {
        {"Alt-1 clears in the new colours", kAlt1, 2, 1, 0, 0x12, true},
        {"reverse video swaps them", kAlt1, 2, 1, 1, 0x21, true},
        {"Alt-2 keeps the text", kAlt2, 6, 4, 0, 0x46, false},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ValuesFixture f;
        // The host counts from 1, so this is row 4, column 2 here, and the kept line reads with
        // two leading spaces.
        f.push("\x1b[5;3Hhost text");
        f.t.config.foreground = static_cast<int16_t>(c.fg);
        f.t.config.background = static_cast<int16_t>(c.bg);
        f.t.config.reverseVideo = static_cast<int16_t>(c.reverse);
        f.feed.key(c.key);
        EXPECT_EQ(runSetup(f.t), 1);
        // The mask 0x77 leaves out the bright and blink bits, so only the two colours are
        // compared.
        EXPECT_EQ(f.t.screen.currentAttr & 0x77, c.wantAttr & 0x77);
        EXPECT_EQ(f.text(4), c.cleared ? "" : "  host text");
        if (c.cleared) {
            EXPECT_EQ(f.attr(4, 2) & 0x77, c.wantAttr & 0x77);
        }
        // The cursor goes home in every case, also when the text is kept.
        EXPECT_EQ(f.cursor(), (Cursor{0, 0}));
    }
}

TEST(SetupLeaving, TheBottomLineFollowsLabelStatusLine) {
    for (int lsl : {0, 1, 2, 3}) {
        SCOPED_TRACE(lsl);
        ValuesFixture f;
        f.t.status.statusShowsHost = lsl == 0;  // the opposite of what leaving gives
        f.t.config.labelStatusLine = static_cast<int16_t>(lsl);
        f.feed.key(kAlt1);
        runSetup(f.t);
        // The host has the bottom line in modes 1 and 3. Mode 2 can switch but starts with the
        // labels, like mode 0.
        EXPECT_EQ(f.t.status.statusShowsHost, lsl == 1 || lsl == 3);
    }
}

// Real lines: a program on COM1 and COM2 (cat, which costs nothing), or none.
struct LineFixture : ValuesFixture {
    // Runs after the ValuesFixture constructor and undoes its network link, leaving COM1 as the
    // chosen port with no line set up yet.
    LineFixture() {
        t.session.kernelAvailable = false;
        t.session.netConnected = false;
        t.link.netSend = nullptr;
        t.config.commPort = 0;
        machine.clock.virtualSettle_ms = 1;
    }
    // Runs before the base destructors, so the lines are closed while t still exists.
    ~LineFixture() { comm_release(t); }
    void present(int port) {
        t.link.serial.setLineSetting(port, LineSetting{LineKind::Exec, "exec cat", false});
    }
    void absent(int port) { t.link.serial.setLineSetting(port, LineSetting{}); }
};

TEST(SetupPorts, ChangingThePortStepsOverPortsThatAreNotThere) {
    LineFixture f;
    f.present(0);
    f.present(2);
    f.feed.key(fkey(3));  // COM2 is not there: on to COM3
    f.feed.then([&] {
        EXPECT_EQ(f.t.config.commPort, 2);
        EXPECT_EQ(f.screenText(5, 25, 7), "_Com3__");
    });
    // From COM3 the search passes ports 3 and 4 and wraps round to 0.
    f.feed.key(fkey(3));  // COM4 not there, TCP/IP not available: back to COM1
    f.feed.then([&] {
        EXPECT_EQ(f.t.config.commPort, 0);
        EXPECT_EQ(f.screenText(5, 25, 7), "_Com1__");
    });
    f.feed.key(fkey(3));
    f.feed.key(kAlt1);
    EXPECT_EQ(runSetup(f.t), 1);
    EXPECT_EQ(f.t.link.openPort, 2) << "leaving opens the port chosen";
    EXPECT_TRUE(f.t.link.serial.port_is_open(2));
}

TEST(SetupPorts, NoLinkAtAllEndsSetupAtOnce) {
    LineFixture f;
    // Put straight into the keyboard and not into the feed, so that it can be seen afterwards
    // whether anything took it.
    f.keys({kAlt1});
    EXPECT_EQ(runSetup(f.t), 0);
    EXPECT_TRUE(f.machine.keyboard.hasKey()) << "no key was read";
    EXPECT_TRUE(f.t.setup.noPortFound);
    // While noPortFound is set, the label of port 0 reads as not available; the other labels are
    // unchanged.
    EXPECT_STREQ(valueLabel(f.t, kPortLabels, 0), "__N/A__");
    EXPECT_STREQ(valueLabel(f.t, kPortLabels, 1), "_Com2__");
    // Once a port is there again the label is the port's.
    f.present(3);
    // The search starts at the configured port 0 and steps up to 3, the only one present, and
    // stores it in the settings.
    EXPECT_EQ(checkCommPort(f.t), 1);
    EXPECT_EQ(f.t.config.commPort, 3);
    EXPECT_STREQ(valueLabel(f.t, kPortLabels, 0), "_Com1__");
}

TEST(SetupPorts, ThePortsPresentFollowTheMachineSettings) {
    setenv("TAVIK_COM1", "none", 1);
    setenv("TAVIK_COM2", "exec:exec cat", 1);
    unsetenv("TAVIK_COM3");  // a default device that no real UART answers
    setenv("TAVIK_COM4", "", 1);
    pc::Machine machine{pc::TimeMode::Virtual};
    Tavik t{machine};
    // The environment is read by this call, so the variables have to be set before it and can be
    // removed straight after, before they reach another test.
    comm_init(t, 16);
    unsetenv("TAVIK_COM1");
    unsetenv("TAVIK_COM2");
    unsetenv("TAVIK_COM4");
    int port = 0;
    // The port is both input and result: the search begins with the number passed in and wraps
    // after 4, so 0 gives 1, and 2 goes by way of 3, 4 and 0 to 1.
    EXPECT_TRUE(findPresentPort(t, port));
    EXPECT_EQ(port, 1);
    port = 2;
    EXPECT_TRUE(findPresentPort(t, port));
    EXPECT_EQ(port, 1) << "COM3 and COM4 are not there, TCP/IP is not available";
    t.session.kernelAvailable = true;
    port = 2;
    EXPECT_TRUE(findPresentPort(t, port));
    EXPECT_EQ(port, 4);
    comm_release(t);
}

TEST(SetupPorts, APortThatHasGoneFallsBackToCom1) {
    LineFixture f;
    f.present(0);
    f.present(1);
    f.feed.key(fkey(3));
    f.feed.then([&] {
        EXPECT_EQ(f.t.config.commPort, 1);
        f.absent(1);  // the adapter is pulled while setup is shown
        // Empties the log so that its first entry below is the first tone of the alarm.
        f.machine.speaker.clearLog();
    });
    f.feed.key(kAlt1);
    f.feed.then([&] {
        EXPECT_EQ(f.screenText(1, 1, 61),
                  "ERROR: The configured communications port could not be found!");
        EXPECT_EQ(f.screenText(2, 1, 48), "       Please check your hardware and try again.");
        EXPECT_EQ(f.screenAttr(1, 1), 0x70);
        EXPECT_GE(f.tones(880), 1);
    });
    f.feed.key(chr('k'));  // ends the alarm and is taken
    EXPECT_EQ(runSetup(f.t), 1);
    // COM1 is still present, so the program goes on with it; exitRequested is set only when COM1
    // is gone as well.
    EXPECT_EQ(f.t.config.commPort, 0);
    EXPECT_EQ(f.t.link.openPort, 0);
    EXPECT_FALSE(f.t.session.exitRequested);
    EXPECT_FALSE(f.machine.keyboard.hasKey());
    ASSERT_FALSE(f.machine.speaker.log().empty());
    EXPECT_EQ(f.machine.speaker.log()[0].length_ticks, 3u);
}

TEST(SetupPorts, Com1ThatHasGoneEndsTheProgramAfterTheAlarm) {
    LineFixture f;
    f.present(0);
    f.feed.key(chr(' '));
    // COM1 is the fallback itself, so with it gone there is nothing left to open.
    f.feed.then([&] { f.absent(0); });
    f.feed.then([&] { f.machine.speaker.clearLog(); });
    f.feed.key(kAlt1);  // no key for the alarm: it ends by itself
    const uint64_t start = f.machine.clock.ticks();
    EXPECT_EQ(runSetup(f.t), 1);
    EXPECT_TRUE(f.t.session.exitRequested);
    EXPECT_GE(f.machine.clock.ticks() - start, 33u);
    // The count starts before setup does, so the upper limit leaves some ticks for the page on top
    // of the alarm's 33.
    EXPECT_LE(f.machine.clock.ticks() - start, 45u);
    // 880 and 440 Hz in turn, three ticks each, until the 33 ticks are over.
    ASSERT_GE(f.machine.speaker.log().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // The divisor is the timer clock over the frequency: 1356 for 880 Hz on even entries and
        // 2712 for 440 Hz on odd ones.
        EXPECT_EQ(f.machine.speaker.log()[i].divisor, 1193280 / (i % 2 ? 440 : 880));
        EXPECT_EQ(f.machine.speaker.log()[i].length_ticks, 3u);
    }
}

TEST(SetupPorts, LeavingForTheNetworkOpensNoSerialLine) {
    LineFixture f;
    f.present(0);
    // COM1 is opened beforehand, so the last check can tell a line left alone from one that was
    // closed or replaced.
    ASSERT_EQ(openCommPort(f.t), 0);
    f.t.session.kernelAvailable = true;
    f.feed.key(fkey(3));  // COM2 to COM4 are not there: on to TCP/IP
    f.feed.then([&] { EXPECT_EQ(f.t.config.commPort, 4); });
    f.feed.key(kAlt1);
    runSetup(f.t);
    EXPECT_EQ(f.t.config.commPort, 4);
    EXPECT_EQ(f.t.link.openPort, 0) << "nothing is reopened for TCP/IP";
}

}  // namespace
}  // namespace tavik::test
