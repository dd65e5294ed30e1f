// The terminal presenter facing a terminal that this test plays itself on a real
// pseudo-terminal: it sees what the presenter asks the terminal, answers (or stays
// silent as a terminal without the feature), and types byte by byte with the timing it
// chooses. The presenter is this test program run as a child (child_program.cpp).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "front/tty_presenter.h"
#include "front_fixture.h"
#include "pc/machine.h"
#include "support/files.h"

namespace {

using namespace std::chrono_literals;

std::string selfPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Appends what arrives on the terminal's side `fd` to `out` (under `mutex`) until `stop`
// is set or the other side is gone.
void collectUntilStopped(int fd, const std::atomic<bool>& stop, std::mutex& mutex, std::string& out) {
    char buf[4096];
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        std::lock_guard<std::mutex> lock(mutex);
        out.append(buf, static_cast<size_t>(n));
    }
}

// The child presenter on a pseudo-terminal of 132 x 30, its output collected.
class PlayedTerminal {
  public:
    explicit PlayedTerminal(const char* role) {
        dir_ = ::testing::TempDir() + "tavik-played-" + std::to_string(getpid()) + "/";
        support::commandOutput("rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'");
        winsize ws{};
        ws.ws_row = 30;
        ws.ws_col = 132;
        const std::string self = selfPath();
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            setenv("TAVIK_FRONT_CHILD", role, 1);
            setenv("TAVIK_FRONT_KEYLOG", (dir_ + "keys").c_str(), 1);
            setenv("TAVIK_FRONT_READY", (dir_ + "ready").c_str(), 1);
            const int err = ::open((dir_ + "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err >= 0) dup2(err, 2);
            execl(self.c_str(), self.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        reader_ = std::thread([this] { collectUntilStopped(master_, stop_, mutex_, output_); });
    }
    ~PlayedTerminal() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (slave_ >= 0) ::close(slave_);
        stop_ = true;
        reader_.join();  // before the close: the reader may be reading
        ::close(master_);
        support::commandOutput("rm -rf '" + dir_ + "'");
    }
    // Waits (bounded) until the presenter has written `text`.
    bool sawOutput(const std::string& text) {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (output_.find(text) != std::string::npos) return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    void type(const std::string& bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
    // Types and waits until the presenter has read it, so that the next bytes come in a
    // read of their own.
    void typeAndLetItBeRead(const std::string& bytes) {
        // The presenter has read them when the bytes it has read (its rchar) went up; it
        // reads nothing else while it waits for keys.
        const long before = bytesRead();
        type(bytes);
        for (int i = 0; i < 2000 && bytesRead() < before + static_cast<long>(bytes.size()); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    long bytesRead() const {
        std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
        for (std::string key; io >> key;) {
            long value = 0;
            io >> value;
            if (key == "rchar:") return value;
        }
        return -1;
    }
    // Waits (bounded) for the child to end; its exit status, -1 when it did not.
    int end() {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }
    std::string keys() const { return support::readFile(dir_ + "keys"); }
    std::string errors() const { return support::readFile(dir_ + "stderr"); }

  private:
    std::string dir_;
    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::mutex mutex_;
    std::string output_;
};

constexpr char kKittyQuery[] = "\x1b[?u";

TEST(TtyFacingATerminal, EscFollowedQuicklyByAKeyIsTheEscKey) {
    struct Case {
        const char* name;
        const char* answer;  // what the terminal says to the queries ("" a silent one)
    } cases[] = {
        {"a terminal with neither", ""},
        {"a terminal with the kitty protocol", "\x1b[?1u"},
        {"a terminal with modifyOtherKeys", "\x1b[>4;2m"},
    };
    for (const Case& c : cases) {
        PlayedTerminal term("tty");
        ASSERT_TRUE(term.sawOutput("\x1b[?1049h")) << c.name << term.errors();
        const std::string answer = c.answer;
        if (!answer.empty()) {
            ASSERT_TRUE(term.sawOutput(kKittyQuery)) << c.name;
            // Esc and ":" in one write: only the answer tells them from Alt-:.
            term.type(answer + "\x1b:");
        } else {
            // Esc, read on its own, and ":" at once after it.
            term.typeAndLetItBeRead("\x1b");
            term.type(":");
        }
        std::this_thread::sleep_for(50ms);
        // Alt-X the way each terminal sends it.
        term.type(answer == "\x1b[?1u" ? "\x1b[120;3u" : answer.empty() ? "\x1bx" : "\x1b[27;3;120~");
        ASSERT_EQ(term.end(), 0) << c.name << term.errors();
        EXPECT_EQ(term.keys(), "011B\n273A\n2D00\n") << c.name;
    }
}

TEST(TtyFacingATerminal, APasteWhoseEndNeverComesEndsAfterASilence) {
    PlayedTerminal term("tty");
    ASSERT_TRUE(term.sawOutput("\x1b[?1049h")) << term.errors();
    term.typeAndLetItBeRead("\x1b[200~ab");
    // Inside the paste ESC x would be the Esc key and x; after the silence it is Alt-X.
    std::this_thread::sleep_for(1300ms);
    term.type("\x1bx");
    ASSERT_EQ(term.end(), 0) << term.errors();
    EXPECT_EQ(term.keys(), "1E61\n3062\n2D00\n");
}

// A terminal that stops taking output holds nothing up: the frames go on without waiting
// for it (later ones wait in the presenter), and once it reads again the screen as it is
// by then is shown. The presenter runs in this process on a pseudo-terminal whose other
// side the test reads only when it chooses.
TEST(TtyFacingATerminal, ATerminalThatStopsReadingHoldsNothingUp) {
    int master = -1, slave = -1;
    winsize ws{};
    ws.ws_row = 30;
    ws.ws_col = 132;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    pc::Machine machine{pc::TimeMode::Virtual};
    auto presenter = front::TtyPresenter::create(machine, -1, slave);
    ASSERT_TRUE(presenter);
    std::atomic<bool> framesDone{false}, reading{false}, stop{false};
    std::mutex mutex;
    std::string seen;
    std::thread reader([&] {
        // Reads once the frames are done, or after a while if writing them waited.
        const auto start = std::chrono::steady_clock::now();
        while (!framesDone && std::chrono::steady_clock::now() - start < 10s)
            std::this_thread::sleep_for(5ms);
        reading = true;
        collectUntilStopped(master, stop, mutex, seen);
    });
    // Every cell changes in every frame: far more than the pseudo-terminal holds.
    const auto& mode = machine.video.modeInfo();
    for (int i = 0; i < 200; ++i) {
        const std::string row(static_cast<size_t>(mode.columns), static_cast<char>('A' + i % 26));
        for (int r = 0; r < mode.rows; ++r)
            fronttest::putText(machine.video, r, 0, row, static_cast<uint8_t>(1 + i % 7));
        presenter->frame();
    }
    EXPECT_FALSE(reading) << "the frames waited for the terminal";
    framesDone = true;
    const std::string last = "the screen at rest";
    fronttest::putText(machine.video, 3, 5, last, 0x1E);
    bool shown = false;
    for (int i = 0; i < 500 && !shown; ++i) {
        machine.clock.idle();  // the room the terminal made is used, and the next frame drawn
        std::this_thread::sleep_for(10ms);
        std::lock_guard<std::mutex> lock(mutex);
        shown = seen.find(last) != std::string::npos;
    }
    EXPECT_TRUE(shown);
    presenter.reset();
    stop = true;
    reader.join();
    ::close(slave);
    ::close(master);
}

}  // namespace
