// The Xmodem family: Xmodem with the CRC or the checksum, Xmodem-1K, Ymodem batch with
// block 0 carrying name, length and time, and Ymodem-G, which streams without
// acknowledgements and so ends at the first line error.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kits/protocols/common.h"
#include "kits/protocols/xmodem_blocks.h"

namespace kits::protocols {

using namespace xm;

// ---------------------------------------------------------------------------------------
// Blocks

size_t xm::blockSize(uint8_t first, bool crc) {
    size_t check = crc ? 2 : 1;
    if (first == SOH) return 3 + 128 + check;
    if (first == STX) return 3 + 1024 + check;
    return 0;
}

int xm::checkBlock(const uint8_t* p, size_t n, bool crc, uint8_t& number) {
    size_t want = blockSize(n ? p[0] : 0, crc);
    if (want == 0 || n != want) return -1;
    if (static_cast<uint8_t>(p[1] ^ p[2]) != 0xFF) return -1;
    int len = p[0] == SOH ? 128 : 1024;
    const uint8_t* data = p + 3;
    if (crc) {
        uint16_t c = crc16(data, static_cast<size_t>(len));
        if (c != (uint16_t(data[len]) << 8 | data[len + 1])) return -1;
    } else {
        uint8_t sum = 0;
        for (int i = 0; i < len; ++i) sum = static_cast<uint8_t>(sum + data[i]);
        if (sum != data[len]) return -1;
    }
    number = p[1];
    return len;
}

bool xm::parseBlockZero(const uint8_t* data, size_t n, FileHeader& out) {
    out = parseFileHeader(data, n);
    return !out.name.empty();
}

void xm::buildBlock(uint8_t number, const uint8_t* data, size_t n, size_t len, bool crc,
                    uint8_t pad, std::string& out) {
    out.push_back(static_cast<char>(len == 1024 ? STX : SOH));
    out.push_back(static_cast<char>(number));
    out.push_back(static_cast<char>(0xFF - number));
    size_t start = out.size();
    out.append(reinterpret_cast<const char*>(data), n);
    out.append(len - n, static_cast<char>(pad));
    const uint8_t* d = reinterpret_cast<const uint8_t*>(out.data()) + start;
    if (crc) {
        uint16_t c = crc16(d, len);
        out.push_back(static_cast<char>(c >> 8));
        out.push_back(static_cast<char>(c));
    } else {
        uint8_t sum = 0;
        for (size_t i = 0; i < len; ++i) sum = static_cast<uint8_t>(sum + d[i]);
        out.push_back(static_cast<char>(sum));
    }
}

namespace {

constexpr int kBlockWait_ms = 10000;
constexpr int kByteWait_ms = 1000;
// The wait for the answer to EOT: receivers answer it at once (rx after its one-second
// check that nothing follows), but may exit without the answer reaching us.
constexpr int kEotWait_ms = 3000;
constexpr int kRetries = 10;
// The sender's pause between the receiver's answer and the next block or EOT: a receiver
// may empty its input right after it answers (lrzsz's rx and rb do, with TCFLSH), and on
// a line without a baud rate a block that arrives before that is thrown away. The pause
// starts short and doubles each time a block or EOT has to go again, up to the longest.
// The block that answers a start character always waits the longest: receivers wait
// longest for it when it is lost (rx 14 s).
constexpr int kSettleFirst_ms = 1;
constexpr int kSettleMost_ms = 64;

enum class Kind { kXmodem, kYmodem, kYmodemG };

// The result codes of the two tables (Xmodem's has no retries code of its own).
struct Codes {
    int retries, remoteCancel, userAbort, writeFile, noCarrier;
};
constexpr Codes kXCodes{xmodem_code::kRetries, xmodem_code::kRemoteCancel, xmodem_code::kUserAbort,
                        xmodem_code::kWriteFile, xmodem_code::kNoCarrier};
constexpr Codes kYCodes{ymodem_code::kRetries, ymodem_code::kRemoteCancel, ymodem_code::kUserAbort,
                        ymodem_code::kWriteFile, ymodem_code::kNoCarrier};

// What the line gave when a block was awaited.
enum Got { kGotBlock = 1, kGotEot, kGotCancel, kGotBad, kGotTimeout };

struct Link {
    Link(Channel& channel, int flags, const Codes& c, const char* counterLine, bool status,
         const char* name)
        : rd(channel, flags), ch(channel), codes(c), counters(channel, counterLine),
          progress(channel, status, name) {}
    Reader rd;
    Channel& ch;
    Codes codes;
    Counters counters;
    Progress progress;
    bool crc = true;
    uint8_t block[3 + 1024 + 2];
    int blockLen = 0;
    uint8_t number = 0;
    int settle_ms = kSettleFirst_ms;

