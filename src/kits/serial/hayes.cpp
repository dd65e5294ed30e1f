/*
 * Parses Hayes modem commands from typed bytes and builds the text that answers them. feed()
 * echoes each byte, runs a small state machine that looks for AT, and collects the line until the
 * S3 byte arrives. execute() then walks that line letter by letter, changing registers and
 * switches at once and noting call actions in the command record for the caller. result() formats
 * codes from the same registers and switches, so a setting changed in a line already shapes that
 * line's own result.
 */
#include "kits/serial/hayes.h"

#include <cctype>
#include <cstdio>

namespace kits::serial {

namespace {

constexpr uint8_t kLF = 10;

struct Word {
    ResultCode code;
    const char* text;
};
// Holds the V1 wording; a code missing here would be shown as ERROR by result().
constexpr Word kWords[] = {
    {ResultCode::Ok, "OK"},       {ResultCode::Connect, "CONNECT"},
    {ResultCode::Ring, "RING"},   {ResultCode::NoCarrier, "NO CARRIER"},
    {ResultCode::Error, "ERROR"}, {ResultCode::NoDialtone, "NO DIALTONE"},
    {ResultCode::Busy, "BUSY"},   {ResultCode::NoAnswer, "NO ANSWER"},
};

// Number form of CONNECT at each speed; a speed not listed gives the plain CONNECT (1).
struct ConnectCode {
    uint32_t bps;
    int code;
};
constexpr ConnectCode kConnectCodes[] = {{1200, 5},   {2400, 10},  {4800, 11},  {9600, 12},
                                         {19200, 16}, {38400, 17}, {57600, 18}, {115200, 19}};

// Factory values of the S registers that have a meaning here; the rest are 0.
struct Factory {
    // Used unchecked as an index by factory(), so it must stay below kRegisters.
    int reg;
    uint8_t value;
};
constexpr Factory kFactory[] = {
    {2, '+'},  // escape character
    {3, 13},   // end of line (CR)
    {4, 10},   // line feed of the verbose results
    {5, 8},    // backspace
    {6, 2},    // wait for dial tone, seconds
    {7, 50},   // wait for carrier, seconds (the time a connection may take)
    {8, 2},    // comma pause, seconds
    {9, 6},    // carrier detect time, 1/10 s
    {10, 14},  // carrier loss time, 1/10 s
    {11, 95},  // touch-tone duration, ms
    {12, 50},  // escape guard time, 1/50 s
};

// The position is the number after I, so the order matters; I5 to I9 are accepted and answer with
// an empty text.
constexpr const char* kInfo[] = {
    "TAVIK virtual modem",                // I0
    "000",                                // I1 checksum
    "OK",                                 // I2 memory test
    "TAVIK-G virtual modem over TCP/IP",  // I3
    "Hayes command set, telnet aware",    // I4
};

// Reads an optional decimal number at `i`; absent gives `fallback`. false when it does
// not fit in `max`.
bool number(const std::string& s, size_t& i, int fallback, int max, int& value) {
    // Leaves `i` alone when no digit follows, so ATE reads as E0 and the next letter is still
    // parsed as a command.
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) {
        value = fallback;
        return true;
    }
    long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i] - '0');
        // Checking after each digit keeps `v` from overflowing on a long run of digits. With max
        // 37, "300" goes 3, 30, 300 and fails; `value` is then left unset.
        if (v > max) return false;
        ++i;
    }
    value = static_cast<int>(v);
    return true;
}

}  // namespace

// Touches settings only. execute() calls this while still reading line_ or lastLine_ by reference,
// so clearing either here would cut the running command short.
void HayesCommands::factory() {
    s_.fill(0);
    for (const Factory& f : kFactory) s_[static_cast<size_t>(f.reg)] = f.value;
    echo_ = true;
    verbose_ = true;
    quiet_ = false;
    resultSet_ = 4;
}

// Keeps lastLine_, so A/ can still repeat the previous command after a call ends.
void HayesCommands::clearLine() {
    scan_ = Scan::Idle;
    line_.clear();
    overflow_ = false;
}

