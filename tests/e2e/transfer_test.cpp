// File transfers through the whole program with no display: keys from a key script fed
// through a pipe while it runs, the real lrzsz and gkermit programs as the host on an
// exec: line, and the files compared byte for byte (by hash in the messages). The host
// works in host/, the terminal in pc/.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <iostream>
#include <thread>

#include "support/files.h"

namespace fs = std::filesystem;

namespace {

std::string hashOf(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return std::to_string(s.size()) + " bytes, " + std::to_string(h);
}

// Bytes of every value, in a pattern that no protocol's framing can mistake for its own.
std::string sample(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>((i * 131 + i / 251) & 0xFF);
    return s;
}

class ProgramRun {
  public:
    fs::path dir;
    ProgramRun() {
        char tmpl[] = "/tmp/tavik-transfer-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directory(dir / "host");
        fs::create_directory(dir / "pc");
    }
    ~ProgramRun() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (keys_ >= 0) ::close(keys_);
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string file(const std::string& name) const { return support::readFile(path(name)); }

    // Starts the program; `host` runs in host/ on COM1 (its line already raw).
    void start(const std::string& host, const std::string& env = "TAVIK_ZMODEM_AUTO=0") {
        std::ofstream(dir / "host.sh") << "stty raw -echo\ncd ../host\n" << host << "\nsleep 60\n";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const std::string cmd = "cd '" + path("pc") + "' && exec env -i PATH=/usr/bin:/bin HOME=/tmp SHELL=/bin/sh " +
                                "TAVIK_DISPLAY=none TAVIK_ADAPTER=cga TAVIKDIR='" + dir.string() + "' " +
                                "TAVIK_COM1='exec:sh ../host.sh' TAVIK_SNAPSHOT='" + path("screen.txt") + "' " + env +
                                " " TAVIK_BINARY_DIR "/src/tavik -q > ../log 2>&1";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[0], 0);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[0]);
        keys_ = fds[1];
        // The host's line is set up before the first key.
        keys("wait 10\n");
    }
    void keys(const std::string& script) {
        ASSERT_EQ(::write(keys_, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    }
    // Waits (real time, bounded) until `done` holds.
    static bool eventually(const std::function<bool()>& done, int timeout_s = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }
    // Generous: a loaded machine slows the peers' own time-outs and retries.
    bool arrives(const std::string& name, const std::string& want, int timeout_s = 90) const {
        return eventually([&] { return fs::exists(dir / name) && file(name) == want; }, timeout_s);
    }
    // Leaves with Alt-X (twice: the first may end a window); the exit code, or -1.
    int finish() {
        keys("wait 10\nAlt-X\nwait 30\nAlt-X\n");
        ::close(keys_);
        keys_ = -1;
        return reap(20);
    }
    // Ends the program with SIGTERM: the snapshot is the display as it is.
    int terminate() {
        ::kill(pid_, SIGTERM);
        return reap(10);
    }
    std::string screen() const { return file("screen.txt"); }
    // True while the program holds `name` open.
    bool holds(const std::string& name) const {
        std::error_code ec;
        const fs::path want = fs::canonical(dir / name, ec);
        if (ec) return false;
        for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec)) {
            std::error_code link;
            if (fs::read_symlink(fd.path(), link) == want) return true;
        }
        return false;
    }

  private:
    int reap(int timeout_s) {
        int status = 0;
        const bool ended = eventually([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, timeout_s);
        if (!ended) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pid_t pid_ = -1;
    int keys_ = -1;
};

// The keys of the dialogue up to the path prompt, then the path typed after the current
// directory the prompt starts with (nothing: the directory itself).
std::string dialogue(char direction, char protocol, const std::string& name) {
    std::string k = std::string("Alt-F\n") + direction + "\n" + protocol + "\n";
    if (!name.empty()) k += "text " + name + "\n";
    return k + "Enter\n";
}

struct Peer {
    const char* name;
    char protocol;
    const char* host;     // the peer's command line in host/
    const char* typed;    // after the directory in the prompt
    const char* arrives;  // where the file lands
    size_t size;
};
std::ostream& operator<<(std::ostream& os, const Peer& p) { return os << p.name; }

// Downloads: the host sends host/data.bin. sb ends the Ymodem-G batch with a block that
// its flush of the line at exit may discard: the line ends with it there.
class Download : public ::testing::TestWithParam<Peer> {};
// Uploads: the terminal sends pc/up.bin.
class Upload : public ::testing::TestWithParam<Peer> {};

}  // namespace

