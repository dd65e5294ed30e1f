// The Zmodem engines: streaming with ZCRCG subpackets, recovery by ZRPOS, CRC-16 or
// CRC-32 as the receiver offers, control characters escaped when either side asks,
// resumption of a partly received file.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kits/protocols/common.h"
#include "kits/protocols/zmodem_frames.h"

namespace kits::protocols {

using namespace zm;

namespace {

// Set by zmodemSetOption and shared by all sessions of the process. A receiver reads escapeAll
// once at its start but noOverwrite at each ZFILE, so a change to the latter also reaches a batch
// that is already running.
struct Options {
    bool noOverwrite = false;  // option 1
    bool escapeAll = false;    // option 2
};
Options gOptions;

constexpr int kHeaderWait_ms = 10000;
// Limits the time-outs in a row. Damaged frames while receiving get fifty times as many, because
// one line error can spoil many frames that are already on their way.
constexpr int kRetries = 10;
constexpr size_t kBlock = 1024;  // data bytes of a subpacket

// One side of a session: the reader, the decoder, the encoder and what to do with the
// control events.
struct Session {
    Session(Channel& channel, int flags, bool status, const char* name)
        : rd(channel, flags), ch(channel), progress(channel, status, name) {}
    Reader rd;
    Channel& ch;
    Decoder dec;
    Encoder enc{gOptions.escapeAll};
    Progress progress;
    // Encoded bytes wait here until send(). The encoder only appends, so a header and its
    // subpacket can leave in one write.
    std::string out;

