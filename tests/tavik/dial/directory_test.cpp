/*
 * Checks how the dial settings travel to and from a 384-byte file of fixed layout: encoding,
 * loading with its fallback to factory values, and saving with its failure paths. Each test works
 * in a scratch directory that the fixture makes and removes, with configDirectory pointing loading
 * and saving there. File contents are compared as raw bytes, while the speaker log and the screen
 * show what the user is told.
 */
#include "tavik/dial/directory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/files.h"
#include "tavik/config/config_file.h"
#include "tavik/dial/autodial.h"
#include "tavik/keys/keys_fixture.h"
#include "tavik/setup/value_labels.h"

namespace tavik::test {
namespace {

namespace fs = std::filesystem;

struct Directory : ::testing::Test, KeysFixture {
    std::string dir;
    Directory() {
        dir = fs::temp_directory_path() / ("tavik-dir-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        t.paths.configDirectory = dir;
    }
    ~Directory() { fs::remove_all(dir); }
    std::string path() const { return dir + "/tavik.dir"; }

    void writeBytes(const std::string& bytes) { std::ofstream(path(), std::ios::binary) << bytes; }
    int beeps() const {
        int n = 0;
        for (int d : toneDivisors()) n += d == divisorOf(880) ? 1 : 0;
        return n;
    }
    // Looks only at the first byte of each name and number, so it tells that they read as empty
    // strings, not that their fields are all zero.
    bool factoryValues() const {
        const DialState& d = t.dial;
        bool entriesEmpty = true;
        for (const DialEntry& e : d.entries)
            entriesEmpty = entriesEmpty && !e.systemName[0] && !e.phoneNumber[0] && !e.speed &&
                           !e.sendParity && !e.localEcho;
        return entriesEmpty && !d.modem.initString[0] &&
               std::string(d.modem.dialPrefix) == "ATDT" &&
               std::string(d.modem.dialPostfix) == "\r" &&
               std::string(d.modem.hangupString) == "DTR";
    }
};

// A directory with every field set, the name of entry 7 a full 16 characters.
DialState sampleDirectory() {
    DialState d;
    std::strcpy(d.modem.initString, "ATZ~~AT&F1E0V1");
    std::strcpy(d.modem.dialPrefix, "ATDP");
    std::strcpy(d.modem.dialPostfix, "\r\r");
    std::strcpy(d.modem.hangupString, "+++~~~ATH0\r");
    for (int k = 0; k < kDialEntries; ++k) {
        DialEntry& e = d.entries[static_cast<size_t>(k)];
        std::snprintf(e.systemName, sizeof e.systemName, "Host %d", k);
        std::snprintf(e.phoneNumber, sizeof e.phoneNumber, "555-010%d", k);
        // Values vary by entry so that a misplaced field shows: entry 3 gets speed 3, parity 3 and
        // echo 1, entry 7 gets 7, 7 % 5 = 2 and 1.
        e.speed = static_cast<int16_t>(k);
        e.sendParity = static_cast<int16_t>(k % 5);
        e.localEcho = static_cast<int16_t>(k % 2);
    }
    // Copies exactly 16 bytes and no terminator, so reading the name as a string needs a zero
    // already in the byte after them.
    std::memcpy(d.entries[7].systemName, "ABCDEFGHIJKLMNOP", 16);
    return d;
}

// Four strings of 20 bytes come first, then eight entries of 16 + 16 + 3 * 2 = 38 bytes: 80 + 8 *
// 38 = 384.
TEST_F(Directory, FileLayoutIsFixedAndLoadsBackIntact) {
    const DialState d = sampleDirectory();
    ASSERT_EQ(writeDirectoryFile(d, path()), 0);
    const std::string bytes = support::readFile(path());
    ASSERT_EQ(bytes.size(), kDirectoryFileBytes);
    EXPECT_EQ(bytes.substr(0, 20), std::string("ATZ~~AT&F1E0V1\0\0\0\0\0\0", 20));
    EXPECT_EQ(bytes.substr(20, 5), std::string("ATDP\0", 5));
    EXPECT_EQ(bytes.substr(40, 3), std::string("\r\r\0", 3));
    EXPECT_EQ(bytes.substr(60, 11), "+++~~~ATH0\r");
    // Entry 3 at 80 + 38 * 3: name, number, then speed, parity and echo as 16-bit words.
    const size_t e3 = 80 + 38 * 3;
    EXPECT_EQ(bytes.substr(e3, 7), std::string("Host 3\0", 7));
    EXPECT_EQ(bytes.substr(e3 + 16, 9), std::string("555-0103\0", 9));
    EXPECT_EQ(bytes.substr(e3 + 32, 6), std::string("\x03\0\x03\0\x01\0", 6));
    // A 16-character name fills its field with no terminator; the number follows at once.
    const size_t e7 = 80 + 38 * 7;
    EXPECT_EQ(bytes.substr(e7, 17), "ABCDEFGHIJKLMNOP5");

    loadDirectory(t);
    EXPECT_EQ(beeps(), 0);
    uint8_t again[kDirectoryFileBytes];
    encodeDirectory(t.dial, again);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(again), sizeof again), bytes);
    EXPECT_STREQ(t.dial.entries[7].systemName, "ABCDEFGHIJKLMNOP");
}

TEST_F(Directory, MissingOrShortFileGivesFactoryValuesWithThreeBeeps) {
    DialState d = sampleDirectory();
    uint8_t full[kDirectoryFileBytes];
    encodeDirectory(d, full);
    const std::string whole(reinterpret_cast<char*>(full), sizeof full);
    struct Case {
        const char* what;
        bool exists;
        size_t size;
    };
    // 383 is one byte short of a full file. At 80 the modem strings are all there, yet they too
    // must give way to the factory values.
    for (const Case c : {Case{"missing", false, 0}, Case{"empty", true, 0},
                         Case{"383 bytes", true, 383}, Case{"strings only", true, 80}}) {
        SCOPED_TRACE(c.what);
        fs::remove(path());
        if (c.exists) writeBytes(whole.substr(0, c.size));
        // Starts from filled-in settings, so factoryValues() can hold only if the load resets
        // them.
        t.dial = sampleDirectory();
        machine.speaker.clearLog();
        loadDirectory(t);
        EXPECT_TRUE(factoryValues());
        EXPECT_EQ(beeps(), 3);
    }
}

TEST_F(Directory, LongOrGarbledFileLoadsItsFirst384BytesAsTheyAre) {
    std::string bytes(kDirectoryFileBytes, '\0');
    // The bytes run from 0x80 to 0xE0 (0x80 + 96) and repeat, so none is zero and each has its top
    // bit set. Every 16-bit word is thus negative: entry 0's speed, at offsets 112 and 113, is
    // 0x8F 0x90, low byte first, or -28529.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x80 + i % 97);
    writeBytes(bytes + std::string(100, 'X'));
    loadDirectory(t);
    EXPECT_EQ(beeps(), 0);
    uint8_t back[kDirectoryFileBytes];
    encodeDirectory(t.dial, back);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), sizeof back), bytes);
    // Values outside the tables show the tables' fallback labels on EDIT DIRECTORY.
    drawDirectoryEntries(t);
    // Row 5 is entry 0. Here -1 serves as a value outside the tables, so valueLabel gives the
    // fallback that the garbled values must show too.
    EXPECT_EQ(screenText(5, 44, 7), valueLabel(t, kSpeedLabels, -1));
    EXPECT_EQ(screenText(5, 54, 7), valueLabel(t, kParityLabels, -1));
    EXPECT_EQ(screenText(5, 63, 7), valueLabel(t, kOffOnLabels, -1));
}

