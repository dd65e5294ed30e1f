// Faults around the real program: hosts that end at once or flood the line, TCP peers
// that close or stay silent, signals in the middle of a stream, printers that cannot
// take a byte, a configuration directory that cannot be written. The program runs as a
// user runs it without a display: a key script on standard input, the snapshot at exit.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/host_script.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program in quiet mode with a clean environment (no display, virtual time, a CGA
// card) plus `env`, its standard input a pipe the test writes key-script lines into.
class Program {
  public:
    // The program's console output goes to `log` (when given).
    Program(const std::vector<std::string>& env, const std::string& log = "",
            const std::vector<std::string>& args = {}) {
        int in[2];
        if (::pipe(in) != 0) return;
        std::vector<std::string> envStore = {"PATH=/usr/bin:/bin", "TAVIK_DISPLAY=none", "TAVIK_CLOCK=virtual",
                                             "TAVIK_ADAPTER=cga", "LANG=C"};
        envStore.insert(envStore.end(), env.begin(), env.end());
        // Quiet: no welcome screen waits for the first key, no exit screen for the last.
        std::vector<std::string> argStore = {TAVIK_BINARY_DIR "/src/tavik", "-q"};
        argStore.insert(argStore.end(), args.begin(), args.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            const int out = ::open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(out, 2);
            for (int fd = 3; fd < 256; ++fd) ::close(fd);
            std::vector<char*> argv, envp;
            for (auto& a : argStore) argv.push_back(a.data());
            argv.push_back(nullptr);
            for (auto& e : envStore) envp.push_back(e.data());
            envp.push_back(nullptr);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(in[0]);
        input_ = in[1];
    }
    ~Program() {
        if (input_ >= 0) ::close(input_);
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool running() const { return pid_ > 0; }
    // Key-script lines for the program's keyboard.
    void keys(const std::string& lines) {
        if (input_ >= 0 && ::write(input_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size()))
            ADD_FAILURE() << "key script not written";
    }
    void signal(int sig) { ::kill(pid_, sig); }
    // The exit code (128 + n after signal n), or -1 when the program had not ended within
    // timeout_ms (it is killed then).
    int wait(int timeout_ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        int status = 0;
        for (;;) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) break;
            if (Clock::now() > end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                reaped_ = true;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        reaped_ = true;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    bool reaped_ = false;
};

bool waitForFile(const std::string& path, int timeout_ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < end) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(path);
}

// The rows of a text snapshot.
std::vector<std::string> snapshotRows(const std::string& path) {
    std::vector<std::string> rows;
    std::string text = support::readFile(path), line;
    for (char c : text) {
        if (c == '\n') {
            rows.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) rows.push_back(line);
    return rows;
}

std::string withoutTrailingSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class Faults : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavik-faults-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        snapshot = dir + "/snapshot.txt";
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // The environment of a run with COM1 running `host` (under /bin/sh -c).
    std::vector<std::string> env(const std::string& host, std::vector<std::string> more = {}) const {
        std::vector<std::string> e = {"TAVIKDIR=" + dir, "TAVIK_COM1=exec:" + host, "TAVIK_SNAPSHOT=" + snapshot};
        e.insert(e.end(), more.begin(), more.end());
        return e;
    }
    std::string screen() const {
        std::string s;
        for (const auto& r : snapshotRows(snapshot)) s += withoutTrailingSpaces(r) + "\n";
        return s;
    }

    // The host prints through the printer controller, then the user copies the screen
    // (Alt-C): a printer that takes nothing costs at most its time-out per attempt, and the
    // session carries on.
    void printAndCarryOn(const std::string& printer, int limit_ms, const std::string& printed = "printed text") {
        {
            std::ofstream out(dir + "/host.out", std::ios::binary);
            out << "before\x1b[5i" << printed << "\x1b[4iafter";
        }
        const std::string host = "stty raw -echo; cat '" + dir + "/host.out'; sleep 60";
        const auto start = Clock::now();
        Program p(env(host, {"TAVIK_LPT1=" + printer}), dir + "/console.log");
        p.keys("wait 20\nAlt-C\nwait 20\ntext still typing\nwait 10\nAlt-X\n");
        EXPECT_EQ(p.wait(limit_ms), 0) << support::readFile(dir + "/console.log");
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(limit_ms));
        const std::string shown = screen();
        EXPECT_NE(shown.find("beforeafter"), std::string::npos) << shown;
    }

    std::string dir;
    std::string snapshot;
};

TEST_F(Faults, AHostThatExitsAtOnceLeavesTheTerminalRunning) {
    Program p(env("exit 0"));
    ASSERT_TRUE(p.running());
    // Keys typed to a line whose host is gone are not an error; Alt-X still ends the run.
    p.keys("wait 20\ntext typed to nobody\nEnter\nwait 20\nAlt-X\n");
    EXPECT_EQ(p.wait(20000), 0);
    EXPECT_EQ(snapshotRows(snapshot).size(), 25u) << screen();
}

TEST_F(Faults, AFloodOfFiftyMegabytesLosesNothingAndTheKeysReachTheHost) {
    // The host writes 50 MB as fast as the line takes it while it records what is typed.
    const std::string host = "stty raw -echo; exec 3<&0; cat <&3 > '" + dir + "/keys' & touch '" + dir + "/ready'; (yes 0123456789ABCDEFGHIJKLMNOPQRSTUV | head -c 50000000; printf '\\r\\n<END>'; touch '" + dir + "/done') ; sleep 60";
    // Real time: virtual time stands still while bytes keep coming, and the keys must be
    // typed during the flood.
    Program p(env(host, {"TAVIK_CLOCK=real"}));
    ASSERT_TRUE(p.running());
    // Typed once the host's line is raw and silent, while the flood is under way.
    ASSERT_TRUE(waitForFile(dir + "/ready", 10000));
    p.keys("text hello\n");
    ASSERT_TRUE(waitForFile(dir + "/done", 240000)) << "the host could not write its 50 MB";
    // Once the host has written everything, the rest drains before the quiet ticks pass.
    p.keys("wait 40\nAlt-X\n");
    ASSERT_EQ(p.wait(120000), 0);

    // The keys reached the host (flow-control characters the terminal sent aside).
    std::string typed = support::readFile(dir + "/keys");
    std::erase_if(typed, [](char c) { return c == '\x11' || c == '\x13'; });
    EXPECT_EQ(typed, "hello");

    // Every byte reached the screen: the same stream through the emulation in this process
    // leaves the same rows, and any lost byte would shift the pattern.
    std::string stream;
    const std::string line = "0123456789ABCDEFGHIJKLMNOPQRSTUV\n";
    stream.reserve(50000000 + 16);
    while (stream.size() + line.size() <= 50000000) stream += line;
    stream += line.substr(0, 50000000 - stream.size());
    stream += "\r\n<END>";
    tavik::test::HostScript model;
    model.push(stream);
    const std::vector<std::string> rows = snapshotRows(snapshot);
    ASSERT_GE(rows.size(), 24u);
    for (int r = 0; r < 24; ++r)
        EXPECT_EQ(withoutTrailingSpaces(rows[static_cast<size_t>(r)]), model.text(r)) << "row " << r;
}

// A TCP listener on a free loopback port.
class Listener {
  public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
    }
    ~Listener() {
        if (peer_ >= 0) ::close(peer_);
        if (fd_ >= 0) ::close(fd_);
    }
    int port() const { return port_; }
    // Accepts the connection; false when none came within timeout_ms.
    bool accept(int timeout_ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeout_ms) != 1) return false;
        peer_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        return peer_ >= 0;
    }
    void closePeer() {
        ::close(peer_);
        peer_ = -1;
    }
    // What the peer receives until `until` is in it or timeout_ms pass.
    std::string receive(const std::string& until, int timeout_ms) {
        std::string got;
        const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        while (got.find(until) == std::string::npos && Clock::now() < end) {
            pollfd p{peer_, POLLIN, 0};
            if (::poll(&p, 1, 50) == 1) {
                char buf[256];
                const ssize_t n = ::read(peer_, buf, sizeof buf);
                if (n <= 0) break;
                got.append(buf, static_cast<size_t>(n));
            }
        }
        return got;
    }

  private:
    int fd_ = -1;
    int peer_ = -1;
    int port_ = 0;
};

