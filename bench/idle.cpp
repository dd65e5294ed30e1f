// The program idle at a shell prompt: the share of a core it uses, how often it wakes,
// its threads and its resident memory, headless, in the terminal presenter inside tmux
// and in the window under Xvfb (each where its tool is installed). Each is measured over
// the same span after it has settled; the figures come from /proc (every thread's run
// time and context switches).
//
//   bench_idle [seconds] [tavik-binary] [none,tty,sdl]
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_support.h"

namespace {

uint64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

// Run time (ns) and context switches of every thread of a process, its thread count and
// resident kilobytes.
struct Usage {
    uint64_t cpu_ns = 0;
    uint64_t switches = 0;
    int threads = 0;
    long rss_kb = 0;
};

// The match is tied to the start of the line and includes the colon, so voluntary_ctxt_switches
// does not pick up the nonvoluntary_ctxt_switches line. From "VmRSS:    5120 kB" atol skips the
// blanks and stops at the unit, giving 5120. A file that cannot be opened, or has no such line,
// gives 0.
long statusField(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
    return 0;
}

// Adds up the entries of the process's task folder, one for each thread. If that folder cannot be
// opened, the totals and `threads` stay 0, which main reads as a program that has ended.
Usage usageOf(pid_t pid) {
    Usage u;
    const std::string base = "/proc/" + std::to_string(pid);
    if (DIR* d = opendir((base + "/task").c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            const std::string task = base + "/task/" + e->d_name;
            std::ifstream sched(task + "/schedstat");
            // The first number of schedstat is the time spent running, in nanoseconds; starting
            // from 0 makes a file that did not open add nothing.
            uint64_t run = 0;
            sched >> run;
            u.cpu_ns += run;
            u.switches += static_cast<uint64_t>(statusField(task + "/status", "voluntary_ctxt_switches") +
                                                statusField(task + "/status", "nonvoluntary_ctxt_switches"));
            ++u.threads;
        }
        closedir(d);
    }
    u.rss_kb = statusField(base + "/status", "VmRSS");
    return u;
}

}  // namespace

// For each presenter asked for, writes a start script, runs it, lets it settle and takes two
// samples of /proc a span apart; the row printed comes from their difference.
int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string tavik = argc > 2 ? argv[2] : std::string(TAVIK_BINARY_DIR) + "/src/tavik";
    const std::string displays = argc > 3 ? argv[3] : "none,tty,sdl";
    if (access(tavik.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "no program at %s\n", tavik.c_str());
        return 1;
    }
    const std::string dir = "/tmp/tavik-bench-idle-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    const std::string script = dir + "/run.sh";
    // A tmux server under a socket name of this run's own, so that kill-server further down ends
    // this one and leaves other sessions alone.
    const std::string tmux = "tmux -L tavik-bench-idle-" + std::to_string(getpid());
    VirtualX x;

    std::printf("idle at a shell prompt for %.0f s (after 2 s to settle)\n", seconds);
    std::printf("%-30s %9s %10s %8s %9s\n", "", "% of core", "wakes/s", "threads", "RSS MB");
    for (const BenchDisplay& d : kBenchDisplays) {
        if (displays.find(d.name) == std::string::npos) continue;
        if (d.tool && !haveProgram(d.tool)) {
            std::printf("%-30s (%s is not installed)\n", d.label, d.tool);
            continue;
        }
        const bool window = std::string(d.name) == "sdl";
        // Xvfb is started only once the window's turn comes, and the destructor of `x` ends it
        // when main returns. The search for a free display begins at 50 plus the process number
        // modulo 20: process 1234 tries :64 first.
        if (window && x.pid < 0 && !x.start(50)) {
            std::printf("%-30s (Xvfb did not start)\n", d.label);
            continue;
        }
        if (std::FILE* f = std::fopen(script.c_str(), "w")) {
            std::fprintf(f, "export TAVIK_DISPLAY=%s TAVIK_COM1='exec:PS1=\"$ \" sh -i'\n", d.name);
            if (window) std::fprintf(f, "export DISPLAY=%s\n", x.display.c_str());
            // exec puts the program in the place of the shell reading the script, under the same
            // process number, so the samples do not measure a waiting shell. Only the tty
            // presenter keeps its standard streams, as it draws on the pane's terminal.
            std::fprintf(f, "exec '%s' -q %s\n", tavik.c_str(),
                         std::string(d.name) == "tty" ? "" : "</dev/null >/dev/null 2>&1");
            std::fclose(f);
        }
        pid_t pid = -1;
        if (std::string(d.name) == "tty") {
            std::system((tmux + " -f /dev/null new-session -d -x 132 -y 30 'sh " + script + "'")
                            .c_str());
            usleep(300000);
            // The program is started by the tmux server and not by this process, so its number has
            // to be asked for.
            FILE* p = popen((tmux + " display -p '#{pane_pid}'").c_str(), "r");
            if (p) {
                char buf[64] = {0};
                if (std::fgets(buf, sizeof buf, p)) pid = std::atoi(buf);
                pclose(p);
            }
        } else {
            pid = fork();
            if (pid == 0) {
                execl("/bin/sh", "sh", script.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
        }
        if (pid <= 0) {
            std::printf("%-30s (did not start)\n", d.label);
            continue;
        }
        // The first sample comes after this wait, which keeps the work of starting up out of the
        // difference.
        sleep(2);
        const Usage a = usageOf(pid);
        const uint64_t t0 = now_ns();
        usleep(static_cast<useconds_t>(seconds * 1e6));
        const Usage b = usageOf(pid);
        // The span is measured and not taken from `seconds`, since a sleep can last longer than
        // asked.
        const double span = static_cast<double>(now_ns() - t0) / 1e9;
        if (b.threads == 0) {
            std::printf("%-30s (ended early)\n", d.label);
        } else {
            // With 20,000,000 ns of run time and 500 switches over 10 s, the row shows 0.200% and
            // 50.0 wakes. Threads and memory are those of the second sample.
            std::printf("%-30s %8.3f%% %10.1f %8d %9.1f\n", d.label,
                        100.0 * static_cast<double>(b.cpu_ns - a.cpu_ns) / 1e9 / span,
                        static_cast<double>(b.switches - a.switches) / span, b.threads,
                        static_cast<double>(b.rss_kb) / 1024.0);
        }
        std::fflush(stdout);
        if (std::string(d.name) == "tty") {
            std::system((tmux + " kill-server 2>/dev/null").c_str());
        } else {
            kill(pid, SIGTERM);
            // Waiting reaps the child before the next presenter starts; the tty program is no
            // child of this process, so there is nothing to wait for in that branch.
            waitpid(pid, nullptr, 0);
        }
    }
    std::printf("wakes/s: context switches of all its threads a second\n");
    // rmdir removes only an empty folder, so the script has to go first.
    std::remove(script.c_str());
    rmdir(dir.c_str());
    return 0;
}
