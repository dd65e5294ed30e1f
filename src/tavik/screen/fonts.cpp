// The terminal's fonts: the run-length file format, the plane masks and the glyph
// renderer of the graphics view.
#include "tavik/screen/fonts.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define TAVIK_AVX2_CELLS 1
#endif

#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr int kRecordBytes = 256;
constexpr int kFontComplete = 4095;  // a font is complete once its total reaches this

// What the line-drawing set shows for the received codes 96..126, as the code page 437
// character that carries the same picture.
constexpr uint8_t kLineDrawingShown[31] = {
    7,   176, 32, 32, 32,  32,  248, 241, 32,  32,  217, 191, 218, 192, 197, 196,
    196, 196, 95, 95, 195, 180, 193, 194, 179, 243, 242, 227, 240, 156, 4,
};

}  // namespace

int decodeFonts(const uint8_t* data, size_t size, uint8_t* out) {
    size_t pos = 0;
    for (int slot = 0; slot < kFontSlots; ++slot) {
        uint8_t* font = out + static_cast<size_t>(slot) * kFontBytes;
        int total = 0;
        while (total < kFontComplete) {
            if (size - pos < kRecordBytes) return -1;  // short record (or none)
            const uint8_t* rec = data + pos;
            pos += kRecordBytes;
            if (rec[0] != 0) return -1;
            for (int i = 2; i < kRecordBytes; i += 2) {
                const int count = rec[i];
                const uint8_t value = rec[i + 1];
                total += count;
                // A run that reaches 4096 or beyond is counted but not stored.
                if (count != 0 && total < kFontBytes)
                    std::memset(font + (total - count), value, static_cast<size_t>(count));
            }
            if (total > kFontBytes) return -1;
        }
    }
    return 0;
}

void planeMasks(VideoState& v) {
    for (int a = 0; a < 256; ++a) {
        const int fg = a & 0x0F;
        const int bg = (a >> 4) & 0x0F;
        std::array<uint8_t, 4> m{};
        for (int p = 0; p < 4; ++p) {
            const int k = ((fg >> p) & 1) | (((bg >> p) & 1) << 1);
            m[static_cast<size_t>(k)] |= static_cast<uint8_t>(1 << p);
        }
        v.planeMasks[static_cast<size_t>(a)] = m;
    }
    for (int a = 0; a < 256; ++a) {
        // A normal glyph shows blink as intensity.
        const int drawn = (a & 0x77) | ((a & 0x80) ? 0x08 : 0);
        const auto& m = v.planeMasks[static_cast<size_t>(drawn)];
        v.glyphWords[static_cast<size_t>(a)] = pc::VideoAdapter::patternWords(m[0], m[1], m[2], m[3]);
    }
    forgetPainted(v);  // made with the fonts: cells drawn before may have other glyphs
}

namespace {

constexpr uint8_t recognisable(int set, uint8_t ch) {
    switch (set) {
        case kSetUk:
            return ch == '#' ? 156 : ch;
        case kSetLineDrawing:
            return (ch >= 96 && ch <= 126) ? kLineDrawingShown[ch - 96] : ch;
        case kSetUpperHalf:
            return ch < 128 ? static_cast<uint8_t>(ch + 128) : ch;
        default:
            return ch;
    }
}

// recognisable for the eight sets a model cell can name, by set and character.
constexpr auto kRecognisable = [] {
    std::array<std::array<uint8_t, 256>, 8> table{};
    for (int set = 0; set < 8; ++set)
        for (int ch = 0; ch < 256; ++ch)
            table[static_cast<size_t>(set)][static_cast<size_t>(ch)] = recognisable(set, static_cast<uint8_t>(ch));
    return table;
}();

}  // namespace

uint8_t recognisableCode(int set, uint8_t ch) { return recognisable(set, ch); }

}  // namespace tavik

namespace tavik {

namespace {

constexpr size_t kMaxFontFile = 8u << 20;  // more than any font file can need

// Reads a whole file (up to kMaxFontFile bytes); false when it cannot be opened.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    // Only a regular file: a FIFO of the name must not hold up the start.
    int fd = pc::openRegularFile(path, O_RDONLY);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    out.clear();
    uint8_t buf[16384];
    size_t n;
    while (out.size() < kMaxFontFile && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + std::min(n, kMaxFontFile - out.size()));
    std::fclose(f);
    return true;
}

}  // namespace

