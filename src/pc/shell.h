// Running the command interpreter (the user's shell) as a child and waiting for it to end.
//
// The shell is $SHELL, else /bin/sh, started in the current directory. Where a presenter
// owns a real terminal it takes the shell over (Dos::setShellHandover): the terminal is
// the user's own for as long as the shell runs. Otherwise the shell runs on a
// pseudo-terminal whose output the PC's text screen shows as the BIOS teletype does
// (CR, LF, BS, BEL, TAB and scrolling; every other byte a glyph), with the virtual
// keyboard as its input; the presenter shows that screen, and a key script feeds it.
#pragma once

#include <string>

namespace pc {

class Machine;

std::string commandInterpreter(const Machine& m);

// Runs the shell with the text cursor at (row, col) of the screen (0-based). Returns the
// shell's exit status, or -1 when it could not be started (the reason is on the screen).
int runCommandInterpreter(Machine& m, int row, int col);

// For a forked child that is to become the shell: signals back to their defaults and
// unblocked; then the shell itself, started in `dir` (or "/") with every descriptor above
// 2 closed. When it cannot be started the reason goes to standard error and the child
// ends with 127.
void resetChildSignals();
[[noreturn]] void execShell(const std::string& shell, const std::string& dir);

// The teletype on the text screen: writes `bytes` at the BIOS cursor, scrolling the 25
// rows when the cursor passes the last one. Exposed for tests.
void teletype(Machine& m, const std::string& bytes);

}  // namespace pc