    bool put(uint8_t b) { return ch.write(&b, 1); }
    bool put(const std::string& s) {
        return ch.write(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    void cancel() {
        static const uint8_t kCancel[] = {CAN, CAN, CAN, CAN, CAN, CAN, CAN, CAN, 8, 8, 8, 8, 8, 8, 8, 8};
        ch.write(kCancel, sizeof kCancel);
    }
    // Waits until the line has been quiet for a second (after a bad block).
    void drain() {
        for (int i = 0; i < 200; ++i) {
            int b = rd.get(rd.ms(kByteWait_ms));
            if (b < 0) return;
        }
    }
    int codeFor(int event) {
        if (event == kBreak) {
            cancel();
            return codes.userAbort;
        }
        return codes.noCarrier;  // carrier lost or the line ended
    }

    // One block, EOT or cancel from the receiver's point of view; control events come
    // back negative in `event`.
    Got readBlock(int timeout_ms, int& event) {
        event = 0;
        int junkRun = 0;
        for (;;) {
            int b = rd.get(timeout_ms);
            if (b == kTimeout) return kGotTimeout;
            if (b < 0) {
                event = b;
                return kGotBad;
            }
            if (b == EOT) return kGotEot;
            if (b == CAN) {
                int c = rd.get(rd.ms(kByteWait_ms));
                if (c == CAN) return kGotCancel;
                if (c < 0 && c != kTimeout) {
                    event = c;
                    return kGotBad;
                }
                ++counters.junk;
                continue;
            }
            size_t want = blockSize(static_cast<uint8_t>(b), crc);
            if (want == 0) {
                ++counters.junk;
                counters.changed();
                if (++junkRun > 2048) return kGotBad;
                continue;
            }
            block[0] = static_cast<uint8_t>(b);
            size_t have = 1;
            while (have < want) {
                if (rd.buffered()) {
                    size_t n = std::min(rd.buffered(), want - have);
                    std::memcpy(block + have, rd.peek(), n);
                    rd.skip(n);
                    have += n;
                    continue;
                }
                int c = rd.get(rd.ms(kByteWait_ms));
                if (c == kTimeout) return kGotBad;
                if (c < 0) {
                    event = c;
                    return kGotBad;
                }
                block[have++] = static_cast<uint8_t>(c);
            }
            blockLen = checkBlock(block, want, crc, number);
            return blockLen < 0 ? kGotBad : kGotBlock;
        }
    }

    // The sender's wait for the receiver's start character: 'C', NAK or 'G' (when
    // `allowG`); the character, or a negative result code.
    int awaitStart(bool allowG, int tries = 6) {
        for (int t = 0; t < tries;) {
            int b = rd.get(rd.ms(kBlockWait_ms));
            if (b == kTimeout) {
                ++t;
                ++counters.timeouts;
                counters.changed();
                continue;
            }
            if (b < 0) return codeFor(b);
            if (b == 'C' || b == NAK || (allowG && b == 'G')) {
                rd.hold(kSettleMost_ms);
                return b;
            }
            if (b == CAN && rd.get(rd.ms(kByteWait_ms)) == CAN) return codes.remoteCancel;
        }
        return codes.retries;
    }

    // The pause before a block or EOT that answers the receiver, lengthened on each repeat
    // (`tries` > 0) of the same one.
    void settle(int tries) {
        if (tries > 0) settle_ms = std::min(settle_ms * 2, kSettleMost_ms);
        rd.hold(settle_ms);
    }

    // Sends a block and waits for its ACK (in streaming mode only looks for a cancel).
    // 0, or a negative result code.
    int sendBlock(const std::string& bytes, bool stream) {
        if (stream) {
            if (!put(bytes)) return codes.noCarrier;
            int event = 0;
            if (!rd.poll(event)) return codeFor(event);
            while (rd.buffered()) {
                int b = rd.get(0);
                if (b == CAN) {
                    int c = rd.get(rd.ms(kByteWait_ms));
                    if (c == CAN) return codes.remoteCancel;
                }
            }
            return 0;
        }
        for (int tries = 0; tries < kRetries; ++tries) {
            settle(tries);
            if (!put(bytes)) return codes.noCarrier;
            for (;;) {
                int b = rd.get(rd.ms(kBlockWait_ms));
                if (b == ACK) {
                    ++counters.acks;
                    counters.changed();
                    return 0;
                }
                if (b == kTimeout) {
                    ++counters.timeouts;
                    break;
                }
                if (b < 0) return codeFor(b);
                if (b == NAK || b == 'C') {
                    ++counters.naks;
                    progress.error("NAK");
                    break;
                }
                if (b == CAN) {
                    int c = rd.get(rd.ms(kByteWait_ms));
                    if (c == CAN) return codes.remoteCancel;
                }
                ++counters.junk;
            }
            counters.changed();
        }
        cancel();
        return codes.retries;
    }

    // EOT until acknowledged. Receivers may lose their last ACK when they exit (rx and rb
    // flush the line as they leave, in about half the runs), and every data block was
    // acknowledged already, so two silent waits after an EOT still count as done.
    int sendEot(bool stream) {
        (void)stream;
        int silent = 0;
        for (int tries = 0; tries < kRetries; ++tries) {
            settle(tries);
            if (!put(EOT)) return codes.noCarrier;
            int b;
            do {
                b = rd.get(rd.ms(kEotWait_ms));
            } while (b >= 0 && b != ACK && b != NAK && b != CAN);
            if (b == ACK || b == kLineEnded || b == kNoCarrier) return 0;
            if (b == kTimeout && ++silent >= 2) return 0;
            if (b < 0 && b != kTimeout) return codeFor(b);
            if (b == CAN && rd.get(rd.ms(kByteWait_ms)) == CAN) return codes.remoteCancel;
        }
        return codes.retries;
    }

    // The data of a file, blocks numbered from 1.
    int sendData(SendFile& f, size_t largest, bool stream) {
        std::vector<uint8_t> buf(1024);
        std::string out;
        uint8_t n = 1;
        int64_t pos = 0;
        progress.startFile(f.name, f.size);
        while (pos < f.size) {
            int64_t left = f.size - pos;
            // A short tail goes in 128-byte blocks.
            size_t len = (largest == 1024 && left > 896) ? 1024 : 128;
            ssize_t got = f.readAt(buf.data(), len, pos);
            if (got <= 0) {
                cancel();
                return codes.writeFile;
            }
            out.clear();
            buildBlock(n, buf.data(), static_cast<size_t>(got), len, crc, CPMEOF, out);
            if (int r = sendBlock(out, stream)) return r;
            pos += got;
            ++n;
            progress.bytes(pos);
        }
        progress.show();
        return sendEot(stream);
    }
};

bool isDirectory(const std::string& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ---------------------------------------------------------------------------------------
// Receiving

// The blocks of one file after its start (block 0 or the first 'C'), until EOT. With
// `size` known the data is cut at it. 0, or a negative result code.
int receiveData(Link& l, ReceiveFile* file, int64_t size, bool stream, char startChar) {
    uint8_t expect = 1;
    int errors = 0;
    bool first = true;
    int64_t done = 0;
    for (;;) {
        int event = 0;
        Got g = l.readBlock(l.rd.ms(kBlockWait_ms), event);
        if (event) return l.codeFor(event);
        if (g == kGotCancel) return l.codes.remoteCancel;
        if (g == kGotEot) {
            l.put(ACK);
            l.counters.changed(true);
            return 0;
        }
        if (g == kGotBlock) {
            if (l.number == expect) {
                size_t n = static_cast<size_t>(l.blockLen);
                if (size >= 0 && done + static_cast<int64_t>(n) > size)
                    n = static_cast<size_t>(size > done ? size - done : 0);
                if (file && file->fd >= 0 && !file->write(l.block + 3, n)) {
                    l.cancel();
                    return l.codes.writeFile;
                }
                done += static_cast<int64_t>(n);
                ++expect;
                errors = 0;
                first = false;
                if (!stream) l.put(ACK);
                ++l.counters.acks;
                l.counters.changed();
                l.progress.bytes(done);
                continue;
            }
            if (!stream && static_cast<uint8_t>(l.number + 1) == expect) {  // a repeat
                l.put(ACK);
                continue;
            }
            if (!stream && first && l.number == 0) {  // block 0 again: our ACK was lost
                l.put(ACK);
                l.put(static_cast<uint8_t>(startChar));
                continue;
            }
            l.cancel();  // out of step: nothing can mend that
            return l.codes.retries;
        }
        // A bad block or a time-out.
        if (stream) {
            l.cancel();
            return l.codes.retries;
        }
        if (g == kGotTimeout) ++l.counters.timeouts;
        else {
            ++l.counters.naks;
            l.drain();
        }
        l.progress.error(g == kGotTimeout ? "time-out" : "bad block");
        l.counters.changed();
        if (++errors > kRetries) {
            l.cancel();
            return l.codes.retries;
        }
        l.put(first ? static_cast<uint8_t>(startChar) : NAK);
    }
}

int receiveXmodem(Channel& ch, const std::string& path, const char* counterLine, int flags) {
    Link l(ch, flags, kXCodes, counterLine, true, "Xmodem");
    ReceiveFile file;
    if (!file.openReplace(path)) return xmodem_code::kCreateFile;
    l.counters.changed(true);
    l.progress.startFile(path.substr(path.find_last_of('/') + 1), -1);
    // 'C' asks for CRC blocks; after three unanswered, NAK falls back to the checksum.
    int result = l.codes.retries;
    for (int tries = 0; tries < kRetries; ++tries) {
        l.crc = tries < 3;
        l.put(l.crc ? 'C' : NAK);
        int b = l.rd.get(l.rd.ms(tries < 3 ? 3000 : kBlockWait_ms));
        if (b == kTimeout) {
            ++l.counters.timeouts;
            l.counters.changed();
            continue;
        }
        if (b < 0) {
            result = l.codeFor(b);
            break;
        }
        if (b == CAN && l.rd.get(l.rd.ms(kByteWait_ms)) == CAN) {
            result = l.codes.remoteCancel;
            break;
        }
        if (b == SOH || b == STX || b == EOT) {
            // Put the byte back by handling the block here.
            l.rd.unget();
            result = receiveData(l, &file, -1, false, l.crc ? 'C' : NAK);
            break;
        }
    }
    l.counters.changed(true);
    file.close(result == 0);
    return result;
}

// Ymodem batch and Ymodem-G: `single` names the file of a one-file download (its
// directory takes any further file), otherwise `dir` takes them all.
int receiveYmodem(Channel& ch, const std::string& dir, const std::string& single, bool g,
                  int statusFlag, int flags) {
    Link l(ch, flags, kYCodes, nullptr, statusFlag & kShowStatus, g ? "Ymodem-G" : "Ymodem");
    if (!isDirectory(dir)) return ymodem_code::kWriteFile;
    const char start = g ? 'G' : 'C';
    bool refused = false;
    bool firstFile = true;
    for (;;) {
        // Block 0.
        FileHeader fh;
        bool have = false;
        for (int tries = 0; tries < kRetries && !have; ++tries) {
            l.put(static_cast<uint8_t>(start));
            int event = 0;
            Got got = l.readBlock(l.rd.ms(tries == 0 ? kBlockWait_ms : 3000), event);
            // A sender may leave without its closing empty block 0 reaching us (it may
            // flush its line as it exits): every file so far arrived whole.
            if ((event == kLineEnded || event == kNoCarrier) && !firstFile)
                return refused ? ymodem_code::kWriteFile : 0;
            if (event) return l.codeFor(event);
            if (got == kGotCancel) return l.codes.remoteCancel;
            if (got == kGotBlock && l.number == 0) {
                have = true;
                if (!parseBlockZero(l.block + 3, static_cast<size_t>(l.blockLen), fh)) {
                    l.put(ACK);  // the empty block 0: the batch is over
                    return refused ? ymodem_code::kWriteFile : 0;
                }
                break;
            }
            if (got == kGotEot) l.put(ACK);  // a repeated EOT of the last file
            if (got == kGotBlock || got == kGotBad) l.drain();
            ++l.counters.timeouts;
        }
        if (!have) {
            l.cancel();
            return l.codes.retries;
        }
        if (!g) l.put(ACK);
        ReceiveFile file;
        std::string name = safeReceivedName(fh.name);
        bool opened = false;
        if (!single.empty() && firstFile) opened = file.openReplace(single);
        else if (!name.empty()) opened = file.openUnique(dir, name);
        if (!opened) refused = true;  // the data is still taken, and dropped
        firstFile = false;
        l.progress.startFile(name.empty() ? fh.name : name, fh.size);
        l.put(static_cast<uint8_t>(start));
        int r = receiveData(l, opened ? &file : nullptr, fh.size, g, start);
        if (r != 0) {
            file.close(false);
            return r;
        }
        if (opened && !file.close(true, fh.mtime)) refused = true;
        l.progress.show();
    }
}

// ---------------------------------------------------------------------------------------
// Sending

int sendXmodem(Channel& ch, const std::string& path, const char* counterLine, int flags,
               int blockSize) {
    Link l(ch, flags, kXCodes, counterLine, true, "Xmodem");
    SendFile f;
    if (!f.open(path)) return xmodem_code::kCreateFile;
    l.counters.changed(true);
    int c = l.awaitStart(false);
    if (c < 0) return c;
    l.crc = c == 'C';
    // 1024-byte blocks go only with the CRC.
    int r = l.sendData(f, (blockSize == 1024 && l.crc) ? 1024 : 128, false);
    l.counters.changed(true);
    return r;
}

int sendYmodem(Channel& ch, const std::vector<std::string>& files, bool g, int statusFlag,
               int flags) {
    Link l(ch, flags, kYCodes, nullptr, statusFlag & kShowStatus, g ? "Ymodem-G" : "Ymodem");
    if (files.empty()) return ymodem_code::kWriteFile;
    int result = 0;
    std::string out;
    for (const auto& path : files) {
        SendFile f;
        if (!f.open(path)) {
            result = ymodem_code::kWriteFile;
            continue;
        }
        int c = l.awaitStart(g);
        if (c < 0) return c;
        bool stream = c == 'G';
        l.crc = c != NAK;
        std::string info = f.name;
        info.push_back('\0');
        char tail[64];
        std::snprintf(tail, sizeof tail, "%lld %llo 100644", static_cast<long long>(f.size),
                      static_cast<unsigned long long>(f.mtime));
        info += tail;
        out.clear();
        size_t len = info.size() <= 128 ? 128 : 1024;
        if (info.size() > 1024) info.resize(1024);
        buildBlock(0, reinterpret_cast<const uint8_t*>(info.data()), info.size(), len, l.crc, 0, out);
        if (int r = l.sendBlock(out, stream)) return r;
        if (!stream) {
            c = l.awaitStart(false);
            if (c < 0) return c;
        }
        if (int r = l.sendData(f, 1024, stream)) return r;
    }
    // The empty block 0 ends the batch; a receiver that exits may not answer it.
    int c = l.awaitStart(g, 2);
    if (c == l.codes.retries) return result;
    if (c < 0) return c;
    out.clear();
    buildBlock(0, nullptr, 0, 128, c != NAK, 0, out);
    if (c == 'G') {
        l.put(out);
        return result;
    }
    l.put(out);
    int b = l.rd.get(l.rd.ms(3000));
    (void)b;
    return result;
}

}  // namespace

int xmodemReceive(Channel& ch, const std::string& path, const char* counterLine, int flags,
                  int blockSize, int reserved) {
    (void)blockSize, (void)reserved;  // both block sizes are always accepted
    return receiveXmodem(ch, path, counterLine, flags);
}

int xmodemSend(Channel& ch, const std::string& path, const char* counterLine, int flags,
               int blockSize, int reserved) {
    (void)reserved;
    return sendXmodem(ch, path, counterLine, flags, blockSize);
}

int ymodemBatchReceive(Channel& ch, const std::string& path, int statusFlag, int flags) {
    return receiveYmodem(ch, path, "", false, statusFlag, flags);
}
int ymodemBatchSend(Channel& ch, const std::string& path, int statusFlag, int flags) {
    return sendYmodem(ch, expandPattern(path), false, statusFlag, flags);
}
int ymodemGReceive(Channel& ch, const std::string& path, int statusFlag, int flags) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return ymodem_code::kWriteFile;
    return receiveYmodem(ch, directoryOf(path), path, true, statusFlag, flags);
}
int ymodemGSend(Channel& ch, const std::string& path, int statusFlag, int flags) {
    struct stat st{};
    std::vector<std::string> one;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) one.push_back(path);
    return sendYmodem(ch, one, true, statusFlag, flags);
}
int ymodemGBatchReceive(Channel& ch, const std::string& path, int statusFlag, int flags) {
    return receiveYmodem(ch, path, "", true, statusFlag, flags);
}
int ymodemGBatchSend(Channel& ch, const std::string& path, int statusFlag, int flags) {
    return sendYmodem(ch, expandPattern(path), true, statusFlag, flags);
}

}  // namespace kits::protocols
