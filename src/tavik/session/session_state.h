// Session flags and the diagnostic registers: small values with one owner each and any
// number of readers. A flag that only a later feature sets keeps its start value here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavik {

struct SessionState {
    bool exitRequested = false;        // the main loop ends before its next pass
    bool viewHeld = false;             // the screen saver has blanked the screen
    bool refreshPlacesCursor = false;  // refreshView puts the cursor on the screen
    bool keyboardLocked = false;       // the host locked the keyboard; keys stay queued
    bool autoPrint = false;            // received lines are echoed to the printer
    bool printerController = false;    // host printer-controller mode
    bool printingScreen = false;       // print screen is running
    bool kernelAvailable = false;      // the TCP/IP layer answered the probe
    bool netConnected = false;         // a network connection is open
    // Declared for callers; defined by the owner.
    std::string netHostName;           // the current network host, shown on the status line
    int blinkPhase = 0;                // which palette the graphics view's blinking cells use
    uint16_t consoleColour = 7;        // console text colour remembered at start-up
    int emulationMode = 0;             // 0: AT&T 615CMT-102k, the only one (Alt-E)
    bool changedSinceIndicators = false;  // keys or bytes were handled since the last update

    // Twenty 16-bit words of error bits, never cleared; printed at exit with -1.
    std::array<uint16_t, 20> diag{};
    void flag(int reg, uint16_t bits) { diag[static_cast<size_t>(reg)] |= bits; }
};

}  // namespace tavik
