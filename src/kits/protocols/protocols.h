// The file-transfer protocol kit: Xmodem (128-byte blocks, CRC with the checksum
// fallback), Xmodem-1K, Ymodem batch, Ymodem-G single and batch, Kermit and Zmodem.
//
// Every engine runs over a `Channel`: bytes in (read with a time-out), bytes out, the
// clock, Ctrl-Break and Carrier Detect, and the two status rows. `PortChannel` puts a
// channel on an open port of the serial kit (device, exec: pseudo-terminal, tcp:);
// `FdChannel` on any file descriptor (tests, benchmarks). An engine call runs one whole
// transfer and returns 0 when it completed, or a negative code of its protocol's table
// (the constants below).
//
// Paths: a download of X, O and G writes the one file named by `path`; the other
// downloads write into the directory `path` under the names the sender gives, each name
// reduced to its last plain component (see `safeReceivedName`), never through a symbolic
// link, never onto a device or FIFO. An upload of X, O and G sends the file `path`; the
// other uploads send every regular file matching the pattern `path` ("?" and "*" in its
// last component).
//
// Existing files at a download's destination: X, O and G overwrite the named file (the
// dialogue has asked); Ymodem batch and Kermit write NAME.1, NAME.2, ... beside it;
// Zmodem does so too with option 1 on (set before every download), unless the sender asks
// to resume a shorter file of that name, which then continues where it stopped. A partly
// received file is kept only by Zmodem (the sender can resume it); the others remove it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kits::serial {
class Engine;
}
namespace pc {
class Machine;
}

namespace kits::protocols {

// Control flags of every engine.
constexpr int kWatchBreak = 1;    // Ctrl-Break cancels the transfer
constexpr int kWatchCarrier = 2;  // a dropped Carrier Detect ends it
// Status flag of the engines other than Xmodem.
constexpr int kShowStatus = 1;

// Result codes, per protocol table.
namespace xmodem_code {
constexpr int kRetries = -2;  // also for uploads, which the dialogue does not look at
constexpr int kRemoteCancel = -3;
constexpr int kUserAbort = -4;
constexpr int kCreateFile = -5;
constexpr int kWriteFile = -6;
constexpr int kNoCarrier = -8;
constexpr int kNoMemory = -9;
}  // namespace xmodem_code
namespace ymodem_code {
constexpr int kRetries = -2;  // also a line error under Ymodem-G, which cannot recover
constexpr int kRemoteCancel = -3;
constexpr int kUserAbort = -4;
constexpr int kWriteFile = -6;
constexpr int kNoCarrier = -8;
constexpr int kNoMemory = -9;
}  // namespace ymodem_code
namespace kermit_code {
constexpr int kRetries = -2;
constexpr int kUserAbort = -4;
constexpr int kWriteFile = -6;
constexpr int kNoMemory = -8;
constexpr int kNoCarrier = -10;
constexpr int kUnknownPacket = -12;
constexpr int kRemoteError = -13;
constexpr int kResizeBuffer = -19;
constexpr int kEightBit = -20;
constexpr int kSevenBit = -21;
}  // namespace kermit_code
namespace zmodem_code {
constexpr int kRetries = -1;
constexpr int kNoMemory = -9;
constexpr int kWriteFile = -15;
constexpr int kRemoteCancel = -16;
constexpr int kUserAbort = -17;
constexpr int kNoCarrier = -18;
}  // namespace zmodem_code

// The line an engine runs on.
class Channel {
  public:
    virtual ~Channel() = default;
    // Reads up to `n` bytes, waiting at most `timeout_ms` for the first: the count, 0 on
    // time-out, -1 once the line has ended (hang-up, end of file).
    virtual int read(uint8_t* buf, int n, int timeout_ms) = 0;
    // Sends all `n` bytes (waiting for room as needed); false when the line is gone.
    virtual bool write(const uint8_t* bytes, size_t n) = 0;
    // Drops whatever was received and not read yet.
    virtual void purgeInput() {}
    // Ctrl-Break pressed since the last call (taken once).
    virtual bool breakPressed() { return false; }
    virtual bool carrier() { return true; }
    // Milliseconds of a monotonic clock.
    virtual uint64_t now_ms();
    // True when the line carries 7 data bits only (Kermit then prefixes 8-bit bytes).
    virtual bool sevenBit() { return false; }

