// The link: the serial engine, the open serial port and the receive buffer of the main
// loop.
#pragma once

#include <array>
#include <cstdint>

#include "kits/serial/serial.h"

namespace tavik {

struct Tavik;

struct LinkState {
    kits::serial::Engine serial;         // the serial kit's engine, tick timers and Ctrl-Break
    int16_t openPort = -1;               // 0..3 the serial port open now, -1 none
    std::array<uint8_t, 512> receive{};  // the main loop's receive buffer (also the network's)

    // The network send of the TCP/IP session; null until a network connection layer sets
    // it. It returns the count sent or a negative error.
    int (*netSend)(Tavik& t, const uint8_t* bytes, int n) = nullptr;
};

}  // namespace tavik
