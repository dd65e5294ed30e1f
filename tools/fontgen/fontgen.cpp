// tavik_fontgen: builds the terminal's font files and the adapter's character ROMs from
// code page 437 TrueType fonts drawn on an exact pixel grid (fonts-pc's Px437 IBM fonts).
//
//   tavik_fontgen --vga FONT16.ttf --ega FONT14.ttf --cga FONT8.ttf --out DIR
//
// writes into DIR:
//   rom8x16.fnt, rom8x14.fnt, rom8x8.fnt   256 glyphs, one byte a pixel row (leftmost pixel
//                                          in the high bit), cell-height rows each
//   615font.vga  24 fonts of 256 glyphs x 16 rows from the 8 x 16 glyphs
//   615font.ega  the same from the 8 x 14 glyphs cut to the 12 rows of the EGA graphics
//                view (see cutTo12Rows)
//
// A terminal font file holds font slots 0 to 23 (slot = character set x 4 + line
// attribute) one after another. Each slot is coded in records of 256 bytes: byte 0 is 0,
// byte 1 unused (0), then 127 pairs (count, value) meaning "count bytes of value". A
// slot's runs add up to 4095 bytes (the 256 x 16 glyph bytes except the last one, which
// the reader leaves zero); unused pairs of its last record are (0, 0).
//
// Character sets: 0 ASCII, 1 United Kingdom (the pound sign at "#"), 2 line drawing (the
// received codes 96-126 show their line-drawing glyphs), 3 and 4 as ASCII, 5 the upper
// half (the glyph of code c + 128 at c). Line attributes: 0 normal; 1 double width (left
// half of character c at c, right half at c + 128); 2 and 3 double width and double height,
// top and bottom halves.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc/video_cp437.h"

namespace {

constexpr int kGlyphBytes = 16;
constexpr int kFontBytes = 256 * kGlyphBytes;  // 4096
constexpr int kCodedBytes = kFontBytes - 1;    // 4095: what a slot's runs add up to
constexpr int kRecordBytes = 256;
constexpr int kPairsPerRecord = (kRecordBytes - 2) / 2;  // 127

// Received code -> code page 437 glyph of the line-drawing set, for codes 96 to 126.
constexpr std::array<uint8_t, 31> kLineDrawing = {
    7,   176, 32,  32,  32,  32,  248, 241,  // 96-103
    32,  32,  217, 191, 218, 192, 197, 196,  // 104-111
    196, 196, 95,  95,  195, 180, 193, 194,  // 112-119
    179, 243, 242, 227, 240, 156, 4,         // 120-126
};
constexpr uint8_t kPoundGlyph = 156;

using Font = std::array<uint8_t, kFontBytes>;  // 256 glyphs x 16 rows

struct Rom {
    int height = 0;
    std::vector<uint8_t> rows;  // 256 x height
    uint8_t row(int ch, int y) const { return rows[static_cast<size_t>(ch * height + y)]; }
};

bool rasterise(FT_Library lib, const char* path, int cell_height, Rom& rom) {
    FT_Face face;
    if (FT_New_Face(lib, path, 0, &face) != 0) {
        std::fprintf(stderr, "tavik_fontgen: cannot open font %s\n", path);
        return false;
    }
    bool ok = true;
    const int units_tall = face->ascender - face->descender;
    if (units_tall <= 0 || !FT_IS_SCALABLE(face)) {
        std::fprintf(stderr, "tavik_fontgen: %s is not a scalable font\n", path);
        FT_Done_Face(face);
        return false;
    }
    // The pixel size that makes ascender + descender exactly the cell height.
    const int ppem = cell_height * face->units_per_EM / units_tall;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    rom.height = cell_height;
    rom.rows.assign(static_cast<size_t>(256 * cell_height), 0);
    int missing = 0;
    for (int ch = 0; ch < 256; ++ch) {
        if (ch == 0 || pc::kCp437ToUnicode[ch] == 0x20 || pc::kCp437ToUnicode[ch] == 0xA0)
            continue;  // blank glyphs
        FT_UInt index = FT_Get_Char_Index(face, pc::kCp437ToUnicode[ch]);
        if (index == 0 ||
            FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
            std::fprintf(stderr, "tavik_fontgen: %s has no glyph for code %d (U+%04X)\n", path, ch,
                         static_cast<unsigned>(pc::kCp437ToUnicode[ch]));
            ++missing;
            continue;
        }
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned y = 0; y < bm.rows; ++y) {
            const int row = ascent - g->bitmap_top + static_cast<int>(y);
            if (row < 0 || row >= cell_height) continue;
            for (unsigned x = 0; x < bm.width; ++x) {
                const int col = g->bitmap_left + static_cast<int>(x);
                if (col < 0 || col >= 8) continue;
                const uint8_t* line = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                if ((line[x / 8] >> (7 - x % 8)) & 1)
                    rom.rows[static_cast<size_t>(ch * cell_height + row)] |=
                        static_cast<uint8_t>(0x80 >> col);
            }
        }
    }
    if (missing) ok = false;
    FT_Done_Face(face);
    return ok;
}

// The 12-row cells of the EGA graphics view from 14-row glyphs: rows 1 to 12, dropping the
// top and bottom rows (blank in letters, continued alike in line and block glyphs). A
// glyph lit in row 0 but blank in rows 12 and 13 ($, ^, `, accented capitals) keeps rows
// 0 to 11 instead, so it loses nothing and sits one row higher.
Rom cutTo12Rows(const Rom& rom14) {
    Rom out;
    out.height = 12;
    out.rows.assign(256 * 12, 0);
    for (int c = 0; c < 256; ++c) {
        const bool top_lit = rom14.row(c, 0) != 0;
        const bool bottom_blank = rom14.row(c, 12) == 0 && rom14.row(c, 13) == 0;
        const int first = (top_lit && bottom_blank) ? 0 : 1;
        for (int y = 0; y < 12; ++y)
            out.rows[static_cast<size_t>(c * 12 + y)] = rom14.row(c, first + y);
    }
    return out;
}

