// What the engines share: CRC tables, a buffered byte reader over a channel that watches
// Ctrl-Break and Carrier Detect, the status rows, and the safe handling of files.
// Internal to the kit.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kits/protocols/protocols.h"

namespace kits::protocols {

// CRC-16/XMODEM (polynomial 0x1021, start 0, sent high byte first).
uint16_t crc16(const uint8_t* p, size_t n, uint16_t crc = 0);
// CRC-32 as Zmodem uses it (reflected 0xEDB88320, start and final inversion done by the
// caller: pass 0xFFFFFFFF first, send ~result).
uint32_t crc32Update(const uint8_t* p, size_t n, uint32_t crc);
constexpr std::array<uint16_t, 256> makeCrc16Table() {
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned c = i << 8;
        for (int k = 0; k < 8; ++k) c = (c & 0x8000) ? ((c << 1) ^ 0x1021) : (c << 1);
        t[i] = static_cast<uint16_t>(c);
    }
    return t;
}
inline constexpr std::array<uint16_t, 256> kCrc16Table = makeCrc16Table();
inline uint16_t crc16Byte(uint16_t crc, uint8_t b) {
    return static_cast<uint16_t>((crc << 8) ^ kCrc16Table[((crc >> 8) ^ b) & 0xFF]);
}

// What ended a read besides a byte.
constexpr int kTimeout = -1;
constexpr int kLineEnded = -2;
constexpr int kBreak = -3;
constexpr int kNoCarrier = -4;

// Bytes from a channel through a 64 KiB buffer; every refill checks the control flags.
class Reader {
  public:
    Reader(Channel& ch, int flags) : ch_(ch), flags_(flags), buf_(65536) {}
    // A byte (0..255) or kTimeout, kLineEnded, kBreak, kNoCarrier.
    int get(int timeout_ms) {
        if (pos_ < len_) return buf_[pos_++];
        return fill(timeout_ms);
    }
    // Bytes waiting without a read of the line.
    size_t buffered() const { return len_ - pos_; }
    const uint8_t* peek() const { return buf_.data() + pos_; }
    void skip(size_t n) { pos_ += n; }
    // Gives back the byte just taken by get().
    void unget() {
        if (pos_ > 0) --pos_;
    }
    // Reads what the line has now without waiting (false: a control event, in `event`).
    bool poll(int& event);
    // Lets `ms` pass without taking a byte: whatever arrives meanwhile stays for get(),
    // and control events are left for it too.
    void hold(int ms);
    void purge() {
        pos_ = len_ = 0;
        ch_.purgeInput();
    }
    // The control flags, checked now: 0 or kBreak / kNoCarrier / kLineEnded.
    int control();
    Channel& channel() { return ch_; }
    int ms(int base_ms) const;  // a protocol time-out scaled by the channel

  private:
    int fill(int timeout_ms);
    Channel& ch_;
    int flags_;
    std::vector<uint8_t> buf_;
    size_t pos_ = 0, len_ = 0;
    uint64_t lastControl_ms_ = 0;
};

// The status rows 4 and 5: the file, bytes done of the total, the rate and the errors,
// written when something changed and a quarter second has passed, or when forced.
class Progress {
  public:
    Progress(Channel& ch, bool enabled, std::string protocol)
        : ch_(ch), enabled_(enabled), protocol_(std::move(protocol)) {}
    void startFile(const std::string& name, int64_t total, int64_t startAt = 0);
    void bytes(int64_t done) {
        done_ = done;
        maybe();
    }
    void error(const std::string& what) {
        ++errors_;
        lastError_ = what;
        maybe();
    }
    void note(const std::string& what) {
        lastError_ = what;
        show();
    }
    void maybe() {
        if (enabled_ && ch_.now_ms() >= next_ms_) show();
    }
    void show();
    int errors() const { return errors_; }

  private:
    Channel& ch_;
    bool enabled_;
    std::string protocol_, name_, lastError_;
    int64_t total_ = -1, done_ = 0, start_done_ = 0;
    uint64_t start_ms_ = 0, next_ms_ = 0;
    int errors_ = 0;
};

// The Xmodem counter line, through transferMessage: at the start, then when a count
// changed and a quarter second has passed, and at the end.
class Counters {
  public:
    Counters(Channel& ch, const char* format) : ch_(ch), format_(format ? format : "") {}
    int acks = 0, naks = 0, timeouts = 0, junk = 0;
    void changed(bool force = false);

  private:
    Channel& ch_;
    std::string format_;
    uint64_t next_ms_ = 0;
    int shown_[4] = {-1, -1, -1, -1};
};

// A file being received. `open*` never follow a symbolic link and refuse anything but a
// regular file.
struct ReceiveFile {
    int fd = -1;
    std::string path;
    int64_t written = 0;
    ~ReceiveFile();
    // Creates or truncates `path` (false: could not).
    bool openReplace(const std::string& path);
    // Creates a new file for `name` in `dir`: NAME, or NAME.1, NAME.2, ... when taken.
    bool openUnique(const std::string& dir, const std::string& name);
    // Opens an existing regular file to continue at its end (its length in `written`).
    bool openResume(const std::string& path);
    bool write(const uint8_t* p, size_t n);
    bool truncateTo(int64_t length);
    // Closes; `keep` false removes the file. Sets the modification time when > 0.
    bool close(bool keep, int64_t mtime = 0);
};

// A file being sent.
struct SendFile {
    int fd = -1;
    std::string path, name;  // name: the last component, as sent
    int64_t size = 0, mtime = 0;
    ~SendFile();
    bool open(const std::string& path);
    // Reads up to n bytes at `offset` (the count, 0 at the end, -1 on error).
    ssize_t readAt(uint8_t* p, size_t n, int64_t offset);
    void close();
};

// The file header of Ymodem's block 0 and Zmodem's ZFILE: the name, a NUL, then the
// decimal length and the octal modification time, each optional (-1 and 0 when absent or
// out of bounds). Also an entry point of the fuzz targets.
struct FileHeader {
    std::string name;
    int64_t size = -1;
    int64_t mtime = 0;
};
FileHeader parseFileHeader(const uint8_t* data, size_t n);

// The regular files matching `pattern` ("?" and "*" in the last component), sorted.
std::vector<std::string> expandPattern(const std::string& pattern);
// The directory part of a path ("." when none).
std::string directoryOf(const std::string& path);
std::string joinPath(const std::string& dir, const std::string& name);
// Status text: "12.3 KB/s" style rate.
std::string rateText(double bytesPerSecond);

}  // namespace kits::protocols