int loadFonts(Tavik& t) {
    VideoState& v = t.video;
    v.fonts.assign(static_cast<size_t>(kFontSlots) * kFontBytes, 0);
    const char* name = v.cellHeight == 12 ? "615font.ega" : "615font.vga";
    std::vector<uint8_t> file;
    bool found = readWholeFile(pc::nativePath(t.paths.configDirectory + "/" + name), file);
    if (!found) found = readWholeFile(pc::dataDirectory() + "/" + name, file);
    const bool ok = found && decodeFonts(file.data(), file.size(), v.fonts.data()) == 0;
    if (ok) {
        planeMasks(v);
        v.fontsLoaded = true;
    } else {
        v.displayMode = plainTextMode(t);
        setupVideo(t, true);
        warningTone(t);
        t.pc.dos.write("Error reading fonts!\n");
        delayTicks(t, 18);
        v.fonts.clear();
        v.fonts.shrink_to_fit();
        v.fontsLoaded = false;
    }
    timer_set(t, 8, v.refreshInterval);
    return ok ? 0 : -1;
}

namespace {

// What the presenters that show the graphics view as text learn of a drawn glyph.
void recordDrawn(VideoState& v, int type, int slot, uint8_t ch, uint8_t attr, bool underline, int row, int col) {
    if (type == kGlyphLineCursor || row >= kDrawnRows) return;
    const int set = slot / 4;
    const bool rightHalf = (slot & 3) != 0 && ch >= 128;
    v.drawn[static_cast<size_t>(row)][static_cast<size_t>(col)] =
        DrawnCell{rightHalf ? static_cast<uint8_t>(32) : kRecognisable[static_cast<size_t>(set)][ch], attr, underline};
}

// The attribute a glyph of `type` is drawn in: blink shows as intensity unless drawn as is.
uint8_t drawnAttr(int type, uint8_t attr) {
    return type == kGlyphAsIs ? attr : static_cast<uint8_t>((attr & 0x77) | ((attr & 0x80) ? 0x08 : 0));
}

// The pixel rows of character ch of font slot `slot` (a blank glyph without the fonts).
const uint8_t* glyphRows(const VideoState& v, int slot, uint8_t ch) {
    static constexpr uint8_t kBlankGlyph[kGlyphRows] = {};
    if (!v.fontsLoaded || slot >= kFontSlots) return kBlankGlyph;
    return v.fonts.data() + static_cast<size_t>(slot) * kFontBytes + static_cast<size_t>(ch) * kGlyphRows;
}

// The key of a glyph drawn as drawGlyph draws it, never 0: the type (normal or as is),
// font slot, character, attribute, underline and whether the fonts are there (else every
// glyph is blank) decide every byte of its cell and what recordDrawn records. The low 16
// bits are the character and attribute as a model cell holds them (character first).
uint32_t paintKey(bool fontsLoaded, int type, int slot, uint8_t ch, uint8_t attr, bool underline) {
    return 0x80000000u | (type == kGlyphAsIs ? 0x40000000u : 0u) | (underline ? 0x20000000u : 0u) |
           static_cast<uint32_t>(slot & 31) << 24 | (fontsLoaded ? 0x10000u : 0u) |
           static_cast<uint32_t>(attr) << 8 | ch;
}

// The painted keys of screen row `row`, forgotten first if anything but the glyph
// drawers wrote the planes since they were kept; nullptr for a row beyond them. A drawer
// that keeps its keys adopts the adapter's planeChanges() after it drew.
uint32_t* paintedRow(VideoState& v, const pc::VideoAdapter& a, int row) {
    if (row < 0 || row >= kPaintedRows) return nullptr;
    if (v.paintedPlaneChanges != a.planeChanges() || v.paintedCellHeight != v.cellHeight) {
        for (auto& r : v.painted) r.fill(0);
        v.paintedPlaneChanges = a.planeChanges();
        v.paintedCellHeight = v.cellHeight;
    }
    return v.painted[static_cast<size_t>(row)].data();
}

// Bits of up to 128 cells of a row, bit i for cell i.
__extension__ typedef unsigned __int128 CellBits;

// The lowest set bit of a non-zero x.
int lowestBit(CellBits x) {
    const auto low = static_cast<uint64_t>(x);
    return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(x >> 64));
}

