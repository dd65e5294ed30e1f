// The exec: line as the host program sees it and as the user sees it: its terminal's
// erase character and window size follow the terminal, and a host that ends is shown.
#include <gtest/gtest.h>

#include <string>

#include "e2e/exec_session.h"
#include "tavik/session/command_keys.h"

namespace {

using e2e::ExecSession;

// The PC Backspace key, typed and dispatched as the keyboard pass does.
void pressBackspace(ExecSession& s) {
    s.machine.keyboard.push(8, 0x0E);
    tavik::dispatchKey(s.t);
}

// Main-loop passes with the clock moving on, so that the status pass runs, until `done`.
bool passTicksUntil(ExecSession& s, const std::function<bool()>& done, int ticks = 400) {
    for (int i = 0; i < ticks; ++i) {
        if (s.runUntil(done, 20)) return true;
        s.machine.clock.advanceTicks(1);
    }
    return s.runUntil(done, 20);
}

TEST(ExecLine, BackspaceErasesInTheHostsLineEditingUnderBothDeleteSettings) {
    for (int swap : {0, 1}) {
        SCOPED_TRACE(swap);
        ExecSession s("while :; do printf 'name? '; read x; echo \"got[$x]\"; done");
        ASSERT_TRUE(s.started);
        s.t.config.swapDelete = static_cast<int16_t>(swap);
        ASSERT_TRUE(s.waitFor("name?")) << s.screenText();
        s.type("abc");
        pressBackspace(s);
        s.type("d\r");
        ASSERT_TRUE(s.waitFor("got[")) << s.screenText();
        EXPECT_NE(s.screenText().find("got[abd]"), std::string::npos) << s.screenText();
    }
}

TEST(ExecLine, TheWindowFollowsTheHostColumnsAndRowsWithSigwinch) {
    // The host prints its size at start and on every SIGWINCH; the lines it reads are
    // printed as printf formats, so that typed escapes reach the terminal.
    ExecSession s("trap 'echo \"size $(stty size)\"' WINCH; stty -echo; echo \"size $(stty size)\"; "
                  "while :; do read -r cmd && printf \"$cmd\"; done");
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.waitFor("size 24 80")) << s.screenText();
    s.type("\\033[?3h\r");  // 132 columns: the screen is cleared, the host is told
    EXPECT_TRUE(s.waitFor("size 24 132")) << s.screenText();
    s.type("\\033[?3l\r");
    EXPECT_TRUE(s.waitFor("size 24 80")) << s.screenText();
    // Line 25 mode gives the host a 25th row.
    s.t.config.labelStatusLine = 3;
    tavik::applyModelGeometry(s.t);
    EXPECT_TRUE(passTicksUntil(s, [&] { return s.screenText(25).find("size 25 80") != std::string::npos; }))
        << s.screenText(25);
}

TEST(ExecLine, AHostThatEndsIsShownAndCtrlPgUpStartsItAgain) {
    ExecSession s("echo started; read x; exit 0");
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.waitFor("started")) << s.screenText();
    auto bottom = [&] { return s.screenRow(24); };
    ASSERT_TRUE(passTicksUntil(s, [&] { return bottom().find("on") != std::string::npos; }));
    EXPECT_EQ(bottom().find("Line down"), std::string::npos);

    s.type("\r");  // the host reads its line and ends
    ASSERT_TRUE(passTicksUntil(s, [&] { return bottom().find("Line down") != std::string::npos; }))
        << bottom();
    const std::string row = bottom();
    EXPECT_NE(row.find("Line down: the host program ended."), std::string::npos) << row;
    EXPECT_NE(row.find("Ctrl-PgUp"), std::string::npos) << row;
    EXPECT_NE(row.find("Alt-X"), std::string::npos) << row;
    EXPECT_EQ(row.substr(39, 2), "  ") << "the on-line indicator is off: " << row;
    EXPECT_EQ(s.screenAttr(24, 0), 0x4E);

    // Ctrl-PgUp: DTR down and up again starts a new host; the notice goes.
    tavik::dropDtr(s.t);
    ASSERT_TRUE(s.runUntil([&] {
        return s.screenText().find("started") != s.screenText().rfind("started");
    })) << s.screenText();
    EXPECT_TRUE(passTicksUntil(s, [&] { return bottom().find("Line down") == std::string::npos; }))
        << bottom();
    EXPECT_EQ(bottom().substr(39, 2), "on");
}

}  // namespace
