// Keys on a real serial line: a program on a pseudo-terminal receives them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/files.h"
#include "keys_fixture.h"
#include "serial_host.h"
#include "tavik/screen/status_line.h"

namespace tavik::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) { return support::readFile(p.string()); }

struct SerialKeys : KeysFixture {
    fs::path file;
    // The label settings go in before the line is attached. Waiting for READY holds the tests back
    // until the host's line is raw, since a byte sent earlier could be echoed or altered.
    SerialKeys() {
        char name[] = "/tmp/tavik-keys-XXXXXX";
        file = fs::path(mkdtemp(name)) / "received";
        t.config.labelStatusLine = 0;
        t.config.labels = 1;
        // The append mode matters when a test makes the terminal start a second host: bytes from
        // both runs then collect in the one file.
        attachSerialHost(t, "exec cat >> " + file.string());
        EXPECT_TRUE(waitForHost(t, "READY"));
    }
    ~SerialKeys() { fs::remove_all(file.parent_path()); }
    // Compares the whole file, so a stray extra byte fails as surely as a missing one.
    bool received(const std::string& bytes) {
        return eventually([&] { return readFile(file) == bytes; });
    }
};

TEST(SerialLine, HostReceivesTheKeysBytes) {
    SerialKeys f;
    std::strcpy(f.t.config.userKeys[0].string, "ls -l\r");
    // Copied by length because the value holds NULs; the fifth byte is the literal's own
    // terminator.
    std::memcpy(f.t.config.enterKey, "\r\n\0\0", 5);
    f.press(0, 0x3B);      // F1, user keys
    f.press(0xE0, 0x53);   // grey Del
    f.press(127, 0x0E);    // Ctrl-Backspace
    f.press(13, 0xE0);     // keypad Enter
    f.press(0, 0x85);      // F11
    f.press('q', 0x10);
    // In key order: the F1 string, ESC [P for grey Del, 7F, CR LF for keypad Enter, ESC Nq for
    // F11, then the plain q.
    EXPECT_TRUE(f.received("ls -l\r\x1b[P\x7f\r\n\x1bNqq")) << readFile(f.file);
}

TEST(SerialLine, CtrlPgUpDropsTheLineFor45TicksThenRaisesIt) {
    SerialKeys f;
    bool sawOffLine = false;
    // The key press returns only after its wait, so an idle callback is the way to see the
    // indicators in between.
    int id = f.machine.clock.addIdleCallback([&] {
        if (f.screenText(24, 39, 2) != "on") sawOffLine = true;
    });
    drawIndicators(f.t);
    EXPECT_EQ(f.screenText(24, 39, 2), "on");
    const uint64_t before = f.machine.clock.ticks();
    EXPECT_EQ(f.press(0, 0x84), "");
    f.machine.clock.removeIdleCallback(id);
    EXPECT_GE(f.machine.clock.ticks() - before, 45u);
    EXPECT_TRUE(sawOffLine) << "the indicators showed the line down during the wait";
    // Raising the lines again starts a new host, which appends what it gets.
    EXPECT_TRUE(waitForHost(f.t, "READY"));
    drawIndicators(f.t);
    EXPECT_EQ(f.screenText(24, 39, 2), "on");
    f.press('z', 0x2C);
    // The file holds z alone, so neither the line drop nor the new host's start added bytes.
    EXPECT_TRUE(f.received("z"));
}

TEST(SerialLine, BreakHoldsTheLineNineTicks) {
    SerialKeys f;
    const uint64_t before = f.machine.clock.ticks();
    EXPECT_EQ(sendBreak(f.t), 0);
    EXPECT_GE(f.machine.clock.ticks() - before, 9u);
    // This bit staying clear means that no break failure was noted.
    EXPECT_EQ(f.t.session.diag[1] & 0x04, 0);
}

}  // namespace
}  // namespace tavik::test
