/*
 * Stores the attribute controller's registers and converts between rgbRGB palette values and 6-bit
 * colours. Writes through the port alternate between choosing a register and filling it, and each
 * value is trimmed to its kept bits as it is stored, so reads return the trimmed form.
 */
#include "pc/video_attr.h"

namespace pc {

const std::array<uint8_t, 16> kDefaultPaletteRegisters = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

uint8_t AttributeController::read(uint8_t reg) const {
    reg &= 0x1F;
    if (reg < 16) return palette[reg];
    switch (reg) {
        case 0x10:
            return mode_control;
        case 0x11:
            return overscan;
        case 0x12:
            return plane_enable;
        case 0x13:
            return pel_panning;
        case 0x14:
            return color_select;
        // Registers 0x15 to 0x1F have no storage: they read 0xFF, and write() ignores them.
        default:
            return 0xFF;
    }
}

void AttributeController::write(uint8_t reg, uint8_t value) {
    reg &= 0x1F;
    if (reg < 16) {
        palette[reg] = value & 0x3F;
        return;
    }
    switch (reg) {
        case 0x10:
            mode_control = value & 0xEF;
            break;
        case 0x11:
            overscan = value & 0x3F;
            break;
        case 0x12:
            plane_enable = value & 0x3F;
            break;
        case 0x13:
            pel_panning = value & 0x0F;
            break;
        case 0x14:
            color_select = value & 0x0F;
            break;
        default:
            break;
    }
}

void AttributeController::portWrite(uint8_t value) {
    if (!flip_flop_data) {
        // Bit 5 stays in the index but is masked off when a register is chosen. The index does not
        // advance after data.
        index = value & 0x3F;
    } else {
        write(index & 0x1F, value);
    }
    flip_flop_data = !flip_flop_data;
}

void egaPaletteToRgb6(uint8_t value, uint8_t& r, uint8_t& g, uint8_t& b) {
    // Primary bit gives 2/3 (0x2A), secondary 1/3 (0x15).
    auto level = [](bool primary, bool secondary) -> uint8_t {
        // For 0x14, bit 2 gives red 0x2A and bit 4 gives green 0x15; both bits of a channel give
        // 0x3F.
        return static_cast<uint8_t>((primary ? 0x2A : 0) + (secondary ? 0x15 : 0));
    };
    r = level(value & 0x04, value & 0x20);
    g = level(value & 0x02, value & 0x10);
    b = level(value & 0x01, value & 0x08);
}

uint8_t rgb6ToEgaPalette(uint8_t r, uint8_t g, uint8_t b) {
    // Quantise to 0..3 (nearest of 0, 0x15, 0x2A, 0x3F), then split into the two bits.
    auto q = [](uint8_t v) { return static_cast<unsigned>(((v & 0x3F) * 3 + 31) / 63); };
    // Adding 31 rounds to the nearest level: 10 gives 61 / 63 = 0, 11 gives 64 / 63 = 1.
    unsigned rq = q(r), gq = q(g), bq = q(b);
    auto bits = [](unsigned level, unsigned primary, unsigned secondary) {
        return ((level & 2) ? primary : 0u) | ((level & 1) ? secondary : 0u);
    };
    return static_cast<uint8_t>(bits(rq, 0x04, 0x20) | bits(gq, 0x02, 0x10) | bits(bq, 0x01, 0x08));
}

}  // namespace pc
