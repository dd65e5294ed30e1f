// The whole program's throughput: the time the terminal, headless, takes to show `cat` of
// a large text file run on an exec: line, beside the time the bare pseudo-terminal takes
// to carry the same file to a reader that does nothing with it.
//
//   bench_whole_program [megabytes] [tavik-binary]
//
// The program's run ends when the host side has seen the terminal answer a cursor
// position report sent after the file: the terminal answers in order, so by then every
// byte of the file has been interpreted. The host side then leaves a marker file; the
// time is taken from the start of the program to the marker, and includes its start-up
// (printed on its own too, from a run with an empty file).
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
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
// the seconds, or a negative value on failure.
double barePty(const std::string& path) {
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
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// The program headless with `cat FILE` on COM1; the seconds until the host side saw the
// answer to the report that follows the file, or a negative value on failure.
double wholeProgram(const std::string& tavik, const std::string& path,
                    const std::string& snapshot) {
    const std::string marker = path + ".done";
    std::remove(marker.c_str());
    const std::string command = "exec:cat " + path +
                                "; stty -icanon min 1 -echo; printf '\\033[6n';"
                                " dd bs=1 count=1 of=/dev/null 2>/dev/null; : > " +
                                marker;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("TAVIK_DISPLAY", "none", 1);
        setenv("TAVIK_COM1", command.c_str(), 1);
        setenv("TAVIK_SNAPSHOT", snapshot.c_str(), 1);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        execl(tavik.c_str(), "tavik", "-q", static_cast<char*>(nullptr));
        _exit(127);
    }
    double s = -1;
    for (;;) {
        struct stat st {};
        if (stat(marker.c_str(), &st) == 0) {
            s = secondsSince(start);
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return -1;  // ended before the file was shown
        if (secondsSince(start) > 600) break;
        usleep(200);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::remove(marker.c_str());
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

    // Once each to warm the page cache and the program's files, then the figures: the best
    // of three runs of each.
    barePty(file);
    const double startup = wholeProgram(tavik, empty, snapshot);
    double bare = 1e9, whole = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double b = barePty(file);
        const double w = wholeProgram(tavik, file, snapshot);
        if (b < 0 || w < 0) {
            std::fprintf(stderr, "a run failed (bare %.3f s, whole %.3f s)\n", b, w);
            return 1;
        }
        bare = std::min(bare, b);
        whole = std::min(whole, w);
    }
    const bool shown = snapshotShows(snapshot, lastLine);
    const double mb = static_cast<double>(bytes) / 1e6;
    std::printf("cat of %.0f MB of text lines through a pseudo-terminal\n", mb);
    std::printf("%-44s %8.3f s %8.1f MB/s\n", "bare pseudo-terminal (read and dropped)", bare,
                mb / bare);
    std::printf("%-44s %8.3f s %8.1f MB/s\n", "whole program, headless (exec: line)", whole,
                mb / whole);
    std::printf("%-44s %8.3f s\n", "  of which start-up and the final report", startup);
    std::printf("whole program / bare pseudo-terminal: %.0f %% of its speed\n",
                100.0 * bare / whole);
    std::printf("last line of the file on the final screen: %s\n", shown ? "yes" : "NO");
    std::remove(file.c_str());
    std::remove(empty.c_str());
    std::remove(snapshot.c_str());
    rmdir(dir.c_str());
    return shown ? 0 : 1;
}
