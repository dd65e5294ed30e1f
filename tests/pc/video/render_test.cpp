// The pixels the monitor shows: a known text cell in each family, attributes, blink,
// cursor, graphics pixels through the palette, and the PNG file.
#include "pc/render.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "pc/video.h"

namespace {

// Puts known bytes into an emulated adapter's memory or ports, draws a frame from it and compares
// chosen pixels with colours worked out by hand. Text tests write character and attribute pairs,
// then compare whole cells against the same ROM glyphs the renderer was given. Graphics tests go
// through the adapter's ports or its interleaved memory instead. The fonts are loaded once, on
// first use, and shared, while no adapter is shared between tests. The mode has to be set before
// anything is written, because segment, columns and cell size all come from it.
const pc::RomFonts& roms() {
    static pc::RomFonts fonts = [] {
        pc::RomFonts f;
        // Runs only in the test that first needs the fonts. A failed load is reported there, and
        // later tests get the same object without another try.
        EXPECT_TRUE(pc::loadRomFonts(TAVIK_BINARY_DIR "/data", f));
        return f;
    }();
    return fonts;
}

void putCell(pc::VideoAdapter& v, int row, int col, uint8_t ch, uint8_t attr) {
    const uint8_t cell[] = {ch, attr};
    // Two bytes per cell: row 1, column 2 of an 80-column mode is at (80 + 2) * 2 = 164.
    v.writeText(v.modeInfo().segment, static_cast<size_t>((row * v.modeInfo().columns + col) * 2),
                cell);
}

// The phase holds text visibility first, then cursor visibility, so by default blinking text shows
// and the cursor does not.
pc::Frame render(const pc::VideoAdapter& v, pc::RenderPhase phase = {true, false}) {
    pc::Frame f;
    pc::renderFrame(v, roms(), phase, f);
    return f;
}

// Checks every pixel of a cell against the ROM glyph: lit pixels fg, the others bg.
void expectGlyph(const pc::Frame& f, const pc::VideoAdapter& v, int row, int col, uint8_t ch,
                 pc::Rgb8 fg, pc::Rgb8 bg) {
    const auto& m = v.modeInfo();
    const pc::RomFont& font = roms().forHeight(m.cell_height_px);
    ASSERT_TRUE(font.loaded());
    int lit = 0;
    for (int y = 0; y < m.cell_height_px; ++y) {
        for (int x = 0; x < m.cell_width_px; ++x) {
            // Bit 7 is the leftmost pixel. The x < 8 test comes first so that the ninth column
            // never shifts by a negative count.
            bool on = x < 8 && ((font.row(ch, y) >> (7 - x)) & 1);
            // In nine-pixel cells the last column repeats bit 0 of the glyph row, but only for
            // codes C0 to DF: 0xC4 runs on into the next cell, 0xB3 does not.
            if (x == 8) on = ch >= 0xC0 && ch <= 0xDF && (font.row(ch, y) & 1);
            lit += on;
            // A failed ASSERT leaves only this helper; the calling test carries on with its next
            // check.
            ASSERT_EQ(f.pixel(col * m.cell_width_px + x, row * m.cell_height_px + y), on ? fg : bg)
                << "pixel " << x << "," << y << " of code " << int(ch);
        }
    }
    // Without this a blank glyph would match an empty cell. It also means the helper cannot be
    // used for a space.
    EXPECT_GT(lit, 0) << "the glyph has pixels";
}

TEST(RenderText, KnownCellInEachFamily) {
    struct Row {
        pc::AdapterKind kind;
        uint8_t mode;
        int width, height;
        pc::Rgb8 yellow, blue;  // attribute 0x1E
    };
    const pc::Rgb8 yellow{0xFF, 0xFF, 0x55}, blue{0x00, 0x00, 0xAA};
    const Row rows[] = {
        {pc::AdapterKind::Cga, 0x03, 640, 200, yellow, blue},
        {pc::AdapterKind::Ega, 0x03, 640, 350, yellow, blue},
        {pc::AdapterKind::Vga, 0x03, 640, 400, yellow, blue},
        {pc::AdapterKind::Vga, 0x23, 1056, 400, yellow, blue},
        {pc::AdapterKind::Vga, 0x24, 1056, 392, yellow, blue},
        {pc::AdapterKind::Vga, 0x26, 1056, 480, yellow, blue},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << pc::adapterName(r.kind) << " mode " << int(r.mode));
        pc::VideoAdapter v(r.kind);
        ASSERT_TRUE(v.setMode(r.mode));
        const int last_row = v.modeInfo().rows - 1, last_col = v.modeInfo().columns - 1;
        putCell(v, 1, 2, 'A', 0x1E);
        // The bottom right cell depends on the full row length and row count, so a wrong stride or
        // size shows here even if the top left is right.
        putCell(v, last_row, last_col, 'g', 0x1E);
        putCell(v, 0, 0, 0xDB, 0x07);
        const pc::Frame f = render(v);
        ASSERT_EQ(f.width_px, r.width);
        ASSERT_EQ(f.height_px, r.height);
        expectGlyph(f, v, 1, 2, 'A', r.yellow, r.blue);
        expectGlyph(f, v, last_row, last_col, 'g', r.yellow, r.blue);
        expectGlyph(f, v, 0, 0, 0xDB, pc::Rgb8{0xAA, 0xAA, 0xAA}, pc::Rgb8{});  // full block
    }
}

