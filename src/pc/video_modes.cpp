/*
 * Answers which BIOS video modes an adapter kind has, from one constant table. Each row carries a
 * mask of adapter bits, so a geometry shared by several adapters is written once, and a lookup
 * scans the rows for a matching number and bit. Nothing changes at run time: callers get read-only
 * views into the table and have nothing to free.
 */
#include "pc/video_modes.h"

namespace pc {

namespace {

// The masks are 1, 2, 4 and 8, so C | E | V is 14, and a row accepts an adapter when the AND is
// not zero.
constexpr uint8_t M = adapterBit(AdapterKind::Mono);
constexpr uint8_t C = adapterBit(AdapterKind::Cga);
constexpr uint8_t E = adapterBit(AdapterKind::Ega);
constexpr uint8_t V = adapterBit(AdapterKind::Vga);

// First match wins: a mode whose cell differs by adapter has one row per cell size.
// clang-format off
constexpr VideoModeInfo kModes[] = {
    // mode  family  adapters  segment  cols  rows  cw  ch  width  height  colours  mono
    {0x00, ModeFamily::Text,     C,         0xB800,  40, 25, 8,  8,  320, 200, 16, false},
    {0x00, ModeFamily::Text,     E,         0xB800,  40, 25, 8, 14,  320, 350, 16, false},
    {0x00, ModeFamily::Text,     V,         0xB800,  40, 25, 8, 16,  320, 400, 16, false},
    {0x01, ModeFamily::Text,     C,         0xB800,  40, 25, 8,  8,  320, 200, 16, false},
    {0x01, ModeFamily::Text,     E,         0xB800,  40, 25, 8, 14,  320, 350, 16, false},
    {0x01, ModeFamily::Text,     V,         0xB800,  40, 25, 8, 16,  320, 400, 16, false},
    {0x02, ModeFamily::Text,     C,         0xB800,  80, 25, 8,  8,  640, 200, 16, false},
    {0x02, ModeFamily::Text,     E,         0xB800,  80, 25, 8, 14,  640, 350, 16, false},
    {0x02, ModeFamily::Text,     V,         0xB800,  80, 25, 8, 16,  640, 400, 16, false},
    {0x03, ModeFamily::Text,     C,         0xB800,  80, 25, 8,  8,  640, 200, 16, false},
    {0x03, ModeFamily::Text,     E,         0xB800,  80, 25, 8, 14,  640, 350, 16, false},
    {0x03, ModeFamily::Text,     V,         0xB800,  80, 25, 8, 16,  640, 400, 16, false},
    {0x04, ModeFamily::Cga4,     C | E | V, 0xB800,  40, 25, 8,  8,  320, 200,  4, false},
    {0x05, ModeFamily::Cga4,     C | E | V, 0xB800,  40, 25, 8,  8,  320, 200,  4, false},
    {0x06, ModeFamily::Cga2,     C | E | V, 0xB800,  80, 25, 8,  8,  640, 200,  2, false},
    {0x07, ModeFamily::Text,     M | E | V, 0xB000,  80, 25, 9, 14,  720, 350,  2,  true},
    {0x0D, ModeFamily::Planar16, E | V,     0xA000,  40, 25, 8,  8,  320, 200, 16, false},
    {0x0E, ModeFamily::Planar16, E | V,     0xA000,  80, 25, 8,  8,  640, 200, 16, false},
    {0x10, ModeFamily::Planar16, E | V,     0xA000,  80, 25, 8, 14,  640, 350, 16, false},
    {0x12, ModeFamily::Planar16, V,         0xA000,  80, 30, 8, 16,  640, 480, 16, false},
    {0x23, ModeFamily::Text,     V,         0xB800, 132, 25, 8, 16, 1056, 400, 16, false},
    {0x23, ModeFamily::Text,     E,         0xB800, 132, 25, 8, 14, 1056, 350, 16, false},
    {0x24, ModeFamily::Text,     V,         0xB800, 132, 28, 8, 14, 1056, 392, 16, false},
    {0x25, ModeFamily::Text,     V,         0xB800, 132, 29, 8, 16, 1056, 464, 16, false},
    {0x26, ModeFamily::Text,     V,         0xB800, 132, 30, 8, 16, 1056, 480, 16, false},
};
// clang-format on

}  // namespace

// The table has static storage, so the span and pointers into it stay valid for the whole run.
std::span<const VideoModeInfo> videoModeTable() {
    return kModes;
}

// For mode 0x03 on Ega the C row (2 & 4) fails and the E row (4 & 4) matches, giving 640x350. The
// number is compared whole: 0x83, with bit 7 set, finds nothing, so a caller strips that bit
// first.
const VideoModeInfo* findVideoMode(AdapterKind kind, uint8_t mode) {
    for (const VideoModeInfo& m : videoModeTable())
        if (m.number == mode && (m.adapters & adapterBit(kind))) return &m;
    return nullptr;
}

}  // namespace pc
