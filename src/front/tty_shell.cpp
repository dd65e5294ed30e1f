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
#include "pc/shell.h"

namespace front {

int TtyPresenter::runShell(const std::string& shell, const std::string& dir) {
    const int termFd = keysFromTerminal_ ? in_ : -1;
    restore();
    writeAll("\x1b[H\x1b[2J");
    const pid_t pid = ::fork();
    if (pid == 0) {
        pc::resetChildSignals();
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
        pc::execShell(shell, dir);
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
