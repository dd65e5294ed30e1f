// The virtual modem: a kind of line (TAVIK_COMn=modem:...) that answers the Hayes command
// set and dials hosts on the Internet instead of telephone numbers.
//
//   modem:[OPTIONS,][BOOKFILE]   OPTIONS: "pace" (bytes move at the port's line speed) or
//                                "pace=BPS" (at the line speed, at most BPS)
//
// The phone book is a text file, one entry a line ("#" starts a comment):
//   NUMBER [pace[=BPS]] [raw] HOST[:PORT]     a TCP connection (telnet unless raw; port 23)
//   NUMBER [pace[=BPS]] exec:COMMAND          COMMAND run by /bin/sh on a pseudo-terminal
// NUMBER is compared by its digits alone (punctuation and spaces removed). ATD also takes
// HOST:PORT (or "HOST:PORT" in quotes) directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kits::serial {

class Line;

// Where a call goes.
struct DialTarget {
    enum class Kind { None, Tcp, Exec };
    Kind kind = Kind::None;
    std::string target;    // host:port, or the command
    bool telnet = true;    // TCP: answer telnet negotiation, double IAC
    uint32_t paceBps = 0;  // 0: full speed; otherwise at most this many bit/s
    bool pace = false;     // pace at the line speed (capped by paceBps when set)
};

struct PhoneBookEntry {
    std::string digits;
    DialTarget target;
};

// Reads a phone book's text; lines that say nothing usable are passed over.
std::vector<PhoneBookEntry> parsePhoneBook(const std::string& text);

// The target of an ATD dial string: a leading T or P (tone or pulse) and a trailing ";"
// are dial modifiers; a string with a letter or ":" (or in quotes) is a host, the port 23
// when none is given; otherwise its digits are looked up in the book. Kind::None when
// nothing matches.
DialTarget resolveDial(const std::string& dialString, const std::vector<PhoneBookEntry>& book);

// The options and the book of a modem: line's target text.
struct ModemSetting {
    std::string bookPath;  // empty: no phone book
    bool pace = false;
    uint32_t paceBps = 0;
};
ModemSetting parseModemSetting(const std::string& text);
// The phone book's file name as a path ("~/" is the home directory).
std::string bookFilePath(const std::string& bookPath);
// What is wrong with a modem: line's text ("" when nothing): a book that cannot be read.
std::string modemSettingProblem(const std::string& text);

// The telnet side of a TCP call: what the host sends is freed of negotiation (which is
// answered) and of doubled IAC bytes; what the terminal sends has IAC doubled and a bare
// CR followed by NUL, as the network virtual terminal wants. The host may learn the
// terminal type and the window size.
class TelnetFilter {
  public:
    static constexpr uint8_t kIac = 255;
    // Host bytes in; data for the terminal appended to `data`, answers for the host to
    // `reply`.
    void fromHost(const uint8_t* bytes, size_t n, std::string& data, std::string& reply);
    // Terminal bytes in; the encoded bytes for the host appended to `wire`.
    void toHost(const uint8_t* bytes, size_t n, std::string& wire) const;
    // The terminal's window; a host that asked for it hears of a change at once.
    void setWindow(int rows, int cols, std::string& reply);

    // The terminal type sent when the host asks.
    static constexpr const char* kTerminalType = "615cmt-102k";

  private:
    enum class State { Data, Iac, Option, Sub, SubIac, Cr };
    void negotiate(uint8_t verb, uint8_t option, std::string& reply);
    void subnegotiation(std::string& reply);
    void windowSize(std::string& reply) const;

    int rows_ = 24;
    int cols_ = 80;

    State state_ = State::Data;
    uint8_t verb_ = 0;
    std::string sub_;
    bool us_[256] = {};   // options we do
    bool him_[256] = {};  // options the host does
};

// The modem as a line of the serial kit.
std::unique_ptr<Line> makeModemLine(const std::string& setting);

}  // namespace kits::serial
