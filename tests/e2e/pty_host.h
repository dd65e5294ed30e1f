// A program on a pseudo-terminal as the host at the far end of the line: started with
// TERM=615cmt-102k and the build's terminfo directory first in TERMINFO_DIRS, an 80 x 24
// window, and the C locale (so curses draws its boxes with the line-drawing set).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace e2e {

inline std::string terminfoDirectory() { return std::string(TAVIK_BINARY_DIR) + "/data/terminfo"; }

class PtyHost {
public:
    // Runs `command` with /bin/sh -c in directory `cwd` (empty: the current one).
    explicit PtyHost(const std::string& command, const std::string& cwd = "") {
        struct winsize ws {};
        ws.ws_row = 24;
        ws.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
            setenv("TERM", "615cmt-102k", 1);
            const char* old = getenv("TERMINFO_DIRS");
            std::string dirs = terminfoDirectory() + (old ? std::string(":") + old : std::string(":"));
            setenv("TERMINFO_DIRS", dirs.c_str(), 1);
            unsetenv("TERMINFO");
            setenv("LANG", "C", 1);
            setenv("LC_ALL", "C", 1);
            setenv("COLUMNS", "80", 1);
            setenv("LINES", "24", 1);
            setenv("HOME", cwd.empty() ? "/tmp" : cwd.c_str(), 1);
            setenv("PS1", "$ ", 1);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (master_ >= 0) fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyHost() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    PtyHost(const PtyHost&) = delete;
    PtyHost& operator=(const PtyHost&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Bytes the program wrote, waiting at most `timeout_ms` for the first and then until
    // the line stays quiet for `quiet_ms`. Empty when nothing came (or the program ended).
    std::string read(int timeout_ms, int quiet_ms = 150) {
        std::string out;
        int wait_ms = timeout_ms;
        for (;;) {
            struct pollfd p {master_, POLLIN, 0};
            if (poll(&p, 1, wait_ms) <= 0) break;
            char buf[4096];
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
            wait_ms = quiet_ms;
        }
        return out;
    }

    // Types bytes into the program (as the terminal's keyboard would send them).
    void write(std::string_view bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                struct pollfd p {master_, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            done += static_cast<size_t>(n);
        }
    }

    // Waits up to timeout_ms for the program to end; its exit status, or -1.
    int wait(int timeout_ms) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            read(20, 20);  // keep the pty drained so the program is never blocked
        }
        return -1;
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
};

}  // namespace e2e
