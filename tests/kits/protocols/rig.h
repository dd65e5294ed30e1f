// The fixtures of the protocol tests: a peer program on a pseudo-terminal, a scratch
// directory, test files, a relay that spoils bytes at a set rate, and two engines of ours
// joined back to back.
#pragma once

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kits/protocols/protocols.h"
#include "support/files.h"

namespace rig {

namespace fs = std::filesystem;
using kits::protocols::FdChannel;

inline bool havePeer(const char* program) {
    std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// A scratch directory, removed at the end.
struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/tavik-protocols-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::string str() const { return path.string(); }
};

inline std::string randomBytes(size_t n, uint32_t seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

inline std::string allByteValues(int rounds = 4) {
    std::string s;
    for (int r = 0; r < rounds; ++r)
        for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
}

inline void writeFile(const std::string& path, const std::string& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

// The files of a directory, names sorted.
inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q.push_back(c);
    }
    return q + "'";
}

// A program run by /bin/sh -c on the slave side of a new raw pseudo-terminal, in `cwd`;
// our engine talks to the master through `channel`.
class Peer {
  public:
    Peer(const std::string& command, const std::string& cwd) {
        int slave = -1;
        termios tio{};
        ::cfmakeraw(&tio);
        if (::openpty(&master_, &slave, nullptr, &tio, nullptr) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            int err = ::open(std::getenv("PEER_LOG") ? std::getenv("PEER_LOG") : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(err, 2);
            ::close(master_);
            if (::chdir(cwd.c_str()) != 0) ::_exit(126);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(slave);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        channel = std::make_unique<FdChannel>(master_, master_);
    }
    ~Peer() {
        finish(5);
        if (master_ >= 0) ::close(master_);
    }
    bool started() const { return pid_ > 0 && channel != nullptr; }
    // Waits up to `seconds` for the program to end, then kills it: its exit status, or
    // -1 when it had to be killed.
    int finish(double seconds) {
        if (pid_ <= 0) return status_;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        int st = 0;
        for (;;) {
            pid_t r = ::waitpid(pid_, &st, WNOHANG);
            if (r == pid_) {
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() >= end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &st, 0);
                status_ = -1;
                break;
            }
            // Keep the line drained so the program is never stuck on a full pty.
            uint8_t scratch[4096];
            while (::read(master_, scratch, sizeof scratch) > 0) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        return status_;
    }
    int master() const { return master_; }
    void hangUp() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }
    std::unique_ptr<FdChannel> channel;

  private:
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
};

// Two channels joined by a socket pair, for our engine against our engine; optionally a
// relay thread between them that spoils bytes.
struct Noise {
    double corruptRate = 0;  // a byte flipped, per byte
    double dropRate = 0;     // a byte lost
    double dupRate = 0;      // a byte sent twice
    uint32_t seed = 1;
    bool any() const { return corruptRate > 0 || dropRate > 0 || dupRate > 0; }
};

// A relay between two descriptors pairs, both directions, applying `noise` to each byte.
class Relay {
  public:
    Relay(int aIn, int aOut, int bIn, int bOut, Noise noise)
        : noise_(noise), thread_([=, this] { run(aIn, aOut, bIn, bOut); }) {}
    ~Relay() {
        stop_ = true;
        thread_.join();
    }
    std::atomic<long> spoiled{0};

  private:
    void run(int aIn, int aOut, int bIn, int bOut) {
        std::mt19937 gen(noise_.seed);
        std::uniform_real_distribution<double> u(0, 1);
        std::vector<uint8_t> in(16384), out;
        pollfd p[2] = {{aIn, POLLIN, 0}, {bIn, POLLIN, 0}};
        while (!stop_) {
            if (::poll(p, 2, 20) <= 0) continue;
            for (int side = 0; side < 2; ++side) {
                if (!(p[side].revents & (POLLIN | POLLHUP))) continue;
                ssize_t n = ::read(p[side].fd, in.data(), in.size());
                if (n <= 0) {
                    p[side].fd = -1;
                    continue;
                }
                out.clear();
                for (ssize_t i = 0; i < n; ++i) {
                    uint8_t b = in[static_cast<size_t>(i)];
                    double r = u(gen);
                    if (r < noise_.dropRate) {
                        ++spoiled;
                        continue;
                    }
                    r -= noise_.dropRate;
                    if (r < noise_.corruptRate) {
                        b ^= static_cast<uint8_t>(1u << (gen() % 8));
                        ++spoiled;
                    } else if (r - noise_.corruptRate < noise_.dupRate) {
                        out.push_back(b);
                        ++spoiled;
                    }
                    out.push_back(b);
                }
                int fd = side == 0 ? bOut : aOut;
                size_t off = 0;
                while (off < out.size() && !stop_) {
                    ssize_t w = ::write(fd, out.data() + off, out.size() - off);
                    if (w > 0) off += static_cast<size_t>(w);
                    else {
                        pollfd q{fd, POLLOUT, 0};
                        ::poll(&q, 1, 20);
                    }
                }
            }
        }
    }
    Noise noise_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A peer program whose line passes through a noisy relay: the program on a pty, our
// engine on one end of a socket pair.
class NoisyPeer {
  public:
    NoisyPeer(const std::string& command, const std::string& cwd, Noise noise)
        : peer(command, cwd) {
        int sv[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, sv);
        ours_ = sv[0];
        theirs_ = sv[1];
        ::fcntl(ours_, F_SETFL, O_NONBLOCK);
        int master = peer.master();
        relay_ = std::make_unique<Relay>(theirs_, theirs_, master, master, noise);
        channel = std::make_unique<FdChannel>(ours_, ours_);
    }
    ~NoisyPeer() {
        peer.finish(5);
        relay_.reset();
        ::close(ours_);
        ::close(theirs_);
    }
    Peer peer;
    std::unique_ptr<FdChannel> channel;

  private:
    int ours_ = -1, theirs_ = -1;
    std::unique_ptr<Relay> relay_;
};

// Our engine against our engine: a socket pair, optionally through a noisy relay.
struct BackToBack {
    explicit BackToBack(Noise noise = {}) {
        int a[2], b[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, a);
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, b);
        for (int fd : {a[0], a[1], b[0], b[1]}) ::fcntl(fd, F_SETFL, O_NONBLOCK);
        fds = {a[0], a[1], b[0], b[1]};
        left = std::make_unique<FdChannel>(a[0], a[0]);
        right = std::make_unique<FdChannel>(b[0], b[0]);
        relay = std::make_unique<Relay>(a[1], a[1], b[1], b[1], noise);
    }
    ~BackToBack() {
        relay.reset();
        for (int fd : fds) ::close(fd);
    }
    // Runs `sender` on `left` in a thread and `receiver` on `right` here; both results.
    std::pair<int, int> run(const std::function<int(FdChannel&)>& sender,
                            const std::function<int(FdChannel&)>& receiver) {
        int s = 0;
        std::thread t([&] { s = sender(*left); });
        int r = receiver(*right);
        t.join();
        return {s, r};
    }
    std::vector<int> fds;
    std::unique_ptr<FdChannel> left, right;
    std::unique_ptr<Relay> relay;
};

}  // namespace rig