TEST_F(Faults, ATcpPeerThatAcceptsThenClosesLeavesTheTerminalRunning) {
    Listener l;
    ASSERT_NE(l.port(), 0);
    Program p({"TAVIKDIR=" + dir, "TAVIK_COM1=tcp:127.0.0.1:" + std::to_string(l.port()),
               "TAVIK_SNAPSHOT=" + snapshot});
    ASSERT_TRUE(l.accept(10000)) << "the terminal did not connect";
    l.closePeer();
    p.keys("wait 20\ntext after the close\nEnter\nwait 20\nAlt-X\n");
    EXPECT_EQ(p.wait(20000), 0);
    EXPECT_EQ(snapshotRows(snapshot).size(), 25u);
}

TEST_F(Faults, ATcpPeerThatNeverSendsStillGetsTheKeys) {
    Listener l;
    ASSERT_NE(l.port(), 0);
    Program p({"TAVIKDIR=" + dir, "TAVIK_COM1=tcp:127.0.0.1:" + std::to_string(l.port()),
               "TAVIK_SNAPSHOT=" + snapshot});
    ASSERT_TRUE(l.accept(10000)) << "the terminal did not connect";
    p.keys("wait 5\ntext quiet peer\n");
    EXPECT_NE(l.receive("quiet peer", 10000).find("quiet peer"), std::string::npos);
    p.keys("Alt-X\n");
    EXPECT_EQ(p.wait(20000), 0);
}

