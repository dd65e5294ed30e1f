/*
 * Turns Zmodem headers and data subpackets into bytes and back, without any input or output of its
 * own. The Encoder appends to a string supplied by the caller, escaping bytes by a table of 256
 * entries that depends on the escape setting. The Decoder is a state machine fed with received
 * bytes that reports a header, a data subpacket, damage or a cancel as an event. It returns to
 * hunting after a subpacket or a binary header, so a caller that expects data must call
 * expectData() before feeding what follows the header. Both sides keep state between calls and
 * belong to one session.
 */
#include "kits/protocols/zmodem_frames.h"

#include "kits/protocols/common.h"

namespace kits::protocols::zm {

// Indexed by frame type, so the order has to follow the type values from ZRQINIT (0) to ZSTDERR
// (19).
const char* const kFrameNames[20] = {
    "ZRQINIT", "ZRINIT", "ZSINIT", "ZACK",       "ZFILE",  "ZSKIP",    "ZNAK",
    "ZABORT",  "ZFIN",   "ZRPOS",  "ZDATA",      "ZEOF",   "ZFERR",    "ZCRC",
    "ZCHALLENGE", "ZCOMPL", "ZCAN", "ZFREECNT", "ZCOMMAND", "ZSTDERR"};

namespace {

const char kHex[] = "0123456789abcdef";

void putHex(uint8_t b, std::string& out) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
}

int hexValue(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// XON and XOFF with or without bit 7: 0x11, 0x13, 0x91 and 0x93.
bool isFlowByte(uint8_t b) { return (b & 0x7F) == 0x11 || (b & 0x7F) == 0x13; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Encoder

void Encoder::setEscapeControls(bool on) {
    escCtl_ = on;
    for (int i = 0; i < 256; ++i) {
        uint8_t lo = static_cast<uint8_t>(i & 0x7F);
        // Bit 7 is ignored except for ZDLE, so 0x91 is escaped like 0x11. With `on`, all control
        // characters join in, and CR moves from class 2 to class 1.
        bool e = i == ZDLE || lo == 0x10 || lo == 0x11 || lo == 0x13;
        if (on && lo < 0x20) e = true;
        // 2: CR is escaped after "@" (a Telenet command prefix), 1: always.
        esc_[static_cast<size_t>(i)] = e ? 1 : (lo == 0x0D ? 2 : 0);
    }
}

void Encoder::put(uint8_t b, std::string& out) {
    uint8_t e = esc_[b];
    if (e == 0 || (e == 2 && (last_ & 0x7F) != '@')) {
        out.push_back(static_cast<char>(b));
    } else {
        out.push_back(static_cast<char>(ZDLE));
        // Flipping bit 6 makes a control character printable: 0x11 goes out as ZDLE 0x51.
        out.push_back(static_cast<char>(b ^ 0x40));
    }
    // Holds the byte before escaping, as the test for "@" is about the data and not about what was
    // sent for it.
    last_ = b;
}

void Encoder::hexHeader(const Header& h, std::string& out) const {
    uint8_t raw[5] = {h.type, h.p[0], h.p[1], h.p[2], h.p[3]};
    uint16_t crc = crc16(raw, 5);
    out += "**";
    out.push_back(static_cast<char>(ZDLE));
    out.push_back(static_cast<char>(ZHEX));
    // Five bytes and two of CRC make 14 digits, the number at which the decoder closes a hex
    // header. Hex digits need no escaping.
    for (uint8_t b : raw) putHex(b, out);
    putHex(static_cast<uint8_t>(crc >> 8), out);
    putHex(static_cast<uint8_t>(crc), out);
    out.push_back('\r');
    out.push_back(static_cast<char>(0x8A));
    // The XON releases a sender that was stopped by a stray XOFF. It is left out after ZFIN and
    // ZACK.
    if (h.type != ZFIN && h.type != ZACK) out.push_back(0x11);
}

void Encoder::binHeader(const Header& h, bool crc32, std::string& out) {
    uint8_t raw[5] = {h.type, h.p[0], h.p[1], h.p[2], h.p[3]};
    out.push_back(static_cast<char>(ZPAD));
    out.push_back(static_cast<char>(ZDLE));
    out.push_back(static_cast<char>(crc32 ? ZBIN32 : ZBIN));
    for (uint8_t b : raw) put(b, out);
    if (crc32) {
        // The CRC bytes can take any value, so they are escaped too. CRC-32 goes out low byte
        // first, CRC-16 high byte first.
        uint32_t c = ~crc32Update(raw, 5, 0xFFFFFFFFu);
        for (int i = 0; i < 4; ++i) put(static_cast<uint8_t>(c >> (8 * i)), out);
    } else {
        uint16_t c = crc16(raw, 5);
        put(static_cast<uint8_t>(c >> 8), out);
        put(static_cast<uint8_t>(c), out);
    }
}

void Encoder::subpacket(const uint8_t* data, size_t n, uint8_t frameEnd, bool crc32,
                        std::string& out) {
    out.reserve(out.size() + n + n / 16 + 16);
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = data[i];
        // Most data needs no escape and skips the call, but last_ must be kept up here as well or
        // put() would judge a CR by the wrong byte.
        if (esc_[b] == 0) {
            out.push_back(static_cast<char>(b));
            last_ = b;
        } else {
            put(b, out);
        }
    }
    out.push_back(static_cast<char>(ZDLE));
    out.push_back(static_cast<char>(frameEnd));
    last_ = frameEnd;
    if (crc32) {
        uint32_t c = crc32Update(data, n, 0xFFFFFFFFu);
        // The end byte is covered by the CRC although it is sent outside the data, so a damaged
        // one is noticed.
        c = ~crc32Update(&frameEnd, 1, c);
        for (int i = 0; i < 4; ++i) put(static_cast<uint8_t>(c >> (8 * i)), out);
    } else {
        uint16_t c = crc16(data, n);
        c = crc16Byte(c, frameEnd);
        put(static_cast<uint8_t>(c >> 8), out);
        put(static_cast<uint8_t>(c), out);
    }
}

// ---------------------------------------------------------------------------------------
// Decoder

void Decoder::expectData(bool crc32) {
    crc32_ = crc32;
    data.clear();
    escaped_ = false;
    // A hex header's CR LF may still be on the way.
    if (state_ != kHexTail) hexTail_ = 2;
    state_ = kDataBody;
}

Decoder::Event Decoder::endHeader() {
    state_ = kHunt;
    header.type = raw_[0];
    for (int i = 0; i < 4; ++i) header.p[static_cast<size_t>(i)] = raw_[i + 1];
    bool good;
    if (headerCrc32_) {
        uint32_t c = ~crc32Update(raw_, 5, 0xFFFFFFFFu);
        uint32_t got = uint32_t(raw_[5]) | uint32_t(raw_[6]) << 8 | uint32_t(raw_[7]) << 16 |
                       uint32_t(raw_[8]) << 24;
        good = c == got;
    } else {
        // Running CRC-16 over the data and its own CRC, high byte first, leaves 0 when both are
        // intact.
        good = crc16(raw_, 7) == 0;
    }
    if (!good || header.type > ZSTDERR) return kBadHeader;
    return kHeader;
}

Decoder::Event Decoder::endData() {
    state_ = kHunt;
    bool good;
    if (crc32_) {
        uint32_t c = crc32Update(data.data(), data.size(), 0xFFFFFFFFu);
        c = ~crc32Update(&frameEnd, 1, c);
        uint32_t got = uint32_t(crcBytes_[0]) | uint32_t(crcBytes_[1]) << 8 |
                       uint32_t(crcBytes_[2]) << 16 | uint32_t(crcBytes_[3]) << 24;
        good = c == got;
    } else {
        uint16_t c = crc16(data.data(), data.size());
        c = crc16Byte(c, frameEnd);
        good = c == (uint16_t(crcBytes_[0]) << 8 | crcBytes_[1]);
    }
    return good ? kData : kBadData;
}

Decoder::Event Decoder::feed(uint8_t b) {
    // Five CAN in a row cancel the session whatever the state.
    if (b == ZDLE) {
        // Normal frames hold no such run, since the encoder sends a ZDLE in the data as ZDLE and
        // another character.
        if (++cans_ >= 5) {
            cans_ = 0;
            state_ = kHunt;
            escaped_ = false;
            return kCancelled;
        }
    } else {
        cans_ = 0;
    }

    switch (state_) {
    case kHunt:
        if (b == ZPAD) state_ = kPad;
        else ++junk;
        return kNone;
    case kPad:
        if (b == ZDLE) state_ = kPadDle;
        else if (b != ZPAD) state_ = kHunt;
        return kNone;
    case kPadDle:
        count_ = 0;
        escaped_ = false;
        if (b == ZHEX) state_ = kHexBody;
        else if (b == ZBIN || b == ZBIN32) {
            headerCrc32_ = b == ZBIN32;
            header.encoding = b;
            state_ = kBinBody;
        } else if (b != ZDLE) {
            state_ = kHunt;
        }
        if (b == ZHEX) header.encoding = ZHEX;
        return kNone;
    case kHexBody: {
        // The line may insert flow control anywhere. The encoder does not send these bytes bare
        // inside a frame, so dropping them loses nothing.
        if (isFlowByte(b)) return kNone;
        int v = hexValue(b & 0x7F);
        if (v < 0) {
            state_ = kHunt;
            return kBadHeader;
        }
        int i = count_ / 2;
        // The high digit comes first: "4" stores 0x40 and "a" then makes it 0x4A.
        if (count_ % 2 == 0) raw_[i] = static_cast<uint8_t>(v << 4);
        else raw_[i] = static_cast<uint8_t>(raw_[i] | v);
        if (++count_ == 14) {
            headerCrc32_ = false;
            Event e = endHeader();
            if (e == kHeader) {
                state_ = kHexTail;
                hexTail_ = 0;
            }
            return e;
        }
        return kNone;
    }
    case kHexTail:
        // CR and LF (either with bit 7) end a hex header; whatever else comes starts the
        // next frame.
        if ((b & 0x7F) == '\r' || (b & 0x7F) == '\n') {
            if (++hexTail_ >= 2) state_ = kHunt;
            return kNone;
        }
        state_ = kHunt;
        return feed(b);
    case kBinBody:
    case kDataBody:
    case kDataCrc: {
        if (isFlowByte(b)) return kNone;
        // Applies only before the first data byte. Anything but CR or LF closes the tail, so later
        // ones are kept as data.
        if (state_ == kDataBody && hexTail_ < 2 && data.empty() && !escaped_) {
            if ((b & 0x7F) == '\r' || (b & 0x7F) == '\n') {
                ++hexTail_;
                return kNone;
            }
            hexTail_ = 2;
        }
        uint8_t v;
        bool end = false;
        if (escaped_) {
            if (b == ZDLE) return kNone;  // counted towards a cancel above
            escaped_ = false;
            if (b >= ZCRCE && b <= ZCRCW) end = true;
            else if (b == ZRUB0) v = 0x7F;
            else if (b == ZRUB1) v = 0xFF;
            else if ((b & 0x60) == 0x40) v = b ^ 0x40;
            else {
                bool wasData = state_ != kBinBody;
                state_ = kHunt;
                return wasData ? kBadData : kBadHeader;
            }
            if (end) {
                // An end byte is valid only within the data. In a header or a CRC it shows that
                // bytes were lost.
                if (state_ != kDataBody) {
                    bool wasData = state_ != kBinBody;
                    state_ = kHunt;
                    return wasData ? kBadData : kBadHeader;
                }
                frameEnd = b;
                crcCount_ = 0;
                state_ = kDataCrc;
                return kNone;
            }
        } else if (b == ZDLE) {
            escaped_ = true;
            return kNone;
        } else {
            v = b;
        }
        if (state_ == kBinBody) {
            raw_[count_++] = v;
            // Five header bytes and four or two of CRC.
            if (count_ == (headerCrc32_ ? 9 : 7)) return endHeader();
            return kNone;
        }
        if (state_ == kDataCrc) {
            crcBytes_[crcCount_++] = v;
            if (crcCount_ == (crc32_ ? 4 : 2)) return endData();
            return kNone;
        }
        // A subpacket of exactly kMaxSubpacket bytes is still accepted; one more byte is taken as
        // a lost end.
        if (data.size() >= kMaxSubpacket) {
            state_ = kHunt;
            return kBadData;
        }
        data.push_back(v);
        return kNone;
    }
    }
    return kNone;
}

Decoder::Event Decoder::feed(const uint8_t* p, size_t n, size_t& used) {
    size_t i = 0;
    // Plain data bytes are copied in runs; everything else goes through feed(byte).
    while (i < n) {
        if (state_ == kDataBody && !escaped_ && hexTail_ >= 2) {
            // Keeps a run within the limit. With no room left nothing is copied, and the next byte
            // goes to feed(byte), which reports kBadData.
            size_t room = kMaxSubpacket - data.size();
            size_t j = i;
            while (j < n && j - i < room) {
                uint8_t b = p[j];
                if (b == ZDLE || isFlowByte(b)) break;
                ++j;
            }
            if (j > i) {
                data.insert(data.end(), p + i, p + j);
                // A run holds no ZDLE, so it breaks a row of CAN just as a single byte would.
                cans_ = 0;
                i = j;
                continue;
            }
        }
        Event e = feed(p[i++]);
        if (e != kNone) {
            used = i;
            return e;
        }
    }
    used = i;
    return kNone;
}

}  // namespace kits::protocols::zm