std::string HayesCommands::result(ResultCode code, uint32_t bps) const {
    if (quiet_) return {};
    // X0 folds the detailed failures into NO CARRIER and drops the speed, in both word and number
    // form. X1 to X4 all behave alike here.
    if (resultSet_ == 0) {
        if (code == ResultCode::Busy || code == ResultCode::NoAnswer ||
            code == ResultCode::NoDialtone)
            code = ResultCode::NoCarrier;
        bps = 0;
    }
    const char cr = static_cast<char>(s_[3]);
    const char lf = static_cast<char>(s_[4]);
    if (!verbose_) {
        // The enum values are themselves the V0 numbers. CONNECT at 9600 becomes 12, while 14400
        // is not in the table and stays 1.
        int n = static_cast<int>(code);
        if (code == ResultCode::Connect && bps)
            for (const ConnectCode& c : kConnectCodes)
                if (c.bps == bps) n = c.code;
        return std::to_string(n) + cr;
    }
    std::string word = "ERROR";
    for (const Word& w : kWords)
        if (w.code == code) word = w.text;
    if (code == ResultCode::Connect && bps) word += " " + std::to_string(bps);
    return std::string{cr, lf} + word + cr + lf;
}

size_t HayesCommands::feed(const uint8_t* bytes, size_t n, std::string& out, HayesCommand& cmd) {
    cmd = HayesCommand{};
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = bytes[i];
        // Echo comes before the byte is acted on, so the CR that ends ATE0 is still echoed and
        // silence starts with the next byte.
        if (echo_) out.push_back(static_cast<char>(b));
        const char up = static_cast<char>(std::toupper(b));
        switch (scan_) {
            case Scan::Idle:
                if (up == 'A') scan_ = Scan::SawA;
                break;
            case Scan::SawA:
                if (up == 'T') {
                    scan_ = Scan::InLine;
                    line_.clear();
                    overflow_ = false;
                } else if (b == '/') {
                    // A/: the last command line again, at once.
                    scan_ = Scan::Idle;
                    // No CR was typed to end A/, so the line end is added to the echo here.
                    if (echo_)
                        out += std::string{static_cast<char>(s_[3]), static_cast<char>(s_[4])};
                    cmd.complete = true;
                    if (!execute(lastLine_, out, cmd)) {
                        cmd = HayesCommand{true};
                        out += result(ResultCode::Error);
                    }
                    // Bytes after the completed command stay with the caller, who can act on `cmd`
                    // before deciding where they go.
                    return i + 1;
                } else if (up != 'A') {
                    // A repeated A stays in SawA, so "AAT" still opens a command line.
                    scan_ = Scan::Idle;
                }
                break;
            case Scan::InLine:
                // S3 and S5 are tested before the control-byte filter, since their factory values
                // 13 and 8 are below 32 and would be dropped by it.
                if (b == s_[3]) {
                    scan_ = Scan::Idle;
                    cmd.complete = true;
                    if (overflow_ || !execute(line_, out, cmd)) {
                        // Keeps only `complete`, so a failed line asks nothing of the modem: ATHY
                        // gives ERROR and no hang-up, even though H was read first.
                        cmd = HayesCommand{true};
                        out += result(ResultCode::Error);
                    } else {
                        // Only a line that succeeded is remembered; after an ERROR, A/ repeats the
                        // one before it.
                        lastLine_ = line_;
                    }
                    line_.clear();
                    return i + 1;
                }
                // S5 set to 0 turns the backspace off.
                if (b == s_[5] && s_[5] != 0) {
                    if (!line_.empty())
                        line_.pop_back();
                    else
                        scan_ = Scan::SawA;  // the T taken back
                    break;
                }
                if (b == kLF || b < 32) break;  // control bytes are not part of a command
                if (line_.size() < kMaxLine)
                    line_.push_back(static_cast<char>(b));
                else
                    overflow_ = true;
                break;
        }
    }
    return n;
}