#if defined(TAVIK_AVX2_CELLS)
// The first count / 8 eights of normalKeys (AVX2), from key base `base`: the cells among
// them whose key is painted[i] as bits of low (cells 0-63) and high (64-127), each key
// then stored in painted[i].
__attribute__((target("avx2"))) void normalKeysEights(uint32_t base, const uint8_t* cells, const uint8_t* sets,
                                                      int count, uint32_t* painted, uint64_t& low, uint64_t& high) {
    const __m256i baseWords = _mm256_set1_epi32(static_cast<int>(base));
    const __m256i setBits = _mm256_set1_epi32(15);
    for (int i = 0; i + 8 <= count; i += 8) {
        // Slot (s & 7) * 4 at bit 24 and underline at bit 29 are s & 15 at bit 26.
        const __m256i s = _mm256_slli_epi32(
            _mm256_and_si256(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sets + i))), setBits),
            26);
        const __m256i c = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 2 * i)));
        const __m256i k = _mm256_or_si256(_mm256_or_si256(baseWords, s), c);
        auto* at = reinterpret_cast<__m256i*>(painted + i);
        const uint64_t eq =
            static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(k, _mm256_loadu_si256(at)))));
        _mm256_storeu_si256(at, k);
        if (i < 64)
            low |= eq << i;
        else
            high |= eq << (i - 64);
    }
}
#endif

// The keys of `count` normal glyphs from model cells and their set bytes (a set byte s
// gives font index s * 4: slot (s & 7) * 4, underline from bit 3), compared with
// painted[i] and then stored there. Returns the cells whose key painted[i] held already
// as bits, with every bit from count on set; painted nullptr: none (nothing is made).
// Eight at a time where `eights` (the processor has AVX2), else four at a time where it
// has SSE2.
CellBits normalKeys(bool fontsLoaded, const uint8_t* cells, const uint8_t* sets, int count, uint32_t* painted,
                    bool eights) {
    (void)eights;  // (no wider way without AVX2)
    const uint32_t base = paintKey(fontsLoaded, kGlyphNormal, 0, 0, 0, false);
    CellBits same = ~CellBits{0} << count;
    if (!painted) return same;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i baseWords = _mm_set1_epi32(static_cast<int>(base));
    const __m128i setBits = _mm_set1_epi32(15);
    uint64_t low = 0, high = 0;
#if defined(TAVIK_AVX2_CELLS)
    if (eights && count >= 8) {
        normalKeysEights(base, cells, sets, count, painted, low, high);
        i = count & ~7;
    }
#endif
    for (; i + 4 <= count; i += 4) {
        // Slot (s & 7) * 4 at bit 24 and underline at bit 29 are s & 15 at bit 26.
        uint32_t four;
        std::memcpy(&four, sets + i, 4);
        __m128i s = _mm_cvtsi32_si128(static_cast<int>(four));
        s = _mm_unpacklo_epi16(_mm_unpacklo_epi8(s, zero), zero);
        s = _mm_slli_epi32(_mm_and_si128(s, setBits), 26);
        const __m128i c = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cells + 2 * i)), zero);
        const __m128i k = _mm_or_si128(_mm_or_si128(baseWords, s), c);
        auto* at = reinterpret_cast<__m128i*>(painted + i);
        // (Kept in halves: a four never straddles bit 64, and a shift of the whole 128
        // bits by a variable count costs several instructions.)
        const uint64_t eq =
            static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(k, _mm_loadu_si128(at)))));
        _mm_storeu_si128(at, k);
        if (i < 64)
            low |= eq << i;
        else
            high |= eq << (i - 64);
    }
    same |= static_cast<CellBits>(high) << 64 | low;
#endif
    for (; i < count; ++i) {
        const uint32_t key = base | static_cast<uint32_t>(sets[i] & 15) << 26 |
                             static_cast<uint32_t>(cells[2 * i + 1]) << 8 | cells[2 * i];
        if (painted[i] == key) same |= CellBits{1} << i;
        painted[i] = key;
    }
    return same;
}

