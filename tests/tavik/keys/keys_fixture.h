// A terminal on a virtual PC in virtual time with the start-up key tables, an 80 x 25
// colour text display, and the bytes sent to the host captured from the link's network
// send. Keys are BIOS (ASCII, scan code) pairs pushed into the virtual keyboard.
#pragma once

#include <string>
#include <vector>

#include "pc/machine.h"
#include "support/host_script.h"
#include "tavik/link/serial_services.h"
#include "tavik/session/command_keys.h"
#include "tavik/session/keyboard.h"

namespace tavik::test {

struct KeysFixture : HostScript {
    KeysFixture() {
        // The serial engine and its twelve tick timers, which tones and delays count on.
        comm_init(t, 16);
        xct_link(t);
        xck_link(t);
        for (int slot = 0; slot < 12; ++slot) timer_alloc(t, slot);
        initKeyTables(t);
        t.config.columns = 80;
        machine.speaker.clearLog();
    }

    // Pushes one key and dispatches it; returns what went to the host.
    std::string press(uint8_t ascii, uint8_t scan) {
        machine.keyboard.push(ascii, scan);
        dispatchKey(t);
        return takeSent();
    }

    // Text memory of the 80-column colour display.
    uint8_t screenChar(int row, int col) const {
        return machine.video.segmentMemory(0xB800)[static_cast<size_t>((row * 80 + col) * 2)];
    }
    uint8_t screenAttr(int row, int col) const {
        return machine.video.segmentMemory(0xB800)[static_cast<size_t>((row * 80 + col) * 2 + 1)];
    }
    std::string screenText(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(screenChar(row, col + i)));
        return s;
    }

    // The divisors of the tones sounded so far, and their lengths.
    std::vector<int> toneDivisors() const {
        std::vector<int> d;
        for (const pc::Tone& tone : machine.speaker.log()) d.push_back(tone.divisor);
        return d;
    }
    static int divisorOf(int frequency_hz) { return 1193280 / frequency_hz; }
};

}  // namespace tavik::test
