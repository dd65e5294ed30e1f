// AUTODIAL SETUP and EDIT DIRECTORY driven by key scripts, the directory file read back.
#include "tavik/dial/autodial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "tavik/config/config_file.h"
#include "tavik/dial/directory.h"
#include "tavik/keys/keys_fixture.h"

namespace tavik::test {
namespace {

namespace fs = std::filesystem;

// BIOS key pairs.
constexpr pc::KeyPair kTab{9, 0x0F}, kShiftTab{0, 0x0F}, kEnter{13, 0x1C}, kUp{0, 72}, kDown{0, 80},
    kRight{0, 77}, kHome{0, 71}, kAlt1{0, 120}, kAlt2{0, 121};
constexpr pc::KeyPair F(int n) {
    return pc::KeyPair{0, static_cast<uint8_t>(58 + n)};
}

struct Screens : ::testing::Test, KeysFixture {
    std::string dir;
    Screens() {
        dir = fs::temp_directory_path() / ("tavik-screens-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        t.paths.configDirectory = dir;
        t.config.commPort = 0;
        applyDirectoryDefaults(t.dial);
    }
    ~Screens() { fs::remove_all(dir); }

    // Queues the keys; text becomes one key a character.
    void keys(std::initializer_list<pc::KeyPair> list) {
        for (const pc::KeyPair& k : list) machine.keyboard.push(k);
    }
    void type(const std::string& text) {
        for (char c : text) machine.keyboard.push(pc::KeyPair{static_cast<uint8_t>(c), 0x10});
    }
    std::string fileBytes() const { return support::readFile(dir + "/tavik.dir"); }
    int warnings() const {
        int n = 0;
        for (int d : toneDivisors()) n += d == divisorOf(660) ? 1 : 0;
        return n;
    }
};

// The file a user gets from the script below, written out field by field.
std::string expectedFile() {
    std::string f(kDirectoryFileBytes, '\0');
    auto put = [&](size_t at, const std::string& s) { f.replace(at, s.size(), s); };
    put(0, "ATZ\r");
    put(20, "ATDP");
    put(40, "\r\r");
    put(60, "DTR");
    put(80, "Local BBS");
    put(96, "555-0100");
    put(112, std::string("\x02\0\x01\0\x01\0", 6));  // 4800, even, echo on
    put(80 + 38, "ABCDEFGHIJKLMNOP");
    return f;
}

TEST_F(Screens, AutodialAndDirectoryEditsAreSavedByteForByte) {
    type("ATZ");
    keys({kEnter});             // init: ATZ and a carriage return
    keys({F(2), kHome, F(8)});  // prefix: cleared ...
    type("ATDP");               // ... and typed anew
    keys({F(2), kEnter});       // postfix: cursor at its end, a second CR
    keys({F(6)});               // EDIT TEL. DIRECTORY
    type("Local BBS");
    keys({kTab});
    type("555-0100");
    keys({kTab, F(3), F(3), kTab, F(3), kTab, F(3), kTab});  // speed 2, parity 1, echo 1
    type("ABCDEFGHIJKLMNOPQ");  // entry 1: sixteen fit, the Q replaces the P
    keys({F(6), F(7)});         // save, back to AUTODIAL SETUP
    keys({F(5), F(7)});         // save again, back to the main setup
    EXPECT_EQ(runAutodialSetup(t), 0);
    EXPECT_FALSE(machine.keyboard.hasKey());

    std::string want = expectedFile();
    want.replace(80 + 38 + 15, 1, "Q");
    EXPECT_EQ(fileBytes(), want);
    EXPECT_STREQ(t.dial.entries[1].systemName, "ABCDEFGHIJKLMNOQ");
    // Leaving clears the screen.
    EXPECT_EQ(screenText(1, 33, 14), std::string(14, ' '));
}

TEST_F(Screens, AutodialScreenShowsCaptionsLegendAndStrings) {
    std::vector<std::string> rows;
    machine.clock.addIdleCallback([&] {
        if (!rows.empty()) return;
        for (int r = 0; r < 25; ++r) rows.push_back(screenText(r, 0, 80));
        machine.keyboard.push(F(7));
    });
    runAutodialSetup(t);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[1].substr(33, 14), "AUTODIAL SETUP");
    EXPECT_EQ(rows[5].substr(1, 24), "Initialization string  :");
    EXPECT_EQ(rows[7].substr(1, 24), "Dial prefix string     :");
    EXPECT_EQ(rows[7].substr(33, 5), "ATDT\xF9");
    EXPECT_EQ(rows[9].substr(33, 2), "\r\xF9");  // the CR shows as its glyph
    EXPECT_EQ(rows[11].substr(1, 28), "Hang-up command string :    ");
    EXPECT_EQ(rows[15].substr(28, 16), "\r   = Return key");
    EXPECT_EQ(rows[16].substr(28, 25), "DTR = Drop DTR for hangup");
    EXPECT_EQ(rows[17].substr(28, 34), "~   = Aproximatly 1/4 second delay");
    EXPECT_EQ(rows[23].substr(45, 7), "SAVE   ");
    EXPECT_EQ(rows[23].substr(53, 9), "EDIT TEL.");
    EXPECT_EQ(rows[24].substr(53, 9), "DIRECTORY");
    EXPECT_EQ(rows[24].substr(72, 8), " TO END ");
    EXPECT_EQ(screenAttr(0, 0), 0x0F);
}

TEST_F(Screens, EnterPutsACarriageReturnIntoTheString) {
    // Postfix cleared, then Enter at position 0 of the empty string.
    keys({F(2), F(2), F(8), kEnter, F(7)});
    runAutodialSetup(t);
    EXPECT_STREQ(t.dial.modem.dialPostfix, "\r");
    // Enter at the last position of a full string replaces its last character.
    type("12345678901234567890");
    keys({kEnter, F(7)});
    runAutodialSetup(t);
    EXPECT_STREQ(t.dial.modem.initString, "1234567890123456789\r");
}

TEST_F(Screens, AutodialKeysWithoutAMeaningOnlyWarn) {
    keys({F(4), F(3), kShiftTab, F(7)});
    EXPECT_EQ(runAutodialSetup(t), 0);
    EXPECT_EQ(warnings(), 3);
    EXPECT_STREQ(t.dial.modem.dialPrefix, "ATDT");
    EXPECT_FALSE(fs::exists(dir + "/tavik.dir"));  // nothing was written
}

TEST_F(Screens, LeavingResults) {
    struct Case {
        std::vector<pc::KeyPair> keys;
        int result;
    };
    const Case cases[] = {
        {{F(7)}, 0},
        {{kAlt1}, 1},
        {{kAlt2}, 2},
        {{F(6), F(7), F(7)}, 0},  // EDIT DIRECTORY and back, then leave
        {{F(6), kAlt1}, 1},
        {{F(6), kAlt2}, 1},              // EDIT DIRECTORY's Alt-2 leaves setup as Alt-1 does
        {{F(6), kTab, kTab, kAlt2}, 1},  // from an option column too
    };
    for (const Case& c : cases) {
        for (const auto& k : c.keys) machine.keyboard.push(k);
        EXPECT_EQ(runAutodialSetup(t), c.result);
        EXPECT_FALSE(machine.keyboard.hasKey());
    }
}

TEST_F(Screens, DirectorySelectionStopsAtTheEdges) {
    // Shift-Tab and F1 on the first name stay there: typing goes into entry 0's name.
    keys({kShiftTab, F(1)});
    type("X");
    // Down seven times and Tab four: the echo of entry 7; one more Tab stays there.
    keys({kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kTab, kTab, kTab, kTab, kTab,
          F(3), F(7)});
    EXPECT_EQ(editDirectory(t), 0);
    EXPECT_STREQ(t.dial.entries[0].systemName, "X");
    EXPECT_EQ(t.dial.entries[7].localEcho, 1);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(t.dial.entries[static_cast<size_t>(k)].localEcho, 0);
}

TEST_F(Screens, DirectoryOptionsChangeAndWrap) {
    t.dial.entries[0].speed = 8;
    t.dial.entries[0].sendParity = 4;
    // Speed, parity, echo twice; Tab to entry 1 and Shift-Tab back to entry 0's echo,
    // then back to its number, where F3 has nothing to change.
    keys({kTab, kTab, F(3), kTab, F(3), kTab, F(3), F(3), kTab, kShiftTab, kShiftTab, kShiftTab,
          kShiftTab, F(3), F(7)});
    editDirectory(t);
    EXPECT_EQ(t.dial.entries[0].speed, 0);       // 8 wraps to 0
    EXPECT_EQ(t.dial.entries[0].sendParity, 0);  // 4 wraps to 0
    EXPECT_EQ(t.dial.entries[0].localEcho, 0);   // toggled twice
    EXPECT_EQ(warnings(), 1);                    // F3 on the number field
}

TEST_F(Screens, ClearToEndKeepsWhatIsBeforeTheCursor) {
    std::strcpy(t.dial.entries[0].systemName, "ABCDEFGHIJ");
    std::strcpy(t.dial.entries[0].phoneNumber, "5551234");
    t.dial.entries[0].speed = 5;
    keys({kRight, kRight, kRight, kRight, kRight, F(8), kTab, kTab, F(8), F(7)});
    editDirectory(t);
    EXPECT_STREQ(t.dial.entries[0].systemName, "ABCDE");
    EXPECT_EQ(std::memcmp(t.dial.entries[0].systemName, "ABCDE\0\0\0\0\0\0\0\0\0\0\0", 16), 0);
    EXPECT_STREQ(t.dial.entries[0].phoneNumber, "5551234");
    EXPECT_EQ(t.dial.entries[0].speed, 0);
}

TEST_F(Screens, DefaultValuesKeepTheModemStringsStoredValuesReloadThem) {
    DialState stored;
    applyDirectoryDefaults(stored);
    std::strcpy(stored.modem.initString, "ATZ");
    std::strcpy(stored.entries[3].systemName, "Stored");
    ASSERT_EQ(writeDirectoryFile(stored, dir + "/tavik.dir"), 0);
    const std::string before = fileBytes();

    std::strcpy(t.dial.modem.initString, "AT&F");
    std::strcpy(t.dial.entries[5].systemName, "Memory");
    keys({F(4), F(7)});
    editDirectory(t);
    EXPECT_STREQ(t.dial.modem.initString, "AT&F");
    EXPECT_STREQ(t.dial.entries[5].systemName, "");
    EXPECT_EQ(fileBytes(), before);  // nothing written

    keys({F(5), F(7)});
    editDirectory(t);
    EXPECT_STREQ(t.dial.modem.initString, "ATZ");
    EXPECT_STREQ(t.dial.entries[3].systemName, "Stored");
}

TEST_F(Screens, DirectoryScreenShowsTheEntries) {
    std::strcpy(t.dial.entries[2].systemName, "Name");
    std::strcpy(t.dial.entries[2].phoneNumber, "123");
    t.dial.entries[2].speed = 3;
    t.dial.entries[2].sendParity = 2;
    t.dial.entries[2].localEcho = 1;
    std::vector<std::string> rows;
    machine.clock.addIdleCallback([&] {
        if (!rows.empty()) return;
        for (int r = 0; r < 25; ++r) rows.push_back(screenText(r, 0, 80));
        machine.keyboard.push(F(7));
    });
    editDirectory(t);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[1].substr(33, 14), "EDIT DIRECTORY");
    EXPECT_EQ(rows[3].substr(8, 11), "SYSTEM NAME");
    EXPECT_EQ(rows[3].substr(64, 4), "ECHO");
    EXPECT_EQ(rows[9].substr(1, 3), "F3:");
    EXPECT_EQ(rows[9].substr(5, 5), "Name\xF9");
    EXPECT_EQ(rows[9].substr(25, 4), "123\xF9");
    EXPECT_EQ(rows[9].substr(44, 7), "_9600__");
    EXPECT_EQ(rows[9].substr(54, 7), "__Odd__");
    EXPECT_EQ(rows[9].substr(63, 7), "__On___");
    EXPECT_EQ(rows[23].substr(54, 8), " SAVE   ");
}

}  // namespace
}  // namespace tavik::test
