// The BIOS video modes the adapter accepts, by adapter kind: geometry, memory and the
// character cell the monitor shows.
//
//   mode  kind          size        cells               adapters
//   0x00  text 40x25    320 x cell  8x8 / 8x14 / 8x16   CGA, EGA, VGA  (0: colour burst off)
//   0x01  text 40x25
//   0x02  text 80x25    640 x cell  8x8 / 8x14 / 8x16   CGA, EGA, VGA  (2: colour burst off)
//   0x03  text 80x25
//   0x04  CGA 320x200, 4 colours at B800 (interleaved)  CGA, EGA, VGA  (5: burst off)
//   0x05
//   0x06  CGA 640x200, 2 colours at B800                CGA, EGA, VGA
//   0x07  text 80x25 monochrome at B000, 9x14 cells     MONO, EGA, VGA
//   0x0D  planar 320x200, 16 colours                    EGA, VGA
//   0x0E  planar 640x200, 16 colours                    EGA, VGA
//   0x10  planar 640x350, 16 colours                    EGA, VGA
//   0x12  planar 640x480, 16 colours                    VGA
//   0x23  text 132x25 at B800: 8x16 on VGA (1056x400), 8x14 on EGA (1056x350)
//   0x24  text 132x28 at B800, 8x14 (1056x392)          VGA
//   0x25  text 132x29 at B800, 8x16 (1056x464)          VGA
//   0x26  text 132x30 at B800, 8x16 (1056x480)          VGA
//
// The 132-column numbers are this adapter's own (as each real card had its own); the
// terminal's "wide video mode" setting names one of them. Bit 7 of a mode number asks
// the mode set to keep video memory.
#pragma once

#include <cstdint>
#include <span>

namespace pc {

enum class AdapterKind : uint8_t { Mono = 0, Cga = 1, Ega = 2, Vga = 3 };

enum class ModeFamily : uint8_t {
    Text,      // character and attribute pairs
    Cga4,      // 2 bits a pixel, even lines at 0, odd lines at 0x2000
    Cga2,      // 1 bit a pixel, same interleave
    Planar16,  // four planes at A000
};

struct VideoModeInfo {
    uint8_t number;
    ModeFamily family;
    uint8_t adapters;        // bit (1 << AdapterKind)
    uint16_t segment;        // B000, B800 or A000
    uint16_t columns, rows;  // text cells (graphics: the BIOS text grid)
    uint8_t cell_width_px, cell_height_px;
    uint16_t width_px, height_px;  // what the monitor shows
    uint8_t colours;               // 2, 4 or 16
    bool monochrome;               // the MDA attribute rules apply
};

constexpr uint8_t adapterBit(AdapterKind k) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(k));
}

std::span<const VideoModeInfo> videoModeTable();
// The entry for a mode on an adapter kind, or nullptr when that adapter has no such mode.
const VideoModeInfo* findVideoMode(AdapterKind kind, uint8_t mode);

}  // namespace pc
