// CRT controller (ports 0x3D4/0x3D5 in colour modes, 0x3B4/0x3B5 in monochrome): the
// hardware cursor (shape and location) and the display start address.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct Crtc {
    uint8_t index = 0;
    std::array<uint8_t, 0x19> regs{};
    // Registers used by the adapter:
    //   0x0A cursor start: bits 0-4 first scan line, bit 5 cursor off
    //   0x0B cursor end:   bits 0-4 last scan line
    //   0x0C/0x0D start address high/low (in character cells for text modes)
    //   0x0E/0x0F cursor location high/low (in character cells from the start of memory)
    static constexpr uint8_t kCursorStart = 0x0A, kCursorEnd = 0x0B, kStartHigh = 0x0C,
                             kStartLow = 0x0D, kCursorHigh = 0x0E, kCursorLow = 0x0F;

    uint8_t read(uint8_t reg) const { return reg < regs.size() ? regs[reg] : 0xFF; }
    void write(uint8_t reg, uint8_t value) {
        if (reg < regs.size()) regs[reg] = value;
    }
    uint16_t cursorLocation() const {
        return static_cast<uint16_t>((regs[kCursorHigh] << 8) | regs[kCursorLow]);
    }
    void setCursorLocation(uint16_t cell) {
        regs[kCursorHigh] = static_cast<uint8_t>(cell >> 8);
        regs[kCursorLow] = static_cast<uint8_t>(cell & 0xFF);
    }
    uint16_t startAddress() const {
        return static_cast<uint16_t>((regs[kStartHigh] << 8) | regs[kStartLow]);
    }
    bool cursorOff() const { return (regs[kCursorStart] & 0x20) != 0; }
    uint8_t cursorStart() const { return regs[kCursorStart] & 0x1F; }
    uint8_t cursorEnd() const { return regs[kCursorEnd] & 0x1F; }
};

}  // namespace pc
