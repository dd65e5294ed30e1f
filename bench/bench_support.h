// Pieces the benchmark programs share.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The median of the figures (the mean of the middle two of an even count); 0 for none.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An X server of its own (Xvfb) for the window, for the whole run. `firstDisplay` is the
// first display number tried, so that benchmarks running side by side pick different ones.
struct VirtualX {
    pid_t pid = -1;
    std::string display;
    bool start(int firstDisplay) {
        int n = firstDisplay + static_cast<int>(getpid() % 20);
        while (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) ++n;
        display = ":" + std::to_string(n);
        pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 500; ++i) {
            if (access(socket.c_str(), F_OK) == 0) return true;
            usleep(10000);
        }
        return false;
    }
    ~VirtualX() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Whether a program is on the PATH.
inline bool haveProgram(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// The presenters the whole-program benchmarks measure, and the program each needs.
struct BenchDisplay {
    const char* name;   // TAVIK_DISPLAY
    const char* label;
    const char* tool;   // nullptr: none
};
inline constexpr BenchDisplay kBenchDisplays[] = {{"none", "headless", nullptr},
                                                  {"tty", "terminal presenter in tmux", "tmux"},
                                                  {"sdl", "window under Xvfb", "Xvfb"}};
