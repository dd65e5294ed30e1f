// Kermit packets: the parser that turns received bytes into packets (a state machine fed
// one byte at a time, the entry point of the fuzz target), packet building, and the
// quoting of data (control prefix, 8-bit prefix). Internal to the kit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kits::protocols::kp {

constexpr uint8_t MARK = 0x01;
inline uint8_t tochar(int x) { return static_cast<uint8_t>(x + 32); }
inline int unchar(uint8_t c) { return c - 32; }
inline uint8_t ctl(uint8_t c) { return c ^ 64; }

// The longest extended length taken (what two length characters can say, 95 * 95 + 94:
// peers go a little past the 9024 of the protocol's own limit).
constexpr size_t kMaxPacket = 95 * 95 + 94;

struct Packet {
    int seq = 0;
    char type = 0;
    std::string data;
};

// The check of a packet, `type` 1, 2 or 3 (one character, two-character sum, CRC).
std::string checkField(const uint8_t* p, size_t n, int type);

class Parser {
  public:
    enum Event { kNone, kPacket, kBad };
    // The block check in use for the packets that follow (1 for S and its ACK).
    int checkType = 1;
    Event feed(uint8_t b);
    Packet packet;

  private:
    enum State { kHunt, kBody };
    Event finish();
    State state_ = kHunt;
    std::string body_;  // from LEN to the end of the check
    size_t want_ = 0;
};

// Builds a whole packet (MARK to EOL); a long packet when the data needs it.
void buildPacket(int seq, char type, const std::string& data, int checkType, uint8_t eol,
                 std::string& out);

// The quoting in use.
struct Quoting {
    uint8_t qctl = '#';
    uint8_t qbin = 0;  // 0: no 8-bit prefixing
    // Encodes bytes from `p` into `out` until `room` bytes of it are used; returns the
    // count of input bytes taken.
    size_t encode(const uint8_t* p, size_t n, size_t room, std::string& out) const;
    // Decodes a data field; false on a bad prefix sequence.
    bool decode(const std::string& in, std::string& out) const;
};

}  // namespace kits::protocols::kp
