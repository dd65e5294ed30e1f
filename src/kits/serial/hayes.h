// The Hayes command set of the virtual modem, as a byte-in, text-out unit with no I/O:
// the modem line (modem_line.cpp) feeds it what the terminal types in command mode and
// acts on the commands it returns (dial, hang up, back on line, answer).
//
// A command line is "AT" (either case) followed by commands and ended by S3 (CR); bytes
// before "AT" are echoed and otherwise ignored, S5 (backspace) takes back the last byte of
// the line, and "A/" repeats the last command line at once. Commands: Z, &F, E0/1, V0/1,
// Q0/1, X0-4, H0/1, O0/1, A, D (the rest of the line is the dial string), Sn=v, Sn?, I0-9
// and the accepted-and-ignored L, M, B, N, W, P, T, &C, &D, &K, &Q, &S, &V, &W.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kits::serial {

enum class ResultCode : int {
    Ok = 0,
    Connect = 1,
    Ring = 2,
    NoCarrier = 3,
    Error = 4,
    NoDialtone = 6,
    Busy = 7,
    NoAnswer = 8,
};

// What a completed command line asks of the modem beyond its own settings.
struct HayesCommand {
    enum class Then { Nothing, Dial, Online, Answer };
    bool complete = false;  // a command line ended with the bytes fed so far
    bool hangUp = false;    // H or Z: drop the call (before anything that follows)
    Then then = Then::Nothing;
    std::string dialString;  // for Dial: the text after D, as typed
};

class HayesCommands {
  public:
    static constexpr int kRegisters = 38;
    static constexpr size_t kMaxLine = 60;  // command bytes after "AT"; longer gives ERROR

    HayesCommands() { factory(); }

    // Takes bytes the terminal typed in command mode. Echo (E1), query answers and the
    // result of a line that needs nothing more (OK or ERROR) are appended to `out`.
    // Stops after the first completed command line: returns the count of bytes taken and
    // fills `cmd` (cmd.complete). For a line whose cmd.then is not Nothing the caller
    // reports the outcome with `result`.
    size_t feed(const uint8_t* bytes, size_t n, std::string& out, HayesCommand& cmd);

    // A result code as the settings show it: "\r\nCONNECT 9600\r\n" (V1), "12\r" (V0),
    // nothing (Q1). `bps` is the connection speed for CONNECT.
    std::string result(ResultCode code, uint32_t bps = 0) const;

    // Factory settings (&F, and Z, which has no stored profile to go back to).
    void factory();
    // Forgets a half-typed command line (after a call ends or the modem is reset).
    void clearLine();

    bool echo() const { return echo_; }
    uint8_t reg(int n) const { return s_[static_cast<size_t>(n)]; }
    void setReg(int n, uint8_t v) { s_[static_cast<size_t>(n)] = v; }

  private:
    // Runs the command text after "AT"; false on an unknown command or a bad value.
    bool execute(const std::string& line, std::string& out, HayesCommand& cmd);

    std::array<uint8_t, kRegisters> s_{};
    bool echo_ = true;
    bool verbose_ = true;
    bool quiet_ = false;
    int resultSet_ = 4;  // X: 0 gives CONNECT without speed and no BUSY or NO ANSWER

    // Command-line assembly.
    enum class Scan { Idle, SawA, InLine };
    Scan scan_ = Scan::Idle;
    std::string line_;
    bool overflow_ = false;
    std::string lastLine_;
};

}  // namespace kits::serial