TEST(RenderText, MonochromeAttributesAndNinthColumn) {
    pc::VideoAdapter v(pc::AdapterKind::Mono);
    putCell(v, 0, 0, 'A', 0x07);
    putCell(v, 0, 1, 'A', 0x0F);
    putCell(v, 0, 2, 'A', 0x70);
    putCell(v, 0, 3, 'A', 0x01);
    putCell(v, 0, 4, 'A', 0x00);
    putCell(v, 0, 5, 0xC4, 0x07);  // line character: 9th column continues it
    putCell(v, 0, 6, 0xB3, 0x07);  // outside C0-DF: 9th column stays background
    putCell(v, 0, 7, 'A', 0x12);   // any colour foreground shows as normal text
    const pc::Frame f = render(v);
    ASSERT_EQ(f.width_px, 720);
    ASSERT_EQ(f.height_px, 350);
    const pc::Rgb8 black{};
    expectGlyph(f, v, 0, 0, 'A', pc::kMonoNormal, black);
    expectGlyph(f, v, 0, 1, 'A', pc::kMonoBright, black);
    expectGlyph(f, v, 0, 2, 'A', black, pc::kMonoNormal);
    expectGlyph(f, v, 0, 5, 0xC4, pc::kMonoNormal, black);
    expectGlyph(f, v, 0, 6, 0xB3, pc::kMonoNormal, black);
    // Underline: the cell's bottom line lit across all nine columns.
    for (int x = 0; x < 9; ++x) EXPECT_EQ(f.pixel(27 + x, 13), pc::kMonoNormal);
    // Attribute 0: nothing visible.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(f.pixel(36 + x, y), black);
    // The 9th column of the horizontal line is lit on its lit row.
    bool ninth_lit = false;
    // The test does not assume which line of the glyph is lit, so it accepts any of the 14. Cell 5
    // starts at x = 45, which puts its ninth column at 53.
    for (int y = 0; y < 14; ++y) ninth_lit |= f.pixel(45 + 8, y) == pc::kMonoNormal;
    EXPECT_TRUE(ninth_lit);
    expectGlyph(f, v, 0, 7, 'A', pc::kMonoNormal, black);
}

TEST(RenderText, BlinkFollowsPhaseAndBlinkBit) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    // 0x9E is 0x80 for blink, background 1 and foreground 0xE. With blink off the same high digit
    // reads as background 9, bright blue.
    putCell(v, 0, 0, 'A', 0x9E);  // blinking yellow on blue
    const pc::Rgb8 yellow{0xFF, 0xFF, 0x55}, blue{0x00, 0x00, 0xAA};
    expectGlyph(render(v, {true, false}), v, 0, 0, 'A', yellow, blue);
    const pc::Frame off = render(v, {false, false});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(off.pixel(x, y), blue);
    // With blink turned off, bit 7 is a bright background and nothing blinks.
    v.setBlink(false);
    expectGlyph(render(v, {false, false}), v, 0, 0, 'A', yellow, pc::Rgb8{0x55, 0x55, 0xFF});
}

