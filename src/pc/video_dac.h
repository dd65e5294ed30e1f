// VGA DAC (ports 0x3C6 pel mask, 0x3C7 read index / state, 0x3C8 write index, 0x3C9
// data): 256 colours of three 6-bit components, written and read red, green, blue with
// the index advancing after blue. Values stay 6-bit; only the renderer scales them.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct Rgb6 {
    uint8_t r = 0, g = 0, b = 0;  // 0..63 each
    bool operator==(const Rgb6&) const = default;
};

struct Dac {
    std::array<Rgb6, 256> colours{};
    uint8_t pel_mask = 0xFF;
    uint8_t write_index = 0;
    uint8_t read_index = 0;
    uint8_t component = 0;       // 0 red, 1 green, 2 blue
    bool last_was_read = false;  // port 0x3C7 reports 3 after a read index, 0 after a write

    void setWriteIndex(uint8_t i) {
        write_index = i;
        component = 0;
        last_was_read = false;
    }
    void setReadIndex(uint8_t i) {
        read_index = i;
        component = 0;
        last_was_read = true;
    }
    void writeData(uint8_t v);
    uint8_t readData();
    void loadDefault();  // the 64 EGA-compatible colours at 0-63, then greys
};

}  // namespace pc
