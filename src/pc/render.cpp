/*
 * Draws what a video adapter is showing into an RGB frame and encodes frames as PNG. renderFrame
 * sizes and blackens the frame, stops there if the display is blanked, and otherwise hands a
 * Painter to the text, planar or CGA routine according to the mode family. Text also needs fonts,
 * filled beforehand by loadRomFonts, and a RenderPhase from renderPhaseAt that says whether the
 * cursor and blinking characters are in their visible half. The PNG is built completely in memory
 * before it goes to a file.
 */
#include "pc/render.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "pc/dos.h"

namespace pc {

namespace {

// The CGA's fixed colours (colour 6 is brown: half green).
Rgb8 cgaColour(uint8_t index) {
    index &= 0x0F;
    // The intensity bit adds 0x55 to all three channels: index 12 becomes FF,55,55 and index 8 a
    // dark grey 55,55,55.
    const uint8_t hi = (index & 8) ? 0x55 : 0x00;
    Rgb8 c{static_cast<uint8_t>(((index & 4) ? 0xAA : 0) + hi),
           static_cast<uint8_t>(((index & 2) ? 0xAA : 0) + hi),
           static_cast<uint8_t>(((index & 1) ? 0xAA : 0) + hi)};
    if (index == 6) c.g = 0x55;
    return c;
}

// Writes into a frame of three bytes per pixel with no padding between rows. fill clips its
// rectangle to the frame, but put does not check, so its callers must stay inside the width and
// height.
struct Painter {
    Frame& f;
    void fill(int x, int y, int w, int h, Rgb8 c) {
        const int x1 = std::min(x + w, f.width_px), y1 = std::min(y + h, f.height_px);
        for (int yy = std::max(y, 0); yy < y1; ++yy) {
            uint8_t* p = &f.rgb[(static_cast<size_t>(yy) * static_cast<size_t>(f.width_px) +
                                 static_cast<size_t>(std::max(x, 0))) *
                                3];
            for (int xx = std::max(x, 0); xx < x1; ++xx) {
                *p++ = c.r;
                *p++ = c.g;
                *p++ = c.b;
            }
        }
    }
    void put(int x, int y, Rgb8 c) {
        uint8_t* p = &f.rgb[(static_cast<size_t>(y) * static_cast<size_t>(f.width_px) +
                             static_cast<size_t>(x)) *
                            3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
};

struct CellColours {
    Rgb8 fg, bg;
    bool underline = false;
    // Marks the cell as one that blinks; whether it is hidden right now depends on the phase.
    bool blinking = false;
};

// Monochrome attribute rules: 0x70 (and 0xF0) reverse; a zero foreground hides the cell;
// foreground 1 underlines; bit 3 brightens the foreground.
CellColours monoColours(uint8_t attr, bool blink_enabled) {
    CellColours c;
    const Rgb8 black{};
    c.blinking = blink_enabled && (attr & 0x80);
    // The mask ignores bits 7 and 3, so 0x78 is reverse too. This test comes first because 0x70
    // also has a zero foreground and would otherwise be hidden.
    if ((attr & 0x77) == 0x70) {
        c.fg = black;
        c.bg = kMonoNormal;
    } else if ((attr & 0x07) == 0) {
        c.fg = c.bg = black;
    } else {
        c.fg = (attr & 0x08) ? kMonoBright : kMonoNormal;
        // With blinking off, bit 7 lights the background instead: 0x8F is bright on normal.
        c.bg = (!blink_enabled && (attr & 0x80)) ? kMonoNormal : black;
        c.underline = (attr & 0x07) == 1;
    }
    return c;
}

// Paints every cell from its character and attribute bytes, then lays the hardware cursor on top.
// Cells cover the whole text area, so nothing painted earlier shows through.
void renderText(const VideoAdapter& v, const RomFonts& fonts, const RenderPhase& phase,
                Painter& p) {
    const VideoModeInfo& m = v.modeInfo();
    const std::span<const uint8_t> mem = v.displayedText();
    const RomFont& font = fonts.forHeight(m.cell_height_px);
    const int cw = m.cell_width_px, ch = m.cell_height_px;
    const bool colour_card = v.kind() == AdapterKind::Ega || v.kind() == AdapterKind::Vga;
    const bool blink_enabled =
        colour_card ? v.attributes().blinkEnabled() : (v.cgaModeControl() & 0x20) != 0;
    const bool line_graphics = m.monochrome || v.attributes().lineGraphics();
    // A cell taller than the font gets blank rows below the glyph; a shorter cell cuts the glyph
    // off.
    const int glyph_rows = std::min(ch, font.height_px);

    std::array<Rgb8, 16> palette;
    for (uint8_t i = 0; i < 16; ++i) palette[i] = toRgb8(v.colourOf(i));

    const uint32_t start = v.crtc().startAddress();
    // The register holds 0 to 31, so it is limited to the cell: a value of 13 in an 8-line cell
    // underlines row 7.
    const int underline_row = std::min<int>(v.crtc().read(0x14) & 0x1F, ch - 1);
    for (int row = 0; row < m.rows; ++row) {
        for (int col = 0; col < m.columns; ++col) {
            // Each cell takes two bytes, and the address wraps at 32 KB: with a start of 0x3FFF,
            // the second cell is read from offset 0. The displayed memory must therefore span 32
            // KB.
            const size_t off =
                ((start + static_cast<uint32_t>(row * m.columns + col)) * 2) & 0x7FFF;
            const uint8_t code = mem[off];
            const uint8_t attr = mem[off + 1];
            CellColours c;
            if (m.monochrome) {
                c = monoColours(attr, blink_enabled);
            } else {
                uint8_t bg = attr >> 4;
                // Bit 7 is either blink or the background's intensity. Attribute 0x9E is a
                // blinking 14 on 1 with blinking enabled, and a steady 14 on 9 without.
                if (blink_enabled) {
                    c.blinking = bg & 8;
                    bg &= 7;
                }
                c.fg = palette[attr & 0x0F];
                c.bg = palette[bg];
            }
            const bool hide = c.blinking && !phase.text_visible;
            const int x0 = col * cw, y0 = row * ch;
            for (int y = 0; y < ch; ++y) {
                uint32_t bits = 0;
                if (y < glyph_rows && font.loaded()) bits = font.row(code, y);
                bits <<= 1;  // 9 columns: bit 8 .. bit 1 the glyph, bit 0 the 9th column
                // Line-drawing characters repeat their eighth column in the ninth, so that
                // horizontal lines join across cells; other characters leave a gap there.
                if (cw == 9 && line_graphics && code >= 0xC0 && code <= 0xDF && (bits & 2))
                    bits |= 1;
                // All nine columns are set, so underlines of neighbouring cells meet. The hide
                // test follows, so a blinking cell loses its underline along with its glyph.
                if (c.underline && y == underline_row) bits = 0x1FF;
                if (hide) bits = 0;
                // Bit 8 is the leftmost pixel. An 8-pixel cell stops at bit 1 and never reads the
                // ninth column.
                for (int x = 0; x < cw; ++x)
                    p.put(x0 + x, y0 + y, ((bits >> (8 - x)) & 1) ? c.fg : c.bg);
            }
        }
    }

    // The hardware cursor: the scan lines start..end of its cell in the cell's foreground.
    const Crtc& crtc = v.crtc();
    if (!phase.cursor_visible || crtc.cursorOff()) return;
    // Signed, so that a cursor located before the start of the displayed page comes out negative
    // and is rejected below.
    const int loc = static_cast<int>(crtc.cursorLocation()) - static_cast<int>(start);
    if (loc < 0 || loc >= m.rows * m.columns) return;
    const int crow = loc / m.columns, ccol = loc % m.columns;
    const int first = crtc.cursorStart(), last = std::min<int>(crtc.cursorEnd(), ch - 1);
    if (first > last) return;
    const size_t off = ((start + static_cast<uint32_t>(loc)) * 2) & 0x7FFF;
    const uint8_t attr = mem[off + 1];
    // Setting the low three bits gives the cursor a visible colour even in a hidden cell:
    // attribute 0x00 is treated as 0x07.
    const Rgb8 colour = m.monochrome ? monoColours(attr | 0x07, false).fg : palette[attr & 0x0F];
    // Both scan lines are included, so a cursor from 6 to 7 is two lines high.
    p.fill(ccol * cw, crow * ch + first, cw, last - first + 1, colour);
}

// Turns eight pixels at a time from four planes into palette colours, writing straight through the
// frame in row order.
void renderPlanar(const VideoAdapter& v, Painter& p) {
    const VideoModeInfo& m = v.modeInfo();
    std::array<Rgb8, 16> palette;
    for (uint8_t i = 0; i < 16; ++i) palette[i] = toRgb8(v.colourOf(i));
    const uint32_t enable = expandPlaneBits(v.attributes().plane_enable & 0x0F);
    const int bytes_per_line = m.width_px / 8;
    for (int y = 0; y < m.height_px; ++y) {
        uint8_t* out = &p.f.rgb[static_cast<size_t>(y) * static_cast<size_t>(m.width_px) * 3];
        for (int bx = 0; bx < bytes_per_line; ++bx) {
            const uint32_t planes =
                v.packedPlanes(static_cast<uint32_t>(y * bytes_per_line + bx)) & enable;
            for (int bit = 7; bit >= 0; --bit) {
                // Each plane fills one byte of the packed value, and the shifts gather the same
                // bit of all four into an index, plane 0 lowest. For 0x80000080, bit 7 is set in
                // planes 0 and 3, so the leftmost pixel has colour 9.
                const uint32_t s = planes >> bit;
                const uint8_t index = static_cast<uint8_t>((s & 1) | ((s >> 7) & 2) |
                                                           ((s >> 14) & 4) | ((s >> 21) & 8));
                const Rgb8 c = palette[index];
                *out++ = c.r;
                *out++ = c.g;
                *out++ = c.b;
            }
        }
    }
}

void renderCga(const VideoAdapter& v, Painter& p) {
    const VideoModeInfo& m = v.modeInfo();
    const std::span<const uint8_t> mem = v.segmentMemory(VideoAdapter::kColourSegment);
    const uint8_t select = v.cgaColourSelect();
    const bool four = m.family == ModeFamily::Cga4;
    std::array<Rgb8, 4> colours;
    if (four) {
        // Bit 5 of the select register picks colours 3, 5, 7 rather than 2, 4, 6, and bit 4 adds
        // 8: 0x30 gives 11, 13 and 15. The low four bits choose colour 0.
        const uint8_t bright = (select & 0x10) ? 8 : 0;
        const bool palette1 = (select & 0x20) != 0;
        colours[0] = cgaColour(select & 0x0F);
        for (uint8_t i = 1; i < 4; ++i)
            colours[i] = cgaColour(static_cast<uint8_t>((palette1 ? 2 * i + 1 : 2 * i) + bright));
    } else {
        // In two-colour modes the background is fixed at black and the low four bits colour the
        // set pixels.
        colours[0] = Rgb8{};
        colours[1] = cgaColour(select & 0x0F);
    }
    for (int y = 0; y < m.height_px; ++y) {
        const size_t line = static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80);
        for (int x = 0; x < m.width_px; ++x) {
            // The leftmost pixel sits in the highest bits. Pixel 5 is byte 1 shifted by 4 with
            // four colours, and byte 0 shifted by 2 with two.
            uint8_t index;
            if (four)
                index = (mem[line + static_cast<size_t>(x / 4)] >> (6 - 2 * (x % 4))) & 3;
            else
                index = (mem[line + static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1;
            p.put(x, y, colours[index]);
        }
    }
}

// Clears the font before trying the file, so a failure leaves it empty rather than holding an
// earlier one.
bool loadOne(const std::string& directory, int height, RomFont& font) {
    font = RomFont{};
    const std::string path = directory + "/" + romFontFileName(height);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> rows(static_cast<size_t>(256 * height));
    const size_t n = std::fread(rows.data(), 1, rows.size(), f);
    // The file must be exactly 256 glyphs of one byte per row, 3584 bytes for height 14; reading
    // one byte more catches a longer file.
    const bool extra = std::fgetc(f) != EOF;
    std::fclose(f);
    if (n != rows.size() || extra) return false;
    font.height_px = height;
    font.rows = std::move(rows);
    return true;
}

}  // namespace

// Takes the nearest font at or above the height, up to 16: a 10-line cell uses the 8x14 font, and
// taller cells use 8x16.
const RomFont& RomFonts::forHeight(int height_px) const {
    if (height_px <= 8) return font8x8;
    if (height_px <= 14) return font8x14;
    return font8x16;
}

std::string romFontFileName(int height_px) {
    return "rom8x" + std::to_string(height_px) + ".fnt";
}

// Loads all three before combining the results, so one bad file does not keep the others from
// loading.
bool loadRomFonts(const std::string& directory, RomFonts& fonts) {
    const bool a = loadOne(directory, 8, fonts.font8x8);
    const bool b = loadOne(directory, 14, fonts.font8x14);
    const bool c = loadOne(directory, 16, fonts.font8x16);
    return a && b && c;
}

RenderPhase renderPhaseAt(uint64_t elapsed_ms) {
    // 60 Hz frames: 8 frames is 133.3 ms, 16 frames 266.7 ms.
    const uint64_t frames = elapsed_ms * 60 / 1000;
    // The division rounds down: at 133 ms the count is 7 and the cursor shows, at 134 ms it is 8
    // and the cursor goes. At 267 ms the cursor returns while blinking text disappears.
    RenderPhase phase;
    phase.cursor_visible = ((frames / 8) & 1) == 0;
    phase.text_visible = ((frames / 16) & 1) == 0;
    return phase;
}

void renderFrame(const VideoAdapter& video, const RomFonts& fonts, const RenderPhase& phase,
                 Frame& frame) {
    const VideoModeInfo& m = video.modeInfo();
    frame.width_px = m.width_px;
    frame.height_px = m.height_px;
    // Zero bytes are black, so a blanked display still yields a full-size frame.
    frame.rgb.assign(static_cast<size_t>(m.width_px) * static_cast<size_t>(m.height_px) * 3, 0);
    const bool colour_card = video.kind() == AdapterKind::Ega || video.kind() == AdapterKind::Vga;
    // Blanked: the sequencer's screen-off bit (EGA/VGA) or the CGA/MDA video-enable bit.
    if (colour_card ? video.screenOff() : (video.cgaModeControl() & 0x08) == 0) return;
    Painter p{frame};
    switch (m.family) {
        case ModeFamily::Text:
            renderText(video, fonts, phase, p);
            break;
        case ModeFamily::Planar16:
            renderPlanar(video, p);
            break;
        case ModeFamily::Cga4:
        case ModeFamily::Cga2:
            renderCga(video, p);
            break;
    }
}

namespace {

// libpng delivers the file in pieces, which are appended in the order they come.
void appendPngBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), n);
}

void flushNothing(png_structp) {}

}  // namespace

// Returns true once out holds a complete PNG; after a failure its contents must not be used, as
// part of a picture may already be there.
bool encodeFramePng(const Frame& frame, std::string& out) {
    out.clear();
    if (frame.width_px <= 0 || frame.height_px <= 0) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // With no error handler given, libpng reports an error by jumping back here, so this must
    // stand before the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width_px),
                 static_cast<png_uint_32>(frame.height_px), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height_px; ++y) {
        png_write_row(
            png, const_cast<png_bytep>(
                     &frame.rgb[static_cast<size_t>(y) * static_cast<size_t>(frame.width_px) * 3]));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Encoding comes first, so a frame that cannot be encoded leaves the file at path untouched.
bool writeFramePng(const Frame& frame, const std::string& path, std::string& error) {
    std::string bytes;
    if (!encodeFramePng(frame, bytes)) {
        error = path + ": no picture to write";
        return false;
    }
    return writeFileBounded(path, bytes, error);
}

bool writeFramePng(const Frame& frame, const std::string& path) {
    std::string error;
    return writeFramePng(frame, path, error);
}

}  // namespace pc
