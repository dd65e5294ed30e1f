// The real program under faults: hosts that stop reading or outlive their hang-up, files
// that are FIFOs, lines that cannot work. Each run has a time limit; a program that hangs
// is killed and shows as exit code 124.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/loopback.h"
#include "support/run_program.h"

namespace {

using support::ProgramRun;
using support::runProgram;

constexpr int kHung = 124;

class ProgramFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavik-faults-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { (void)std::system(("rm -rf '" + dir + "'").c_str()); }

    // The pids a host wrote into `file`, one a line.
    std::vector<int> pids(const std::string& file) const {
        std::vector<int> out;
        std::istringstream in(support::readFile(dir + "/" + file));
        int pid;
        while (in >> pid) out.push_back(pid);
        return out;
    }
    std::string dir;
};

bool alive(int pid) {
    return kill(pid, 0) == 0;
}

// A loopback port that nobody listens on (it was free a moment ago).
int closedPort() {
    support::Listener l;
    return l.port;
}

TEST_F(ProgramFaults, AHostThatNeverReadsCannotHoldUpAltX) {
    // Cursor reports asked for without end by a host that never reads them, and keys
    // typed at it: the replies and keys pile up, Alt-X still ends the program at once
    // (real time: the key script's waits must pass while the line is busy).
    const std::string pidFile = dir + "/host.pid";
    ProgramRun r = runProgram({"-q"},
                              {"TAVIK_CLOCK=real", "TAVIKDIR=" + dir,
                               "TAVIK_COM1=exec:echo $$ > " + pidFile +
                                   "; stty raw -echo; while :; do printf '\\033[6n'; done"},
                              "wait 10\ntext " + std::string(100, 'k') + "\nwait 10\nAlt-X\n", 60);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(pids("host.pid").size(), 1u);
    EXPECT_FALSE(alive(pids("host.pid")[0])) << "the host outlived the program";
}

TEST_F(ProgramFaults, SigtermEndsTheProgramAndItsHostWhileTheHostNeverReads) {
    const std::string pidFile = dir + "/host.pid";
    const std::string script =
        "env -i PATH=/usr/bin:/bin TAVIK_DISPLAY=none TAVIK_CLOCK=real TAVIKDIR=" + dir +
        " TAVIK_COM1=\"exec:trap '' HUP TERM; echo \\$\\$ > " + pidFile +
        "; stty raw -echo; while :; do printf '\\033[6n'; done\" " TAVIK_BINARY_DIR
        "/src/tavik -q </dev/null >/dev/null 2>&1 & p=$!; "
        "while [ ! -s " +
        pidFile +
        " ]; do sleep 0.05; done; sleep 0.5; kill -TERM $p; "
        "i=0; while kill -0 $p 2>/dev/null && [ $i -lt 300 ]; do sleep 0.05; i=$((i+1)); done; "
        "if kill -0 $p 2>/dev/null; then kill -KILL $p; echo hung; fi; wait $p; echo \"exit $?\"";
    const std::string out = support::commandOutput("sh -c " + support::shellQuoted(script));
    EXPECT_EQ(out, "exit 143\n");
    for (int pid : pids("host.pid")) EXPECT_FALSE(alive(pid)) << "the host outlived the program";
}

TEST_F(ProgramFaults, CtrlPgUpEndsAHostThatIgnoresTheHangUpBeforeTheNextStarts) {
    // Each host appends its pid and says whether the one before it still runs.
    const std::string pidFile = dir + "/hosts";
    ProgramRun r = runProgram(
        {"-q"},
        {"TAVIK_CLOCK=real", "TAVIKDIR=" + dir, "TAVIK_SNAPSHOT=" + dir + "/screen.txt",
         "TAVIK_COM1=exec:trap '' HUP; last=$(tail -n 1 " + pidFile +
             " 2>/dev/null); if [ -n \"$last\" ] && kill -0 $last 2>/dev/null; then echo "
             "OLD-STILL-RUNS; else echo started; fi; echo $$ >> " +
             pidFile + "; exec sleep 100"},
        // The wait after Ctrl-PgUp runs during its 45-tick DTR drop, then gives the new
        // host time to start.
        "wait 40\nCtrl-PgUp\nwait 120\nAlt-X\n", 60);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<int> hosts = pids("hosts");
    EXPECT_EQ(hosts.size(), 2u);
    for (int pid : hosts) EXPECT_FALSE(alive(pid)) << "a host outlived the program";
    const std::string screen = support::readFile(dir + "/screen.txt");
    EXPECT_EQ(screen.find("OLD-STILL-RUNS"), std::string::npos) << screen;
}