// Termination signals in the middle of a stream end the program with 128 + the signal,
// the snapshot written.
TEST_F(Faults, TerminationSignalsMidStreamExitWithTheSignalAndWriteTheSnapshot) {
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        fs::remove(snapshot);
        fs::remove(dir + "/started");
        Program p(env("stty raw -echo; touch '" + dir + "/started'; exec yes streaming"));
        ASSERT_TRUE(waitForFile(dir + "/started", 10000));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        p.signal(sig);
        EXPECT_EQ(p.wait(20000), 128 + sig);
        const std::string shown = screen();
        EXPECT_NE(shown.find("streaming"), std::string::npos) << shown;
    }
}

// Ctrl-C (SIGINT) is the terminal's own key: byte 3 goes to the host and the session
// goes on.
TEST_F(Faults, SigintMidStreamSendsByteThreeAndTheSessionGoesOn) {
    // The host reads byte by byte until the 3 (the terminal's flow-control characters come
    // first while the stream fills its buffer).
    const std::string host = "stty raw -echo; exec 3<&0; touch '" + dir + "/started'; (yes streaming &); "
                             "while b=$(dd bs=1 count=1 2>/dev/null <&3 | od -An -tx1 | tr -d ' '); [ -n \"$b\" ]; do "
                             "[ \"$b\" = 03 ] && touch '" + dir + "/got3' && break; done; sleep 60";
    Program p(env(host, {"TAVIK_CLOCK=real"}));
    ASSERT_TRUE(waitForFile(dir + "/started", 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    p.signal(SIGINT);
    EXPECT_TRUE(waitForFile(dir + "/got3", 30000)) << "no byte 3 reached the host";
    p.keys("Alt-X\n");
    EXPECT_EQ(p.wait(20000), 0);
    EXPECT_EQ(snapshotRows(snapshot).size(), 25u);
}

TEST_F(Faults, APrinterOnAFullDeviceLosesThePrintNotTheSession) {
    printAndCarryOn("/dev/full", 30000);
}

TEST_F(Faults, APrinterOnAFifoNobodyReadsTimesOutInsteadOfHanging) {
    const std::string fifo = dir + "/printer.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    printAndCarryOn(fifo, 30000);

    // A reader that keeps the FIFO open but never reads: the pipe fills, then the print
    // times out.
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        (void)fd;
        ::pause();
        ::_exit(0);
    }
    printAndCarryOn(fifo, 60000, std::string(200000, 'p'));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
}

TEST_F(Faults, AConfigurationDirectoryThatCannotBeWrittenLosesOnlyTheSave) {
    // The file's name is taken by a directory (which stops even root) in a directory
    // without write permission.
    fs::create_directory(dir + "/tavik.def");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string host = "stty raw -echo; printf 'one\\033Qtwo\\033Rthree'; sleep 60";
    Program p({"TAVIKDIR=" + dir, "TAVIK_COM1=exec:" + host, "TAVIK_SNAPSHOT=/tmp/" + fs::path(dir).filename().string() + ".snap"});
    p.keys("wait 30\nAlt-X\n");
    EXPECT_EQ(p.wait(20000), 0);
    const std::string snap = "/tmp/" + fs::path(dir).filename().string() + ".snap";
    const std::vector<std::string> rows = snapshotRows(snap);
    fs::remove(snap);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(withoutTrailingSpaces(rows[0]), "onetwothree");
    EXPECT_TRUE(fs::is_directory(dir + "/tavik.def"));
}

}  // namespace