TEST_P(Download, TheFileArrivesIntact) {
    const Peer& p = GetParam();
    ProgramRun run;
    const std::string data = sample(p.size);
    run.put("host/data.bin", data);
    run.start(p.host);
    run.keys(dialogue('d', p.protocol, p.typed));
    EXPECT_TRUE(run.arrives(p.arrives, data)) << p.name << ": want " << hashOf(data) << ", got "
                                              << hashOf(run.file(p.arrives)) << "\n" << run.file("log");
    EXPECT_EQ(run.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, Download,
    ::testing::Values(Peer{"Zmodem_sz", 'z', "sz -b data.bin", "", "pc/data.bin", 300000},
                      Peer{"Xmodem_sx", 'x', "sx -b data.bin", "got.bin", "pc/got.bin", 8192},
                      Peer{"Xmodem1K_sx_k", 'o', "sx -b -k data.bin", "got.bin", "pc/got.bin", 16384},
                      Peer{"Ymodem_sb", 'y', "sb -b -k data.bin", "", "pc/data.bin", 20000},
                      Peer{"YmodemG_sb", 'g', "exec sb -b -k data.bin", "got.bin", "pc/got.bin", 20000},
                      Peer{"YmodemGBatch_sb", 'b', "exec sb -b -k data.bin", "", "pc/data.bin", 20000},
                      Peer{"Kermit_gkermit", 'k', "gkermit -i -P -s data.bin", "", "pc/data.bin", 100000}),
    [](const ::testing::TestParamInfo<Peer>& i) { return std::string(i.param.name); });

TEST_P(Upload, TheFileArrivesIntact) {
    const Peer& p = GetParam();
    ProgramRun run;
    const std::string data = sample(p.size);
    run.put("pc/up.bin", data);
    // An Xmodem or Ymodem receiver asks for the file as it starts, and asks again only
    // after a long time-out (rx after 14 s): it starts once the terminal waits for it,
    // with the file to send open, so that its first request is not shown on the screen.
    const bool receiverStarts = p.protocol == 'x' || p.protocol == 'o' || p.protocol == 'y';
    run.start(receiverStarts ? "while [ ! -e ../go ]; do sleep 0.05; done; " + std::string(p.host) : p.host);
    run.keys(dialogue('u', p.protocol, p.typed));
    if (receiverStarts) {
        EXPECT_TRUE(ProgramRun::eventually([&] { return run.holds("pc/up.bin"); }, 60)) << run.file("log");
        run.put("go", "");
    }
    EXPECT_TRUE(run.arrives(p.arrives, data)) << p.name << ": want " << hashOf(data) << ", got "
                                              << hashOf(run.file(p.arrives)) << "\n" << run.file("log");
    EXPECT_EQ(run.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, Upload,
    ::testing::Values(Peer{"Zmodem_rz", 'z', "rz -b -y", "up.bin", "host/up.bin", 300000},
                      Peer{"Xmodem_rx", 'x', "rx -b up.bin", "up.bin", "host/up.bin", 8192},
                      Peer{"Xmodem1K_rx", 'o', "rx -b up.bin", "up.bin", "host/up.bin", 16384},
                      Peer{"Ymodem_rb", 'y', "rb -b -y", "up.bin", "host/up.bin", 20000},
                      Peer{"YmodemPattern_rb", 'y', "rb -b -y", "u?.b*", "host/up.bin", 20000},
                      Peer{"Kermit_gkermit", 'k', "gkermit -i -P -w -r", "up.bin", "host/up.bin", 100000}),
    [](const ::testing::TestParamInfo<Peer>& i) { return std::string(i.param.name); });

// The host's sz opens the download prompt by itself: Enter takes the directory shown.
TEST(ZmodemAutoStart, SzOnTheHostOpensTheDownloadPrompt) {
    ProgramRun run;
    const std::string data = sample(50000);
    run.put("host/data.bin", data);
    run.start("printf 'before the transfer\\r\\n'; sz -b data.bin", "");
    run.keys("wait 10\nEnter\n");
    EXPECT_TRUE(run.arrives("pc/data.bin", data)) << run.file("log");
    EXPECT_EQ(run.finish(), 0);
    EXPECT_NE(run.screen().find("before the transfer"), std::string::npos) << "the bytes before it reach the screen";
    EXPECT_EQ(run.screen().find("B00000000000000"), std::string::npos) << "the header does not";
}

TEST(ZmodemAutoStart, RzOnTheHostOpensTheUploadPrompt) {
    ProgramRun run;
    const std::string data = sample(50000);
    run.put("pc/up.bin", data);
    run.start("rz -b -y", "");
    run.keys("wait 10\ntext up.bin\nEnter\n");
    EXPECT_TRUE(run.arrives("host/up.bin", data)) << run.file("log");
    EXPECT_EQ(run.finish(), 0);
}

// Leaving the prompt the host opened tells the host: its sz ends at once, and the line is
// the terminal's again.
TEST(ZmodemAutoStart, F10LeavesAndTheHostGivesUp) {
    ProgramRun run;
    run.put("host/data.bin", sample(1000));
    run.start("sz -b data.bin; echo \"sz=$?\" > ../sz-done; printf 'HOST IS BACK'", "");
    run.keys("wait 10\nF10\n");
    EXPECT_TRUE(ProgramRun::eventually([&] { return fs::exists(run.path("sz-done")); }, 15))
        << "sz still waits for an answer";
    EXPECT_EQ(run.finish(), 0);
    EXPECT_FALSE(fs::exists(run.path("pc/data.bin")));
    EXPECT_NE(run.screen().find("HOST IS BACK"), std::string::npos) << run.screen();
}

TEST(ZmodemAutoStart, TurnedOffTheHeaderReachesTheScreen) {
    ProgramRun run;
    run.put("host/data.bin", sample(1000));
    run.start("sz -b data.bin", "TAVIK_ZMODEM_AUTO=0");
    run.keys("wait 40\n");
    EXPECT_EQ(run.finish(), 0);
    EXPECT_NE(run.screen().find("B00000000000000"), std::string::npos) << run.screen();
    EXPECT_FALSE(fs::exists(run.path("pc/data.bin")));
}

// A sender's name with directories in it lands in the chosen directory under its last
// component: nothing is written beside the host's file or anywhere else.
TEST(ReceivedNames, NeverLeaveTheChosenDirectory) {
    for (const char* sender : {"sz -b --full-path ../host/name.txt", "sb -b -k --full-path ../host/name.txt"}) {
        ProgramRun run;
        const std::string data = sample(3000);
        run.put("host/name.txt", data);
        run.start(sender);
        run.keys(dialogue('d', sender[1] == 'z' ? 'z' : 'y', ""));
        EXPECT_TRUE(run.arrives("pc/name.txt", data)) << sender << "\n" << run.file("log");
        EXPECT_EQ(run.finish(), 0);
        int entries = 0;
        for (const auto& e : fs::directory_iterator(run.path("host"))) entries += e.is_regular_file();
        EXPECT_EQ(entries, 1) << sender << ": only the host's own file";
        EXPECT_EQ(run.file("host/name.txt"), data);
    }
}

// Ctrl-Break while the engine waits for the host: the error window with the user-abort
// message, and the terminal goes on.
TEST(TransferAbort, CtrlBreakGivesTheUserAbortMessage) {
    ProgramRun run;
    run.start("sleep 60");
    run.keys(dialogue('d', 'x', "got.bin"));
    // The engine has made the file it receives into; Ctrl-Break ends it and removes it.
    ASSERT_TRUE(ProgramRun::eventually([&] { return fs::exists(run.path("pc/got.bin")); }, 15)) << run.file("log");
    run.keys("Ctrl-Break\n");
    EXPECT_TRUE(ProgramRun::eventually([&] { return !fs::exists(run.path("pc/got.bin")); }, 15)) << "no partial file";
    // The window follows at once and stays until a key.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(run.terminate(), 128 + SIGTERM);
    const std::string screen = run.screen();
    EXPECT_NE(screen.find("User aborted with CTRL-BREAK."), std::string::npos) << screen;
    EXPECT_NE(screen.find("to transfer the requested file."), std::string::npos) << screen;
}

// The host's receiver gives up in the middle: the remote-cancel message.
TEST(TransferAbort, TheHostCancellingGivesTheRemoteCancelMessage) {
    ProgramRun run;
    run.put("pc/up.bin", sample(2000));
    // A receiver that asks for the file every second, then cancels at the first block's
    // start (SOH or STX; whatever else the terminal sends is passed over).
    run.start("(while :; do printf C; sleep 1; done) & asks=$!; "
              "while :; do b=$(dd bs=1 count=1 2>/dev/null | od -An -tx1 | tr -d ' '); "
              "[ \"$b\" = 01 ] || [ \"$b\" = 02 ] && break; done; kill $asks; "
              "printf '\\030\\030\\030\\030\\030\\030\\030\\030'; touch ../cancelled");
    run.keys(dialogue('u', 'x', "up.bin"));
    EXPECT_TRUE(ProgramRun::eventually([&] { return fs::exists(run.path("cancelled")); }, 15));
    // The window follows at once and stays until a key.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(run.terminate(), 128 + SIGTERM);
    const std::string screen = run.screen();
    EXPECT_NE(screen.find("Remote system cancelled transfer."), std::string::npos) << screen;
}