    // The buffer is emptied even when the write fails, so a failed frame is not sent again with
    // the next one.
    bool send() {
        bool ok = ch.write(reinterpret_cast<const uint8_t*>(out.data()), out.size());
        out.clear();
        return ok;
    }
    bool hex(const Header& h) {
        enc.hexHeader(h, out);
        return send();
    }
    bool bin(const Header& h, bool crc32) {
        enc.binHeader(h, crc32, out);
        return send();
    }
    // Written straight to the channel, past `out`. Eight CAN are more than the five in a row at
    // which a Decoder reports kCancelled; the backspaces after them can rub the characters out
    // where they land on a command line.
    void cancel() {
        static const uint8_t kCancel[] = {24, 24, 24, 24, 24, 24, 24, 24, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
        ch.write(kCancel, sizeof kCancel);
    }

    // The next decoder event, or a negative reader code (kTimeout and the control events).
    int next(int timeout_ms) {
        // Waits only for the first byte and then decodes what is buffered in one go. The time-out
        // starts anew with each wait, so a line that keeps sending junk does not run into it.
        // Reader codes are negative and decoder events are not, which lets callers tell them apart
        // in one int.
        for (;;) {
            if (rd.buffered() == 0) {
                int b = rd.get(timeout_ms);
                if (b < 0) return b;
                Decoder::Event e = dec.feed(static_cast<uint8_t>(b));
                if (e != Decoder::kNone) return e;
                continue;
            }
            size_t used = 0;
            // Decoding stops right after the byte that completes an event, and only the used bytes
            // are skipped. The rest must stay in the reader: after a header the caller has to call
            // expectData() before the data bytes behind it are decoded.
            Decoder::Event e = dec.feed(rd.peek(), rd.buffered(), used);
            rd.skip(used);
            if (e != Decoder::kNone) return e;
        }
    }

    // The result code for a reader event, after cancelling the session.
    int fail(int event) {
        // Cancel bytes go out only where the other side may still be listening and has not
        // cancelled itself. Whatever has no case of its own, kTimeout among it, ends as kRetries,
        // so callers pass kTimeout when they give up for other reasons too.
        if (event == kBreak) {
            cancel();
            return zmodem_code::kUserAbort;
        }
        if (event == kNoCarrier || event == kLineEnded) return zmodem_code::kNoCarrier;
        if (event == Decoder::kCancelled) return zmodem_code::kRemoteCancel;
        cancel();
        return zmodem_code::kRetries;
    }
};

bool isDirectory(const std::string& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Any value but 0 turns an option on. An unknown option changes nothing and gives -1.
int zmodemSetOption(int option, int value) {
    if (option == 1) gOptions.noOverwrite = value != 0;
    else if (option == 2) gOptions.escapeAll = value != 0;
    else return -1;
    return 0;
}

// ---------------------------------------------------------------------------------------
// Receiving

int zmodemReceive(Channel& ch, const std::string& dir, int statusFlag, int flags) {
    // The receiver is driven by the sender's headers: ZRINIT invites a file, ZFILE opens it, ZRPOS
    // names the offset wanted, ZDATA brings subpackets and ZEOF closes the file, after which a new
    // ZRINIT asks for the next one. ZFIN ends the batch. A missing directory is found before
    // anything is sent.
    Session s(ch, flags, statusFlag & kShowStatus, "Zmodem");
    if (!isDirectory(dir)) return zmodem_code::kWriteFile;
    bool escCtl = gOptions.escapeAll || ch.sevenBit();
    s.enc.setEscapeControls(escCtl);
    auto zrinit = [&] {
        // ESCCTL asks the sender to escape all control characters. It must agree with escCtl,
        // which a later ZSINIT can still turn on; the next ZRINIT then carries the flag as well.
        uint8_t caps = CANFDX | CANOVIO | CANFC32 | (escCtl ? ESCCTL : 0);
        return s.hex(Header::flags(ZRINIT, caps));
    };
    bool refused = false;  // a file could not be written or had no usable name

    ReceiveFile file;
    bool receiving = false;
    // While a file is open, pos is the offset of the next byte to write. Each ZRPOS, ZACK and
    // position check is made from it, so it may move only after a successful write.
    int64_t pos = 0, fileSize = -1, fileTime = 0;
    int retries = 0, badFrames = 0;
    auto rpos = [&] { return s.hex(Header::at(ZRPOS, static_cast<uint32_t>(pos))); };
    auto finishPartial = [&] {
        // A partial file stays: a resuming sender can continue it.
        if (receiving) file.close(true);
        receiving = false;
    };

    if (!zrinit()) return zmodem_code::kNoCarrier;
    for (;;) {
        int e = s.next(s.rd.ms(kHeaderWait_ms));
        // A damaged header while hunting is passed over: the data in flight after our
        // ZRPOS looks like junk, and the next time-out asks again.
        if (e == Decoder::kBadHeader || e == Decoder::kBadData) {
            s.progress.error("bad frame");
            continue;
        }
        if (e == kTimeout) {
            s.progress.error("time-out");
            if (++retries > kRetries) {
                finishPartial();
                return s.fail(kTimeout);
            }
            // Inside a file the silence is answered with the position still wanted, outside of one
            // with a new invitation. That covers the loss of the sender's frame as well as that of
            // our last answer.
            if (receiving) {
                s.dec.hunt();
                rpos();
            } else {
                zrinit();
            }
            continue;
        }
        if (e < 0 || e == Decoder::kCancelled) {
            finishPartial();
            return s.fail(e);
        }
        if (e != Decoder::kHeader) continue;
        // A copy, because the decoder writes the next header it meets into the same place while
        // the cases below still use this one.
        const Header h = s.dec.header;
        bool crc32 = h.encoding == ZBIN32;
        switch (h.type) {
        case ZRQINIT:
            if (!receiving) zrinit();
            break;
        case ZSINIT: {
            // The subpacket must be read although its content is not used; only the flag in the
            // header matters here. Without a good one, ZNAK asks for the frame again.
            s.dec.expectData(crc32);
            int d = s.next(s.rd.ms(kHeaderWait_ms));
            if (d != Decoder::kData) {
                s.hex(Header::at(ZNAK, 0));
                break;
            }
            if (h.f0() & TESCCTL) {
                escCtl = true;
                s.enc.setEscapeControls(true);
            }
            s.hex(Header::at(ZACK, 1));
            break;
        }
        case ZFILE: {
            s.dec.expectData(crc32);
            int d = s.next(s.rd.ms(kHeaderWait_ms));
            if (d != Decoder::kData) {
                s.progress.error("bad ZFILE");
                s.hex(Header::at(ZNAK, 0));
                break;
            }
            retries = 0;
            // The subpacket was read first so that its bytes do not turn up as junk. The file is
            // not opened a second time, which would lose the place already reached.
            if (receiving) {  // our ZRPOS was lost: say it again
                rpos();
                break;
            }
            FileHeader fi = parseFileHeader(s.dec.data.data(), s.dec.data.size());
            std::string name = safeReceivedName(fi.name);
            // A name that leaves nothing usable skips just this file. The batch goes on, and
            // `refused` makes the final result kWriteFile.
            if (name.empty()) {
                refused = true;
                s.hex(Header::at(ZSKIP, 0));
                break;
            }
            std::string path = joinPath(dir, name);
            bool resume = h.f0() == ZCRESUM;
            struct stat st{};
            // lstat does not follow a symbolic link, so a link is not a regular file here. It is
            // neither continued nor replaced, and the file goes to openUnique instead.
            bool exists = ::lstat(path.c_str(), &st) == 0;
            bool opened;
            if (exists && resume && S_ISREG(st.st_mode)) {
                // With 5000 bytes on disk and 5000 announced there is nothing left to fetch. With
                // 3000 on disk the file is opened to go on, and the ZRPOS below names the offset
                // in file.written. A negative size means there is no length to compare, so the
                // file is continued.
                if (fi.size >= 0 && st.st_size >= fi.size) {  // already complete
                    s.hex(Header::at(ZSKIP, 0));
                    break;
                }
                opened = file.openResume(path);
            } else if (exists && !gOptions.noOverwrite && S_ISREG(st.st_mode)) {
                opened = file.openReplace(path);
            } else {
                opened = file.openUnique(dir, name);
            }
            if (!opened) {
                refused = true;
                s.hex(Header::at(ZSKIP, 0));
                break;
            }
            receiving = true;
            pos = file.written;
            fileSize = fi.size;
            fileTime = fi.mtime;
            s.progress.startFile(name, fileSize, pos);
            rpos();
            break;
        }
        case ZDATA: {
            if (!receiving) {
                zrinit();
                break;
            }
            // The header holds 32 bits, so only the low half of pos is compared. Data from any
            // other offset must not be written, as the file is filled strictly in order.
            if (h.pos() != static_cast<uint32_t>(pos)) {
                // Frames sent before our ZRPOS reached the sender: ask once per frame.
                s.progress.error("bad position");
                if (++badFrames > 50 * kRetries) {
                    finishPartial();
                    return s.fail(kTimeout);
                }
                rpos();
                break;
            }
            s.dec.expectData(crc32);
            for (;;) {
                int d = s.next(s.rd.ms(kHeaderWait_ms));
                if (d != Decoder::kData) {
                    if (d == kTimeout || d == Decoder::kBadData || d == Decoder::kBadHeader) {
                        s.progress.error(d == kTimeout ? "time-out" : "CRC error");
                        // The conditional picks the counter itself, so one increment serves both
                        // cases: time-outs end the transfer above 10, damaged subpackets above
                        // 500.
                        if (++(d == kTimeout ? retries : badFrames) > (d == kTimeout ? kRetries : 50 * kRetries)) {
                            finishPartial();
                            return s.fail(kTimeout);
                        }
                        // The rest of this frame is given up. The decoder looks for a new header,
                        // and ZDATA frames are refused until one starts at pos.
                        s.dec.hunt();
                        rpos();
                        break;
                    }
                    finishPartial();
                    return s.fail(d);
                }
                const std::vector<uint8_t>& data = s.dec.data;
                if (fileSize >= 0 && pos + static_cast<int64_t>(data.size()) > (1ll << 40)) {
                    finishPartial();
                    return s.fail(kTimeout);
                }
                if (!file.write(data.data(), data.size())) {
                    s.cancel();
                    finishPartial();
                    return zmodem_code::kWriteFile;
                }
                pos += static_cast<int64_t>(data.size());
                // A good subpacket clears both counters, so the limits apply to failures without
                // any progress between them and not to the whole file.
                retries = badFrames = 0;
                s.progress.bytes(pos);
                uint8_t end = s.dec.frameEnd;
                // The end byte tells what follows. ZCRCQ and ZCRCW want an acknowledgement; ZCRCW
                // and ZCRCE close the frame, so a header comes next; after ZCRCG and ZCRCQ another
                // subpacket follows at once.
                if (end == ZCRCW || end == ZCRCQ) s.hex(Header::at(ZACK, static_cast<uint32_t>(pos)));
                if (end == ZCRCW || end == ZCRCE) break;
                // The decoder goes back to hunting after each subpacket, so the next one has to be
                // announced again.
                s.dec.expectData(crc32);
            }
            break;
        }
        case ZEOF:
            if (!receiving) {
                zrinit();
                break;
            }
            if (h.pos() != static_cast<uint32_t>(pos)) break;  // stale: data still to come
            file.close(true, fileTime);
            receiving = false;
            s.progress.bytes(pos);
            s.progress.show();
            retries = 0;
            zrinit();
            break;
        case ZFIN: {
            finishPartial();
            s.hex(Header::at(ZFIN, 0));
            // The sender ends with "OO"; it is not waited for long, nor required.
            int o = 0;
            for (int i = 0; i < 2 && o >= 0; ++i) o = s.rd.get(s.rd.ms(500));
            // One refused file is enough for kWriteFile, even if the others arrived whole.
            return refused ? zmodem_code::kWriteFile : 0;
        }
        case ZCOMMAND:
            // Commands from the sender are never run.
            s.dec.expectData(crc32);
            // Reads the command's subpacket only to get it out of the way; its outcome does not
            // change the answer.
            s.next(s.rd.ms(kHeaderWait_ms));
            s.hex(Header::at(ZCOMPL, 1));
            break;
        case ZFREECNT:
            s.hex(Header::at(ZACK, 0xFFFFFFFFu));
            break;
        case ZABORT:
        case ZFERR:
        case ZCAN:
            finishPartial();
            s.hex(Header::at(ZFIN, 0));
            return zmodem_code::kRemoteCancel;
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Sending

namespace {

// Only kFailed ends the batch. A skipped file counts as dealt with, and the next one is sent.
enum class FileResult { kDone, kSkipped, kFailed };

// The sending side, used in a fixed order: startSession once, sendFile for each file, endSession.
// The first settles crc32 and rxBuffer from the receiver's ZRINIT, and the others rely on them.
struct Sender {
    Session& s;
    bool crc32 = false;
    uint32_t rxBuffer = 0;  // the receiver's buffer: 0 = it takes a full stream
    // The result that zmodemSend returns when a step reports failure.
    int code = 0;

    // Waits for a header, answering what needs no decision. Returns the decoder event
    // or a reader code.
    int header(int timeout_ms) {
        for (;;) {
            int e = s.next(timeout_ms);
            if (e != Decoder::kHeader) return e;
            if (s.dec.header.type == ZCHALLENGE) {
                // The challenge is answered by sending its own number back, and the wait then
                // starts again with the full time-out.
                s.hex(Header::at(ZACK, s.dec.header.pos()));
                continue;
            }
            return e;
        }
    }

    bool startSession() {
        s.out = "rz\r";
        if (!s.send()) return false;
        s.hex(Header::at(ZRQINIT, 0));
        for (int tries = 0; tries < kRetries; ++tries) {
            int e = header(s.rd.ms(kHeaderWait_ms));
            if (e == kTimeout || e == Decoder::kBadHeader) {
                s.hex(Header::at(ZRQINIT, 0));
                continue;
            }
            if (e != Decoder::kHeader) {
                code = s.fail(e);
                return false;
            }
            const Header& h = s.dec.header;
            if (h.type == ZRINIT) {
                // CRC-32 is used only when the receiver offers it. Its request for escapes can
                // turn them on but not off, so the local option stays in force.
                crc32 = (h.f0() & CANFC32) != 0;
                if (h.f0() & ESCCTL) s.enc.setEscapeControls(true);
                // The length comes low byte first: 0x00 0x04 gives 1024. A receiver that cannot
                // take data while it writes, yet names no length, is treated as having 1024 bytes.
                rxBuffer = uint32_t(h.p[0]) | uint32_t(h.p[1]) << 8;
                if (!(h.f0() & CANOVIO) && rxBuffer == 0) rxBuffer = 1024;
                return true;
            }
            if (h.type == ZCAN || h.type == ZABORT) {
                code = zmodem_code::kRemoteCancel;
                return false;
            }
            // Our own ZRQINIT can come back as an echo. Answering it would start an endless
            // exchange, so it is only counted as a try.
            if (h.type != ZRQINIT) s.hex(Header::at(ZRQINIT, 0));
        }
        code = s.fail(kTimeout);
        return false;
    }

    // Sends the data from `from` to the end; returns false with `code` on failure.
    FileResult sendData(SendFile& f, int64_t from) {
        std::vector<uint8_t> buf(kBlock);
        size_t block = crc32 ? kBlock : 1024;
        // A subpacket is cut to the receiver's buffer, so 256 gives blocks of 256, but it does not
        // get smaller than 32 bytes.
        if (rxBuffer && rxBuffer < block) block = rxBuffer < 32 ? 32 : rxBuffer;
        int64_t pos = from;
        int errors = 0;
        int64_t lastWant = -1;
        // Each turn sends one ZDATA frame from pos. The frame ends at the end of the file or when
        // the receiver wants another offset; in the second case the code at the bottom moves pos
        // and the loop starts a new frame.
        for (;;) {
            // One ZDATA frame: subpackets until the end or a ZRPOS from the receiver.
            bool crc = crc32;
            s.bin(Header::at(ZDATA, static_cast<uint32_t>(pos)), crc);
            int64_t sinceAck = 0;
            bool reposition = false;
            for (;;) {
                ssize_t n = f.readAt(buf.data(), block, pos);
                if (n < 0) {
                    s.cancel();
                    code = zmodem_code::kWriteFile;
                    return FileResult::kFailed;
                }
                // An empty read counts as the end too. An empty file thus sends one subpacket
                // without data, closed by ZCRCE.
                bool last = pos + n >= f.size || n == 0;
                sinceAck += n;
                // Asks for an acknowledgement when one more block would not fit. With a buffer of
                // 4096 and blocks of 1024, the first three end in ZCRCG (3072 + 1024 is not above
                // 4096) and the fourth in ZCRCW.
                bool wait = rxBuffer && sinceAck + static_cast<int64_t>(block) > rxBuffer;
                uint8_t end = last ? ZCRCE : (wait ? ZCRCW : ZCRCG);
                s.enc.subpacket(buf.data(), static_cast<size_t>(n), end, crc, s.out);
                if (!s.send()) {
                    code = zmodem_code::kNoCarrier;
                    return FileResult::kFailed;
                }
                pos += n;
                s.progress.bytes(pos);
                if (wait) {
                    sinceAck = 0;
                    int e = header(s.rd.ms(kHeaderWait_ms));
                    if (e == Decoder::kHeader && s.dec.header.type == ZACK) {
                        if (last) break;
                        continue;
                    }
                    if (e == Decoder::kHeader && s.dec.header.type == ZRPOS) {
                        reposition = true;
                    } else if (e == kTimeout || e == Decoder::kBadHeader) {
                        reposition = true;
                        // No usable answer came, so a ZRPOS is made up for the code below. pos has
                        // already moved on, and pos - n repeats the last subpacket: after 1024
                        // bytes up to 4096 it goes back to 3072.
                        s.dec.header = Header::at(ZRPOS, static_cast<uint32_t>(pos - n));
                    } else if (e != Decoder::kHeader) {
                        code = s.fail(e);
                        return FileResult::kFailed;
                    }
                } else {
                    // A look at the reverse channel, without waiting.
                    int event = 0;
                    if (!s.rd.poll(event)) {
                        code = s.fail(event);
                        return FileResult::kFailed;
                    }
                    // Stops at the first ZRPOS so that its header is not overwritten by a later
                    // one before the position is taken from it.
                    while (s.rd.buffered() && !reposition) {
                        size_t used = 0;
                        Decoder::Event e = s.dec.feed(s.rd.peek(), s.rd.buffered(), used);
                        s.rd.skip(used);
                        if (e == Decoder::kCancelled) {
                            code = zmodem_code::kRemoteCancel;
                            return FileResult::kFailed;
                        }
                        if (e == Decoder::kHeader && s.dec.header.type == ZRPOS) reposition = true;
                        if (e == Decoder::kHeader && s.dec.header.type == ZSKIP)
                            return FileResult::kSkipped;
                    }
                }
                if (reposition || last) break;
            }
            if (!reposition) {
                // ZEOF; the receiver answers ZRINIT when it has the whole file.
                for (int tries = 0;; ++tries) {
                    if (tries > kRetries) {
                        code = s.fail(kTimeout);
                        return FileResult::kFailed;
                    }
                    // Sent again after each time-out, damaged header or header without a case
                    // below. A receiver that still lacks data answers ZRPOS, and the file goes on
                    // from there instead of ending.
                    s.bin(Header::at(ZEOF, static_cast<uint32_t>(f.size)), crc);
                    int e = header(s.rd.ms(kHeaderWait_ms));
                    if (e == kTimeout || e == Decoder::kBadHeader) continue;
                    if (e != Decoder::kHeader) {
                        code = s.fail(e);
                        return FileResult::kFailed;
                    }
                    uint8_t t = s.dec.header.type;
                    if (t == ZRINIT) {
                        s.progress.show();
                        return FileResult::kDone;
                    }
                    if (t == ZSKIP) return FileResult::kSkipped;
                    if (t == ZRPOS) {
                        reposition = true;
                        break;
                    }
                    if (t == ZCAN || t == ZABORT || t == ZFERR) {
                        code = zmodem_code::kRemoteCancel;
                        return FileResult::kFailed;
                    }
                }
            }
            // ZRPOS: go back to where the receiver stands.
            int64_t want = s.dec.header.pos();
            s.progress.error("ZRPOS");
            if (want > lastWant) errors = 0;  // progress since the last one
            lastWant = want;
            // An offset past the end cannot be served. Repeats are limited as well: the first
            // request for an offset sets errors to 1, and the 101st in a row for the same one
            // gives up.
            if (want > f.size || ++errors > 10 * kRetries) {
                code = s.fail(kTimeout);
                return FileResult::kFailed;
            }
            pos = want;
            s.rd.purge();
            s.dec.hunt();
        }
    }

    FileResult sendFile(SendFile& f, int filesLeft, int64_t bytesLeft) {
        // ZFILE with the name, length and time; the receiver answers where to start.
        std::string info = f.name;
        info.push_back('\0');
        // Large enough for the widest values: the text takes at most 85 characters and the NUL.
        char tail[96];
        // The length is decimal and the time octal. 1000 bytes, time 8, two files and 3000 bytes
        // left give "1000 10 100644 0 2 3000"; both last numbers include this file.
        std::snprintf(tail, sizeof tail, "%lld %llo 100644 0 %d %lld", static_cast<long long>(f.size),
                      static_cast<unsigned long long>(f.mtime), filesLeft,
                      static_cast<long long>(bytesLeft));
        info += tail;
        info.push_back('\0');
        s.progress.startFile(f.name, f.size);
        int zrinits = 0;
        for (int tries = 0; tries <= kRetries; ++tries) {
            s.bin(Header::flags(ZFILE, ZCBIN), crc32);
            s.enc.subpacket(reinterpret_cast<const uint8_t*>(info.data()), info.size(), ZCRCW,
                            crc32, s.out);
            if (!s.send()) {
                code = zmodem_code::kNoCarrier;
                return FileResult::kFailed;
            }
            // Keeps listening after answers that do not call for a new ZFILE. Leaving this loop
            // sends ZFILE again and uses up one try.
            for (;;) {
                int e = header(s.rd.ms(kHeaderWait_ms));
                if (e == kTimeout || e == Decoder::kBadHeader) break;
                if (e != Decoder::kHeader) {
                    code = s.fail(e);
                    return FileResult::kFailed;
                }
                const Header& h = s.dec.header;
                if (h.type == ZRPOS) {
                    int64_t from = h.pos();
                    // A receiver may hold more than this file has. Starting at the end sends an
                    // empty last subpacket and then ZEOF.
                    if (from > f.size) from = f.size;
                    s.progress.startFile(f.name, f.size, from);
                    return sendData(f, from);
                }
                if (h.type == ZSKIP) return FileResult::kSkipped;
                if (h.type == ZCRC) {
                    // The receiver compares a file it has: the CRC of ours.
                    uint32_t c = 0xFFFFFFFFu;
                    std::vector<uint8_t> buf(65536);
                    int64_t off = 0;
                    ssize_t n;
                    while ((n = f.readAt(buf.data(), buf.size(), off)) > 0) {
                        c = crc32Update(buf.data(), static_cast<size_t>(n), c);
                        off += n;
                    }
                    s.hex(Header::at(ZCRC, ~c));
                    continue;
                }
                if (h.type == ZCAN || h.type == ZABORT || h.type == ZFERR) {
                    code = zmodem_code::kRemoteCancel;
                    return FileResult::kFailed;
                }
                // A second ZRINIT (the first answered our ZRQINIT) says ZFILE was lost.
                if (h.type == ZRINIT && ++zrinits < 2) continue;
                if (h.type == ZRINIT || h.type == ZNAK) break;  // send ZFILE again
            }
        }
        code = s.fail(kTimeout);
        return FileResult::kFailed;
    }

    void endSession() {
        // ZFIN, answered by ZFIN, then "OO". A lost answer is no failure: every file
        // was confirmed already.
        for (int tries = 0; tries < 3; ++tries) {
            s.hex(Header::at(ZFIN, 0));
            int e = header(s.rd.ms(3000));
            if (e == Decoder::kHeader && s.dec.header.type == ZFIN) break;
            // A time-out, a damaged header or a header of another type brings a further ZFIN, up
            // to three in all. Line errors and a cancel end the wait at once.
            if (e != kTimeout && e != Decoder::kHeader && e != Decoder::kBadHeader) break;
        }
        s.out = "OO";
        s.send();
    }
};

}  // namespace

// Sends all matching files in one session. Without a match it returns before anything goes out. A
// file that cannot be opened sets the result to kWriteFile and the batch goes on, while a failed
// transfer returns at once without endSession.
int zmodemSend(Channel& ch, const std::string& pattern, int statusFlag, int flags) {
    std::vector<std::string> files = expandPattern(pattern);
    if (files.empty()) return zmodem_code::kWriteFile;
    Session s(ch, flags, statusFlag & kShowStatus, "Zmodem");
    Sender snd{s};
    if (!snd.startSession()) return snd.code;
    // The total is announced in each ZFILE and shrinks by the size of each file handled, whether
    // it was sent or skipped.
    int64_t bytesLeft = 0;
    for (const auto& p : files) {
        struct stat st{};
        if (::stat(p.c_str(), &st) == 0) bytesLeft += st.st_size;
    }
    int result = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SendFile f;
        if (!f.open(files[i])) {
            result = zmodem_code::kWriteFile;
            continue;
        }
        FileResult r = snd.sendFile(f, static_cast<int>(files.size() - i), bytesLeft);
        bytesLeft -= f.size;
        if (r == FileResult::kFailed) return snd.code;
    }
    snd.endSession();
    return result;
}

}  // namespace kits::protocols