#if defined(TAVIK_AVX2_CELLS)
// What drawGlyphRow sets up for cells k to k + 7 of a row (all within its cells), eight at
// a time (AVX2): each cell's glyph from setFont by its set and character, and the record
// of each drawn cell with its character as it stands. Returns the cells among the eight
// that are underlined (bits 0-7: their patterns still the plain glyphs) and those in a set
// whose recognisable code may differ from the character (bits 8-15: UK, line drawing,
// upper half; their record still holds the character).
__attribute__((target("avx2"))) int glyphCellsEight(const uint8_t* cells, const uint8_t* sets,
                                                    const uint32_t* setFontLow, const uint32_t* setFontHigh,
                                                    const uint8_t** patterns, DrawnCell* record) {
    const __m128i setBytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sets));
    // The sets 1, 2 and 5 (bits of 0x26) translate characters for the record.
    const __m128i translating = _mm_setr_epi8(0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0);
    const int translated = _mm_movemask_epi8(_mm_cmpgt_epi8(
                               _mm_shuffle_epi8(translating, _mm_and_si128(setBytes, _mm_set1_epi8(15))),
                               _mm_setzero_si128())) &
                           0xFF;
    const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));  // character, attribute
    const __m128i under = _mm_and_si128(_mm_srli_epi16(setBytes, 3), _mm_set1_epi8(1));
    // The record: character, attribute, underline, cell by cell (24 bytes).
    const __m128i first = _mm_or_si128(
        _mm_shuffle_epi8(pairs, _mm_setr_epi8(0, 1, -1, 2, 3, -1, 4, 5, -1, 6, 7, -1, 8, 9, -1, 10)),
        _mm_shuffle_epi8(under, _mm_setr_epi8(-1, -1, 0, -1, -1, 1, -1, -1, 2, -1, -1, 3, -1, -1, 4, -1)));
    const __m128i second = _mm_or_si128(
        _mm_shuffle_epi8(pairs, _mm_setr_epi8(11, -1, 12, 13, -1, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1)),
        _mm_shuffle_epi8(under, _mm_setr_epi8(-1, 5, -1, -1, 6, -1, -1, 7, -1, -1, -1, -1, -1, -1, -1, -1)));
    if (record) {
        static_assert(sizeof(DrawnCell) == 3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(record), first);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(reinterpret_cast<uint8_t*>(record) + 16), second);
    }
    // The glyphs: the set's font (as two halves of its address) and the character's 16
    // bytes in it.
    const __m256i set32 = _mm256_cvtepu8_epi32(_mm_and_si128(setBytes, _mm_set1_epi8(7)));
    const __m256i low = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(setFontLow)), set32);
    const __m256i high = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(setFontHigh)), set32);
    const __m256i offset = _mm256_slli_epi32(_mm256_cvtepu16_epi32(_mm_and_si128(pairs, _mm_set1_epi16(0xFF))), 4);
    const __m256i zero = _mm256_setzero_si256();
    // Cells 0, 1, 4, 5 and 2, 3, 6, 7.
    const __m256i a = _mm256_add_epi64(_mm256_unpacklo_epi32(low, high), _mm256_unpacklo_epi32(offset, zero));
    const __m256i b = _mm256_add_epi64(_mm256_unpackhi_epi32(low, high), _mm256_unpackhi_epi32(offset, zero));
    auto* to = reinterpret_cast<__m128i*>(patterns);
    _mm_storeu_si128(to, _mm256_castsi256_si128(a));
    _mm_storeu_si128(to + 1, _mm256_castsi256_si128(b));
    _mm_storeu_si128(to + 2, _mm256_extracti128_si256(a, 1));
    _mm_storeu_si128(to + 3, _mm256_extracti128_si256(b, 1));
    return (_mm_movemask_epi8(_mm_cmpgt_epi8(under, _mm_setzero_si128())) & 0xFF) | translated << 8;
}
#endif

}  // namespace

void forgetPainted(VideoState& v) { v.paintedPlaneChanges = ~uint64_t{0}; }

