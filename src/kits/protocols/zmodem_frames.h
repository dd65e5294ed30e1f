// Zmodem frames: header and data-subpacket encoding, and the decoder that turns received
// bytes into headers and subpackets (a state machine fed one byte at a time, also the
// entry point of the fuzz target). Internal to the kit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kits::protocols::zm {

constexpr uint8_t ZPAD = '*', ZDLE = 0x18, ZBIN = 'A', ZHEX = 'B', ZBIN32 = 'C';
constexpr uint8_t ZCRCE = 'h', ZCRCG = 'i', ZCRCQ = 'j', ZCRCW = 'k', ZRUB0 = 'l', ZRUB1 = 'm';

enum FrameType : uint8_t {
    ZRQINIT = 0, ZRINIT, ZSINIT, ZACK, ZFILE, ZSKIP, ZNAK, ZABORT, ZFIN, ZRPOS, ZDATA, ZEOF,
    ZFERR, ZCRC, ZCHALLENGE, ZCOMPL, ZCAN, ZFREECNT, ZCOMMAND, ZSTDERR
};
// Names for the log and the status row.
extern const char* const kFrameNames[20];

// ZRINIT capability bits (ZF0).
constexpr uint8_t CANFDX = 0x01, CANOVIO = 0x02, CANFC32 = 0x20, ESCCTL = 0x40, ESC8 = 0x80;
// ZSINIT flags (ZF0).
constexpr uint8_t TESCCTL = 0x40;
// ZFILE conversion (ZF0).
constexpr uint8_t ZCBIN = 1, ZCRESUM = 3;

// The longest data subpacket accepted.
constexpr size_t kMaxSubpacket = 8192;

struct Header {
    uint8_t type = 0;
    std::array<uint8_t, 4> p{};  // ZP0..ZP3; ZF0 is p[3], ZF1 p[2]
    uint8_t encoding = 0;        // ZBIN, ZHEX or ZBIN32
    uint32_t pos() const { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
    uint8_t f0() const { return p[3]; }
    uint8_t f1() const { return p[2]; }
    static Header at(uint8_t type, uint32_t pos) {
        Header h;
        h.type = type;
        h.p = {uint8_t(pos), uint8_t(pos >> 8), uint8_t(pos >> 16), uint8_t(pos >> 24)};
        return h;
    }
    static Header flags(uint8_t type, uint8_t f0, uint8_t f1 = 0) {
        Header h;
        h.type = type;
        h.p = {0, 0, f1, f0};
        return h;
    }
};

// Encoding. The escape table says which bytes go out as ZDLE, byte ^ 0x40.
class Encoder {
  public:
    explicit Encoder(bool escapeControls = false) { setEscapeControls(escapeControls); }
    void setEscapeControls(bool on);
    bool escapesControls() const { return escCtl_; }
    void hexHeader(const Header& h, std::string& out) const;
    void binHeader(const Header& h, bool crc32, std::string& out);
    // Data followed by ZDLE frameEnd and the CRC of both.
    void subpacket(const uint8_t* data, size_t n, uint8_t frameEnd, bool crc32, std::string& out);

  private:
    void put(uint8_t b, std::string& out);
    std::array<uint8_t, 256> esc_{};
    bool escCtl_ = false;
    uint8_t last_ = 0;
};

// Decoding.
class Decoder {
  public:
    enum Event {
        kNone,       // nothing complete yet
        kHeader,     // `header` holds a header with a good CRC
        kData,       // `data` and `frameEnd` hold a subpacket with a good CRC
        kBadHeader,  // a header failed its CRC or had bad characters
        kBadData,    // a subpacket failed its CRC, was too long or had a bad escape
        kCancelled,  // five CAN in a row
    };
    // After a header that carries subpackets (ZSINIT, ZFILE, ZDATA, ZCOMMAND): the next
    // bytes are a subpacket checked with CRC-32 (`crc32`) or CRC-16.
    void expectData(bool crc32);
    // Back to hunting for a header.
    void hunt() { state_ = kHunt; }
    bool inData() const { return state_ == kDataBody; }
    Event feed(uint8_t b);
    // Feeds bytes until an event: the bytes used come back in `used`.
    Event feed(const uint8_t* p, size_t n, size_t& used);

    Header header;
    std::vector<uint8_t> data;
    uint8_t frameEnd = 0;
    size_t junk = 0;  // bytes skipped while hunting

  private:
    enum State { kHunt, kPad, kPadDle, kHexBody, kHexTail, kBinBody, kDataBody, kDataCrc };
    Event endHeader();
    Event endData();
    State state_ = kHunt;
    bool escaped_ = false;
    bool crc32_ = false;
    bool headerCrc32_ = false;
    int cans_ = 0;
    int count_ = 0;
    int hexTail_ = 0;
    uint8_t raw_[16]{};
    uint8_t crcBytes_[4]{};
    int crcCount_ = 0;
};

}  // namespace kits::protocols::zm
