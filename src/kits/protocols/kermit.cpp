// The Kermit engines: long packets, sliding windows, block checks 1 to 3 as negotiated,
// control prefixing, and 8-bit prefixing when the line carries 7 bits.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "kits/protocols/common.h"
#include "kits/protocols/kermit_packets.h"

namespace kits::protocols {

using namespace kp;

// ---------------------------------------------------------------------------------------
// Packets

namespace {

// CRC-16/KERMIT: reflected 0x1021, start 0.
constexpr std::array<uint16_t, 256> makeKermitCrc() {
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? ((c >> 1) ^ 0x8408) : (c >> 1);
        t[i] = static_cast<uint16_t>(c);
    }
    return t;
}
constexpr auto kKermitCrc = makeKermitCrc();

uint8_t check1(unsigned s) { return tochar(static_cast<int>((s + ((s & 192) / 64)) & 63)); }

}  // namespace

std::string kp::checkField(const uint8_t* p, size_t n, int type) {
    std::string out;
    if (type == 3) {
        uint16_t crc = 0;
        for (size_t i = 0; i < n; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ kKermitCrc[(crc ^ p[i]) & 0xFF]);
        out.push_back(static_cast<char>(tochar((crc >> 12) & 0x0F)));
        out.push_back(static_cast<char>(tochar((crc >> 6) & 0x3F)));
        out.push_back(static_cast<char>(tochar(crc & 0x3F)));
        return out;
    }
    unsigned s = 0;
    for (size_t i = 0; i < n; ++i) s += p[i];
    if (type == 2) {
        s &= 0xFFF;
        out.push_back(static_cast<char>(tochar(static_cast<int>((s >> 6) & 0x3F))));
        out.push_back(static_cast<char>(tochar(static_cast<int>(s & 0x3F))));
        return out;
    }
    out.push_back(static_cast<char>(check1(s)));
    return out;
}

void kp::buildPacket(int seq, char type, const std::string& data, int checkType, uint8_t eol,
                     std::string& out) {
    size_t checkLen = static_cast<size_t>(checkType == 3 ? 3 : checkType);
    size_t start = out.size();
    out.push_back(static_cast<char>(MARK));
    size_t body = 2 + data.size() + checkLen;  // SEQ TYPE DATA CHECK
    if (body <= 94) {
        out.push_back(static_cast<char>(tochar(static_cast<int>(body))));
        out.push_back(static_cast<char>(tochar(seq & 63)));
        out.push_back(type);
    } else {
        size_t ext = data.size() + checkLen;
        out.push_back(static_cast<char>(tochar(0)));
        out.push_back(static_cast<char>(tochar(seq & 63)));
        out.push_back(type);
        out.push_back(static_cast<char>(tochar(static_cast<int>(ext / 95))));
        out.push_back(static_cast<char>(tochar(static_cast<int>(ext % 95))));
        unsigned s = 0;
        for (size_t i = start + 1; i < out.size(); ++i) s += static_cast<uint8_t>(out[i]);
        out.push_back(static_cast<char>(check1(s)));
    }
    out += data;
    out += checkField(reinterpret_cast<const uint8_t*>(out.data()) + start + 1, out.size() - start - 1,
                      checkType);
    out.push_back(static_cast<char>(eol));
}

Parser::Event Parser::feed(uint8_t b) {
    if (b == MARK) {  // a MARK always starts a packet afresh
        state_ = kBody;
        body_.clear();
        want_ = 0;
        return kNone;
    }
    if (state_ == kHunt) return kNone;
    body_.push_back(static_cast<char>(b));
    size_t have = body_.size();
    if (have == 1) {
        int len = unchar(b);
        if (len == 0) {
            want_ = 0;  // long: LEN SEQ TYPE LENX1 LENX2 HCHECK, then the rest
        } else if (len >= 3 && len <= 94) {
            want_ = static_cast<size_t>(len) + 1;
        } else {
            state_ = kHunt;
            return kBad;
        }
        return kNone;
    }
    if (want_ == 0 && have == 6) {
        unsigned s = 0;
        for (size_t i = 0; i < 5; ++i) s += static_cast<uint8_t>(body_[i]);
        int x1 = unchar(static_cast<uint8_t>(body_[3])), x2 = unchar(static_cast<uint8_t>(body_[4]));
        size_t ext = x1 >= 0 && x2 >= 0 ? static_cast<size_t>(x1 * 95 + x2) : 0;
        if (check1(s) != static_cast<uint8_t>(body_[5]) || ext == 0 || ext > kMaxPacket) {
            state_ = kHunt;
            return kBad;
        }
        want_ = 6 + ext;
        return kNone;
    }
    if (want_ != 0 && have >= want_) return finish();
    return kNone;
}

