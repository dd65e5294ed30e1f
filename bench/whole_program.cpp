// The whole program's throughput: the time the terminal takes to show `cat` of a large
// text file run on an exec: line, beside the time the bare pseudo-terminal takes to carry
// the same file to a reader that does nothing with it (what ../shared/bench/pty_cat.c
// measures), in the same run. The terminal runs headless, in the terminal presenter
// inside tmux, and in the window under Xvfb (each where its tool is installed).
//
//   bench_whole_program [megabytes] [tavik-binary] [none,tty,sdl] [runs]
//
// Each figure is the best of `runs` (3) runs, the bare pseudo-terminal's and the program's
// taken in turn, so that a busy machine disturbs both alike. Beside them, the median of
// the ratios of each pair (a bare run and the program's run after it): on a machine whose
// speed moves between runs, the best of each side may come from different moments, and
// the median of many pairs (runs 9 or more) says more than either best.
//
// The program's run ends when the host side has seen the terminal answer a cursor
// position report sent after the file: the terminal answers in order, so by then every
// byte of the file has been interpreted. The host side then leaves a marker file; the
// time is taken from the start of the program to the marker, and includes its start-up
// (printed on its own too, the best of as many runs with an empty file). The program runs
// on settings and a dialing directory of its own (factory values, in the run's directory),
// so that its start-up is the one a configured user sees.
//
// Beside the times, cat's own processor time in the bare runs and in the program's (the
// host shell's `times` after cat), and what the program's run takes beyond its start-up
// and that: where a run's time goes when cat, not the terminal, sets the pace.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "tavik/config/config_file.h"
#include "tavik/dial/directory.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds(const struct rusage& ru) {
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The children's processor time in the output of the shell's `times` (its second line:
// user and system as "XmY.YYs"); negative when it cannot be read.
double childrenCpuOfTimes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return -1;
    double um = 0, us = 0, sm = 0, ss = 0, total = -1;
    if (std::fscanf(f, "%*lfm%*lfs %*lfm%*lfs %lfm%lfs %lfm%lfs", &um, &us, &sm, &ss) == 4)
        total = um * 60 + us + sm * 60 + ss;
    std::fclose(f);
    return total;
}

// Lines of 20 to 79 printable characters, as a text file of about `bytes` bytes.
bool writeCorpus(const std::string& path, size_t bytes, std::string& lastLine) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::mt19937 rng(615);
    std::string line;
    size_t written = 0;
    while (written < bytes) {
        line.clear();
        const int len = 20 + static_cast<int>(rng() % 60);
        for (int i = 0; i < len; ++i) line.push_back(static_cast<char>(' ' + 1 + rng() % 94));
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), f);
        written += line.size();
    }
    lastLine = line.substr(0, line.size() - 1);
    return std::fclose(f) == 0;
}

