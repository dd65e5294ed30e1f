// Latency of the terminal presenter, beside the bare pseudo-terminal, in one run:
//   - key to host: from the moment the user's terminal sends a key to the moment the host
//     program on the exec: line reads it;
//   - host echo to screen: from the host's read (it echoes at once) to the moment the
//     character reaches the user's terminal;
//   - a paste of 20,000 characters: from the first byte the user's terminal sends to the
//     last one the host reads, every character checked in order.
// This program plays the user's terminal itself, on the master of a real pseudo-terminal
// (so that nothing but the program is measured); the host is this program again
// (`--host LOG`), which logs the moment of every byte it reads and echoes it. The bare
// reference runs the same host straight on a pseudo-terminal. Medians over 100 keys.
//
//   bench_latency [tavik-binary]
#include <fcntl.h>
#include <sys/stat.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

uint64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

// The host: raw mode, each byte read is logged (the moment, 8 bytes, then the byte) and
// echoed.
int runHost(const char* logPath) {
    termios t{};
    if (tcgetattr(0, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(0, TCSANOW, &t);
    }
    const int log = open(logPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char buf[4096];
    for (;;) {
        const ssize_t n = read(0, buf, sizeof buf);
        if (n <= 0) break;
        const uint64_t at = now_ns();
        std::string rec;
        for (ssize_t i = 0; i < n; ++i) {
            rec.append(reinterpret_cast<const char*>(&at), sizeof at);
            rec.push_back(buf[i]);
        }
        (void)!write(log, rec.data(), rec.size());
        (void)!write(1, buf, static_cast<size_t>(n));
    }
    return 0;
}

struct LoggedByte {
    uint64_t at;
    char byte;
};

std::vector<LoggedByte> readLog(const std::string& path) {
    std::vector<LoggedByte> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    LoggedByte b{};
    while (std::fread(&b.at, sizeof b.at, 1, f) == 1 && std::fread(&b.byte, 1, 1, f) == 1)
        out.push_back(b);
    std::fclose(f);
    return out;
}

// The program under test (or the bare host) on a pseudo-terminal that this program
// plays the user's terminal for.
struct Played {
    int master = -1;
    pid_t pid = -1;
    std::string seen;  // everything written to the terminal so far

    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        winsize ws{};
        ws.ws_row = 30;
        ws.ws_col = 132;
        pid = forkpty(&master, nullptr, nullptr, &ws);
        if (pid < 0) return false;
        if (pid == 0) {
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            const int err = open("/dev/null", O_WRONLY);
            dup2(err, 2);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        return true;
    }
    // Reads what arrives until `text` has been seen after `from` (or the time-out); the
    // moment it was seen, 0 when it was not.
    uint64_t waitFor(const std::string& text, size_t from, int timeout_ms) {
        const uint64_t end = now_ns() + static_cast<uint64_t>(timeout_ms) * 1000000ull;
        for (;;) {
            if (seen.find(text, from) != std::string::npos) return now_ns();
            const uint64_t now = now_ns();
            if (now >= end) return 0;
            pollfd p{master, POLLIN, 0};
            poll(&p, 1, static_cast<int>((end - now) / 1000000ull) + 1);
            char buf[65536];
            for (;;) {
                const ssize_t n = read(master, buf, sizeof buf);
                if (n <= 0) break;
                seen.append(buf, static_cast<size_t>(n));
            }
        }
    }
    void drain(int ms) { waitFor(std::string(1, '\0') + "never", seen.size(), ms); }
    void send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else {
                // The terminal's input is full: read its output meanwhile.
                drain(1);
            }
        }
    }
    ~Played() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
    }
};

struct Figures {
    double keyToHost_ms = -1, echoToScreen_ms = -1, paste_s = -1;
    bool pasteWhole = false;
};

// Letters that the terminal presenter's own sequences never contain.
constexpr char kKeys[] = "abcdefgijknoprstvwxyz";

