// What the command line sets (see startup.h for the parsing).
#pragma once

#include <cstdint>
#include <string>

namespace tavik {

// A serial port declared at an I/O address of its own (-2, -3).
struct CustomPort {
    bool defined = false;
    uint16_t ioBase = 0;
    int cardKind = 0;  // 1 single card, 2 dual card sharing IRQ 3
    int irq = 0;
    int port = 0;              // 0..3 = COM1..COM4
    bool setCom3Base = false;  // -3 also moves COM3 to 0x3220
};

struct StartOptions {
    static constexpr size_t kMaxHost = 79;
    static constexpr size_t kMaxUser = 11;

    int16_t autoLoginTicks = 9;    // 1..540, -a#
    std::string hostName;          // -h
    std::string userName;          // -u
    bool useRlogin = false;        // -r
    bool quiet = false;            // -q, -h, -u
    bool diagnostics = false;      // -1
    bool ignoreDesqview = false;   // -i
    int displayModeOption = -1;    // -1 detect, 0..6 (-m -c -e -v -p -w)
    int underlineColour = 1;       // 0..7, -b#
    int keepAlive = -1;            // -1, 0 (-4), 1 (-5)
    bool ignoreCarrier = false;    // -7
    bool exitAfterClose = false;   // -x
    int16_t exitDelaySeconds = 5;  // -x#
    uint16_t localPort = 0;        // -f#
    CustomPort customPort;         // -2, -3

    // Which of the configuration places the command line or the environment named; the
    // checks of start-up look only at these.
    bool directoryGiven = false;      // TAVIKDIR or -d
    bool configFileGiven = false;     // -s
    bool directoryFileGiven = false;  // -t
};

}  // namespace tavik