// The 16-row glyph table of one character set, from `rows_used` rows of the ROM starting
// at `first_row`.
Font baseFont(const Rom& rom, int first_row, int rows_used, int set) {
    Font f{};
    for (int c = 0; c < 256; ++c) {
        int src = c;
        if (set == 1 && c == '#') src = kPoundGlyph;
        if (set == 2 && c >= 96 && c <= 126) src = kLineDrawing[static_cast<size_t>(c - 96)];
        if (set == 5) src = c | 0x80;
        for (int y = 0; y < rows_used; ++y)
            f[static_cast<size_t>(c * kGlyphBytes + y)] = rom.row(src, first_row + y);
    }
    return f;
}

// Four pixels (the high nibble of `bits`) doubled into eight.
uint8_t doubleNibble(uint8_t bits) {
    uint8_t out = 0;
    for (int i = 0; i < 4; ++i)
        if (bits & (0x80 >> i)) out |= static_cast<uint8_t>(0xC0 >> (2 * i));
    return out;
}

// Line attribute 1, 2 or 3 from a base font of `height` rows.
Font scaledFont(const Font& base, int height, int line_attr) {
    Font f{};
    for (int c = 0; c < 128; ++c) {
        for (int y = 0; y < height; ++y) {
            int src_row = y;
            if (line_attr == 2) src_row = y / 2;
            if (line_attr == 3) src_row = height / 2 + y / 2;
            const uint8_t bits = base[static_cast<size_t>(c * kGlyphBytes + src_row)];
            f[static_cast<size_t>(c * kGlyphBytes + y)] = doubleNibble(bits);
            f[static_cast<size_t>((c + 128) * kGlyphBytes + y)] =
                doubleNibble(static_cast<uint8_t>(bits << 4));
        }
    }
    return f;
}

// Run-length codes one slot into whole records.
void encodeSlot(const Font& font, std::vector<uint8_t>& out) {
    std::vector<std::pair<uint8_t, uint8_t>> runs;
    int i = 0;
    while (i < kCodedBytes) {
        const uint8_t v = font[static_cast<size_t>(i)];
        int n = 1;
        while (i + n < kCodedBytes && n < 255 && font[static_cast<size_t>(i + n)] == v) ++n;
        runs.emplace_back(static_cast<uint8_t>(n), v);
        i += n;
    }
    for (size_t r = 0; r < runs.size(); r += kPairsPerRecord) {
        uint8_t record[kRecordBytes] = {};
        for (size_t k = 0; k < kPairsPerRecord && r + k < runs.size(); ++k) {
            record[2 + 2 * k] = runs[r + k].first;
            record[3 + 2 * k] = runs[r + k].second;
        }
        out.insert(out.end(), record, record + kRecordBytes);
    }
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "tavik_fontgen: cannot write %s\n", tmp.c_str());
        return false;
    }
    const bool ok = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "tavik_fontgen: cannot write %s\n", path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool writeTerminalFont(const std::string& path, const Rom& rom, int first_row, int height) {
    std::vector<uint8_t> out;
    for (int set = 0; set < 6; ++set) {
        const Font base = baseFont(rom, first_row, height, set);
        for (int line_attr = 0; line_attr < 4; ++line_attr) {
            const Font font = line_attr == 0 ? base : scaledFont(base, height, line_attr);
            // The last byte (bottom row of glyph 255) is never coded: the reader leaves it
            // zero. Only the scaled slots can lose a lit pixel row there, the last row of
            // the right half of code 127, which the terminal never shows.
            encodeSlot(font, out);
        }
    }
    return writeFile(path, out.data(), out.size());
}

int usage() {
    std::fprintf(stderr,
                 "usage: tavik_fontgen --vga FONT8x16.ttf --ega FONT8x14.ttf --cga FONT8x8.ttf "
                 "--out DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* vga = nullptr;
    const char* ega = nullptr;
    const char* cga = nullptr;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--vga") && has_value)
            vga = argv[++i];
        else if (!std::strcmp(argv[i], "--ega") && has_value)
            ega = argv[++i];
        else if (!std::strcmp(argv[i], "--cga") && has_value)
            cga = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && has_value)
            out = argv[++i];
        else
            return usage();
    }
    if (!vga || !ega || !cga || out.empty()) return usage();

    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "tavik_fontgen: FreeType did not start\n");
        return 1;
    }
    Rom rom16, rom14, rom8;
    bool ok = rasterise(lib, vga, 16, rom16) && rasterise(lib, ega, 14, rom14) &&
              rasterise(lib, cga, 8, rom8);
    FT_Done_FreeType(lib);
    if (!ok) return 1;

    ok = writeFile(out + "/rom8x16.fnt", rom16.rows.data(), rom16.rows.size()) &&
         writeFile(out + "/rom8x14.fnt", rom14.rows.data(), rom14.rows.size()) &&
         writeFile(out + "/rom8x8.fnt", rom8.rows.data(), rom8.rows.size()) &&
         writeTerminalFont(out + "/615font.vga", rom16, 0, 16) &&
         writeTerminalFont(out + "/615font.ega", cutTo12Rows(rom14), 0, 12);
    return ok ? 0 : 1;
}