void drawGlyph(Tavik& t, int type, int fontIndex, uint8_t ch, uint8_t attr, int row, int col) {
    VideoState& v = t.video;
    const int h = v.cellHeight;
    if (row < 0 || col < 0 || col >= kDrawnCols || (row + 1) * h * 80 > 0x10000) return;
    const uint8_t givenAttr = attr;
    attr = drawnAttr(type, attr);

    const int slot = fontIndex & 31;
    const uint8_t* glyph = glyphRows(v, slot, ch);
    const bool underline = (fontIndex & kFontUnderline) != 0;
    const int underlineRow = h - 2;

    const int firstRow = type == kGlyphLineCursor ? h - 2 : 0;
    const auto& masks = v.planeMasks[attr];
    pc::VideoAdapter& a = t.pc.video;
    const uint32_t base = static_cast<uint32_t>(row * h * 80 + col);
    // The adapter's fast path draws the same bytes in one pass (the underline row is a
    // row of foreground, as the two extra writes below make it); the line cursor leaves
    // the planes of the groups "neither" and "both" alone.
    const bool line = type == kGlyphLineCursor;
    // The line cursor leaves planes as they were: what its cell then holds is not known.
    const uint32_t key = line ? 0u : paintKey(v.fontsLoaded, type, slot, ch, givenAttr, underline);
    uint32_t* painted = paintedRow(v, a, row);
    if (painted && key != 0 && painted[col] == key && a.drawsPatterns()) {
        a.mapAllPlanes();  // the cell holds these bytes already
        return;
    }
    uint8_t pattern[kGlyphRows];
    std::memcpy(pattern, glyph, static_cast<size_t>(h));
    if (underline) pattern[underlineRow] = 0xFF;
    const bool fast = a.drawPatternA000(base + static_cast<uint32_t>(firstRow * 80), 80, pattern + firstRow,
                                        h - firstRow, line ? 0 : masks[0], masks[1], masks[2], line ? 0 : masks[3]);
    if (fast) {
        if (painted) {
            painted[col] = key;
            v.paintedPlaneChanges = a.planeChanges();
        }
        recordDrawn(v, type, slot, ch, givenAttr, underline, row, col);
        return;
    }
    for (int k = 0; k < 4; ++k) {
        if (type == kGlyphLineCursor && (k == 0 || k == 3)) continue;
        const uint8_t mask = masks[static_cast<size_t>(k)];
        if (mask == 0) continue;
        t.pc.out(0x3C4, 2);
        t.pc.out(0x3C5, mask);
        // One byte a pixel row for this plane combination: nothing, the glyph, its
        // inverse, or everything; the underline row takes the foreground.
        uint32_t o = base + static_cast<uint32_t>(firstRow * 80);
        switch (k) {
            case 0:
                for (int y = firstRow; y < h; ++y, o += 80) a.writeA000(o, 0x00);
                break;
            case 1:
                for (int y = firstRow; y < h; ++y, o += 80) a.writeA000(o, glyph[y]);
                if (underline) a.writeA000(base + static_cast<uint32_t>(underlineRow * 80), 0xFF);
                break;
            case 2:
                for (int y = firstRow; y < h; ++y, o += 80)
                    a.writeA000(o, static_cast<uint8_t>(~glyph[y]));
                if (underline) a.writeA000(base + static_cast<uint32_t>(underlineRow * 80), 0x00);
                break;
            default:
                for (int y = firstRow; y < h; ++y, o += 80) a.writeA000(o, 0xFF);
                break;
        }
    }
    t.pc.out(0x3C4, 2);
    t.pc.out(0x3C5, 0x0F);
    if (painted) {
        // The controller did not write plainly: whatever it made of the cell is not known.
        painted[col] = 0;
        v.paintedPlaneChanges = a.planeChanges();
    }
    recordDrawn(v, type, slot, ch, givenAttr, underline, row, col);
}

void drawGlyphRow(Tavik& t, int row, int col, int count, const uint8_t* cells, const uint8_t* sets) {
    VideoState& v = t.video;
    pc::VideoAdapter& a = t.pc.video;
    const int h = v.cellHeight;
    const auto oneByOne = [&](int from) {
        for (int i = from; i < count; ++i)
            drawGlyph(t, kGlyphNormal, sets[i] * 4, cells[2 * i], cells[2 * i + 1], row, col + i);
    };
    if (count <= 0) return;
    if (row < 0 || col < 0 || count > kDrawnCols - col || (row + 1) * h * 80 > 0x10000 || !a.drawsPatterns()) {
        oneByOne(0);
        return;
    }
    // Cells whose planes hold their bytes already are left out, where at least kSkipRun of
    // them stand side by side (a shorter gap costs less drawn than split).
    constexpr int kSkipRun = 4;
    uint32_t* painted = paintedRow(v, a, row);
    if (painted) painted += col;
#if defined(TAVIK_AVX2_CELLS)
    // The cells set up eight at a time where runs are drawn so.
    const bool eights = pc::VideoAdapter::drawsWideRuns();
#else
    const bool eights = false;
#endif
    // The painted keys are those of the cells from here on: each cell either holds its
    // bytes already or is drawn below.
    const CellBits same = normalKeys(v.fontsLoaded, cells, sets, count, painted, eights);
    // Bit j: cells j to j + kSkipRun - 1 are all there already (or past the end).
    CellBits skipFrom = same;
    for (int k = 1; k < kSkipRun; ++k) skipFrom &= same >> k;
    // The font of each set (slot set * 4), a blank one where there is none.
    static constexpr uint8_t kBlankFont[kFontBytes] = {};
    const uint8_t* setFont[8];
    for (int s = 0; s < 8; ++s)
        setFont[s] = v.fontsLoaded && s * 4 < kFontSlots ? v.fonts.data() + static_cast<size_t>(s) * 4 * kFontBytes
                                                          : kBlankFont;
#if defined(TAVIK_AVX2_CELLS)
    // The fonts' addresses split into halves for the cells set up eight at a time.
    alignas(32) uint32_t setFontLow[8], setFontHigh[8];
    if (eights)
        for (int s = 0; s < 8; ++s) {
            const auto address = reinterpret_cast<uintptr_t>(setFont[s]);
            setFontLow[s] = static_cast<uint32_t>(address);
            setFontHigh[s] = static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32);
        }
