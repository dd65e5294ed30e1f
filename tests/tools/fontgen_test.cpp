// The generated font files: they decode (by the reader's rules) into exactly 24 fonts,
// and each font holds the glyphs of its character set and line attribute, derived from
// the character ROM the generator made from the same source font.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kSlots = 24;
constexpr int kFontBytes = 4096;
using Font = std::vector<uint8_t>;  // 256 glyphs x 16 rows

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes a font file the way the terminal reads it: records of 256 bytes, first byte 0,
// 127 (count, value) pairs; a slot ends after the record in which its total reaches
// 4095; a total above 4096 is damage. Returns an empty list on any damage.
std::vector<Font> decode(const std::vector<uint8_t>& file, size_t* records_used = nullptr) {
    std::vector<Font> fonts;
    size_t pos = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        Font font(kFontBytes, 0);
        int total = 0;
        while (total < 4095) {
            if (pos + 256 > file.size() || file[pos] != 0) return {};
            for (int k = 2; k < 256; k += 2) {
                const int count = file[pos + static_cast<size_t>(k)];
                const uint8_t value = file[pos + static_cast<size_t>(k) + 1];
                const int at = total;
                total += count;
                if (count != 0 && total < 4096)
                    for (int i = 0; i < count; ++i) font[static_cast<size_t>(at + i)] = value;
            }
            pos += 256;
            if (total > 4096) return {};
        }
        fonts.push_back(std::move(font));
    }
    if (records_used) *records_used = pos / 256;
    return fonts;
}

struct Rom {
    int height;
    std::vector<uint8_t> rows;
    uint8_t row(int ch, int y) const { return rows[static_cast<size_t>(ch * height + y)]; }
    bool pixel(int ch, int x, int y) const { return (row(ch, y) >> (7 - x)) & 1; }
};

Rom loadRom(int height) {
    Rom r{height, readFile(TAVIK_BINARY_DIR "/data/rom8x" + std::to_string(height) + ".fnt")};
    EXPECT_EQ(r.rows.size(), static_cast<size_t>(256 * height));
    return r;
}

bool fontPixel(const Font& f, int ch, int x, int y) {
    return (f[static_cast<size_t>(ch * 16 + y)] >> (7 - x)) & 1;
}

// The line-drawing set: received code -> glyph shown.
const std::array<int, 31> kLineDrawing = {7,   176, 32,  32,  32,  32,  248, 241, 32, 32,  217,
                                          191, 218, 192, 197, 196, 196, 196, 95,  95, 195, 180,
                                          193, 194, 179, 243, 242, 227, 240, 156, 4};

// The ROM glyph each set shows at a code.
int sourceGlyph(int set, int ch) {
    if (set == 1 && ch == '#') return 156;
    if (set == 2 && ch >= 96 && ch <= 126) return kLineDrawing[static_cast<size_t>(ch - 96)];
    if (set == 5) return ch | 0x80;
    return ch;
}

struct FileCase {
    const char* file;
    int rom_height;
    int cell_height;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.file;
}

class FontFile : public testing::TestWithParam<FileCase> {};

TEST_P(FontFile, DecodesToAllSlotsWithNothingLeftOver) {
    const auto file = readFile(std::string(TAVIK_BINARY_DIR "/data/") + GetParam().file);
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(file.size() % 256, 0u);
    size_t used = 0;
    const auto fonts = decode(file, &used);
    ASSERT_EQ(fonts.size(), static_cast<size_t>(kSlots));
    EXPECT_EQ(used * 256, file.size()) << "no bytes after the last slot";
}