// Settings take effect as they are read and are not rolled back: ATE0Y turns echo off, then fails
// at Y. Collected answers are lost on failure, because `info` reaches `out` only on success.
bool HayesCommands::execute(const std::string& line, std::string& out, HayesCommand& cmd) {
    const char cr = static_cast<char>(s_[3]);
    const char lf = static_cast<char>(s_[4]);
    std::string info;  // text answers (I, S?) come before the result
    size_t i = 0;
    int v = 0;
    while (i < line.size()) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i++])));
        switch (c) {
            case ' ':
                break;
            case 'D':
                // The rest of the line is the dial string.
                cmd.then = HayesCommand::Then::Dial;
                // Taken as typed, without folding case: "DT123" gives "T123". No OK is added, as
                // the caller reports how the call went.
                cmd.dialString = line.substr(i);
                out += info;
                return true;
            case 'O':
                if (!number(line, i, 0, 1, v)) return false;
                // Like D and A, this ends the line: anything after it is not parsed.
                cmd.then = HayesCommand::Then::Online;
                out += info;
                return true;
            case 'A':
                cmd.then = HayesCommand::Then::Answer;
                out += info;
                return true;
            case 'H':
                if (!number(line, i, 0, 1, v)) return false;
                // H1 is accepted but asks for nothing.
                if (v == 0) cmd.hangUp = true;
                break;
            case 'Z':
                if (!number(line, i, 0, 0, v)) return false;
                // Parsing goes on after the reset, so in ATZE0 the E0 applies on top of the
                // factory values. Unlike &F, Z also drops the call.
                factory();
                cmd.hangUp = true;
                break;
            case 'E':
                if (!number(line, i, 0, 1, v)) return false;
                echo_ = v == 1;
                break;
            case 'V':
                if (!number(line, i, 0, 1, v)) return false;
                verbose_ = v == 1;
                break;
            case 'Q':
                if (!number(line, i, 0, 1, v)) return false;
                quiet_ = v == 1;
                break;
            case 'X':
                if (!number(line, i, 0, 4, v)) return false;
                resultSet_ = v;
                break;
            case 'I': {
                if (!number(line, i, 0, 9, v)) return false;
                const char* text = v < int(std::size(kInfo)) ? kInfo[v] : "";
                info += std::string{cr, lf} + text + cr + lf;
                break;
            }
            case 'L':
            case 'M':
            case 'B':
            case 'N':
            case 'W':
                if (!number(line, i, 0, 3, v)) return false;
                break;
            case 'P':
            case 'T':
                break;
            case 'S': {
                int reg = 0;
                // The fallback of -1 tells a bare S, which is an error, from S0. The limit keeps
                // the index inside the 38 registers.
                if (!number(line, i, -1, kRegisters - 1, reg) || reg < 0) return false;
                if (i < line.size() && line[i] == '=') {
                    ++i;
                    // A missing value counts as 0, so "S0=" clears the register.
                    if (!number(line, i, 0, 255, v)) return false;
                    s_[static_cast<size_t>(reg)] = static_cast<uint8_t>(v);
                } else if (i < line.size() && line[i] == '?') {
                    ++i;
                    char text[8];
                    // Three digits with leading zeros, so S7 at its factory value answers 050.
                    std::snprintf(text, sizeof text, "%03u", s_[static_cast<size_t>(reg)]);
                    info += std::string{cr, lf} + text + cr + lf;
                } else {
                    return false;
                }
                break;
            }
            case '&': {
                if (i >= line.size()) return false;
                char what = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i++])));
                if (what == 'F') {
                    if (!number(line, i, 0, 0, v)) return false;
                    factory();
                } else if (what == 'C' || what == 'D' || what == 'K' || what == 'Q' ||
                           what == 'S' || what == 'V' || what == 'W') {
                    // Checks and skips the number so that the next command starts at the right
                    // place; nothing is stored.
                    if (!number(line, i, 0, 9, v)) return false;
                } else {
                    return false;
                }
                break;
            }
            default:
                return false;
        }
    }
    out += info;
    out += result(ResultCode::Ok);
    return true;
}

}  // namespace kits::serial
