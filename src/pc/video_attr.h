// Attribute controller (port 0x3C0 index and data behind one flip-flop, 0x3C1 read):
// the 16 palette registers that turn a 4-bit colour into a 6-bit value, the mode control
// register (text blink, 9th column line graphics) and the colour plane enable. Reading
// port 0x3DA resets the flip-flop to "index".
//
// On an EGA a palette value is rgbRGB (bit 0 blue, 1 green, 2 red at 2/3 intensity, bits
// 3-5 the same at 1/3); on a VGA it indexes the DAC.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// clang-format off
struct AttributeController {
    bool flip_flop_data = false;  // false: next 0x3C0 write is the index
    uint8_t index = 0x20;         // bits 0-4 register, bit 5 palette address source
    std::array<uint8_t, 16> palette{};  // 0x00-0x0F: bits 0-5
    uint8_t mode_control = 0x0C;  // 0x10: bit 0 graphics, bit 1 monochrome, bit 2 line
                                  //       graphics (9th column), bit 3 blink enable
    uint8_t overscan = 0;         // 0x11: border colour
    uint8_t plane_enable = 0x0F;  // 0x12: bits 0-3 planes feeding the palette
    uint8_t pel_panning = 0;      // 0x13
    uint8_t color_select = 0;     // 0x14

    bool blinkEnabled() const { return (mode_control & 0x08) != 0; }
    bool lineGraphics() const { return (mode_control & 0x04) != 0; }
    uint8_t read(uint8_t reg) const;
    void write(uint8_t reg, uint8_t value);
    void portWrite(uint8_t value);  // port 0x3C0
    uint8_t portReadData() const { return read(index & 0x1F); }  // port 0x3C1
};
// clang-format on

// The default palette register values of the 16-colour modes: 0-5, 0x14 (brown), 7,
// 0x38-0x3F.
extern const std::array<uint8_t, 16> kDefaultPaletteRegisters;
// rgbRGB palette value to a 6-bit level per channel.
void egaPaletteToRgb6(uint8_t value, uint8_t& r, uint8_t& g, uint8_t& b);
// The nearest rgbRGB value for a 6-bit colour (each channel quantised to 0, 1/3, 2/3, 1).
uint8_t rgb6ToEgaPalette(uint8_t r, uint8_t g, uint8_t b);

}  // namespace pc
