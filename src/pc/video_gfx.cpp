/*
 * Keeps the graphics controller's registers together with the fields and 32-bit masks derived from
 * them. The planar read and write paths use those derived values directly, so a register has to
 * change through write(), which updates both; setting a raw field alone would leave memory
 * accesses on the old state.
 */
#include "pc/video_gfx.h"

namespace pc {

uint8_t GraphicsController::read(uint8_t reg) const {
    switch (reg & 0x0F) {
        case 0:
            return set_reset;
        case 1:
            return enable_set_reset;
        case 2:
            return color_compare;
        case 3:
            return data_rotate;
        case 4:
            return read_map;
        case 5:
            return mode;
        case 6:
            return misc;
        case 7:
            return color_dont_care;
        case 8:
            return bit_mask;
        default:
            return 0xFF;
    }
}

void GraphicsController::write(uint8_t reg, uint8_t value) {
    switch (reg & 0x0F) {
        case 0:
            set_reset = value & 0x0F;
            set_reset32 = expandPlaneBits(set_reset);
            break;
        case 1:
            enable_set_reset = value & 0x0F;
            enable_set_reset32 = expandPlaneBits(enable_set_reset);
            break;
        case 2:
            color_compare = value & 0x0F;
            compare32 = expandPlaneBits(color_compare);
            break;
        case 3:
            data_rotate = value & 0x1F;
            // A value of 0x1A gives rotate count 2 and function 3, XOR with the latches.
            rotate_count = value & 0x07;
            function = (value >> 3) & 0x03;
            break;
        case 4:
            read_map = value & 0x03;
            break;
        case 5:
            mode = value & 0x7B;
            write_mode = value & 0x03;
            read_mode = (value >> 3) & 0x01;
            break;
        case 6:
            misc = value & 0x0F;
            break;
        case 7:
            color_dont_care = value & 0x0F;
            dont_care32 = expandPlaneBits(color_dont_care);
            break;
        case 8:
            bit_mask = value;
            // The mask selects bits within a byte, so it is repeated for all four planes: 0x0F
            // becomes 0x0F0F0F0F.
            bit_mask32 = 0x01010101u * value;
            break;
        default:
            break;
    }
}

void GraphicsController::reset_to(uint8_t misc_value) {
    index = 0;
    // Clearing through write() also clears the derived values. Registers 7 and 8 must be set again
    // afterwards: left at zero, read mode 1 would compare no plane and return 0xFF, and write mode
    // 0 would store only latched bits.
    for (uint8_t r = 0; r <= 8; ++r) write(r, 0);
    write(6, misc_value);
    write(7, 0x0F);
    write(8, 0xFF);
}

}  // namespace pc
