// The network session's state: the socket kit, the one connection and its telnet state.
// The flags other features read (kernelAvailable, netConnected, netHostName) are session
// flags (session_state.h).
#pragma once

#include <array>
#include <cstdint>

#include "kits/sockets/sockets.h"

namespace tavik {

// Where the telnet receive is between two bytes (carried from one receive to the next).
enum class TelnetPhase : uint8_t {
    Data,
    Iac,     // after IAC
    Will,    // after IAC WILL, waiting for the option
    Wont,
    Do,
    Dont,
    Sb,      // after IAC SB, waiting for the option
    Sub,     // inside a subnegotiation
    SubIac,  // inside a subnegotiation, after IAC
};

// Option marks: an option request is answered when it asks for a change, not when it
// repeats what was already agreed, so a flood of the same request costs no replies.
inline constexpr uint8_t kHostWillAgreed = 0x01;  // we answered WILL o with DO o
inline constexpr uint8_t kDoAnswered = 0x02;      // we answered DO o (WILL 24 or WONT o)

struct TelnetState {
    TelnetPhase phase = TelnetPhase::Data;
    std::array<uint8_t, 256> options{};
};

struct NetState {
    kits::sockets::Stack stack;  // the TCP/IP kernel's socket library
    int16_t netSocket = -1;      // the connection's descriptor
    bool rlogin = false;         // the open connection speaks rlogin (no telnet commands)
    TelnetState telnet;          // reset when a connection opens
};

}  // namespace tavik