TEST_F(Directory, SaveThatCannotCreateShowsTheMessageAndKeepsMemory) {
    t.paths.configDirectory = dir + "/no/such/place";
    t.dial = sampleDirectory();
    EXPECT_EQ(saveDirectory(t), -1);
    EXPECT_EQ(screenText(1, 1, 39), "Error saving modem setup and directory!");
    EXPECT_EQ(screenAttr(1, 1), 0x70);
    EXPECT_EQ(screenChar(0, 0), ' ');
    EXPECT_STREQ(t.dial.entries[7].systemName, "ABCDEFGHIJKLMNOP");
}

TEST_F(Directory, SaveThatFailsMidWriteLeavesTheOldFileAsItWas) {
    ASSERT_EQ(writeDirectoryFile(sampleDirectory(), path()), 0);
    const std::string before = support::readFile(path());
    // Memory now differs from the file, so even a partial overwrite would show in the comparison
    // with before.
    applyDirectoryDefaults(t.dial);

    // A disk that fills up after 100 bytes: writes beyond the file size limit fail.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with an error that
    // the save can report.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered: an unprivileged process cannot raise a hard limit again, so
    // the restore below would fail.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = saveDirectory(t);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, -1);
    EXPECT_EQ(screenText(1, 1, 39), "Error saving modem setup and directory!");
    EXPECT_EQ(support::readFile(path()), before);
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(factoryValues());
}

TEST_F(Directory, SaveReplacesTheFileAndKeepsItsPermissions) {
    // The old content is full-sized but unlike the sample, so the byte comparison proves that it
    // was replaced.
    writeBytes(std::string(kDirectoryFileBytes, 'A'));
    // Owner-only access differs from what a new file gets under a common umask such as 022, so a
    // save that swapped in a fresh file without carrying the mode over would fail the last check.
    fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write);
    t.dial = sampleDirectory();
    ASSERT_EQ(saveDirectory(t), 0);
    uint8_t expect[kDirectoryFileBytes];
    encodeDirectory(t.dial, expect);
    EXPECT_EQ(support::readFile(path()),
              std::string(reinterpret_cast<char*>(expect), sizeof expect));
    EXPECT_EQ(fs::status(path()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace tavik::test