Parser::Event Parser::finish() {
    state_ = kHunt;
    bool isLong = unchar(static_cast<uint8_t>(body_[0])) == 0;
    size_t head = isLong ? 6 : 3;
    int seq = unchar(static_cast<uint8_t>(body_[1]));
    char type = body_[2];
    // A repeated S and an error may come with the one-character check whatever is in
    // use: for those the expected check is tried, then type 1.
    bool early = type == 'S' || type == 'E';
    for (int ct : {checkType, early ? 1 : checkType}) {
        size_t cl = static_cast<size_t>(ct == 3 ? 3 : ct);
        if (body_.size() < head + cl) continue;
        size_t dataLen = body_.size() - head - cl;
        std::string want = checkField(reinterpret_cast<const uint8_t*>(body_.data()), head + dataLen, ct);
        if (body_.compare(head + dataLen, cl, want) == 0) {
            if (seq < 0 || seq > 63) return kBad;
            packet.seq = seq;
            packet.type = type;
            packet.data = body_.substr(head, dataLen);
            return kPacket;
        }
        if (ct == 1) break;
    }
    return kBad;
}

size_t Quoting::encode(const uint8_t* p, size_t n, size_t room, std::string& out) const {
    size_t i = 0;
    for (; i < n; ++i) {
        uint8_t b = p[i];
        char tmp[4];
        size_t k = 0;
        if (qbin && (b & 0x80)) {
            tmp[k++] = static_cast<char>(qbin);
            b &= 0x7F;
        }
        uint8_t c7 = b & 0x7F;
        if (c7 < 32 || c7 == 127) {
            tmp[k++] = static_cast<char>(qctl);
            tmp[k++] = static_cast<char>(ctl(b));
        } else if (c7 == qctl || (qbin && c7 == qbin)) {
            tmp[k++] = static_cast<char>(qctl);
            tmp[k++] = static_cast<char>(b);
        } else {
            tmp[k++] = static_cast<char>(b);
        }
        if (out.size() + k > room) break;
        out.append(tmp, k);
    }
    return i;
}

