// The DOS services the system uses: the environment, the current directory, existence and
// directory checks, console output (standard output) with 1-based cursor positioning and
// colour, and the Ctrl-C signal.
//
// Paths: Linux paths work wherever a path is asked; a backslash is accepted as a
// separator as well (`nativePath` turns it into "/").
//
// Console: text is code page 437 and goes out as UTF-8. When standard output is a
// terminal, positions and colours are escape sequences; otherwise positioning becomes
// new lines and spaces so that a log reads like the screen. A test can capture the
// console instead (`captureConsole`).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The directory the program takes its generated data from (fonts, terminfo): $TAVIK_DATA
// if set, else <dir of the executable>/../data when it exists (the build tree), else the
// installed TAVIK_DATADIR.
std::string dataDirectory();

// Backslashes become "/"; nothing else changes.
std::string nativePath(std::string_view path);

// The UTF-8 form of one code page 437 byte (control bytes below 32 stay themselves).
std::string_view cp437ToUtf8(uint8_t ch);

// Opens a regular file (flags as open(2), O_CLOEXEC added) without ever blocking on
// something else of that name: a FIFO, a device or a directory gives -1 (errno EINVAL),
// as a missing file does (ENOENT). The descriptor is blocking again once open.
int openRegularFile(std::string_view path, int flags, unsigned mode = 0644);

// Writes `data` to `path` (created or truncated). A FIFO or a device is written too, but
// never waited for more than timeout_ms in all: nobody reading is an error. False with
// the reason in `error` ("PATH: reason").
bool writeFileBounded(const std::string& path, std::string_view data, std::string& error,
                      int timeout_ms = 3000);

class Dos {
  public:
    Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // Environment.
    std::optional<std::string> getEnv(const char* name) const;

    // Current directory (in Linux form); nullopt when it cannot be read.
    std::optional<std::string> currentDirectory() const;

    // File checks; the path may use backslashes.
    bool exists(std::string_view path) const;
    bool isDirectory(std::string_view path) const;
    bool isFile(std::string_view path) const;  // exists and is not a directory

    // Console output.
    void write(std::string_view cp437);
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void gotoXY(int row, int col);  // 1-based
    void setColour(uint8_t attr);   // PC attribute byte; 7: the terminal default colours
    uint8_t colour() const { return colour_; }
    void clear();  // clears the console, cursor to 1,1
    void setCursorShape(int startLine, int endLine);
    void flush();
    bool stdoutIsTerminal() const { return tty_; }
    bool stderrIsTerminal() const { return errTty_ && !capture_; }

    // While on, console output goes to standard error (errors and the usage text), laid
    // out for a terminal when standard error is one.
    void setErrorStream(bool on) { errorStream_ = on; }

    // A diagnostic line of the running program: to standard output, unless a presenter
    // shows the screen on that terminal (`consoleHeld`); then to standard error when that
    // is somewhere else, and otherwise nowhere, so that it never lands on the user's screen.
    void diagnostic(std::string_view text);
    bool consoleHeld = false;  // set by a presenter that draws on standard output

    // Tests: keep console output in `captured` (UTF-8 as written, escape sequences
    // included when `asTerminal`) and what goes to standard error in `capturedErrors`
    // instead of writing them out.
    void captureConsole(bool on, bool asTerminal = false);
    std::string captured;
    std::string capturedErrors;

    // Ctrl-C (SIGINT). Once a handler is installed the signal no longer ends the program:
    // it is delivered to the handler on the main thread, from the next idle or service of
    // the clock (`deliverPending`). `raiseCtrlC` does what the signal does (tests).
    void setCtrlCHandler(std::function<void()> handler);
    bool hasCtrlCHandler() const { return static_cast<bool>(ctrlC_); }
    void raiseCtrlC() { ctrlCPending_ = true; }
    void deliverPending();

    // Running the command interpreter (pc/shell.h): a presenter that owns the user's
    // terminal hands it to the shell. The function runs `shell` in `dir`, waits for it
    // and returns its exit status (-1 when it could not start).
    using ShellHandover = std::function<int(const std::string& shell, const std::string& dir)>;
    void setShellHandover(ShellHandover fn) { shellHandover_ = std::move(fn); }
    const ShellHandover& shellHandover() const { return shellHandover_; }

  private:
    void out(std::string_view bytes);

    bool tty_ = false;
    bool errTty_ = false;
    bool errorStream_ = false;
    bool capture_ = false;
    bool captureAsTerminal_ = false;
    uint8_t colour_ = 7;
    ShellHandover shellHandover_;
    int row_ = 1;  // console position (tracked for the non-terminal layout)
    int col_ = 1;
    bool ctrlCPending_ = false;
    bool inHandler_ = false;
    std::function<void()> ctrlC_;
    std::string buffer_;
};

}  // namespace pc
