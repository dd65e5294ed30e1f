/*
 * Stores the sequencer registers by number, taken modulo 8; a write drops the bits outside each
 * register's mask, so a read may return less than was written.
 */
#include "pc/video_seq.h"

namespace pc {

uint8_t Sequencer::read(uint8_t reg) const {
    switch (reg & 0x07) {
        case 0:
            return reset;
        case 1:
            return clocking;
        case 2:
            return map_mask;
        case 3:
            return char_map;
        case 4:
            return memory_mode;
        default:
            return 0xFF;  // unimplemented registers float high
    }
}

void Sequencer::write(uint8_t reg, uint8_t value) {
    switch (reg & 0x07) {
        case 0:
            reset = value & 0x03;
            break;
        case 1:
            clocking = value & 0x3D;
            break;
        case 2:
            map_mask = value & 0x0F;
            // Both masks must change together: 0x05 (planes 0 and 2) expands to 0x00FF00FF.
            map_mask32 = expandPlaneBits(map_mask);
            break;
        case 3:
            char_map = value & 0x3F;
            break;
        case 4:
            memory_mode = value & 0x0E;
            break;
        default:
            break;
    }
}

void Sequencer::reset_to(uint8_t clocking_value) {
    index = 0;
    reset = 0x03;
    clocking = clocking_value;
    char_map = 0;
    memory_mode = 0x06;
    // Goes through write so that map_mask32 is rebuilt as well.
    write(2, 0x0F);
}

}  // namespace pc
