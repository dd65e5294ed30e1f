// The command interpreter on the user's own terminal: the presenter gives the terminal
// back (its modes, the normal screen, cleared), runs the shell in the foreground of the
// terminal, and takes the terminal again when the shell ends, repainting everything.
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "front/tty_presenter.h"
#include "pc/machine.h"

namespace front {

int TtyPresenter::runShell(const std::string& shell, const std::string& dir) {
    const int termFd = keysFromTerminal_ ? in_ : -1;
    restore();
    writeAll("\x1b[H\x1b[2J");
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Its own process group in the terminal's foreground, so that Ctrl-C and Ctrl-Z
        // reach the shell and not the terminal program waiting behind it.
        ::setpgid(0, 0);
        if (termFd >= 0) {
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(termFd, ::getpgrp());
            ::signal(SIGTTOU, SIG_DFL);
        }
        // The terminal is the shell's input, output and error output, whatever this
        // program's own error output was redirected to.
        if (termFd >= 0 && termFd != 0) ::dup2(termFd, 0);
        ::dup2(out_, 1);
        ::dup2(out_, 2);
        if (::chdir(dir.c_str()) != 0) (void)::chdir("/");
        const char* base = std::strrchr(shell.c_str(), '/');
        ::execl(shell.c_str(), base ? base + 1 : shell.c_str(), static_cast<char*>(nullptr));
        const char* why = std::strerror(errno);
        (void)!::write(2, "The shell cannot be started: ", 29);
        (void)!::write(2, why, std::strlen(why));
        (void)!::write(2, "\n", 1);
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0) {
        ::setpgid(pid, pid);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (termFd >= 0) {
        // The terminal's foreground back to this program.
        struct sigaction ignore{}, old{};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGTTOU, &ignore, &old);
        ::tcsetpgrp(termFd, ::getpgrp());
        ::sigaction(SIGTTOU, &old, nullptr);
    }
    takeTerminal();
    painter_.invalidate();
    forceNext_ = true;
    if (pid < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace front