TEST_F(ProgramFaults, FifosAsConfigurationOrSnapshotNeverBlock) {
    ASSERT_EQ(mkdir((dir + "/cfg").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir + "/cfg/tavik.def").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((dir + "/other.def").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((dir + "/snap.txt").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((dir + "/snap.png").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
        const char* err;  // what standard error must hold
    };
    const Case cases[] = {
        {"tavik.def", {"-q"}, {"TAVIKDIR=" + dir + "/cfg"}, ""},
        {"-s", {"-q", "-d", dir, "-s", "other.def"}, {}, ""},
        {"text snapshot",
         {"-q"},
         {"TAVIKDIR=" + dir, "TAVIK_SNAPSHOT=" + dir + "/snap.txt"},
         "snapshot not written"},
        {"picture snapshot",
         {"-q"},
         {"TAVIKDIR=" + dir, "TAVIK_SNAPSHOT=" + dir + "/snap.png"},
         "snapshot not written"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::vector<std::string> env = tc.env;
        env.push_back("TAVIK_COM1=exec:exec sleep 100");
        ProgramRun r = runProgram(tc.args, env, "Alt-X\n", 30);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(tc.err), std::string::npos) << r.err;
        if (*tc.err) {
            EXPECT_NE(r.err.find("nobody reads it"), std::string::npos) << r.err;
        }
    }
}

TEST_F(ProgramFaults, MalformedLineSettingsEndTheStartNamingTheVariable) {
    struct Case {
        const char* setting;
        const char* problem;
    };
    const Case cases[] = {
        {"TAVIK_COM1=bogus", "expected a device path"},
        {"TAVIK_COM1=exec:", "exec: needs a command"},
        {"TAVIK_COM2=tcp:HOST", "expected tcp:HOST:PORT"},
        {"TAVIK_COM4=tcp:host:70000", "the port must be a number"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.setting);
        ProgramRun r = runProgram({"-q"}, {"TAVIKDIR=" + dir, tc.setting}, "Alt-X\n", 30);
        EXPECT_EQ(r.exitCode, 255);
        EXPECT_EQ(r.err.rfind(std::string(tc.setting) + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(tc.problem), std::string::npos) << r.err;
        EXPECT_EQ(r.err.back(), '\n');
    }
    // A kind of its own, with nothing after the colon to check, starts.
    ProgramRun r = runProgram({"-q"}, {"TAVIKDIR=" + dir, "TAVIK_COM1=modem"}, "Alt-X\n", 30);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(ProgramFaults, AWellFormedLineThatFailsIsReportedAndTheSessionGoesOn) {
    const std::string refused = "tcp:127.0.0.1:" + std::to_string(closedPort());
    struct Case {
        std::string setting;
        const char* reason;
        const char* screen;  // what the last screen shows
        const char* keys;
    };
    const Case cases[] = {
        {refused, "Connection refused", "Line down: Connection refused", "wait 20\nAlt-X\n"},
        // A missing device: the port message, a key for it, then setup (Alt-1 leaves it).
        {"/dev/nonexistent", "No such file or directory", nullptr,
         "Enter\nwait 5\nAlt-1\nwait 20\nAlt-X\n"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.setting);
        const std::string snap = dir + "/screen.txt";
        ProgramRun r =
            runProgram({"-q"},
                       {"TAVIKDIR=" + dir, "TAVIK_COM1=" + tc.setting, "TAVIK_COM2=none",
                        "TAVIK_COM3=none", "TAVIK_COM4=exec:cat", "TAVIK_SNAPSHOT=" + snap},
                       tc.keys, 60);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("tavik: COM1 (" + tc.setting + "): " + tc.reason + "\n"),
                  std::string::npos)
            << r.err;
        if (tc.screen) {
            const std::string screen = support::readFile(snap);
            EXPECT_NE(screen.find(tc.screen), std::string::npos) << screen;
            EXPECT_NE(screen.find("Ctrl-PgUp: try again"), std::string::npos) << screen;
        }
    }
}

}  // namespace
