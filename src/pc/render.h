// The pixels the monitor shows: renders the video adapter's memory and registers into an
// RGB frame, as the card would scan it out. Text modes are drawn with the card's character
// ROM (8 x 8 CGA, 8 x 14 EGA, 8 x 16 VGA, 9 x 14 monochrome with the 9th column continuing
// the line characters 0xC0-0xDF), attributes (monochrome underline, intensity, reverse and
// blink; colour through the palette), text blink and the hardware cursor by a phase the
// caller gives; graphics modes from the planes (or CGA memory) through the palette.
// Colours are 6-bit in the adapter and scaled to 8 bits only here.
//
// The window presenter and the PNG snapshot both show a Frame made here, so they match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/video.h"

namespace pc {

// One character ROM: 256 glyphs of `height_px` rows, one byte a row, leftmost pixel in the
// high bit.
struct RomFont {
    int height_px = 0;
    std::vector<uint8_t> rows;  // 256 x height_px bytes, empty when not loaded
    bool loaded() const { return !rows.empty(); }
    uint8_t row(uint8_t ch, int y) const {
        return rows[static_cast<size_t>(ch) * static_cast<size_t>(height_px) +
                    static_cast<size_t>(y)];
    }
};

struct RomFonts {
    RomFont font8x8, font8x14, font8x16;
    // The ROM for a cell height (8, 14 or 16; others get the nearest taller or 16).
    const RomFont& forHeight(int height_px) const;
};

// The file name of the ROM of a cell height in the data directory ("rom8x16.fnt" ...).
std::string romFontFileName(int height_px);
// Loads the three ROMs (rom8x8.fnt, rom8x14.fnt, rom8x16.fnt) from `directory`. Returns
// false when any is missing or of the wrong size; the ones that did load stay loaded, a
// missing one draws every character blank.
bool loadRomFonts(const std::string& directory, RomFonts& fonts);

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};
// 6-bit DAC level to 8 bits: 0 -> 0, 63 -> 255.
constexpr uint8_t scale6to8(uint8_t v) {
    return static_cast<uint8_t>(((v & 0x3F) << 2) | ((v & 0x3F) >> 4));
}
constexpr Rgb8 toRgb8(Rgb6 c) {
    return Rgb8{scale6to8(c.r), scale6to8(c.g), scale6to8(c.b)};
}

// The monochrome monitor's levels.
inline constexpr Rgb8 kMonoNormal{0xAA, 0xAA, 0xAA};
inline constexpr Rgb8 kMonoBright{0xFF, 0xFF, 0xFF};

struct Frame {
    int width_px = 0, height_px = 0;
    std::vector<uint8_t> rgb;  // row after row, 3 bytes a pixel (red, green, blue)
    Rgb8 pixel(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width_px) + static_cast<size_t>(x)) * 3;
        return Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Which half of the blink cycles is showing.
struct RenderPhase {
    bool text_visible = true;    // blinking characters are drawn (the "on" half)
    bool cursor_visible = true;  // the hardware cursor is drawn
};
// The phases of the card's own blink counters at a moment: the cursor changes every 8
// frames of 60 Hz, blinking text every 16.
RenderPhase renderPhaseAt(uint64_t elapsed_ms);

// Renders what the monitor shows now into `frame` (resized to the mode's pixel size).
void renderFrame(const VideoAdapter& video, const RomFonts& fonts, const RenderPhase& phase,
                 Frame& frame);

// A frame as the bytes of an 8-bit RGB PNG; false for an empty frame.
bool encodeFramePng(const Frame& frame, std::string& out);
// Writes a frame as an 8-bit RGB PNG (as writeFileBounded writes). Returns false, with
// the reason in `error`, when the file cannot be written.
bool writeFramePng(const Frame& frame, const std::string& path, std::string& error);
bool writeFramePng(const Frame& frame, const std::string& path);

}  // namespace pc
