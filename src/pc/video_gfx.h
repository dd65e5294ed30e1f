// Graphics controller (ports 0x3CE index, 0x3CF data): how a CPU byte written to A000
// becomes four plane bytes (set/reset, rotate, logical function, bit mask, write modes 0
// to 3 with the latches) and which plane a CPU read returns (read map, colour compare).
// Derived 32-bit masks (byte p = plane p) are computed when a register is written.
#pragma once

#include <cstdint>

#include "pc/video_seq.h"

namespace pc {

// clang-format off
struct GraphicsController {
    uint8_t index = 0;
    uint8_t set_reset = 0;         // 0: bits 0-3 the value written to each plane (modes 0, 3)
    uint8_t enable_set_reset = 0;  // 1: bits 0-3 planes taking set/reset instead of the CPU byte
    uint8_t color_compare = 0;     // 2: bits 0-3 colour that read mode 1 looks for
    uint8_t data_rotate = 0;       // 3: bits 0-2 rotate count, bits 3-4 function
                                   //    (0 replace, 1 AND, 2 OR, 3 XOR with the latches)
    uint8_t read_map = 0;          // 4: bits 0-1 plane a read mode 0 read returns
    uint8_t mode = 0;              // 5: bits 0-1 write mode, bit 3 read mode, bit 4 odd/even,
                                   //    bit 5 CGA shift register
    uint8_t misc = 0;              // 6: bit 0 graphics, bits 2-3 memory map
    uint8_t color_dont_care = 0x0F;  // 7: bits 0-3 planes read mode 1 compares
    uint8_t bit_mask = 0xFF;       // 8: bits taken from the new data (others from the latches)

    // Derived.
    uint8_t write_mode = 0, read_mode = 0, rotate_count = 0, function = 0;
    uint32_t set_reset32 = 0;         // expanded set/reset
    uint32_t enable_set_reset32 = 0;  // expanded enable set/reset
    uint32_t bit_mask32 = 0xFFFFFFFFu;
    uint32_t compare32 = 0;           // expanded colour compare
    uint32_t dont_care32 = 0xFFFFFFFFu;

    uint8_t read(uint8_t reg) const;
    void write(uint8_t reg, uint8_t value);
    void reset_to(uint8_t misc_value);  // state after a mode set
};
// clang-format on

}  // namespace pc