Figures measure(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                const std::string& log, const std::string& ready) {
    Figures f;
    Played p;
    if (!p.start(argv, env)) return f;
    // Ready when the host is there: its log exists.
    for (int i = 0; i < 500 && access(log.c_str(), F_OK) != 0; ++i) p.drain(10);
    p.drain(ready.empty() ? 300 : 1500);
    std::vector<double> toHost, toScreen;
    for (int k = 0; k < 100; ++k) {
        const char key = kKeys[k % (sizeof kKeys - 1)];
        const size_t before = readLog(log).size();
        const size_t from = p.seen.size();
        const uint64_t sent = now_ns();
        p.send(std::string(1, key));
        const uint64_t shown = p.waitFor(std::string(1, key), from, 2000);
        std::vector<LoggedByte> got = readLog(log);
        for (int i = 0; i < 200 && got.size() <= before; ++i) {
            p.drain(1);
            got = readLog(log);
        }
        if (shown == 0 || got.size() <= before) continue;
        toHost.push_back(static_cast<double>(got[before].at - sent) / 1e6);
        toScreen.push_back(static_cast<double>(shown - got[before].at) / 1e6);
        p.drain(20);  // typing pace
    }
    f.keyToHost_ms = toHost.empty() ? -1 : median(toHost);
    f.echoToScreen_ms = toScreen.empty() ? -1 : median(toScreen);

    // The paste, bracketed as a terminal does for a program that asked for it.
    std::string text;
    for (int i = 0; i < 20000; ++i) text.push_back(i % 61 == 60 ? ' ' : kKeys[i % 21]);
    const size_t before = readLog(log).size();
    const uint64_t start = now_ns();
    p.send("\x1b[200~" + text + "\x1b[201~");
    std::vector<LoggedByte> got;
    for (int i = 0; i < 10000; ++i) {
        p.drain(1);
        got = readLog(log);
        if (got.size() >= before + text.size()) break;
    }
    if (got.size() >= before + text.size()) {
        f.paste_s = static_cast<double>(got[before + text.size() - 1].at - start) / 1e9;
        f.pasteWhole = true;
        for (size_t i = 0; i < text.size(); ++i)
            if (got[before + i].byte != text[i]) f.pasteWhole = false;
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--host") return runHost(argv[2]);
    const std::string tavik = argc > 1 ? argv[1] : std::string(TAVIK_BINARY_DIR) + "/src/tavik";
    if (access(tavik.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "no program at %s\n", tavik.c_str());
        return 1;
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = 0;
    const std::string dir = "/tmp/tavik-bench-latency-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    const std::string bareLog = dir + "/bare.log", ourLog = dir + "/ours.log";

    const Figures bare = measure({self, "--host", bareLog}, {}, bareLog, "");
    const Figures ours = measure(
        {tavik, "-q"},
        {"TAVIK_DISPLAY=tty", "TAVIK_COM1=exec:" + std::string(self) + " --host " + ourLog},
        ourLog, "program");

    std::printf("median over 100 keys; the program in its terminal presenter\n");
    std::printf("%-34s %12s %12s %12s\n", "", "bare pty", "program", "added");
    std::printf("%-34s %9.3f ms %9.3f ms %9.3f ms\n", "key to host", bare.keyToHost_ms,
                ours.keyToHost_ms, ours.keyToHost_ms - bare.keyToHost_ms);
    std::printf("%-34s %9.3f ms %9.3f ms %9.3f ms\n", "host echo to screen", bare.echoToScreen_ms,
                ours.echoToScreen_ms, ours.echoToScreen_ms - bare.echoToScreen_ms);
    std::printf("%-34s %10.3f s %10.3f s   %s\n", "paste of 20000 characters", bare.paste_s,
                ours.paste_s, ours.pasteWhole ? "all there, in order" : "LOST OR REORDERED");
    std::remove(bareLog.c_str());
    std::remove(ourLog.c_str());
    rmdir(dir.c_str());
    return ours.pasteWhole ? 0 : 1;
}
