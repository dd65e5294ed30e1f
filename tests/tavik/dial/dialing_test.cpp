/*
 * Runs dialling, hanging up and the dial command against a pseudo-terminal and checks the exact
 * bytes sent and the virtual clock ticks at which they arrived. Whatever must happen while a call
 * is still waiting, such as reading a status message or pressing a key, runs in an idle callback.
 * Arrivals and speaker tones pile up across calls, so a test that needs one call's output alone
 * clears them first. The last test reads 132-column text memory directly instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tavik/dial/dial_fixture.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"

namespace tavik::test {
namespace {

struct Dialing : ::testing::Test, DialFixture {
    // The ticks between consecutive bytes of what the far end received.
    std::vector<uint64_t> gaps() {
        // Called for its extra wait, which drains the last byte into arrivals before the ticks are
        // compared.
        received();
        std::vector<uint64_t> g;
        for (size_t i = 1; i < arrivals.size(); ++i)
            g.push_back(arrivals[i].tick - arrivals[i - 1].tick);
        return g;
    }
};

// Seven bytes arrive, so there are six gaps. The third, from Z to A, spans both tildes: 2 + 2 * (2
// + 4) = 14. The tildes themselves do not reach the line.
TEST_F(Dialing, TildeIsAPauseAndEveryByteIsPaced) {
    ASSERT_GE(master, 0);
    sendModemString(t, "ATZ~~ATDT");
    EXPECT_EQ(received(), "ATZATDT");
    // Two ticks before each byte; the two tildes add 2 + 4 ticks each.
    EXPECT_EQ(gaps(), (std::vector<uint64_t>{2, 2, 14, 2, 2, 2}));
}

TEST_F(Dialing, FirstDialInitialisesOnceThenPrefixNumberPostfix) {
    std::strcpy(t.dial.modem.initString, "ATZ");
    setEntry(2, "Bulletin", "555-0123");
    dialEntry(t, 2);
    EXPECT_EQ(received(), "ATZ\rATDT555-0123\r");
    EXPECT_TRUE(t.dial.modemInitialised);
    arrivals.clear();
    dialEntry(t, 2);
    EXPECT_EQ(received(), "ATDT555-0123\r");
}

TEST_F(Dialing, EmptyInitStringStillSendsTheCarriageReturnAndPauses) {
    setEntry(0, "", "");
    const uint64_t start = machine.clock.ticks();
    dialEntry(t, 0);
    // The first CR follows the init string and the last is the default postfix; with an empty
    // number nothing stands between prefix and postfix.
    EXPECT_EQ(received(), "\rATDT\r");
    // 36 ticks after the (empty) init string, then the CR, 2 ticks, the prefix.
    ASSERT_EQ(arrivals.size(), 6u);
    // 36 ticks of wait plus the 2 before the CR make 38; the upper bound allows one tick more.
    EXPECT_GE(arrivals[0].tick - start, 38u);
    EXPECT_LE(arrivals[0].tick - start, 39u);
    EXPECT_EQ(arrivals[1].tick - arrivals[0].tick, 4u);
}

TEST_F(Dialing, MessagesShowOnTheStatusRowAndAreClearedAfterwards) {
    std::strcpy(t.dial.modem.initString, "ATZ");
    setEntry(1, "Host", "5551212");
    std::string duringInit, duringDial;
    int idles = 0;
    machine.clock.addIdleCallback([&] {
        ++idles;
        std::string row = screenText(24, 0, 80);
        // rfind at position 0 tests for a prefix; the empty() check keeps the first sighting, as
        // the hook runs on every wait.
        if (row.rfind("Please wait, Initializing", 0) == 0 && duringInit.empty()) duringInit = row;
        if (row.rfind("Please wait, dialing", 0) == 0 && duringDial.empty()) duringDial = row;
    });
    dialEntry(t, 1);
    EXPECT_EQ(duringInit, "Please wait, Initializing modem ->" + std::string(1, ' ') + "ATZ" +
                              std::string(80 - 38, ' '));
    EXPECT_EQ(duringDial.substr(0, 38), "Please wait, dialing number -> 5551212");
    EXPECT_EQ(screenAttr(24, 31), 0x0F);
    EXPECT_EQ(screenText(24, 0, 80), std::string(80, ' '));
}

TEST_F(Dialing, EntryLineSettingsReopenThePortOnlyWhenTheyDiffer) {
    t.config.speed = 3;  // 9600
    openCommPort(t);
    setEntry(0, "Same", "1", 3, 0, 0);
    setEntry(1, "Fast", "2", 4, 0, 0);  // 19200
    // Someone changes the line behind the terminal's back: a reopen would set it again.
    setLineSpeed(B300);
    // Entry 0 asks for the speed already configured, so B300 surviving the dial shows that the
    // port was not reopened.
    dialEntry(t, 0);
    EXPECT_EQ(lineSpeed(), B300);
    dialEntry(t, 1);
    EXPECT_EQ(lineSpeed(), B19200);
    EXPECT_EQ(t.config.speed, 4);  // stays in the configuration
    EXPECT_EQ(received().find("ATDT2\r") != std::string::npos, true);
}

TEST_F(Dialing, LocalEchoShowsTheModemStringsOnTheScreen) {
    setEntry(0, "Echo", "777", 0, 0, 1);
    t.dial.modemInitialised = true;
    dialEntry(t, 0);
    EXPECT_EQ(t.config.localEcho, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&t.screen.cell(0, 0)[0]), 1), "A");
    std::string row;
    for (int c = 0; c < 7; ++c) row.push_back(static_cast<char>(t.screen.cell(0, c)[0]));
    EXPECT_EQ(row, "ATDT777");
}

TEST_F(Dialing, HangUpStringIsSentUnlessItIsDtr) {
    struct Case {
        const char* hangup;
        const char* sent;
    };
    // The match with DTR ignores case but takes the whole string: with a trailing space it is sent
    // as text. In the last case the tilde is a pause and drops out of the bytes.
    for (const Case c : {Case{"DTR", ""}, Case{"dtr", ""}, Case{"DtR", ""}, Case{"DTR ", "DTR "},
                         Case{"+++~ATH0\r", "+++ATH0\r"}}) {
        SCOPED_TRACE(c.hangup);
        arrivals.clear();
        machine.speaker.clearLog();
        std::strcpy(t.dial.modem.hangupString, c.hangup);
        const uint64_t start = machine.clock.ticks();
        hangUp(t);
        EXPECT_EQ(received(), c.sent);
        const auto tones = toneDivisors();
        ASSERT_EQ(tones.size(), 2u);
        EXPECT_EQ(tones[0], divisorOf(440));
        EXPECT_EQ(tones[1], divisorOf(880));
        if (!*c.sent) {
            EXPECT_GE(machine.clock.ticks() - start, 45u);  // lines down 45 ticks
        }
    }
}

TEST_F(Dialing, DialCommandShowsTheNamesAndDialsTheChosenKey) {
    setEntry(0, "Alpha", "100");
    setEntry(2, "A very long name", "300");
    t.dial.modemInitialised = true;
    std::string labels;
    int idles = 0;
    machine.clock.addIdleCallback([&] {
        // Only the first wait acts: it reads the labels before any key arrives, then queues both
        // keys. The hook also runs while dialling, where pushing them again would leave stray
        // keys.
        if (++idles == 1) {
            labels = screenText(24, 0, 80);
            machine.keyboard.push('q', 0x10);  // not a dial key: a tone, keep waiting
            // Fn has scan code 58 + n and dials entry n - 1, so 61 picks entry 2.
            machine.keyboard.push(0, 61);      // F3
        }
    });
    dialCommand(t);
    EXPECT_EQ(labels.substr(0, 8), "Alpha   ");
    // Labels are eight wide and nine apart, so entry 2 starts at 2 * 9 = 18 and shows half of its
    // 16-character name.
    EXPECT_EQ(labels.substr(18, 8), "A very l");
    EXPECT_EQ(labels.substr(9, 8), std::string(8, ' '));  // an empty name shows as spaces
    EXPECT_EQ(labels.substr(35, 10), "<AUTODIAL>");
    EXPECT_EQ(toneDivisors().at(0), divisorOf(440));
    EXPECT_EQ(received(), "ATDT300\r");
}

TEST_F(Dialing, DialCommandLeavesOnEscOrAltDWithoutDialing) {
    for (const pc::KeyPair key : {pc::KeyPair{27, 0x01}, pc::KeyPair{0, 32}}) {
        machine.keyboard.push(key);
        dialCommand(t);
        EXPECT_EQ(received(), "");
        EXPECT_FALSE(machine.keyboard.hasKey());
    }
}

TEST_F(Dialing, EmptyEntryCanBeDialed) {
    t.dial.modemInitialised = true;
    machine.keyboard.push(0, 66);  // F8: entry 7, never filled in
    dialCommand(t);
    EXPECT_EQ(received(), "ATDT\r");
}

}  // namespace
}  // namespace tavik::test

namespace tavik::test {
namespace {

// The real 132-column text view with 28 rows has two label rows, 25 and 26.
TEST(AutodialLabels, RealWideViewShowsBothHalvesAtItsOwnColumns) {
    KeysFixture f;
    f.t.config.columns = 132;
    f.t.config.wideMode = 2;
    f.t.config.wideVideoMode = 0x24;
    f.t.video.displayMode = kModeWide;
    ASSERT_EQ(setupVideo(f.t, true), 0);
    ASSERT_EQ(labelRows(f.t)[0], 25);
    const char* names[] = {"One", "Two", "Three", "Four", "", "Six", "Seven", "EightIsLongerThan"};
    for (int k = 0; k < kDialEntries; ++k)
        std::snprintf(f.t.dial.entries[static_cast<size_t>(k)].systemName, 17, "%s", names[k]);
    showAutodialLabels(f.t);
    auto text = [&](int row, int col, int n) {
        std::string s;
        // Each cell is two bytes, character first, so row 26, column 61 is read at (26 * 132 + 61)
        // * 2 = 6986.
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>(f.machine.video.segmentMemory(
                0xB800)[static_cast<size_t>((row * 132 + col + i) * 2)]));
        return s;
    };
    // Not evenly spaced: the wider gap between 46 and 77 leaves room for the AUTODIAL caption at
    // 61.
    const int columns[] = {0, 15, 31, 46, 77, 93, 108, 124};
    for (int k = 0; k < kDialEntries; ++k) {
        std::string name = names[k];
        // Padding or cutting to 16 gives the two halves: the last name, stored without its final
        // n, splits into EightIsL and ongerTha, and the empty one is 16 blanks.
        name.resize(16, ' ');
        EXPECT_EQ(text(25, columns[k], 8), name.substr(0, 8)) << k;
        EXPECT_EQ(text(26, columns[k], 8), name.substr(8, 8)) << k;
    }
    EXPECT_EQ(text(26, 61, 10), "<AUTODIAL>");
}

}  // namespace
}  // namespace tavik::test