#endif
    const uint8_t* patterns[kDrawnCols];
    uint8_t underlined[kDrawnCols][kGlyphRows];
    // The record of the cells drawn (none below its rows).
    DrawnCell* record = row < kDrawnRows ? v.drawn[static_cast<size_t>(row)].data() + col : nullptr;
    bool drewAny = false;
    for (int i = 0;;) {
        // A run from the next cell to draw up to where kSkipRun cells, or the rest of the
        // row, are there already.
        const CellBits toDraw = ~same >> i;
        if (toDraw == 0) break;
        i += lowestBit(toDraw);
        int end = i + lowestBit(skipFrom >> i);
        // The adapter draws eight cells at a time, a short eight costing as much as a whole
        // one and more: the run is widened to a multiple of eight over the cells after it
        // or, at the end of the cells given, before it. Those hold their bytes already or
        // have just been drawn (drawn again, they get the bytes they have), or are still to
        // be drawn (they are drawn now).
        const int widened = (end - i + 7) & ~7;
        if (widened <= count) {
            end = std::min(count, i + widened);
            i = end - widened;
        }
        // Cell k's pattern made its underlined copy.
        const auto underlineCopy = [&](int k) {
            std::memcpy(underlined[k], patterns[k], kGlyphRows);
            underlined[k][h - 2] = 0xFF;
            patterns[k] = underlined[k];
        };
        // Cell k set up on its own.
        const auto setUp = [&](int k) {
            const int set = sets[k] & 7;
            const bool underline = (sets[k] & kCellUnderline) != 0;
            const uint8_t ch = cells[2 * k], attr = cells[2 * k + 1];
            patterns[k] = setFont[set] + static_cast<size_t>(ch) * kGlyphRows;
            if (underline) underlineCopy(k);
            // What recordDrawn records of a cell of a normal row (field by field: a whole
            // DrawnCell is put together in a register first).
            if (record) {
                DrawnCell& d = record[k];
                d.ch = kRecognisable[static_cast<size_t>(set)][ch];
                d.attr = attr;
                d.underline = underline;
            }
        };
        int k = i;
#if defined(TAVIK_AVX2_CELLS)
        for (; eights && k + 8 <= end; k += 8) {
            const unsigned special = static_cast<unsigned>(
                glyphCellsEight(cells + 2 * k, sets + k, setFontLow, setFontHigh, patterns + k, record ? record + k : nullptr));
            for (unsigned bits = special & 0xFF; bits != 0; bits &= bits - 1) underlineCopy(k + __builtin_ctz(bits));
            if (record)
                for (unsigned bits = special >> 8; bits != 0; bits &= bits - 1) {
                    const int c = k + __builtin_ctz(bits);
                    record[c].ch = kRecognisable[static_cast<size_t>(sets[c] & 7)][cells[2 * c]];
                }
        }
#endif
        for (; k < end; ++k) setUp(k);
        // Each cell's words by its attribute byte.
        if (!a.drawPatternWordsA000(static_cast<uint32_t>(row * h * 80 + col + i), 80, patterns + i,
                                    v.glyphWords.data(), cells + 2 * i + 1, 2, end - i, h)) {
            // (The cells from i on are not drawn yet: their keys are taken back.)
            if (painted) std::fill(painted + i, painted + count, 0u);
            oneByOne(i);
            return;
        }
        drewAny = true;
        if (painted) v.paintedPlaneChanges = a.planeChanges();
        i = end;
    }
    if (!drewAny) a.mapAllPlanes();  // the cells hold these bytes already
}

}  // namespace tavik
