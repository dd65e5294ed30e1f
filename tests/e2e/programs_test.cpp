// Real curses and shell programs on the exec: line, with the terminal's own terminfo
// entry: what they draw is checked on the display read back from the adapter.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "e2e/exec_session.h"

namespace {

using e2e::ExecSession;

constexpr char kUlCorner = '\xDA', kUrCorner = '\xBF', kLlCorner = '\xC0', kLrCorner = '\xD9';
constexpr char kHLine = '\xC4', kVLine = '\xB3', kLeftTee = '\xC3', kRightTee = '\xB4';

class Programs : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavik-work-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::ofstream numbers(dir + "/numbers.txt");
        for (int i = 1; i <= 100; ++i) numbers << "line " << i << " of the numbers file\n";
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string dir;
};

TEST_F(Programs, ShellPromptAndColouredListing) {
    mkdir((dir + "/subdir").c_str(), 0755);
    std::ofstream(dir + "/plain.txt") << "x\n";
    std::ofstream(dir + "/run.sh") << "#!/bin/sh\n";
    chmod((dir + "/run.sh").c_str(), 0755);

    // ls colours only the terminal types its built-in list knows unless LS_COLORS is
    // set, as a user of this terminal sets it.
    ExecSession s("PS1='tavik$ ' LS_COLORS='di=01;34:ex=01;32' exec sh -i", dir);
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.waitFor("tavik$")) << s.screenText();
    EXPECT_EQ(s.line(0), "tavik$");
    s.type("ls --color=always\r");
    ASSERT_TRUE(s.runUntil([&] { return s.line(2) == "tavik$"; }))
        << s.screenText();
    EXPECT_EQ(s.line(0), "tavik$ ls --color=always") << s.screenText();
    const int row = 1;
    const std::string listing = s.screenRow(row);
    // ls prints the directory in blue and the executable in green (bold is not shown).
    const size_t dcol = listing.find("subdir"), xcol = listing.find("run.sh"), pcol = listing.find("plain.txt");
    ASSERT_NE(dcol, std::string::npos);
    ASSERT_NE(xcol, std::string::npos);
    ASSERT_NE(pcol, std::string::npos);
    EXPECT_EQ(s.screenAttr(row, static_cast<int>(dcol)) & 0x77, 0x01) << "blue on black";
    EXPECT_EQ(s.screenAttr(row, static_cast<int>(xcol)) & 0x77, 0x02) << "green on black";
    EXPECT_EQ(s.screenAttr(row, static_cast<int>(pcol)) & 0x77, 0x07) << "plain";
    EXPECT_EQ(s.line(row + 1), "tavik$") << s.screenText();
    s.type("exit\r");
}

TEST_F(Programs, DialogMessageBox) {
    ExecSession s("dialog --msgbox 'hello from the host' 8 30; echo status=$?; sleep 30");
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.waitFor("hello from the host")) << s.screenText();
    s.settle();
    // The box: 8 rows by 30 columns, centred on the 24 x 80 screen less dialog's shadow
    // (one row below, two columns to the right), in line drawing.
    const int top = (23 - 8) / 2, left = (78 - 30) / 2;
    const std::string topRow = s.screenRow(top), bottomRow = s.screenRow(top + 7);
    EXPECT_EQ(topRow[left], kUlCorner) << s.screenText();
    EXPECT_EQ(topRow[left + 29], kUrCorner) << s.screenText();
    EXPECT_EQ(topRow[left + 1], kHLine);
    EXPECT_EQ(bottomRow[left], kLlCorner);
    EXPECT_EQ(bottomRow[left + 29], kLrCorner);
    // The sides, with the tees of the line above the button.
    for (int r = top + 1; r < top + 7; ++r) {
        const std::string row = s.screenRow(r);
        const bool separator = r == top + 5;
        EXPECT_EQ(row[left], separator ? kLeftTee : kVLine) << "row " << r << "\n" << s.screenText();
        EXPECT_EQ(row[left + 29], separator ? kRightTee : kVLine) << "row " << r << "\n" << s.screenText();
    }
    EXPECT_EQ(s.screenRow(top + 5).substr(left + 1, 28), std::string(28, kHLine));
    EXPECT_NE(s.screenText().find("<  OK  >"), std::string::npos) << s.screenText();
    // No stray line-drawing letters anywhere: every box character was translated.
    EXPECT_EQ(s.screenText().find("lqqq"), std::string::npos) << s.screenText();
    s.type("\r");
    ASSERT_TRUE(s.waitFor("status=0")) << s.screenText();
}