// cat of the file on a pseudo-terminal of 80 x 24, its output read and dropped. Returns
// the seconds, or a negative value on failure; `catCpu` gets cat's own processor time
// (user and system).
double barePty(const std::string& path, double* catCpu = nullptr) {
    struct winsize ws {};
    ws.ws_row = 24;
    ws.ws_col = 80;
    const auto start = Clock::now();
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return -1;
    if (pid == 0) {
        execl("/bin/cat", "cat", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    static char buf[65536];
    for (;;) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        break;  // EIO once cat has gone and the output is drained
    }
    const double s = secondsSince(start);
    close(master);
    int status = 0;
    struct rusage ru {};
    wait4(pid, &status, 0, &ru);
    if (catCpu) *catCpu = cpuSeconds(ru);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// Files made or moved into a folder, as an inotify watch: waiting on it takes no processor
// time until one comes.
class FolderChanges {
  public:
    explicit FolderChanges(const std::string& folder) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~FolderChanges() {
        if (fd_ >= 0) close(fd_);
    }
    FolderChanges(const FolderChanges&) = delete;
    FolderChanges& operator=(const FolderChanges&) = delete;
    // Sleeps until a change or `timeout_ms`; false when there is no watch to wait on.
    bool waitForChange(int timeout_ms) const {
        if (fd_ < 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) > 0) {
            alignas(inotify_event) char buf[4096];
            while (read(fd_, buf, sizeof buf) > 0) {
            }
        }
        return true;
    }

  private:
    int fd_ = -1;
};

std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// The program with `cat FILE` on COM1, shown by `display` ("none", "tty" in a tmux pane of
// 132 x 30, "sdl" on the X server `xdisplay`); the seconds until the host side saw the
// answer to the report that follows the file, or a negative value on failure. `catCpu`
// gets cat's own processor time (from the host shell's `times`).
double wholeProgram(const std::string& tavik, const std::string& path, const std::string& snapshot,
                    const std::string& configDir, const std::string& display,
                    const std::string& xdisplay, double* catCpu = nullptr) {
    const std::string marker = path + ".done";
    const std::string times = path + ".times";
    std::remove(marker.c_str());
    std::remove(times.c_str());
    const std::string command = "exec:cat " + path + "; times > " + times +
                                "; stty -icanon min 1 -echo; printf '\\033[6n';"
                                " dd bs=1 count=1 of=/dev/null 2>/dev/null; : > " +
                                marker;
    const std::string script = path + ".run.sh";
    if (std::FILE* f = std::fopen(script.c_str(), "w")) {
        std::fprintf(f, "export TAVIK_DISPLAY=%s TAVIK_COM1=%s TAVIK_SNAPSHOT=%s TAVIKDIR=%s\n",
                     display.c_str(), shellQuote(command).c_str(), shellQuote(snapshot).c_str(),
                     shellQuote(configDir).c_str());
        if (display == "sdl") std::fprintf(f, "export DISPLAY=%s\n", xdisplay.c_str());
        std::fprintf(f, "exec %s -q %s\n", shellQuote(tavik).c_str(),
                     display == "tty" ? "" : "</dev/null >/dev/null 2>&1");
        std::fclose(f);
    }
    const std::string tmux = "tmux -L tavik-bench-" + std::to_string(getpid());
    const FolderChanges changes(path.substr(0, path.rfind('/')));
    const auto start = Clock::now();
    pid_t pid = -1;
    if (display == "tty") {
        if (std::system((tmux + " -f /dev/null new-session -d -x 132 -y 30 'sh " + script + "'")
                            .c_str()) != 0)
            return -1;
    } else {
        pid = fork();
        if (pid < 0) return -1;
        if (pid == 0) {
            execl("/bin/sh", "sh", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    double s = -1;
    for (;;) {
        struct stat st {};
        if (stat(marker.c_str(), &st) == 0) {
            s = secondsSince(start);
            break;
        }
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) return -1;  // ended too soon
        if (secondsSince(start) > 600) break;
        // Asleep until something is made in the run's folder (the marker), at the latest
        // in 100 ms for the checks above: the wait shares the pinned processors with the
        // program, and a polling loop would take their time from the program's run only.
        if (!changes.waitForChange(100)) usleep(200);
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    } else {
        // The snapshot is written as the program ends on the hang-up.
        std::system((tmux + " kill-server 2>/dev/null").c_str());
        for (int i = 0; i < 200 && access(snapshot.c_str(), F_OK) != 0; ++i) usleep(10000);
    }
    if (catCpu) *catCpu = childrenCpuOfTimes(times);
    std::remove(marker.c_str());
    std::remove(times.c_str());
    std::remove(script.c_str());
    return s;
}

bool snapshotShows(const std::string& snapshot, const std::string& text) {
    std::FILE* f = std::fopen(snapshot.c_str(), "r");
    if (!f) return false;
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
    std::fclose(f);
    return all.find(text) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 100.0;
    const std::string tavik = argc > 2 ? argv[2] : std::string(TAVIK_BINARY_DIR) + "/src/tavik";
    const std::string displays = argc > 3 ? argv[3] : "none,tty,sdl";
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    if (access(tavik.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "no program at %s\n", tavik.c_str());
        return 1;
    }
    const std::string dir = "/tmp/tavik-bench-whole-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    const std::string file = dir + "/corpus.txt";
    const std::string empty = dir + "/empty.txt";
    const std::string snapshot = dir + "/screen.txt";
    std::string lastLine;
    const size_t bytes = static_cast<size_t>(megabytes * 1e6);
    std::FILE* e = std::fopen(empty.c_str(), "w");
    if (!writeCorpus(file, bytes, lastLine) || !e) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    std::fclose(e);
    tavik::ConfigRecord settings;
    tavik::applyFactoryDefaults(settings);
    tavik::DialState directory;
    tavik::applyDirectoryDefaults(directory);
    if (tavik::saveConfig(settings, dir + "/tavik.def") != 0 ||
        tavik::writeDirectoryFile(directory, dir + "/tavik.dir") != 0) {
        std::fprintf(stderr, "cannot write the settings into %s\n", dir.c_str());
        return 1;
    }
    VirtualX x;

    const double mb = static_cast<double>(bytes) / 1e6;
    std::printf("cat of %.0f MB of text lines through a pseudo-terminal (best of %d)\n", mb, runs);
    std::printf("%-34s %9s %9s %9s %7s %6s %7s %9s %10s %8s %8s %7s\n", "", "start-up", "bare pty",
                "program", "MB/s", "ratio", "steady", "med.ratio", "med.steady", "cat.bare",
                "cat.prog", "rest");
    bool allShown = true;
    barePty(file);  // warms the page cache
    for (const BenchDisplay& d : kBenchDisplays) {
        if (displays.find(d.name) == std::string::npos) continue;
        if (d.tool && !haveProgram(d.tool)) {
            std::printf("%-34s (%s is not installed)\n", d.label, d.tool);
            continue;
        }
        if (std::string(d.name) == "sdl" && x.pid < 0 && !x.start(70)) {
            std::printf("%-34s (Xvfb did not start)\n", d.label);
            continue;
        }
        // The start-up is the best of the runs too: the first client of a fresh X server
        // also waits for the server's own first-connection work.
        double startup = 1e9;
        for (int i = 0; i < runs; ++i) {
            std::remove(snapshot.c_str());
            const double s = wholeProgram(tavik, empty, snapshot, dir, d.name, x.display);
            if (s < 0) {
                std::fprintf(stderr, "%s: a start-up run failed\n", d.label);
                return 1;
            }
            startup = std::min(startup, s);
        }
        double bare = 1e9, whole = 1e9;
        std::vector<double> pairRatios, pairSteadies, catBare, catProgram, rest;
        for (int i = 0; i < runs; ++i) {
            double cb = -1, cp = -1;
            const double b = barePty(file, &cb);
            std::remove(snapshot.c_str());
            const double w = wholeProgram(tavik, file, snapshot, dir, d.name, x.display, &cp);
            if (b < 0 || w < 0) {
                std::fprintf(stderr, "%s: a run failed (bare %.3f s, whole %.3f s)\n", d.label,
                             b, w);
                return 1;
            }
            bare = std::min(bare, b);
            whole = std::min(whole, w);
            pairRatios.push_back(b / w);
            // The best start-up is taken from each run: the steady figure can only come out
            // lower than the pair's own.
            pairSteadies.push_back(w > startup ? b / (w - startup) : 0.0);
            catBare.push_back(cb);
            catProgram.push_back(cp);
            rest.push_back(w - startup - cp);
        }
        const bool shown = snapshotShows(snapshot, lastLine);
        allShown = allShown && shown;
        const double steady = whole > startup ? 100.0 * bare / (whole - startup) : 0.0;
        std::printf(
            "%-34s %8.3fs %8.3fs %8.3fs %7.1f %5.0f%% %6.0f%% %8.0f%% %9.0f%% %7.3fs %7.3fs "
            "%6.3fs%s\n",
            d.label, startup, bare, whole, mb / whole, 100.0 * bare / whole, steady,
            100.0 * median(pairRatios), 100.0 * median(pairSteadies), median(catBare),
            median(catProgram), median(rest), shown ? "" : "  (last line NOT shown)");
        std::fflush(stdout);
    }
    std::printf(
        "ratio: the bare pseudo-terminal's time over the program's, measured in turn;\n"
        "steady: the same without the program's start-up (its paced welcome included);\n"
        "med.: the median over the pairs (a bare run, then the program's) of each pair's figure;\n"
        "cat.bare, cat.prog: cat's own processor time (user and system), median, in the bare\n"
        "runs and in the program's; rest: the median of each program run's time less the\n"
        "start-up and its cat's processor time (what the program adds while cat runs and after)\n");
    std::remove(file.c_str());
    std::remove(empty.c_str());
    std::remove(snapshot.c_str());
    std::remove((dir + "/tavik.def").c_str());
    std::remove((dir + "/tavik.dir").c_str());
    rmdir(dir.c_str());
    return allShown ? 0 : 1;
}