TEST(RenderText, CursorShapeAndPhase) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    // A space lights no pixels of its own, so any yellow in this cell comes from the cursor, which
    // takes the cell's foreground colour.
    putCell(v, 3, 5, ' ', 0x1E);
    v.setCursorPosition(3, 5);
    v.setCursorShape(0x0607);
    const pc::Rgb8 yellow{0xFF, 0xFF, 0x55}, blue{0x00, 0x00, 0xAA};
    const int x0 = 5 * 8, y0 = 3 * 16;
    pc::Frame f = render(v, {true, true});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(f.pixel(x0 + x, y0 + y), y >= 14 ? yellow : blue) << x << "," << y;
    f = render(v, {true, false});
    EXPECT_EQ(f.pixel(x0, y0 + 15), blue) << "off phase";
    // Bit 5 of the start byte hides the cursor even in its visible phase.
    v.setCursorShape(0x2000);
    f = render(v, {true, true});
    EXPECT_EQ(f.pixel(x0, y0 + 15), blue) << "hidden";
    v.setCursorShape(0x0107);
    f = render(v, {true, true});
    EXPECT_EQ(f.pixel(x0, y0), blue);
    EXPECT_EQ(f.pixel(x0, y0 + 1), yellow);
    EXPECT_EQ(f.pixel(x0 + 7, y0 + 15), yellow);
    v.setCursorPosition(25, 0);  // below the screen: no cursor anywhere
    f = render(v, {true, true});
    EXPECT_EQ(f.pixel(x0, y0 + 8), blue);
}

TEST(RenderText, ShadowBufferIsShownWhileActive) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    v.setDesqview(true);
    auto shadow = v.segmentMemory(v.videoShadowBuffer(0xB800));
    shadow[0] = 0xDB;
    shadow[1] = 0x0C;
    // The cell was stored directly through segmentMemory rather than writeText, so the adapter is
    // told separately that text has changed.
    v.textWritten();
    EXPECT_EQ(render(v).pixel(0, 0), (pc::Rgb8{0xFF, 0x55, 0x55}));
}

// Sets one pixel of a 16-colour planar mode with write mode 2.
void planarPixel(pc::VideoAdapter& v, int x, int y, uint8_t colour) {
    // Eight pixels share a byte address: x = 10, y = 5 at 640 wide gives 5 * 80 + 1 = 401, and the
    // mask below becomes 0x80 >> 2 = 0x20.
    const uint32_t offset = static_cast<uint32_t>(y * (v.modeInfo().width_px / 8) + x / 8);
    v.portOut(0x3CE, 5);
    v.portOut(0x3CF, 2);
    v.portOut(0x3CE, 8);
    v.portOut(0x3CF, static_cast<uint8_t>(0x80 >> (x % 8)));
    // The read fills the latches. The seven masked-out pixels are written back from them, so
    // without it they would take whatever an earlier read left there.
    v.readA000(offset);
    v.writeA000(offset, colour);
    // Index 8 is still selected, so the mask must be restored before index 5 is chosen to return
    // to write mode 0.
    v.portOut(0x3CF, 0xFF);
    v.portOut(0x3CE, 5);
    v.portOut(0x3CF, 0);
}

TEST(RenderGraphics, PlanarPixelThroughPalette) {
    for (auto [kind, mode, height] : {std::tuple{pc::AdapterKind::Vga, uint8_t{0x12}, 480},
                                      std::tuple{pc::AdapterKind::Ega, uint8_t{0x10}, 350}}) {
        SCOPED_TRACE(pc::adapterName(kind));
        pc::VideoAdapter v(kind);
        ASSERT_TRUE(v.setMode(mode));
        planarPixel(v, 10, 5, 0x0C);
        planarPixel(v, 639, height - 1, 0x09);
        pc::Frame f = render(v);
        ASSERT_EQ(f.width_px, 640);
        ASSERT_EQ(f.height_px, height);
        EXPECT_EQ(f.pixel(10, 5), (pc::Rgb8{0xFF, 0x55, 0x55}));
        // The neighbours share the byte with pixel 10, so they show that the bit mask held.
        EXPECT_EQ(f.pixel(9, 5), pc::Rgb8{});
        EXPECT_EQ(f.pixel(11, 5), pc::Rgb8{});
        EXPECT_EQ(f.pixel(639, height - 1), (pc::Rgb8{0x55, 0x55, 0xFF}));
        // A new palette recolours without touching memory.
        std::array<uint32_t, 16> colours{};
        // Red is the low byte and blue the third, in six-bit levels: 0x15 is shown as 0x55 and
        // 0x2A as 0xAA.
        colours[12] = 0x2A0000 | 0x00 | 0x15;  // blue 0x2A, red 0x15
        ASSERT_TRUE(v.remapAllPalette(colours));
        f = render(v);
        EXPECT_EQ(f.pixel(10, 5), (pc::Rgb8{0x55, 0x00, 0xAA}));
    }
}

