// Transfer throughput on pseudo-terminals, side by side: our Zmodem sender to rz, sz to
// our Zmodem receiver, and sz to rz; our Kermit with C-Kermit both ways and C-Kermit's own
// pair; our Kermit with gkermit. Prints MB/s, and for our engine the CPU seconds per MiB
// of this process. The peer pairs run through socat, which adds a relay of its own.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "kits/protocols/protocols.h"

using namespace kits::protocols;
namespace fs = std::filesystem;

namespace {

// User and system time of this process alone: RUSAGE_SELF leaves children out, so a peer's work
// never enters the figure. The total runs from the process's start, so callers take the difference
// of two readings.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs `engine` against `command` (on a pty, in `cwd`); wall seconds.
double against(const std::string& command, const std::string& cwd,
               const std::function<int(Channel&)>& engine, double& cpu) {
    int master, slave;
    // The settings go to openpty, so the line is raw before either side writes: no echo, no
    // newline translation, no control characters acted on in binary data.
    termios tio{};
    cfmakeraw(&tio);
    openpty(&master, &slave, nullptr, &tio, nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Only a session leader without a terminal can take one, so setsid must come before
        // TIOCSCTTY. Without the pair, /dev/tty in the peer would not open this pty.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        // The commands begin with `exec`, so the shell is replaced by the peer and `pid` is the
        // peer itself when the signal is sent below.
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy closed, only the peer's side holds the slave, and its exit shows on the
    // master as a hang-up or error.
    close(slave);
    fcntl(master, F_SETFL, O_NONBLOCK);
    FdChannel ch(master, master);
    // Both clocks start just after the fork, so the wall time includes whatever part of the peer's
    // start-up the engine waits through.
    double c0 = cpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    int r = engine(ch);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu = cpuSeconds() - c0;
    if (r != 0) std::printf("  (engine returned %d)\n", r);
    // A peer that has already ended stays a zombie until waitpid, so its pid cannot have been
    // reused and the signal does no harm.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(master);
    return secs;
}

// Two peer programs, each on a pty of its own, joined by socat (which relays between the
// two masters); `setsid,ctty` gives C-Kermit its controlling terminal.
double peerPair(const std::string& sender, const std::string& senderDir, const std::string& receiver,
                const std::string& receiverDir) {
    // The single quotes keep `&&` and the redirection from the shell that starts socat; they reach
    // the shell socat runs for that side. Neither `dir` nor `cmd` may therefore contain a single
    // quote.
    auto side = [](const std::string& dir, const std::string& cmd) {
        return "SYSTEM:'cd " + dir + " && exec " + cmd + " 2>/dev/null',pty,raw,echo=0,setsid,ctty";
    };
    std::string cmd = "socat " + side(senderDir, sender) + " " + side(receiverDir, receiver) + " 2>/dev/null";
    auto t0 = std::chrono::steady_clock::now();
    // Blocks until socat ends, so the time also covers starting the shell, socat and both peers.
    int rc = std::system(cmd.c_str());
    (void)rc;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Sizes come in MiB and rates go out in MB: 10 MiB is 10.48576 MB, so 0.1 s gives 104.9 MB/s. A
// negative `cpu` means not measured and drops that column.
void row(const char* what, double mib, double secs, double cpu) {
    if (cpu >= 0)
        std::printf("%-34s %8.1f MB/s   %7.3f s   CPU %.4f s/MiB\n", what, mib * 1.048576 / secs, secs, cpu / mib);
    else
        std::printf("%-34s %8.1f MB/s   %7.3f s\n", what, mib * 1.048576 / secs, secs);
}

}  // namespace

int main() {
    // Line buffering shows each row as its transfer ends, even into a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const size_t size = 10u << 20;
    const double mib = static_cast<double>(size) / (1 << 20);
    fs::path base = fs::temp_directory_path() / ("tavik-bench-" + std::to_string(getpid()));
    fs::path src = base / "src", dst = base / "dst";
    fs::create_directories(src);
    fs::create_directories(dst);
    {
        // The fixed seed gives the same bytes in every run, so figures from different runs
        // compare.
        std::mt19937 gen(1);
        std::string data(size, '\0');
        for (auto& c : data) c = static_cast<char>(gen());
        FILE* f = std::fopen((src / "big").c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
    std::printf("10 MiB of random bytes on a pseudo-terminal\n");
    double cpu = 0;
    double t = against("exec rz -b -y", dst.string(),
                       [&](Channel& ch) { return zmodemSend(ch, (src / "big").string(), 0, 1); }, cpu);
    row("our Zmodem sender -> rz", mib, t, cpu);
    // Each transfer must find no `big` in the destination, or the next receiver would have to deal
    // with an existing file.
    fs::remove(dst / "big");
    t = against("exec sz -b big", src.string(),
                [&](Channel& ch) { return zmodemReceive(ch, dst.string(), 0, 1); }, cpu);
    row("sz -> our Zmodem receiver", mib, t, cpu);
    fs::remove(dst / "big");
    t = peerPair("sz -b big", src.string(), "rz -b -y", dst.string());
    row("sz -> rz (socat)", mib, t, -1);
    fs::remove(dst / "big");
    // `/dev/tty` works here because both `against` and `peerPair` give the peer a controlling
    // terminal. The trailing space lets `-r` or `-s big` follow directly.
    const std::string ck = "kermit -Y -H -B -l /dev/tty -i -v 31 ";
    t = against("exec " + ck + "-r", dst.string(),
                [&](Channel& ch) { return kermitSend(ch, (src / "big").string(), 0, 1); }, cpu);
    row("our Kermit sender -> C-Kermit", mib, t, cpu);
    fs::remove(dst / "big");
    t = against("exec " + ck + "-s big", src.string(),
                [&](Channel& ch) { return kermitReceive(ch, dst.string(), 0, 1); }, cpu);
    row("C-Kermit -> our Kermit receiver", mib, t, cpu);
    fs::remove(dst / "big");
    t = peerPair(ck + "-s big", src.string(), ck + "-r", dst.string());
    row("C-Kermit -> C-Kermit (socat)", mib, t, -1);
    fs::remove(dst / "big");
    t = against("exec gkermit -i -P -w -r", dst.string(),
                [&](Channel& ch) { return kermitSend(ch, (src / "big").string(), 0, 1); }, cpu);
    row("our Kermit sender -> gkermit", mib, t, cpu);
    fs::remove(dst / "big");
    t = against("exec gkermit -i -P -s big", src.string(),
                [&](Channel& ch) { return kermitReceive(ch, dst.string(), 0, 1); }, cpu);
    row("gkermit -> our Kermit receiver", mib, t, cpu);
    fs::remove(dst / "big");
    fs::remove_all(base);
    return 0;
}