    // The status rows: `row` 4 or 5, one line of text. The Xmodem engines write row 5
    // through `transferMessage` (the counter line and its four values).
    std::function<void(int row, const std::string& text)> status;
    std::function<void(const char* format, int acks, int naks, int timeouts, int junk)>
        transferMessage;

    // Every protocol time-out is multiplied by this (tests of silent peers shorten them).
    double timeoutScale = 1.0;
};

// A channel over a file descriptor (a pseudo-terminal master, a socket, a pipe pair).
class FdChannel : public Channel {
  public:
    FdChannel(int readFd, int writeFd) : in_(readFd), out_(writeFd) {}
    int read(uint8_t* buf, int n, int timeout_ms) override;
    bool write(const uint8_t* bytes, size_t n) override;
    void purgeInput() override;
    bool breakPressed() override;
    bool carrier() override { return !ended_ && carrierUp; }
    // Tests raise these from another thread.
    volatile bool breakRequest = false;
    volatile bool carrierUp = true;

  private:
    int in_, out_;
    bool ended_ = false;
};

// A channel over an open port of the serial kit; waits go through the machine's idle hook.
class PortChannel : public Channel {
  public:
    PortChannel(kits::serial::Engine& engine, pc::Machine& machine, int port);
    int read(uint8_t* buf, int n, int timeout_ms) override;
    bool write(const uint8_t* bytes, size_t n) override;
    void purgeInput() override;
    bool breakPressed() override;
    bool carrier() override;
    uint64_t now_ms() override;
    bool sevenBit() override { return sevenBitLine; }
    // The caller says whether the port runs with 7 data bits (Kermit then prefixes).
    bool sevenBitLine = false;

  private:
    kits::serial::Engine& engine_;
    pc::Machine& machine_;
    int port_;
};

// Xmodem and Xmodem-1K: one file, `blockSize` 128 or 1024; `reserved` is 0.
int xmodemReceive(Channel& ch, const std::string& path, const char* counterLine, int flags,
                  int blockSize, int reserved);
int xmodemSend(Channel& ch, const std::string& path, const char* counterLine, int flags,
               int blockSize, int reserved);
// Ymodem batch: `path` a directory (receive) or a file pattern (send).
int ymodemBatchReceive(Channel& ch, const std::string& path, int statusFlag, int flags);
int ymodemBatchSend(Channel& ch, const std::string& path, int statusFlag, int flags);
// Ymodem-G, one file: `path` the file name.
int ymodemGReceive(Channel& ch, const std::string& path, int statusFlag, int flags);
int ymodemGSend(Channel& ch, const std::string& path, int statusFlag, int flags);
// Ymodem-G batch: a directory or a file pattern.
int ymodemGBatchReceive(Channel& ch, const std::string& path, int statusFlag, int flags);
int ymodemGBatchSend(Channel& ch, const std::string& path, int statusFlag, int flags);
// Kermit: a directory or a file pattern.
int kermitReceive(Channel& ch, const std::string& path, int statusFlag, int flags);
int kermitSend(Channel& ch, const std::string& path, int statusFlag, int flags);
// Zmodem: a directory or a file pattern.
int zmodemReceive(Channel& ch, const std::string& path, int statusFlag, int flags);
int zmodemSend(Channel& ch, const std::string& path, int statusFlag, int flags);

// Zmodem options, kept for the following transfers:
//   1  a received file whose name exists: 1 = never overwrite (new name NAME.1, ...;
//      resume when the sender asks for it), 0 = overwrite;
//   2  escape every control character when sending, 1 on, 0 only what the peer asks.
// Returns 0, or -1 for an unknown option.
int zmodemSetOption(int option, int value);

// The name a received file is stored under: the last component of `sent` (after "/" or
// "\"), or "" when none is usable (empty, ".", "..", control bytes, longer than 255).
std::string safeReceivedName(const std::string& sent);

}  // namespace kits::protocols
