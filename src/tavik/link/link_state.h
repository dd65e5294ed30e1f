// The link: the serial engine, the open serial port and the receive buffer of the main
// loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kits/serial/serial.h"

namespace tavik {

struct Tavik;

struct LinkState {
    kits::serial::Engine serial;         // the serial kit's engine, tick timers and Ctrl-Break
    int16_t openPort = -1;               // 0..3 the serial port open now, -1 none
    std::array<uint8_t, 512> receive{};  // the main loop's receive buffer (also the network's)

    // The open line as the user is shown it (serviceLine).
    std::string lineFailure;  // why the line could not be opened or connected
    bool noticeShown = false;  // the line-down notice is on the bottom row
    // The host's terminal as the exec: line was last told it (followHostScreen).
    int hostTermRows = 0;
    int hostTermCols = 0;
    // Line problems for standard error, kept until the display is given back when
    // standard error is the terminal the display uses.
    std::vector<std::string> deferredErrors;

    // The TCP/IP session's part of the link, set by the network connection layer when it
    // is there (null until then):
    //   netSend     sends n bytes; the count sent or a negative error;
    //   netReceive  fills up to max bytes of the receive buffer; the count, 0 or negative;
    //   netIdle     the main loop's pass while no connection is open (the idle message);
    //   netClose    closes an open connection at shutdown.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
    int (*netReceive)(Tavik& t, uint8_t* buffer, int max) = nullptr;
    void (*netIdle)(Tavik& t) = nullptr;
    void (*netClose)(Tavik& t) = nullptr;
};

}  // namespace tavik