TEST(RenderGraphics, CgaFourColourInterleave) {
    pc::VideoAdapter v(pc::AdapterKind::Cga);
    ASSERT_TRUE(v.setMode(0x04));
    const uint8_t even[] = {0xC0};  // pixel 0 of line 0: colour 3
    const uint8_t odd[] = {0x01};   // pixel 3 of line 1: colour 1
    v.writeText(0xB800, 0, even);
    v.writeText(0xB800, 0x2000, odd);
    const pc::Frame f = render(v);
    ASSERT_EQ(f.width_px, 320);
    EXPECT_EQ(f.pixel(0, 0), (pc::Rgb8{0xFF, 0xFF, 0xFF})) << "palette 1 bright: white";
    EXPECT_EQ(f.pixel(3, 1), (pc::Rgb8{0x55, 0xFF, 0xFF})) << "bright cyan";
    EXPECT_EQ(f.pixel(1, 0), pc::Rgb8{});
}

TEST(RenderGraphics, ScreenOffIsBlack) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    putCell(v, 0, 0, 0xDB, 0x0F);
    v.portOut(0x3C4, 1);
    v.portOut(0x3C5, 0x21);
    EXPECT_EQ(render(v).pixel(0, 0), pc::Rgb8{});
    // Index 1 is still selected, so one data write clears the screen-off bit 0x20. The cell was
    // kept and shows again.
    v.portOut(0x3C5, 0x01);
    EXPECT_EQ(render(v).pixel(0, 0), (pc::Rgb8{0xFF, 0xFF, 0xFF}));
}

TEST(RenderPhase, CountersOfTheCard) {
    EXPECT_TRUE(pc::renderPhaseAt(0).cursor_visible);
    EXPECT_TRUE(pc::renderPhaseAt(0).text_visible);
    // The cursor blinks faster than text: at 140 only the cursor has gone, and by 270 it is back
    // while the text is hidden.
    EXPECT_FALSE(pc::renderPhaseAt(140).cursor_visible);
    EXPECT_TRUE(pc::renderPhaseAt(140).text_visible);
    EXPECT_FALSE(pc::renderPhaseAt(270).text_visible);
    EXPECT_TRUE(pc::renderPhaseAt(270).cursor_visible);
}

TEST(Png, WrittenFrameReadsBack) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    ASSERT_TRUE(v.setMode(0x12));
    // Yellow has different red and blue levels, so swapped channels in the file would fail the
    // comparison.
    planarPixel(v, 3, 2, 0x0E);
    const pc::Frame f = render(v);
    // A name of this process's own: the build trees of one machine may run this test at once.
    const std::string path = testing::TempDir() + "/render_test." + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(pc::writeFramePng(f, path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format goes in after the header is read and before PNG_IMAGE_SIZE, which depends on it:
    // 640 * 480 * 3 = 921600 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout f.rgb must have for the vectors to
    // be equal.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    EXPECT_EQ(pixels, f.rgb);
    std::filesystem::remove(path);

    EXPECT_FALSE(pc::writeFramePng(f, "/nonexistent-dir/x.png"));
    // A frame without pixels is refused even though the directory can be written.
    EXPECT_FALSE(pc::writeFramePng(pc::Frame{}, testing::TempDir() + "/empty." + std::to_string(getpid()) + ".png"));
}

TEST(RomFonts, MissingDirectoryLoadsNothing) {
    pc::RomFonts fonts;
    EXPECT_FALSE(pc::loadRomFonts("/nonexistent-dir", fonts));
    EXPECT_FALSE(fonts.font8x16.loaded());
    // Rendering without fonts still draws the cell colours.
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    putCell(v, 0, 0, 'A', 0x1E);
    pc::Frame f;
    // Called directly because render() would supply the loaded fonts.
    pc::renderFrame(v, fonts, {true, false}, f);
    EXPECT_EQ(f.pixel(2, 2), (pc::Rgb8{0x00, 0x00, 0xAA}));
}

}  // namespace