TEST_P(FontFile, EverySlotHoldsItsSetAndLineAttribute) {
    const FileCase& c = GetParam();
    const auto fonts = decode(readFile(std::string(TAVIK_BINARY_DIR "/data/") + c.file));
    ASSERT_EQ(fonts.size(), static_cast<size_t>(kSlots));
    const Rom rom = loadRom(c.rom_height);
    const int h = c.cell_height;
    // The 14-row ROM is cut to 12 rows: row y of the cell is ROM row y + 1, or y for the
    // glyphs that use the top row and nothing below row 11.
    auto cellPixel = [&](int glyph, int x, int y) {
        if (h == rom.height) return rom.pixel(glyph, x, y);
        const bool shifted = rom.row(glyph, 0) && !rom.row(glyph, 12) && !rom.row(glyph, 13);
        return rom.pixel(glyph, x, shifted ? y : y + 1);
    };
    for (int set = 0; set < 6; ++set) {
        for (int attr = 0; attr < 4; ++attr) {
            const Font& f = fonts[static_cast<size_t>(set * 4 + attr)];
            SCOPED_TRACE(testing::Message() << "set " << set << " line attribute " << attr);
            for (int ch = 0; ch < 256; ++ch) {
                for (int y = 0; y < 16; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        if (ch == 255 && y == 15) continue;  // never coded; reads as 0
                        bool want = false;
                        if (y < h) {
                            if (attr == 0) {
                                want = cellPixel(sourceGlyph(set, ch), x, y);
                            } else {
                                // Doubled: left half of c at c, right half at c + 128.
                                const int base = ch & 0x7F;
                                const int sx = (ch >= 128 ? 4 : 0) + x / 2;
                                const int sy = attr == 1 ? y : (attr == 2 ? 0 : h / 2) + y / 2;
                                want = cellPixel(sourceGlyph(set, base), sx, sy);
                            }
                        }
                        ASSERT_EQ(fontPixel(f, ch, x, y), want)
                            << "code " << ch << " pixel " << x << "," << y;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FontFile,
                         testing::Values(FileCase{"615font.vga", 16, 16},
                                         FileCase{"615font.ega", 14, 12}),
                         [](const auto& test_info) {
                             return std::string(test_info.param.file[8] == 'v' ? "vga" : "ega");
                         });

TEST(Roms, KnownGlyphShapes) {
    for (int height : {8, 14, 16}) {
        SCOPED_TRACE(height);
        const Rom rom = loadRom(height);
        for (int y = 0; y < height; ++y) {
            EXPECT_EQ(rom.row(0xDB, y), 0xFF) << "full block";
            EXPECT_EQ(rom.row(' ', y), 0x00);
            EXPECT_EQ(rom.row(0, y), 0x00);
            EXPECT_EQ(rom.row(0xDD, y), 0xF0) << "left half block";
        }
        // Single horizontal line: full rows only, at least one of them.
        int full = 0;
        for (int y = 0; y < height; ++y) {
            EXPECT_TRUE(rom.row(0xC4, y) == 0 || rom.row(0xC4, y) == 0xFF);
            full += rom.row(0xC4, y) == 0xFF;
            // Vertical line and the cross share the same columns on every row.
            EXPECT_EQ(rom.row(0xB3, y) & rom.row(0xC5, y), rom.row(0xB3, y));
        }
        EXPECT_GE(full, 1);
        // Every printable code has a glyph.
        for (int ch = 1; ch < 255; ++ch) {
            if (ch == ' ') continue;
            int lit = 0;
            for (int y = 0; y < height; ++y) lit += rom.row(ch, y) != 0;
            EXPECT_GT(lit, 0) << "code " << ch;
        }
    }
}

TEST(Generator, FailsCleanlyOnAMissingFont) {
    const std::string dir = testing::TempDir() + "/fontgen_missing";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string tool = TAVIK_BINARY_DIR "/tools/tavik_fontgen";
    const std::string cmd = "'" + tool + "' --vga /nonexistent.ttf --ega /nonexistent.ttf --cga " +
                            "/nonexistent.ttf --out '" + dir + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing half-written";
    const int usage = std::system(("'" + tool + "' --vga 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(usage));
    EXPECT_EQ(WEXITSTATUS(usage), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
