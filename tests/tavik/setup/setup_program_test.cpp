// The whole program with key scripts and no display: setup opened, fields changed, saved
// and left; a second start finds the settings loaded. The screen is read from the text
// snapshot (with attributes) written at exit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "support/files.h"
#include "tavik/config/config_file.h"
#include "tavik/tavik.h"

namespace {

namespace fs = std::filesystem;

class SetupProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavik-setup-run-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs tavik on `adapter` with the key script; returns its exit status and leaves
    // the snapshot's rows (the text rows, then as many rows of attributes) in `rows`.
    int run(const std::string& adapter, const std::string& script) {
        std::ofstream(dir + "/keys") << script;
        const std::string snap = dir + "/snap.txt";
        fs::remove(snap);
        const std::string cmd =
            "cd '" + dir + "' && TAVIK_DISPLAY=none TAVIK_CLOCK=virtual TAVIK_ADAPTER=" + adapter +
            " TAVIK_COM1='exec:exec cat' TAVIK_COM2=none TAVIK_COM3=none TAVIK_COM4=none"
            " TAVIK_SNAPSHOT='" +
            snap + "' TAVIK_SNAPSHOT_ATTRS=1 timeout 60 '" TAVIK_BINARY_DIR "/src/tavik' -q -d '" +
            dir + "' < keys > out 2>&1";
        const int status = std::system(cmd.c_str());
        rows.clear();
        std::stringstream ss(support::readFile(snap));
        for (std::string l; std::getline(ss, l);) rows.push_back(l);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The attribute of a cell from the snapshot's attribute rows.
    std::string attr(int row, int col) const {
        const size_t r = rows.size() / 2 + static_cast<size_t>(row);
        if (r >= rows.size()) return "??";
        return rows[r].substr(static_cast<size_t>(col) * 3, 2);
    }
    tavik::ConfigRecord saved() const {
        tavik::ConfigRecord c;
        tavik::loadConfig(c, dir + "/tavik.def");
        return c;
    }
    std::string dir;
    std::vector<std::string> rows;
};

TEST_F(SetupProgram, ChangedSettingsAreSavedAndLoadedAtTheNextStart) {
    // Speed to 9600; foreground black on blue; F1's label begins "Hi"; saved; left.
    const std::string script =
        "wait 20\n"
        "Alt-1\n"
        "Down\nF3\nF3\nF3\n"  // Speed: 1200 -> 9600
        "Up\nRight\n"         // Printer Destination (17)
        "Down\nDown\nDown\nDown\nDown\nDown\nDown\nDown\nDown\nDown\n"
        "Down\nDown\nDown\nDown\n"  // ... Foreground (32)
        "F3\n"                      // 7 -> 0
        "Down\nF3\n"                // Background 0 -> 1
        "F7\nH\ni\nF7\n"            // USER Fkey SETUP and back
        "F6\n"                      // SAVE
        "Alt-1\n"
        "wait 20\n"
        "Alt-X\n";
    ASSERT_EQ(run("cga", script), 0) << support::readFile(dir + "/out");
    ASSERT_EQ(fs::file_size(dir + "/tavik.def"), tavik::kConfigFileBytes);
    const tavik::ConfigRecord c = saved();
    EXPECT_EQ(c.speed, 3);
    EXPECT_EQ(c.foreground, 0);
    EXPECT_EQ(c.background, 1);
    EXPECT_EQ(std::string(c.userKeys[0].label, 16), "Hi F1           ");
    ASSERT_EQ(rows.size(), 50u) << support::readFile(dir + "/out");
    EXPECT_EQ(attr(0, 0), "10") << "the screen was cleared in the new colours";
    EXPECT_EQ(attr(12, 40), "10");
    EXPECT_EQ(rows[24].substr(0, 5), "Hi F1") << "the label line shows the new label";

    // Again, in the graphics view: the settings come from the file; setup opened and left
    // with Alt-2 gives the graphics view back.
    ASSERT_EQ(run("vga", "wait 20\nAlt-1\nAlt-2\nwait 20\nAlt-X\n"), 0)
        << support::readFile(dir + "/out");
    ASSERT_EQ(rows.size(), 60u) << "the 30 rows of the graphics view";
    EXPECT_EQ(rows[1].find("OPTIONS SETUP"), std::string::npos) << "setup is gone";
    EXPECT_EQ(attr(1, 0), "10");  // (0, 0) holds the graphics view's drawn cursor
    EXPECT_EQ(attr(12, 40), "10");
    bool labelShown = false;
    for (const std::string& r : rows) labelShown = labelShown || r.rfind("Hi F1", 0) == 0;
    EXPECT_TRUE(labelShown);
    EXPECT_EQ(saved().speed, 3);
}

TEST_F(SetupProgram, AConfiguredPortThatIsNotThereLeadsIntoSetup) {
    // COM2 configured, only COM1 there: the message, a key, setup (which moves on past
    // the ports that are not there: to TCP/IP, then with F3 to COM1); leaving it opens COM1
    // and the session goes on.
    tavik::ConfigRecord c;
    tavik::applyFactoryDefaults(c);
    c.commPort = 1;
    for (const char* adapter : {"cga", "vga"}) {
        SCOPED_TRACE(adapter);
        ASSERT_EQ(tavik::saveConfig(c, dir + "/tavik.def"), 0);
        ASSERT_EQ(run(adapter,
                      "wait 40\nx\nwait 5\nF3\nF6\nAlt-1\nwait 10\ntext hello\nwait 10\nAlt-X\n"),
                  0)
            << support::readFile(dir + "/out");
        EXPECT_EQ(saved().commPort, 0) << "setup moved to the port that is there and saved it";
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].substr(0, 5), "hello") << "cat on COM1 echoes the typing";
    }
}

}  // namespace
