/*
 * Moves colours in and out one component at a time and builds the default table; reading and
 * writing share one component counter, so changing direction in mid-colour needs an index set
 * first.
 */
#include "pc/video_dac.h"

#include "pc/video_attr.h"

namespace pc {

void Dac::writeData(uint8_t v) {
    Rgb6& c = colours[write_index];
    v &= 0x3F;
    if (component == 0)
        c.r = v;
    else if (component == 1)
        c.g = v;
    else
        c.b = v;
    if (++component == 3) {
        component = 0;
        // The 8-bit index wraps from 255 to 0.
        ++write_index;
    }
}

uint8_t Dac::readData() {
    const Rgb6& c = colours[read_index];
    uint8_t v = component == 0 ? c.r : component == 1 ? c.g : c.b;
    if (++component == 3) {
        component = 0;
        ++read_index;
    }
    return v;
}

void Dac::loadDefault() {
    for (int i = 0; i < 64; ++i) {
        Rgb6 c;
        egaPaletteToRgb6(static_cast<uint8_t>(i), c.r, c.g, c.b);
        colours[i] = c;
    }
    for (int i = 64; i < 256; ++i) {
        // Entry 64 gives 0 and entry 255 gives 191 * 63 / 191 = 63.
        uint8_t level = static_cast<uint8_t>(((i - 64) * 63) / 191);
        colours[i] = Rgb6{level, level, level};
    }
    pel_mask = 0xFF;
    write_index = read_index = component = 0;
    last_was_read = false;
}

}  // namespace pc