bool Quoting::decode(const std::string& in, std::string& out) const {
    for (size_t i = 0; i < in.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(in[i]);
        uint8_t high = 0;
        if (qbin && c == qbin) {
            if (++i >= in.size()) return false;
            high = 0x80;
            c = static_cast<uint8_t>(in[i]);
        }
        if (c == qctl) {
            if (++i >= in.size()) return false;
            c = static_cast<uint8_t>(in[i]);
            uint8_t c7 = c & 0x7F;
            if (c7 >= 63 && c7 <= 95) c = ctl(c);  // otherwise a prefix character itself
        }
        out.push_back(static_cast<char>(c | high));
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Sessions

namespace {

constexpr int kOurWindow = 31;
constexpr int kOurMaxLong = 9024;  // the longest packet we ask for (the protocol's limit)
constexpr int kOurSendLong = 4096;  // the longest we send: a hit costs less on a noisy line
constexpr int kRetries = 10;

struct Params {
    int maxl = 94;       // short packet length
    int timeout_s = 5;
    uint8_t eol = '\r';
    uint8_t qctl = '#';
    uint8_t qbin = 'Y';  // 'Y' willing, 'N' refuses, or the prefix itself
    int chkt = 1;
    int capas = 0;
    int window = 1;
    int maxLong = 0;  // 0: no long packets
};

std::string paramsField(const Params& p) {
    std::string s;
    s.push_back(static_cast<char>(tochar(p.maxl)));
    s.push_back(static_cast<char>(tochar(p.timeout_s)));
    s.push_back(static_cast<char>(tochar(0)));  // no padding
    s.push_back(static_cast<char>(ctl(0)));
    s.push_back(static_cast<char>(tochar(p.eol)));
    s.push_back(static_cast<char>(p.qctl));
    s.push_back(static_cast<char>(p.qbin));
    s.push_back(static_cast<char>('0' + p.chkt));
    s.push_back(' ');  // no repeat counts
    s.push_back(static_cast<char>(tochar(p.capas)));
    s.push_back(static_cast<char>(tochar(p.window)));
    s.push_back(static_cast<char>(tochar(p.maxLong / 95)));
    s.push_back(static_cast<char>(tochar(p.maxLong % 95)));
    return s;
}

Params parseParams(const std::string& d) {
    Params p;
    auto at = [&](size_t i) -> int { return i < d.size() ? static_cast<uint8_t>(d[i]) : -1; };
    if (at(0) > 32) p.maxl = std::min(94, unchar(static_cast<uint8_t>(at(0))));
    if (p.maxl < 10) p.maxl = 10;
    if (at(1) > 32) p.timeout_s = unchar(static_cast<uint8_t>(at(1)));
    if (at(4) > 32) p.eol = static_cast<uint8_t>(unchar(static_cast<uint8_t>(at(4))));
    if (at(5) > 32) p.qctl = static_cast<uint8_t>(at(5));
    p.qbin = at(6) > 32 ? static_cast<uint8_t>(at(6)) : 'N';
    if (at(7) >= '1' && at(7) <= '3') p.chkt = at(7) - '0';
    if (at(9) > 32) p.capas = unchar(static_cast<uint8_t>(at(9)));
    // CAPAS may continue over more bytes (bit 0); the window follows them.
    size_t i = 9;
    while (at(static_cast<int>(i)) > 32 && (unchar(static_cast<uint8_t>(at(i))) & 1)) ++i;
    size_t w = i + 1;
    if ((p.capas & 4) && at(w) > 32) p.window = std::max(1, std::min(31, unchar(static_cast<uint8_t>(at(w)))));
    if ((p.capas & 2)) {
        int x1 = at(w + 1), x2 = at(w + 2);
        p.maxLong = (x1 > 32 && x2 >= 32) ? unchar(static_cast<uint8_t>(x1)) * 95 + unchar(static_cast<uint8_t>(x2)) : 500;
    }
    return p;
}

struct Kermit {
    Kermit(Channel& channel, int flags, bool status)
        : rd(channel, flags), ch(channel), progress(channel, status, "Kermit") {}
    Reader rd;
    Channel& ch;
    Progress progress;
    Parser parser;
    Quoting q;
    Params ours, theirs;
    int chkt = 1;
    int window = 1;
    size_t maxPacket = 94;  // the longest packet we may send
    uint8_t eol = '\r';
    std::string out;

    void init(bool sevenBit) {
        ours.maxl = 94;
        ours.timeout_s = 5;
        ours.qbin = sevenBit ? '&' : 'Y';
        ours.chkt = 3;
        ours.capas = 2 | 4;
        ours.window = kOurWindow;
        ours.maxLong = kOurMaxLong;
    }
    // What both sides settle on.
    int agree(bool sevenBit) {
        chkt = theirs.chkt == ours.chkt ? ours.chkt : 1;
        window = (theirs.capas & 4) ? std::min(theirs.window, ours.window) : 1;
        bool longOk = (theirs.capas & 2) != 0;
        maxPacket = longOk ? static_cast<size_t>(std::min(theirs.maxLong, kOurSendLong)) : static_cast<size_t>(theirs.maxl);
        if (maxPacket < 20) maxPacket = 20;
        eol = theirs.eol ? theirs.eol : '\r';
        q.qctl = theirs.qctl;
        uint8_t a = ours.qbin, b = theirs.qbin;
        auto isPrefix = [](uint8_t c) { return (c >= 33 && c <= 62) || (c >= 96 && c <= 126); };
        q.qbin = 0;
        if (isPrefix(a) && (b == 'Y' || b == a)) q.qbin = a;
        else if (isPrefix(b) && (a == 'Y' || a == b)) q.qbin = b;
        if (sevenBit && !q.qbin) return kermit_code::kSevenBit;
        return 0;
    }
    bool send(int seq, char type, const std::string& data, int check) {
        out.clear();
        buildPacket(seq, type, data, check, eol, out);
        return ch.write(reinterpret_cast<const uint8_t*>(out.data()), out.size());
    }
    void error(const std::string& text, int seq) { send(seq, 'E', text, chkt); }
    int waitMs() const { return rd.ms((theirs.timeout_s > 0 ? theirs.timeout_s : 5) * 1000); }

    // The next packet: kPacket, kBad, or a reader code.
    int next(int timeout_ms, Packet& p) {
        for (;;) {
            int b = rd.get(timeout_ms);
            if (b < 0) return b;
            Parser::Event e = parser.feed(static_cast<uint8_t>(b));
            if (e == Parser::kPacket) {
                p = parser.packet;
                return e;
            }
            if (e == Parser::kBad) return e;
        }
    }
    int fail(int event) {
        if (event == kBreak) {
            error("Cancelled by user", 0);
            return kermit_code::kUserAbort;
        }
        if (event == kNoCarrier || event == kLineEnded) return kermit_code::kNoCarrier;
        error("Too many retries", 0);
        return kermit_code::kRetries;
    }
    // The room for a data field in a packet of `maxPacket`.
    size_t dataRoom() const {
        size_t checkLen = static_cast<size_t>(chkt == 3 ? 3 : chkt);
        size_t overhead = maxPacket > 94 ? 7 + checkLen : 4 + checkLen;
        return maxPacket > overhead + 4 ? maxPacket - overhead - 2 : 10;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Receiving

int kermitReceive(Channel& ch, const std::string& dir, int statusFlag, int flags) {
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kermit_code::kWriteFile;
    Kermit k(ch, flags, statusFlag & kShowStatus);
    bool seven = ch.sevenBit();
    k.init(seven);

    // Send-init: NAK 0 until an S arrives.
    Packet p;
    int tries = 0;
    for (;;) {
        int e = k.next(k.rd.ms(5000), p);
        if (e == Parser::kPacket && p.type == 'S') break;
        if (e == Parser::kPacket && p.type == 'E') return kermit_code::kRemoteError;
        if (e < 0 && e != kTimeout) return k.fail(e);
        if (++tries > kRetries) return k.fail(kTimeout);
        k.send(0, 'N', "", 1);
    }
    k.theirs = parseParams(p.data);
    k.eol = k.theirs.eol;
    k.send(p.seq, 'Y', paramsField(k.ours), 1);
    if (int r = k.agree(seven)) {
        k.error("No 8-bit prefixing on a 7-bit line", 0);
        return r;
    }
    k.parser.checkType = k.chkt;

    ReceiveFile file;
    bool open = false, refused = false;
    int expect = (p.seq + 1) & 63;
    std::map<int, Packet> early;  // packets ahead of `expect` within the window
    int top = 0;                  // the furthest of them, counted from `expect`
    int errors = 0, badRun = 0;
    auto cleanup = [&] {
        if (open) file.close(false);  // Kermit cannot resume: no partial file stays
        open = false;
    };
    for (;;) {
        int e = k.next(k.waitMs(), p);
        if (e == kTimeout || e == Parser::kBad) {
            k.progress.error(e == kTimeout ? "time-out" : "bad packet");
            // Damaged packets in a row are allowed more than silence: a long window of
            // packets may be in flight behind the one that was hit.
            if (e == kTimeout ? ++errors > kRetries : ++badRun > 5 * kRetries) {
                cleanup();
                return k.fail(kTimeout);
            }
            k.send(expect, 'N', "", k.chkt);
            continue;
        }
        if (e < 0) {
            cleanup();
            return k.fail(e);
        }
        errors = badRun = 0;  // the line works
        int ahead = (p.seq - expect) & 63;
        if (p.type == 'E') {
            cleanup();
            return kermit_code::kRemoteError;
        }
        if (p.type == 'S' && ahead != 0) {  // our ACK of S was lost
            k.send(p.seq, 'Y', paramsField(k.ours), 1);
            continue;
        }
        if (ahead != 0) {
            if (ahead < k.window) {
                // The ones between the furthest seen so far and this one are missing:
                // each is asked for once here (a time-out asks again).
                int from = ahead > top ? ((expect + top + 1) & 63) : p.seq;
                if (ahead > top) top = ahead;
                early[p.seq] = p;
                k.send(p.seq, 'Y', "", k.chkt);
                for (int s = from; s != p.seq; s = (s + 1) & 63)
                    if (!early.count(s)) k.send(s, 'N', "", k.chkt);
            } else {
                k.send(p.seq, 'Y', "", k.chkt);  // an old one again: its ACK was lost
            }
            continue;
        }
        errors = 0;
        top = 0;
        // Handle this one and any that were waiting behind it.
        for (;;) {
            std::string ackData;
            switch (p.type) {
            case 'F': {
                std::string raw;
                k.q.decode(p.data, raw);
                std::string name = safeReceivedName(raw);
                if (open) file.close(false);
                open = !name.empty() && file.openUnique(dir, name);
                if (!open) refused = true;
                k.progress.startFile(name.empty() ? raw : name, -1);
                if (open) ackData = file.path.substr(file.path.find_last_of('/') + 1);
                break;
            }
            case 'A':
                break;
            case 'D': {
                std::string bytes;
                if (!k.q.decode(p.data, bytes)) {
                    cleanup();
                    k.error("Bad prefixing", p.seq);
                    return seven ? kermit_code::kSevenBit : kermit_code::kEightBit;
                }
                if (open && !file.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
                    cleanup();
                    k.error("Write error", p.seq);
                    return kermit_code::kWriteFile;
                }
                if (open) k.progress.bytes(file.written);
                break;
            }
            case 'Z':
                if (open) file.close(p.data != "D");  // "D": the sender discarded the file
                open = false;
                k.progress.show();
                break;
            case 'B':
                k.send(p.seq, 'Y', "", k.chkt);
                return refused ? kermit_code::kWriteFile : 0;
            case 'X':
            case 'S':
                break;
            default:
                cleanup();
                k.error("Unknown packet type", p.seq);
                return kermit_code::kUnknownPacket;
            }
            k.send(p.seq, 'Y', ackData, k.chkt);
            expect = (expect + 1) & 63;
            auto it = early.find(expect);
            if (it == early.end()) break;
            p = it->second;
            early.erase(it);
        }
        // Drop what fell out of the window.
        for (auto it = early.begin(); it != early.end();) {
            if (((it->first - expect) & 63) >= k.window) it = early.erase(it);
            else ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Sending

namespace {

// The packets in flight, each until its ACK.
struct Window {
    struct Slot {
        std::string bytes;
        bool acked = false;
        bool resent = false;
        uint64_t sent_ms = 0;
        int tries = 0;     // sent again after a time-out or a damaged answer
        int nakTries = 0;  // sent again because the receiver NAKed it
    };
    std::map<int, Slot> slots;  // by sequence number, in sending order
    std::vector<int> order;
};

struct KermitSender {
    Kermit& k;
    int seq = 0;
    Window w;
    int code = 0;
    uint64_t rtt_ms = 0;  // from a packet to its ACK, the last one measured

    void resend(Window::Slot& sl) {
        sl.resent = true;
        sl.sent_ms = k.ch.now_ms();
        k.ch.write(reinterpret_cast<const uint8_t*>(sl.bytes.data()), sl.bytes.size());
    }

    // Reads answers until `until` returns true; false with `code` on failure.
    bool pump(const std::function<bool()>& until) {
        int quiet = 0;
        while (!until()) {
            Packet p;
            int e = k.next(k.waitMs(), p);
            if (e == kTimeout || e == Parser::kBad) {
                // Send the oldest unacknowledged again.
                for (int s : w.order) {
                    auto& sl = w.slots[s];
                    if (sl.acked) continue;
                    if (++sl.tries > kRetries || ++quiet > 3 * kRetries) {
                        code = k.fail(kTimeout);
                        return false;
                    }
                    k.progress.error("time-out");
                    resend(sl);
                    break;
                }
                continue;
            }
            if (e < 0) {
                code = k.fail(e);
                return false;
            }
            if (p.type == 'E') {
                code = kermit_code::kRemoteError;
                return false;
            }
            auto it = w.slots.find(p.seq);
            // The oldest packet still unacknowledged is sent again when the receiver shows
            // it is past it (an ACK or a NAK of a later one), at most once a round trip.
            auto resendOldest = [&] {
                if (w.order.empty()) return;
                auto& sl = w.slots[w.order.front()];
                uint64_t now = k.ch.now_ms();
                if (sl.acked || now < sl.sent_ms + std::max<uint64_t>(100, 2 * rtt_ms)) return;
                resend(sl);
            };
            if (p.type == 'Y') {
                if (it != w.slots.end()) {
                    if (!it->second.resent && !it->second.acked) rtt_ms = k.ch.now_ms() - it->second.sent_ms;
                    it->second.acked = true;
                    if (p.seq != w.order.front()) resendOldest();
                }
                quiet = 0;
            } else if (p.type == 'N' && it == w.slots.end() && k.window > 1) {
                resendOldest();
            } else if (p.type == 'N') {
                if (k.window > 1 && !w.order.empty() && p.seq != w.order.front()) resendOldest();
                k.progress.error("NAK");
                if (it != w.slots.end() && !it->second.acked) {
                    // A NAK has its own, larger allowance: in a long window a packet may be
                    // asked for again several times before its copy gets through, and those
                    // requests must not use up its time-out retries.
                    if (++it->second.nakTries > 5 * kRetries) {
                        code = k.fail(kTimeout);
                        return false;
                    }
                    resend(it->second);
                } else if (k.window == 1 && it == w.slots.end() && !w.order.empty() &&
                           p.seq == ((w.order.back() + 1) & 63)) {
                    // Without a window, a NAK for the next packet acknowledges the one
                    // before it. (With a window the receiver asks for packets ahead of
                    // what was sent, which says nothing of the ones still missing.)
                    for (int s : w.order) w.slots[s].acked = true;
                }
            }
            // The acknowledged packets at the front leave the window.
            while (!w.order.empty() && w.slots[w.order.front()].acked) {
                w.slots.erase(w.order.front());
                w.order.erase(w.order.begin());
            }
        }
        return true;
    }

    bool put(char type, const std::string& data) {
        if (!pump([&] { return static_cast<int>(w.order.size()) < k.window; })) return false;
        Window::Slot sl;
        buildPacket(seq, type, data, k.chkt, k.eol, sl.bytes);
        sl.sent_ms = k.ch.now_ms();
        if (!k.ch.write(reinterpret_cast<const uint8_t*>(sl.bytes.data()), sl.bytes.size())) {
            code = kermit_code::kNoCarrier;
            return false;
        }
        w.slots[seq] = std::move(sl);
        w.order.push_back(seq);
        seq = (seq + 1) & 63;
        return true;
    }
    bool drain() {
        return pump([&] { return w.order.empty(); });
    }
};

}  // namespace

int kermitSend(Channel& ch, const std::string& pattern, int statusFlag, int flags) {
    std::vector<std::string> files = expandPattern(pattern);
    if (files.empty()) return kermit_code::kWriteFile;
    Kermit k(ch, flags, statusFlag & kShowStatus);
    bool seven = ch.sevenBit();
    k.init(seven);

    // Send-init with the one-character check, until its ACK.
    Packet p;
    bool agreed = false;
    for (int tries = 0; tries <= kRetries && !agreed; ++tries) {
        k.send(0, 'S', paramsField(k.ours), 1);
        for (;;) {
            int e = k.next(k.rd.ms(5000), p);
            if (e == kTimeout || e == Parser::kBad) break;
            if (e < 0) return k.fail(e);
            if (p.type == 'E') return kermit_code::kRemoteError;
            if (p.type == 'Y' && p.seq == 0) {
                agreed = true;
                break;
            }
            if (p.type == 'N') break;
        }
    }
    if (!agreed) return k.fail(kTimeout);
    k.theirs = parseParams(p.data);
    if (int r = k.agree(seven)) {
        k.error("No 8-bit prefixing on a 7-bit line", 1);
        return r;
    }
    k.parser.checkType = k.chkt;
    KermitSender s{k, 1};
    int result = 0;
    std::vector<uint8_t> buf(16384);
    for (const auto& path : files) {
        SendFile f;
        if (!f.open(path)) {
            result = kermit_code::kWriteFile;
            continue;
        }
        std::string name;
        k.q.encode(reinterpret_cast<const uint8_t*>(f.name.data()), f.name.size(), k.dataRoom(), name);
        if (!s.put('F', name) || !s.drain()) return s.code;
        k.progress.startFile(f.name, f.size);
        int64_t pos = 0;
        size_t room = k.dataRoom();
        while (pos < f.size) {
            ssize_t n = f.readAt(buf.data(), std::min(buf.size(), room), pos);
            if (n <= 0) {
                k.error("Read error", s.seq);
                return kermit_code::kWriteFile;
            }
            std::string data;
            size_t used = k.q.encode(buf.data(), static_cast<size_t>(n), room, data);
            if (!s.put('D', data)) return s.code;
            pos += static_cast<int64_t>(used);
            k.progress.bytes(pos);
        }
        if (!s.put('Z', "") || !s.drain()) return s.code;
        k.progress.show();
    }
    if (!s.put('B', "")) return s.code;
    // The last ACK may be lost when the receiver exits; every file was confirmed already,
    // so a line that ends or stays silent now is no failure.
    s.pump([&] {
        if (s.w.order.empty()) return true;
        const auto& last = s.w.slots[s.w.order.front()];
        return last.tries + last.nakTries >= 2;
    });
    return result;
}

}  // namespace kits::protocols
