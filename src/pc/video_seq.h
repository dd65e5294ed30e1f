// Sequencer (ports 0x3C4 index, 0x3C5 data): which planes a CPU write reaches, and the
// screen-off bit. The derived plane mask is computed when register 2 is written, so the
// planar write path only ANDs with it.
#pragma once

#include <cstdint>

namespace pc {

// Expands four plane bits (bit p = plane p) to a 32-bit mask with byte p = 0xFF.
constexpr uint32_t expandPlaneBits(uint8_t bits) {
    return ((bits & 1) ? 0x000000FFu : 0u) | ((bits & 2) ? 0x0000FF00u : 0u) |
           ((bits & 4) ? 0x00FF0000u : 0u) | ((bits & 8) ? 0xFF000000u : 0u);
}

// clang-format off
struct Sequencer {
    uint8_t index = 0;
    uint8_t reset = 0x03;        // 0: bit 0 asynchronous reset, bit 1 synchronous reset (1 = run)
    uint8_t clocking = 0x00;     // 1: bit 0 8-dot characters, bit 3 dot clock / 2, bit 5 screen off
    uint8_t map_mask = 0x0F;     // 2: bits 0-3 planes a CPU write changes
    uint8_t char_map = 0x00;     // 3: character map select (fonts in plane 2; kept, not used)
    uint8_t memory_mode = 0x06;  // 4: bit 1 extended memory, bit 2 odd/even off, bit 3 chain 4

    uint32_t map_mask32 = 0xFFFFFFFFu;  // derived from map_mask

    bool screenOff() const { return (clocking & 0x20) != 0; }
    uint8_t read(uint8_t reg) const;
    void write(uint8_t reg, uint8_t value);
    void reset_to(uint8_t clocking_value);  // state after a mode set
};
// clang-format on

}  // namespace pc