TEST_F(Programs, LessPagesForwardAndBack) {
    ExecSession s("less numbers.txt; echo less-done; sleep 30", dir);
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.waitFor("line 23 of")) << s.screenText();
    s.settle();
    for (int r = 0; r < 23; ++r)
        EXPECT_EQ(s.line(r), "line " + std::to_string(r + 1) + " of the numbers file") << s.screenText();
    EXPECT_NE(s.line(23).find("numbers.txt"), std::string::npos) << s.screenText();

    s.type(" ");  // a page on
    ASSERT_TRUE(s.waitFor("line 46 of")) << s.screenText();
    s.settle();
    EXPECT_EQ(s.line(0), "line 24 of the numbers file") << s.screenText();
    EXPECT_EQ(s.line(22), "line 46 of the numbers file") << s.screenText();

    s.type("k");  // one line back: less scrolls the screen down
    ASSERT_TRUE(s.waitFor("line 23 of")) << s.screenText();
    s.settle();
    EXPECT_EQ(s.line(0), "line 23 of the numbers file") << s.screenText();
    EXPECT_EQ(s.line(22), "line 45 of the numbers file") << s.screenText();
    EXPECT_EQ(s.rowOf("line 46 of"), -1) << s.screenText();

    s.type("G");  // to the end
    ASSERT_TRUE(s.waitFor("line 100 of")) << s.screenText();
    s.settle();
    EXPECT_EQ(s.line(22), "line 100 of the numbers file") << s.screenText();
    EXPECT_EQ(s.line(0), "line 78 of the numbers file") << s.screenText();

    s.type("q");
    ASSERT_TRUE(s.waitFor("less-done")) << s.screenText();
}

TEST_F(Programs, ViEditsThroughTheScreen) {
    std::ofstream(dir + "/short.txt") << "first line\nsecond line\nthird line\n";
    ExecSession s("vi -u NONE -i NONE -N short.txt; echo vi-done; cat short.txt; sleep 30", dir);
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.waitFor("third line")) << s.screenText();
    s.settle();
    EXPECT_EQ(s.line(0), "first line") << s.screenText();
    EXPECT_EQ(s.line(1), "second line");
    EXPECT_EQ(s.line(2), "third line");
    for (int r = 3; r < 23; ++r) EXPECT_EQ(s.line(r), "~") << "row " << r << "\n" << s.screenText();
    EXPECT_NE(s.line(23).find("short.txt"), std::string::npos) << s.screenText();

    s.type("dd");  // delete the first line: the rest moves up
    ASSERT_TRUE(s.runUntil([&] { return s.line(0) == "second line"; })) << s.screenText();
    EXPECT_EQ(s.line(1), "third line");
    EXPECT_EQ(s.line(2), "~");

    s.type("Onew top\033");  // open a line above, type, leave insert mode
    ASSERT_TRUE(s.runUntil([&] { return s.line(0) == "new top"; })) << s.screenText();
    s.settle();
    EXPECT_EQ(s.line(1), "second line") << s.screenText();
    EXPECT_EQ(s.line(2), "third line");

    s.type(":wq\r");
    ASSERT_TRUE(s.waitFor("vi-done")) << s.screenText();
    ASSERT_TRUE(s.waitFor("third line"));
    const int done = s.rowOf("vi-done");
    EXPECT_EQ(s.line(done + 1), "new top") << s.screenText();
    EXPECT_EQ(s.line(done + 2), "second line");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST_F(Programs, UserInAUtf8LocaleGetsOnlyCharactersTheCellsShow) {
    // The user's own terminal runs in UTF-8; the programs on the line must not send it
    // multi-byte characters, but keep the user's other locale settings.
    std::ofstream(dir + "/caf\xC3\xA9") << "x\n";
    ScopedEnv all("LC_ALL", "C.UTF-8");
    ScopedEnv lang("LANG", "C.UTF-8");
    ExecSession s("locale charmap; ls; locale | grep LC_TIME; echo listed; sleep 30", dir, false);
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.waitFor("listed")) << s.screenText();
    const std::string text = s.screenText();
    EXPECT_EQ(s.line(0), "ANSI_X3.4-1968") << text;
    EXPECT_NE(s.line(1).find("caf"), std::string::npos) << text;
    EXPECT_EQ(s.line(2), "LC_TIME=C.UTF-8") << text;
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_LT(static_cast<unsigned char>(text[i]), 0x80) << "a byte of a multi-byte character at " << i << ":\n"
                                                             << text;
}

TEST_F(Programs, NanoShowsTitleTextAndShortcuts) {
    std::ofstream(dir + "/note.txt") << "nano text here\n";
    ExecSession s("nano --ignorercfiles note.txt; echo nano-done; sleep 30", dir);
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.waitFor("nano text here")) << s.screenText();
    s.settle();
    EXPECT_NE(s.line(0).find("note.txt"), std::string::npos) << s.screenText();
    EXPECT_EQ(s.rowOf("nano text here"), 1) << s.screenText();
    EXPECT_NE(s.line(22).find("Help"), std::string::npos) << s.screenText();
    EXPECT_NE(s.line(23).find("Exit"), std::string::npos) << s.screenText();
    s.type("\030");  // Ctrl-X: the file is unchanged, nano ends
    ASSERT_TRUE(s.waitFor("nano-done")) << s.screenText();
}

}  // namespace
