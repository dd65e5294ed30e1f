#include "tavik/net/stream.h"

#include <cstring>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tavik/net/host_connection.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

using kits::sockets::kErrWouldBlock;

// One negotiation reply in one send; a reply that does not go out whole loses the
// connection. Replies never wait for room: a host that floods requests and reads
// nothing is dropped instead of holding the keyboard.
bool sendReply(Tavik& t, const uint8_t* reply, int length, int place) {
    int r = t.net.stack.send(t.net.netSocket, reply, length, true);
    if (r == length) return true;
    reportRemoteClose(t, place, 0, length);
    return false;
}

// The 18-byte terminal-type reply: IAC SB o IS "615CMT-102k" 0 IAC SE.
bool sendTerminalType(Tavik& t, uint8_t option) {
    uint8_t reply[18] = {kIac, kSb, option, kIs};
    std::memcpy(reply + 4, kTerminalType, 11);
    reply[15] = 0;
    reply[16] = kIac;
    reply[17] = kSe;
    return sendReply(t, reply, sizeof reply, kPlaceTerminalType);
}

// The answer to WILL o: DO o, once for each change.
bool answerWill(Tavik& t, uint8_t option) {
    uint8_t& mark = t.net.telnet.options[option];
    if (mark & kHostWillAgreed) return true;
    mark |= kHostWillAgreed;
    const uint8_t reply[3] = {kIac, kDo, option};
    return sendReply(t, reply, 3, kPlaceWillAnswer);
}

// The answer to DO o: WILL TERMINAL-TYPE for 24, WONT o for every other option.
bool answerDo(Tavik& t, uint8_t option) {
    uint8_t& mark = t.net.telnet.options[option];
    if (mark & kDoAnswered) return true;
    mark |= kDoAnswered;
    const uint8_t reply[3] = {kIac, option == kOptTerminalType ? kWill : kWont, option};
    return sendReply(t, reply, 3, kPlaceDoAnswer);
}

void unknownCommand(Tavik& t, uint8_t c) {
    char text[32];
    std::snprintf(text, sizeof text, "unknown command %d\n", c);
    t.pc.dos.diagnostic(text);
}

// Runs the received bytes through the telnet states, storing data bytes at the front
// of the same buffer (the write position never passes the read position). Stops early
// when a reply lost the connection. Returns the number of data bytes.
int telnetInput(Tavik& t, uint8_t* buf, int n) {
    TelnetState& st = t.net.telnet;
    int out = 0;
    int i = 0;
    while (i < n) {
        if (st.phase == TelnetPhase::Data) {
            // Runs of plain data move in one piece.
            const void* iac = std::memchr(buf + i, kIac, static_cast<size_t>(n - i));
            const int end = iac ? static_cast<int>(static_cast<const uint8_t*>(iac) - buf) : n;
            if (end > i) {
                if (out != i) std::memmove(buf + out, buf + i, static_cast<size_t>(end - i));
                out += end - i;
                i = end;
            }
            if (i < n) {  // IAC
                st.phase = TelnetPhase::Iac;
                ++i;
            }
            continue;
        }
        const uint8_t b = buf[i++];
        switch (st.phase) {
            case TelnetPhase::Iac:
                switch (b) {
                    case kIac: buf[out++] = kIac; st.phase = TelnetPhase::Data; break;
                    case kWill: st.phase = TelnetPhase::Will; break;
                    case kWont: st.phase = TelnetPhase::Wont; break;
                    case kDo: st.phase = TelnetPhase::Do; break;
                    case kDont: st.phase = TelnetPhase::Dont; break;
                    case kSb: st.phase = TelnetPhase::Sb; break;
                    default: unknownCommand(t, b); st.phase = TelnetPhase::Data; break;
                }
                break;
            case TelnetPhase::Will:  // the host offers to perform o: agree
                st.phase = TelnetPhase::Data;
                if (!answerWill(t, b)) return out;
                break;
            case TelnetPhase::Wont:  // the host will not: no answer, a later WILL is new
                st.options[b] &= static_cast<uint8_t>(~kHostWillAgreed);
                st.phase = TelnetPhase::Data;
                break;
            case TelnetPhase::Do:  // the host asks us to perform o
                st.phase = TelnetPhase::Data;
                if (!answerDo(t, b)) return out;
                break;
            case TelnetPhase::Dont:
                st.options[b] &= static_cast<uint8_t>(~kDoAnswered);
                st.phase = TelnetPhase::Data;
                break;
            case TelnetPhase::Sb:  // whatever is asked, the terminal type is the answer
                st.phase = TelnetPhase::Sub;
                if (!sendTerminalType(t, b)) return out;
                break;
            case TelnetPhase::Sub:  // nothing of a subnegotiation is kept
                if (b == kIac) st.phase = TelnetPhase::SubIac;
                break;
            case TelnetPhase::SubIac:
                st.phase = b == kSe ? TelnetPhase::Data : TelnetPhase::Sub;
                break;
            case TelnetPhase::Data:
                break;
        }
    }
    return out;
}

}  // namespace

int netReceive(Tavik& t, uint8_t* buffer, int max) {
    if (!t.session.netConnected) return 0;
    const int want = max < kSocketInputBytes ? max : kSocketInputBytes;
    if (want <= 0) return 0;
    t.net.stack.error = 0;
    const int r = t.net.stack.recv(t.net.netSocket, buffer, want);
    if (r <= 0) {
        if (t.net.stack.error != kErrWouldBlock) reportRemoteClose(t, kPlaceReceive, t.net.stack.error, r);
        return 0;
    }
    if (t.net.rlogin) return r;  // rlogin data has no commands in it
    return telnetInput(t, buffer, r);
}

int netSendBytes(Tavik& t, const uint8_t* bytes, int count) {
    if (!t.session.netConnected || count <= 0) return count <= 0 ? 0 : -1;
    const int s = t.net.netSocket;
    if (t.net.rlogin || !std::memchr(bytes, kIac, static_cast<size_t>(count))) {
        return t.net.stack.send(s, bytes, count);
    }
    // Data byte 255 is sent as IAC IAC, so that the host does not read it as a command.
    std::vector<uint8_t> doubled;
    doubled.reserve(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        doubled.push_back(bytes[i]);
        if (bytes[i] == kIac) doubled.push_back(kIac);
    }
    const int r = t.net.stack.send(s, doubled.data(), static_cast<int>(doubled.size()));
    return r == static_cast<int>(doubled.size()) ? count : (r < 0 ? -1 : 0);
}

int netSendByte(Tavik& t, uint8_t byte) {
    return netSendBytes(t, &byte, 1);
}

void sendRloginStartup(Tavik& t) {
    const uint8_t zero = 0;
    t.net.stack.send(t.net.netSocket, &zero, 1);
    const std::string& user = t.options.userName;
    std::string s;
    s += user;
    s.push_back('\0');
    s += user;
    s.push_back('\0');
    s += kRloginTerminal;
    s.push_back('\0');
    t.net.stack.send(t.net.netSocket, reinterpret_cast<const uint8_t*>(s.data()),
                     static_cast<int>(s.size()));
}

}  // namespace tavik
