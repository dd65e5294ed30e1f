// The terminal's own fonts for the graphics view: loading the 24 run-length coded fonts,
// the plane masks per attribute, and drawing one glyph cell into the planar memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tavik/screen/video_state.h"

namespace tavik {

struct Tavik;

// Reads "615font.ega" (cellHeight 12) or "615font.vga" from the configuration directory,
// else from the data directory. Returns 0; on a missing or damaged file the display
// falls back to the plain text mode, "Error reading fonts!" goes to the console and -1
// is returned.
int loadFonts(Tavik& t);

// Decodes a whole font file into out (kFontSlots * kFontBytes bytes, zero-filled by the
// caller). Returns 0, or -1 for a short record, a record not starting with 0, a font
// whose total runs above 4096 bytes, or a file that ends before the 24th font.
int decodeFonts(const uint8_t* data, size_t size, uint8_t* out);

// Fills VideoState::planeMasks, for fonts just loaded (what the glyph drawers knew of the
// cells is forgotten).
void planeMasks(VideoState& v);

// Glyph types of drawGlyph.
enum GlyphType : int { kGlyphNormal = 0, kGlyphAsIs = 1, kGlyphLineCursor = 2 };
inline constexpr int kFontUnderline = 0x20;  // font index bit: draw the underline row

// Draws character ch of font slot (fontIndex & 31) at screen cell (row, col) of the
// graphics view in attr; fontIndex bit 5 adds the underline scan line.
void drawGlyph(Tavik& t, int type, int fontIndex, uint8_t ch, uint8_t attr, int row, int col);
// Draws `count` cells side by side from screen cell (row, col), as drawGlyph with
// kGlyphNormal draws each: cell i is character cells[2i] in attribute cells[2i + 1], from
// font index sets[i] * 4 (a model cell's set and underline bit, on a row of normal size).
// The picture and the adapter's state are those of the cell-by-cell drawing.
void drawGlyphRow(Tavik& t, int row, int col, int count, const uint8_t* cells, const uint8_t* sets);

// Forgets what the glyph drawers know of the planes' cells (VideoState::painted): for a
// change of the fonts or of the record of drawn cells.
void forgetPainted(VideoState& v);

// The code page 437 code a user would recognise for ch drawn in set (line drawing,
// pound sign and upper half translated back).
uint8_t recognisableCode(int set, uint8_t ch);

}  // namespace tavik
