// The welcome screen and the command shell through the whole program with no display,
// keys from a key script: the key that ends the welcome screen goes nowhere; a shell run
// with Alt-G reads the script's keys, and the host's screen is there again afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/files.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    fs::path dir;
    ProgramRun() {
        char tmpl[] = "/tmp/tavik-screens-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~ProgramRun() { fs::remove_all(dir); }
    // Runs the program on `host` with `keys` as its key script; returns its exit code.
    int operator()(const std::string& host, const std::string& keys, const std::string& args) {
        std::ofstream(dir / "keys") << keys;
        std::ofstream(dir / "host.sh") << host;
        const std::string cmd = "cd '" + dir.string() + "' && env -i PATH=/usr/bin:/bin HOME=/tmp SHELL=/bin/sh " +
                                "TAVIK_DISPLAY=none TAVIK_ADAPTER=cga TAVIKDIR='" + dir.string() + "' " +
                                "TAVIK_COM1='exec:sh host.sh' TAVIK_SNAPSHOT='" + (dir / "screen.txt").string() +
                                "' " TAVIK_BINARY_DIR "/src/tavik " + args + " < keys > log 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string file(const char* name) const { return support::readFile((dir / name).string()); }
};

}  // namespace

TEST(WelcomeAtStartUp, TheKeyThatEndsItIsNotSentToTheHost) {
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    // The host records what it receives; the first key only ends the welcome screen.
    EXPECT_EQ(run("stty raw -echo; head -c 2 > got; sleep 30", "x\nwait 10\ntext ok\nwait 20\nAlt-X\n", ""), 0)
        << run.file("log");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));  // not its 30 seconds
    EXPECT_EQ(run.file("got"), "ok");
}

TEST(CommandShell, ReadsTheKeyScriptAndGivesTheHostScreenBack) {
    ProgramRun run;
    const std::string keys =
        "wait 10\nAlt-G\nwait 10\ntext echo out-$((6*7)) > marker\nEnter\nwait 10\ntext exit\nEnter\nwait 20\nAlt-X\n";
    EXPECT_EQ(run("printf 'HOST SCREEN'; sleep 30", keys, "-q"), 0) << run.file("log");
    EXPECT_EQ(run.file("marker"), "out-42\n");
    const std::string screen = run.file("screen.txt");
    EXPECT_EQ(screen.rfind("HOST SCREEN", 0), 0u) << screen;
}
