// Running a transfer from the dialogue with a real program as the host on COM1: the status
// area, the chime of a completed transfer, the error window of a failed one (Ctrl-Break,
// the host cancelling, in both directions), and the messages of each protocol's table.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "support/files.h"
#include "tavik/keys/serial_host.h"
#include "tavik/screen/output.h"
#include "tavik/setup/setup_fixture.h"
#include "tavik/transfer/transfer.h"

using namespace tavik;
using namespace tavik::test;
namespace fs = std::filesystem;

namespace {

std::string rep(int n, int ch) { return std::string(static_cast<size_t>(n), static_cast<char>(ch)); }

// The directory host is where the host's program runs, and in is where downloads arrive, so a file
// sent from one can't be mistaken for its copy in the other.
struct HostRun : SetupFixture {
    fs::path dir;
    HostRun() : SetupFixture(kEsc) {
        char tmpl[] = "/tmp/tavik-run-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directory(dir / "host");
        fs::create_directory(dir / "in");
    }
    ~HostRun() { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // The path is quoted for the shell, and the command runs only if the change of directory
    // worked. A failed ASSERT here leaves this method but not the test that called it.
    void host(const std::string& command) {
        attachSerialHost(t, "cd '" + path("host") + "' && " + command);
        ASSERT_TRUE(waitForHost(t, "READY"));
    }
    // The tones sounded, as frequencies.
    std::vector<int> frequencies() const {
        std::vector<int> f;
        // A divisor of 0 becomes 0 instead of a division by zero. The division drops the
        // remainder: 1356 gives exactly 880, and 994 gives 1200.
        for (int d : toneDivisors()) f.push_back(d ? 1193280 / d : 0);
        return f;
    }
};

// Stages run from the idle hook, each once its condition holds on the display.
struct Stages {
    struct Stage {
        std::function<bool()> when;
        std::function<void()> then;
    };
    Stages(pc::Machine& m, std::vector<Stage> list) : machine(m), stages(std::move(list)) {
        // The hook keeps a pointer to this object, so the object must stay where it is until the
        // destructor takes the hook out.
        id = machine.clock.addIdleCallback([this] {
            // At most one stage runs per idle call. The index moves on before the action starts,
            // so an action that itself lets the machine idle doesn't run its stage twice.
            if (next < stages.size() && stages[next].when()) stages[next++].then();
        });
    }
    // A test declares its Stages after the HostRun, so they are destroyed first and the machine
    // still exists here.
    ~Stages() { machine.clock.removeIdleCallback(id); }
    pc::Machine& machine;
    std::vector<Stage> stages;
    size_t next = 0;
    int id = 0;
};

// The window is recognised by its key line alone. The box about a directory in place of a file has
// the same line in the same place, so the tests that need the error window also compare its text.
bool errorWindowShown(const HostRun& r) { return r.screenText(8, 21, 33) == " Please press a key to continue. "; }
bool statusAreaShown(const HostRun& r, const char* title) {
    return r.screenText(3, 1, static_cast<int>(std::string(title).size())) == title;
}

}  // namespace

TEST(RunTransfer, ACompletedDownloadShowsTheStatusAreaAndSoundsTheChime) {
    HostRun r;
    std::string data;
    // Every run of 256 bytes contains all byte values, control codes included, and each run is
    // shifted by one against the last: byte 0 is 0 and byte 256 is 1. A lost, repeated or swapped
    // block would therefore show in the comparison.
    for (int i = 0; i < 30000; ++i) data += static_cast<char>(i * 7 + i / 256);
    std::ofstream(r.path("host/data.bin"), std::ios::binary) << data;
    r.host("sz -b data.bin");
    // A directory is enough, because Zmodem sends the file name along; the file arrives as
    // in/data.bin.
    r.t.transfer.transferPath = r.path("in");
    bool sawStatus = false;
    Stages watch(r.machine, {{[&] { return statusAreaShown(r, " DOWNLOAD "); },
                              [&] {
                                  sawStatus = true;
                                  // The status area is 79 columns wide. On row 3 one border cell,
                                  // the ten characters of the title and 68 more border cells add
                                  // up to that.
                                  EXPECT_EQ(r.attrs(2, 0, 79), std::string(79, '\x10'));
                                  EXPECT_EQ(r.screenText(3, 0, 1), rep(1, 0xCD));
                                  EXPECT_EQ(r.screenText(3, 11, 68), rep(68, 0xCD));
                                  EXPECT_EQ(r.attrs(3, 0, 79), std::string(79, '\x1F'));
                                  EXPECT_EQ(r.screenText(7, 0, 79), rep(79, 0xCD));
                                  EXPECT_EQ(r.attrs(8, 0, 79), std::string(79, '\x10'));
                              }}});
    r.feed.keys({chr('d'), chr('z'), kEnter});
    transferDialog(r.t);
    EXPECT_TRUE(sawStatus);
    EXPECT_EQ(support::readFile(r.path("in/data.bin")), data);
    const std::vector<int> f = r.frequencies();
    // Without four tones the iterator below would point before the start of the vector, so the
    // test stops here.
    ASSERT_GE(f.size(), 4u);
    // Only the last four tones are compared, so sounds made earlier in the dialogue don't matter.
    EXPECT_EQ(std::vector<int>(f.end() - 4, f.end()), (std::vector<int>{880, 1200, 880, 1200}));
    EXPECT_FALSE(errorWindowShown(r));
}

// Every failure shows the error window with the protocol's message, whatever the
// direction: an Xmodem upload that did not go through is no success either.
TEST(RunTransfer, FailuresShowTheErrorWindowNeverTheChime) {
    struct Case {
        const char* name;
        std::string host;
        std::string keys;  // direction and protocol
        std::string path;  // in the scratch directory
        bool pressBreak;
        const char* message;
        const char* second;  // the window's second line
    };
    // The octal 030 is the CAN character, which these protocols take as a cancel when it comes
    // repeatedly. The head command first waits for a byte from the terminal, so the cancel arrives
    // after the transfer has begun. The sleep keeps the host alive and silent meanwhile.
    const Case cases[] = {
        {"Ctrl-Break, Xmodem download", "sleep 20", "dx", "in/got.bin", true, "User aborted with CTRL-BREAK.",
         "to transfer the requested file."},
        {"Ctrl-Break, Xmodem upload", "sleep 20", "ux", "up.bin", true, "User aborted with CTRL-BREAK.",
         "to transfer the requested file."},
        {"Ctrl-Break, Zmodem download", "sleep 20", "dz", "in", true, "User aborted with CTRL-BREAK.",
         "to transfer the requested file."},
        {"Ctrl-Break, Kermit upload", "sleep 20", "uk", "up.bin", true, "User aborted with CTRL-BREAK.",
         "to transfer the requested file(s)."},
        {"the host cancels an Xmodem download",
         "head -c1 >/dev/null; printf '\\030\\030\\030\\030\\030\\030\\030\\030'; sleep 20", "dx", "in/got.bin", false,
         "Remote system cancelled transfer.", "to transfer the requested file."},
        {"the host cancels a Zmodem upload",
         "head -c1 >/dev/null; printf '\\030\\030\\030\\030\\030\\030\\030\\030\\030\\030'; sleep 20", "uz",
         "up.bin", false, "Remote system cancelled transfer.", "to transfer the requested file."},
    };
    for (const Case& c : cases) {
        HostRun r;
        // The upload cases need this file to exist, or the dialogue would stop at its own check
        // and never start the transfer.
        std::ofstream(r.path("up.bin")) << std::string(5000, 'u');
        r.host(c.host);
        r.t.transfer.transferPath = r.path(c.path);
        bool sawWindow = false;
        // Ctrl-Break must wait until the status area shows that the transfer is running. In the
        // cases where the host cancels, the first stage holds at once and does nothing, so the
        // watch passes straight on to the error window.
        Stages watch(r.machine,
                     {{[&] { return !c.pressBreak || statusAreaShown(r, c.keys[0] == 'u' ? " UPLOAD " : " DOWNLOAD "); },
                       [&] {
                           if (c.pressBreak) r.machine.keyboard.pressCtrlBreak();
                       }},
                      {[&] { return errorWindowShown(r); },
                       [&] {
                           sawWindow = true;
                           EXPECT_EQ(r.screenText(2, 10, 56), std::string(56, ' ')) << c.name;
                           EXPECT_EQ(r.attrs(9, 10, 56), std::string(56, '\x30')) << c.name;
                           EXPECT_EQ(r.screenText(3, 12, 52), "\xC9" + rep(50, 0xCD) + "\xBB") << c.name;
                           EXPECT_EQ(r.screenText(4, 14, 48), "The following error was detected when attempting");
                           // One cell more than the text is read, so that the line is known to end
                           // there.
                           EXPECT_EQ(r.screenText(5, 14, static_cast<int>(std::string(c.second).size()) + 1),
                                     std::string(c.second) + " ")
                               << c.name;
                           // The message is padded to the 48 cells between the box's inner
                           // margins, so leftovers of a longer text behind it would be noticed.
                           std::string message = c.message;
                           message.resize(48, ' ');
                           EXPECT_EQ(r.screenText(6, 14, 48), message) << c.name;
                           EXPECT_EQ(r.attrs(6, 14, 48), std::string(48, '\x1F')) << c.name;
                           EXPECT_EQ(r.screenText(7, 12, 52), "\xC8" + rep(50, 0xCD) + "\xBC") << c.name;
                           EXPECT_EQ(r.attrs(8, 21, 33), std::string(33, '\x4F')) << c.name;
                           // The key is pushed only now that the window is up, so it doesn't sit
                           // in the keyboard buffer during the transfer. It closes the window and
                           // lets transferDialog return.
                           r.machine.keyboard.push(chr(' '));
                       }}});
        for (char k : c.keys) r.feed.key(chr(k));
        r.feed.key(kEnter);
        transferDialog(r.t);
        EXPECT_TRUE(sawWindow) << c.name;
        const std::vector<int> f = r.frequencies();
        // 1200 is the tone to look for, because 880 is also the menus' tone for an extended key.
        EXPECT_EQ(std::count(f.begin(), f.end(), 1200), 0) << c.name << ": no chime";
        EXPECT_FALSE(fs::exists(r.path("in/got.bin"))) << c.name << ": no partial Xmodem file is left";
    }
}

TEST(TransferMessages, EachProtocolsTableAndTheUnknownCode) {
    struct Case {
        char letter;
        int code;
        const char* text;
    };
    // The same code can mean different things: -5 has a text for O but is unknown for Y. Unknown
    // codes are set right-aligned in four places, so -5 has two blanks before it and -123 one. The
    // texts are compared letter for letter, so a change of wording has to be made here as well.
    for (const Case& c : {Case{'X', -3, "Remote system cancelled transfer."},
                          Case{'O', -5, "Could not create the file, or invalid filename."},
                          Case{'X', -6, "Unable to write to file, or invlaid filename."},
                          Case{'Y', -6, "Unable to write to file, or invalid filename."},
                          Case{'G', -2, "Transfer aborted to many retries."},
                          Case{'B', -8, "No carrirer detected. Modem must be on-line."},
                          Case{'Y', -5, "Unknown error number  -5 occurred."},
                          Case{'K', -8, "Not enough system memory available for transfer."},
                          Case{'K', -10, "No carrirer detected. Modem must be on-line."},
                          Case{'K', -13, "Received Error Packet: Remote canceled transfer."},
                          Case{'K', -20, "8 bit / 7 bit encoding error."},
                          Case{'K', -21, "8 bit / 7 bit encoding error."},
                          Case{'K', -3, "Unknown error number  -3 occurred."},
                          Case{'Z', -16, "Remote system cancelled transfer."},
                          Case{'Z', -17, "User aborted with CTRL-BREAK."},
                          Case{'Z', -5, "Unknown error number  -5 occurred."},
                          Case{'Z', -123, "Unknown error number -123 occurred."}}) {
        std::string want = c.text;
        // The function returns its text filled to 48 characters, the width of the window's line.
        // The Kermit text about system memory has exactly 48 and gets no padding.
        want.resize(48, ' ');
        EXPECT_EQ(transferErrorMessage(c.letter, c.code), want) << c.letter << c.code;
    }
}

// Xmodem keeps its counter line on row 5 while it runs (the engine's own second status
// line does not overwrite it). The host stays silent; Ctrl-Break ends the wait.
TEST(RunTransfer, StatusRowsOfXmodemAndOfTheOthers) {
    struct Case {
        char protocol;
        const char* path;
        const char* row5;  // how row 5 starts
    };
    // The 1K variant is held to a shorter beginning of the line, just the first counter and its
    // bar.
    for (const Case& c : {Case{'x', "in/got.bin", "Acks=0   |   Naks=0"}, Case{'o', "in/got.bin", "Acks=0   |"}}) {
        HostRun r;
        r.host("sleep 20");
        r.t.transfer.transferPath = r.path(c.path);
        // running counts the idle calls with the status area up, seen those with the counter line
        // on row 5, and other those with different text there.
        int running = 0, seen = 0, other = 0;
        bool keyed = false;
        const int id = r.machine.clock.addIdleCallback([&] {
            // The window stands for more than one idle call; keyed makes sure a single key is
            // pushed.
            if (errorWindowShown(r) && !keyed) {
                keyed = true;
                r.machine.keyboard.push(chr(' '));
            }
            if (!statusAreaShown(r, " DOWNLOAD ")) return;
            const std::string row5 = r.screenText(5, 0, static_cast<int>(std::string(c.row5).size()));
            // A blank row counts as neither, since the counter line may not have been written yet.
            if (row5 == c.row5) ++seen;
            else if (row5 != std::string(row5.size(), ' ')) ++other;
            // The equality makes Ctrl-Break come once, at the 40th call, which leaves time before
            // it to observe the row.
            if (++running == 40) r.machine.keyboard.pressCtrlBreak();
        });
        r.feed.keys({chr('d'), chr(c.protocol), kEnter});
        transferDialog(r.t);
        r.machine.clock.removeIdleCallback(id);
        // A row that stayed blank throughout would also leave other at 0, so the counter line must
        // have been seen at least once.
        EXPECT_GT(seen, 0) << c.protocol;
        EXPECT_EQ(other, 0) << c.protocol << ": row 5 held something else";
        EXPECT_TRUE(keyed) << c.protocol;
    }
}

TEST(TransferMessages, TheCounterLineIsCutAt59Characters) {
    HostRun r;
    // The row is first filled with x, so that cells the message fails to clear would stand out.
    putString(r.t, 1, 5, 0, std::string(80, 'x').c_str(), 0x07);
    transferMessage(r.t, "Acks=%d   |   Naks=%d   |   Timeouts=%d   |   Junk=%d", 12345, 12345, 12345, 12345);
    // The full line has 65 characters. Cut at 59 it ends with the word Junk, and the last six, the
    // equals sign and the number, are lost.
    const std::string full = "Acks=12345   |   Naks=12345   |   Timeouts=12345   |   Junk=12345";
    EXPECT_EQ(r.screenText(5, 0, 79), full.substr(0, 59) + std::string(20, ' '));
    EXPECT_EQ(r.attrs(5, 0, 59), std::string(59, '\x1F'));
    // The 20 cells after the cut are blanked and take the status area's background, so the message
    // clears the row to column 78 and not just under its text.
    EXPECT_EQ(r.attrs(5, 59, 20), std::string(20, '\x10'));
}
