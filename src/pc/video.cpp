#include "pc/video.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#endif

#include "pc/processor.h"
#include "pc/text.h"

namespace pc {

namespace {

constexpr std::string_view kAdapterNames[] = {"mono", "cga", "ega", "vga"};

bool envFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && (std::strcmp(v, "1") == 0 || equalsIgnoreCase(v, "yes") ||
                 equalsIgnoreCase(v, "on") || equalsIgnoreCase(v, "true"));
}

// Status cycle of port 0x3DA, in reads: each line is 3 reads of display and 1 of
// horizontal retrace; after 200 lines, 32 reads of vertical retrace.
constexpr uint32_t kReadsPerLine = 4;
constexpr uint32_t kLinesPerFrame = 200;
constexpr uint32_t kVerticalReads = 32;
constexpr uint32_t kFrameReads = kReadsPerLine * kLinesPerFrame + kVerticalReads;

}  // namespace

std::string_view adapterName(AdapterKind kind) {
    return kAdapterNames[static_cast<unsigned>(kind) & 3];
}

std::optional<AdapterKind> parseAdapterKind(std::string_view name) {
    for (unsigned i = 0; i < 4; ++i)
        if (equalsIgnoreCase(name, kAdapterNames[i])) return static_cast<AdapterKind>(i);
    if (equalsIgnoreCase(name, "mda") || equalsIgnoreCase(name, "monochrome"))
        return AdapterKind::Mono;
    return std::nullopt;
}

AdapterKind adapterKindFromEnvironment() {
    const char* v = std::getenv("TAVIK_ADAPTER");
    if (!v || !*v) return AdapterKind::Vga;
    // Tested before it is read: value_or may be compiled to a select that reads the
    // unset value of an empty optional (harmless, but memory checkers report it).
    if (auto kind = parseAdapterKind(v)) return *kind;
    return AdapterKind::Vga;
}

VideoAdapter::VideoAdapter(AdapterKind kind)
    : kind_(kind), desqview_(envFlag("TAVIK_DESQVIEW")) {
    powerOn();
}

void VideoAdapter::restoreFrom(const VideoAdapter& other) {
    if (&other == this) return;
    const uint64_t changes = changes_ > other.changes_ ? changes_ : other.changes_;
    const uint64_t plane_changes = plane_changes_ > other.plane_changes_ ? plane_changes_ : other.plane_changes_;
    *this = other;
    changes_ = changes + 1;  // whoever shows the card sees a change
    plane_changes_ = plane_changes + 1;  // and whoever remembers its planes forgets them
}

void VideoAdapter::setKind(AdapterKind kind) {
    kind_ = kind;
    powerOn();
}

void VideoAdapter::powerOn() {
    shadow_active_ = false;
    std::memset(shadow_text_.get(), 0, kTextBytes);
    mode_info_ = findVideoMode(kind_, kind_ == AdapterKind::Mono ? 0x07 : 0x03);
    setMode(mode_info_->number);
}

VideoConfig VideoAdapter::config() const {
    const VideoModeInfo& m = *mode_info_;
    return VideoConfig{kind_,      m.number,    m.family,        m.columns,        m.rows,
                       m.width_px, m.height_px, m.cell_width_px, m.cell_height_px, m.colours,
                       m.segment};
}

bool VideoAdapter::setMode(uint8_t mode) {
    const bool keep_memory = (mode & 0x80) != 0;
    const VideoModeInfo* info = findVideoMode(kind_, mode & 0x7F);
    if (!info) return false;
    mode_info_ = info;
    loadModeRegisters(!keep_memory);
    ++changes_;
    ++plane_changes_;
    return true;
}

void VideoAdapter::loadModeRegisters(bool clear_memory) {
    const VideoModeInfo& m = *mode_info_;
    if (clear_memory) {
        if (m.family == ModeFamily::Planar16) {
            // The planes are the card's whole memory: the text a colour text mode kept
            // there is gone too.
            std::fill_n(planes_.get(), kPlaneBytes, 0u);
            std::memset(colour_text_.get(), 0, kTextBytes);
        } else {
            uint8_t* text = m.segment == kMonoSegment ? mono_text_.get() : colour_text_.get();
            if (m.family == ModeFamily::Text) {
                // Spaces in light grey on black, as the BIOS clears.
                for (size_t i = 0; i < kTextBytes; i += 2) {
                    text[i] = 0x20;
                    text[i + 1] = 0x07;
                }
            } else {
                std::memset(text, 0, kTextBytes);
            }
        }
    }
    latch_ = 0;
    const bool graphics = m.family != ModeFamily::Text;
    seq_.reset_to(m.cell_width_px == 8 ? 0x01 : 0x00);
    gfx_.reset_to(graphics ? 0x05 : 0x0E);
    attr_.flip_flop_data = false;
    attr_.index = 0x20;
    attr_.palette = kDefaultPaletteRegisters;
    if (m.monochrome) {
        // Monochrome text: black, normal, bright.
        attr_.palette = {0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08,
                         0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
    }
    attr_.mode_control = graphics ? 0x01 : (m.monochrome ? 0x0E : 0x08);
    attr_.overscan = 0;
    attr_.plane_enable = 0x0F;
    attr_.pel_panning = 0;
    attr_.color_select = 0;
    dac_.loadDefault();
    crtc_.regs.fill(0);
    crtc_.index = 0;
    crtc_.regs[0x01] = static_cast<uint8_t>(m.columns - 1);  // horizontal display end
    crtc_.regs[0x13] =
        static_cast<uint8_t>(m.family == ModeFamily::Text ? m.columns / 2 : m.width_px / 16);
    crtc_.regs[0x14] = static_cast<uint8_t>(m.cell_height_px - 1);  // underline location
    misc_output_ = m.monochrome ? 0x62 : 0x63;
    cga_mode_ =
        static_cast<uint8_t>(0x08 | 0x20 | (m.columns >= 80 ? 0x01 : 0) | (graphics ? 0x02 : 0) |
                             (m.family == ModeFamily::Cga2 ? 0x10 : 0));
    cga_colour_ = m.family == ModeFamily::Cga4 ? 0x30 : m.family == ModeFamily::Cga2 ? 0x0F : 0x00;
    cursor_row_ = cursor_col_ = 0;
    crtc_.setCursorLocation(0);
    cursor_shape_ = m.monochrome ? 0x0B0C : 0x0607;
    programCursorShape();
}

void VideoAdapter::programCursorShape() {
    uint8_t start = static_cast<uint8_t>(cursor_shape_ >> 8);
    uint8_t end = static_cast<uint8_t>(cursor_shape_ & 0xFF);
    const int h = mode_info_->cell_height_px;
    uint8_t hidden = start & 0x20;
    start &= 0x1F;
    end &= 0x1F;
    if (h > 8 && start <= 7 && end <= 7 && start <= end) {
        const int last = h - 1;
        const int new_end = last - (7 - end);
        if (start >= 4) {
            start = static_cast<uint8_t>(new_end - (end - start));
        }
        end = static_cast<uint8_t>(new_end);
    }
    crtc_.regs[Crtc::kCursorStart] = static_cast<uint8_t>(start | hidden);
    crtc_.regs[Crtc::kCursorEnd] = end;
}

// The cursor calls count as a change only when they change something: a text view parks
// or re-places the cursor on nearly every host sequence, and the label line's redraw is
// left out only while the count stands.
void VideoAdapter::setCursorShape(uint16_t cx) {
    const uint8_t start = crtc_.regs[Crtc::kCursorStart], end = crtc_.regs[Crtc::kCursorEnd];
    const bool same = cursor_shape_ == cx;
    cursor_shape_ = cx;
    programCursorShape();
    if (!same || start != crtc_.regs[Crtc::kCursorStart] || end != crtc_.regs[Crtc::kCursorEnd]) ++changes_;
}

void VideoAdapter::setCursorPosition(int row, int col) {
    const bool same = cursor_row_ == row && cursor_col_ == col;
    const uint16_t before = crtc_.cursorLocation();
    cursor_row_ = row;
    cursor_col_ = col;
    int cell = row * mode_info_->columns + col;
    crtc_.setCursorLocation(static_cast<uint16_t>(std::clamp(cell, 0, 0xFFFF)));
    if (!same || before != crtc_.cursorLocation()) ++changes_;
}

void VideoAdapter::setPaletteRegister(uint8_t reg, uint8_t value) {
    if (kind_ != AdapterKind::Ega && kind_ != AdapterKind::Vga) return;
    if (reg < 16)
        attr_.write(reg, value);
    else if (reg == 0x11)
        attr_.write(0x11, value);
    ++changes_;
}

void VideoAdapter::setAllPaletteRegisters(std::span<const uint8_t, 17> values) {
    if (kind_ != AdapterKind::Ega && kind_ != AdapterKind::Vga) return;
    for (uint8_t i = 0; i < 16; ++i) attr_.write(i, values[i]);
    attr_.write(0x11, values[16]);
    ++changes_;
}

void VideoAdapter::setBlink(bool enabled) {
    if (kind_ == AdapterKind::Ega || kind_ == AdapterKind::Vga) {
        attr_.mode_control =
            static_cast<uint8_t>((attr_.mode_control & ~0x08) | (enabled ? 0x08 : 0));
    }
    cga_mode_ = static_cast<uint8_t>((cga_mode_ & ~0x20) | (enabled ? 0x20 : 0));
    ++changes_;
}

void VideoAdapter::setDacRegister(uint8_t index, Rgb6 colour) {
    if (kind_ != AdapterKind::Vga) return;
    dac_.colours[index] =
        Rgb6{static_cast<uint8_t>(colour.r & 0x3F), static_cast<uint8_t>(colour.g & 0x3F),
             static_cast<uint8_t>(colour.b & 0x3F)};
    ++changes_;
}

bool VideoAdapter::remapAllPalette(std::span<const uint32_t, 16> colours) {
    if (kind_ != AdapterKind::Ega && kind_ != AdapterKind::Vga) return false;
    for (uint8_t i = 0; i < 16; ++i) {
        uint32_t c = colours[i];
        Rgb6 rgb{static_cast<uint8_t>(c & 0x3F), static_cast<uint8_t>((c >> 8) & 0x3F),
                 static_cast<uint8_t>((c >> 16) & 0x3F)};
        if (kind_ == AdapterKind::Vga) {
            dac_.colours[attr_.palette[i]] = rgb;
        } else {
            attr_.palette[i] = rgb6ToEgaPalette(rgb.r, rgb.g, rgb.b);
        }
    }
    ++changes_;
    return true;
}

Rgb6 VideoAdapter::colourOf(uint8_t index) const {
    index &= 0x0F;
    Rgb6 c;
    switch (kind_) {
        case AdapterKind::Vga: {
            const uint8_t p = attr_.palette[index] & 0x3F;
            return dac_.colours[p & dac_.pel_mask];
        }
        case AdapterKind::Ega:
            egaPaletteToRgb6(attr_.palette[index], c.r, c.g, c.b);
            return c;
        default: {
            // The fixed CGA colours (brown: dark yellow with half green).
            const bool i = index & 8;
            c.r = static_cast<uint8_t>(((index & 4) ? 0x2A : 0) + (i ? 0x15 : 0));
            c.g = static_cast<uint8_t>(((index & 2) ? 0x2A : 0) + (i ? 0x15 : 0));
            c.b = static_cast<uint8_t>(((index & 1) ? 0x2A : 0) + (i ? 0x15 : 0));
            if (index == 6) c.g = 0x15;
            return c;
        }
    }
}

uint16_t VideoAdapter::videoShadowBuffer(uint16_t segment) {
    if (!desqview_) return segment;
    if (!shadow_active_) {
        // The multitasker starts its shadow from what the screen showed.
        auto current =
            segmentMemory(mode_info_->segment == kMonoSegment ? kMonoSegment : kColourSegment);
        std::memcpy(shadow_text_.get(), current.data(), kTextBytes);
        shadow_active_ = true;
        ++changes_;
    }
    return kShadowSegment;
}

std::span<uint8_t> VideoAdapter::segmentMemory(uint16_t segment) {
    switch (segment) {
        case kMonoSegment:
            return {mono_text_.get(), kTextBytes};
        case kColourSegment:
            return {colour_text_.get(), kTextBytes};
        case kShadowSegment:
            if (shadow_active_) return {shadow_text_.get(), kTextBytes};
            return {};
        default:
            return {};
    }
}

std::span<const uint8_t> VideoAdapter::segmentMemory(uint16_t segment) const {
    return const_cast<VideoAdapter*>(this)->segmentMemory(segment);
}

std::span<const uint8_t> VideoAdapter::displayedText() const {
    if (shadow_active_ && mode_info_->family == ModeFamily::Text)
        return {shadow_text_.get(), kTextBytes};
    if (mode_info_->segment == kMonoSegment) return {mono_text_.get(), kTextBytes};
    return {colour_text_.get(), kTextBytes};
}

void VideoAdapter::writeText(uint16_t segment, size_t offset, std::span<const uint8_t> bytes) {
    std::span<uint8_t> mem = segmentMemory(segment);
    if (offset >= mem.size()) return;
    size_t n = std::min(bytes.size(), mem.size() - offset);
    std::memcpy(mem.data() + offset, bytes.data(), n);
    ++changes_;
}

void VideoAdapter::fillA000(uint32_t offset, uint32_t count, uint8_t value) {
    if (count == 0) return;
    const uint32_t mask = seq_.map_mask32;
    const uint32_t data = writeData(value) & mask;
    uint32_t* p = planes_.get();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t& cell = p[(offset + i) & 0xFFFF];
        cell = (cell & ~mask) | data;
    }
    changes_ += count;
    ++plane_changes_;
}

bool VideoAdapter::copyA000Latched(uint32_t src, uint32_t dst, uint32_t count) {
    if (gfx_.write_mode != 1 || src > kPlaneBytes || dst > kPlaneBytes || count > kPlaneBytes - src ||
        count > kPlaneBytes - dst)
        return false;
    if (count == 0) return true;
    uint32_t* p = planes_.get();
    // The last byte read loads the latches: the last of the range copying downwards, the
    // first copying upwards. Nothing has overwritten it by then.
    const uint32_t last = dst < src ? p[src + count - 1] : p[src];
    const uint32_t mask = seq_.map_mask32;
    if (mask == 0xFFFFFFFFu) {
        std::memmove(p + dst, p + src, count * sizeof(uint32_t));
    } else if (dst < src) {
        for (uint32_t i = 0; i < count; ++i) p[dst + i] = (p[dst + i] & ~mask) | (p[src + i] & mask);
    } else {
        for (uint32_t i = count; i-- > 0;) p[dst + i] = (p[dst + i] & ~mask) | (p[src + i] & mask);
    }
    latch_ = last;
    changes_ += count;
    ++plane_changes_;
    return true;
}

namespace {

bool sameGroups(const VideoAdapter::PatternCell& a, const VideoAdapter::PatternCell& b) {
    return a.zeroPlanes == b.zeroPlanes && a.patternPlanes == b.patternPlanes && a.inversePlanes == b.inversePlanes &&
           a.fullPlanes == b.fullPlanes;
}

constexpr int kRunChunk = 96;    // cells of a run set up at once
constexpr int kPatternBytes = 16;  // readable bytes of a run cell's pattern

// The pattern bytes of cells in fours, row by row: word [g][y] holds byte y of the
// patterns of cells 4g to 4g + 3, the first in its low byte. Only rows below 16, and
// only where the processor has SSE2 (else nothing is gathered).
struct FourCellRows {
    alignas(16) uint32_t rows[kRunChunk / 4][kPatternBytes];
};

void gatherFours(FourCellRows& f, const uint8_t* const* patterns, int n) {
#if defined(__SSE2__)
    for (int g = 0; g * 4 + 4 <= n; ++g) {
        const auto load = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(patterns[g * 4 + i])); };
        const __m128i a0 = load(0), a1 = load(1), a2 = load(2), a3 = load(3);
        // Bytes of cells 0 and 1, 2 and 3 interleaved, then the pairs: a 32-bit lane each row.
        const __m128i lo01 = _mm_unpacklo_epi8(a0, a1), lo23 = _mm_unpacklo_epi8(a2, a3);
        const __m128i hi01 = _mm_unpackhi_epi8(a0, a1), hi23 = _mm_unpackhi_epi8(a2, a3);
        auto* out = reinterpret_cast<__m128i*>(f.rows[g]);
        _mm_store_si128(out + 0, _mm_unpacklo_epi16(lo01, lo23));
        _mm_store_si128(out + 1, _mm_unpackhi_epi16(lo01, lo23));
        _mm_store_si128(out + 2, _mm_unpacklo_epi16(hi01, hi23));
        _mm_store_si128(out + 3, _mm_unpackhi_epi16(hi01, hi23));
    }
#else
    (void)f, (void)patterns, (void)n;
#endif
}

// The words of cells side by side, as patternRow takes them: cell i leaves the planes
// keep[i] and writes bg[i] ^ (pattern bits & flip[i]) into the others (the background
// word where a pattern bit is 0, the foreground word where it is 1).
struct RunWords {
    alignas(32) uint32_t keep[kRunChunk], bg[kRunChunk], flip[kRunChunk];
    bool keepsAny = false;  // some cell leaves planes alone (else no word is read)

    // Cell i's words; returns the planes it keeps (keepsAny is set once for all cells).
    uint32_t set(int i, const VideoAdapter::PatternWords& w) {
        // Read whole before the stores, which may alias it.
        const VideoAdapter::PatternWords c = w;
        keep[i] = ~c.writes;
        bg[i] = c.bg;
        flip[i] = c.flip;
        return ~c.writes;
    }
    // A cell past the end of a run that fills up its last eight: no planes, read or not.
    void pad(int i) {
        keep[i] = ~0u;
        bg[i] = flip[i] = 0;
    }
};

// Pixel row y of n cells side by side: word i takes byte y of patterns[i] through the
// words of cell i; `fours` holds the rows of the cells in fours when y is below 16.
void patternRow(uint32_t* out, const uint8_t* const* patterns, const FourCellRows& fours, int y, const RunWords& w,
                int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four cells at a time: each pattern byte spread over the four plane bytes of its word.
    for (; i + 4 <= n; i += 4) {
        const uint32_t four =
            y < kPatternBytes
                ? fours.rows[i / 4][y]
                : static_cast<uint32_t>(patterns[i][y]) | static_cast<uint32_t>(patterns[i + 1][y]) << 8 |
                      static_cast<uint32_t>(patterns[i + 2][y]) << 16 | static_cast<uint32_t>(patterns[i + 3][y]) << 24;
        __m128i bits = _mm_cvtsi32_si128(static_cast<int>(four));
        bits = _mm_unpacklo_epi8(bits, bits);
        bits = _mm_unpacklo_epi16(bits, bits);
        const auto load = [i](const uint32_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p + i)); };
        __m128i v = _mm_xor_si128(load(w.bg), _mm_and_si128(bits, load(w.flip)));
        auto* at = reinterpret_cast<__m128i*>(out + i);
        if (w.keepsAny) v = _mm_or_si128(v, _mm_and_si128(_mm_loadu_si128(at), load(w.keep)));
        _mm_storeu_si128(at, v);
    }
#else
    (void)fours;
#endif
    for (; i < n; ++i) {
        const uint32_t bits = 0x01010101u * patterns[i][y];
        out[i] = (out[i] & w.keep[i]) | (w.bg[i] ^ (bits & w.flip[i]));
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define TAVIK_WIDE_RUNS 1
// Whether runs go eight cells at a time: the processor has AVX2 (checked once) and no
// one has asked for the four-at-a-time way.
bool g_wideRuns = processorHasAvx2();

// patternColumns for a run in eights (AVX2): each eight's words stay in registers for all
// their rows, a row's eight pattern bytes spread over their words by one shuffle. The
// last eight may be short: its words and fours are there for all eight cells (those past
// n of no planes and a blank pattern), and only its n % 8 words are read and written.
__attribute__((target("avx2"))) void patternColumnsEights(uint32_t* out, uint32_t stride, const FourCellRows& fours,
                                                          int rows, const RunWords& w, int n) {
    // Byte k of the eight goes to the four bytes of word k (each 128-bit lane holds all eight).
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6,
                                            6, 6, 6, 7, 7, 7, 7);
    // (No lambdas here: they would not take this function's target.) The stores may
    // alias anything: what is read of the words is read before them.
    const bool keepsAny = w.keepsAny;
    for (int i = 0; i < n; i += 8) {
        const __m256i bg = _mm256_load_si256(reinterpret_cast<const __m256i*>(w.bg + i));
        const __m256i flip = _mm256_load_si256(reinterpret_cast<const __m256i*>(w.flip + i));
        const __m256i keep = _mm256_load_si256(reinterpret_cast<const __m256i*>(w.keep + i));
        const uint32_t* low = fours.rows[i / 4];
        const uint32_t* high = fours.rows[i / 4 + 1];
        uint32_t* at = out + i;
        if (i + 8 <= n && !keepsAny) {
            for (int y = 0; y < rows; ++y, at += stride) {
                const uint64_t eight = static_cast<uint64_t>(low[y]) | static_cast<uint64_t>(high[y]) << 32;
                const __m256i bits = _mm256_shuffle_epi8(_mm256_set1_epi64x(static_cast<long long>(eight)), spread);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_xor_si256(bg, _mm256_and_si256(bits, flip)));
            }
            continue;
        }
        if (i + 8 <= n) {
            for (int y = 0; y < rows; ++y, at += stride) {
                const uint64_t eight = static_cast<uint64_t>(low[y]) | static_cast<uint64_t>(high[y]) << 32;
                const __m256i bits = _mm256_shuffle_epi8(_mm256_set1_epi64x(static_cast<long long>(eight)), spread);
                auto* to = reinterpret_cast<__m256i*>(at);
                _mm256_storeu_si256(to, _mm256_or_si256(_mm256_xor_si256(bg, _mm256_and_si256(bits, flip)),
                                                        _mm256_and_si256(_mm256_loadu_si256(to), keep)));
            }
            continue;
        }
        // Lane k is in the run while k < n - i.
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        for (int y = 0; y < rows; ++y, at += stride) {
            const uint64_t eight = static_cast<uint64_t>(low[y]) | static_cast<uint64_t>(high[y]) << 32;
            const __m256i bits = _mm256_shuffle_epi8(_mm256_set1_epi64x(static_cast<long long>(eight)), spread);
            __m256i v = _mm256_xor_si256(bg, _mm256_and_si256(bits, flip));
            auto* to = reinterpret_cast<int*>(at);
            if (keepsAny) v = _mm256_or_si256(v, _mm256_and_si256(_mm256_maskload_epi32(to, lanes), keep));
            _mm256_maskstore_epi32(to, lanes, v);
        }
    }
}

// One pixel row of an eight of patternTableEights: the words of its pattern bits, over
// the planes kept where some lane keeps planes, into the lanes of the run (all eight when
// Whole).
template <bool Whole, bool Keeps>
__attribute__((target("avx2"), always_inline)) inline void tableRow(uint32_t* at, __m256i bits, __m256i bg,
                                                                     __m256i flip, __m256i keep, __m256i lanes) {
    __m256i v = _mm256_xor_si256(bg, _mm256_and_si256(bits, flip));
    if (Whole) {
        auto* to = reinterpret_cast<__m256i*>(at);
        if (Keeps) v = _mm256_or_si256(v, _mm256_and_si256(_mm256_loadu_si256(to), keep));
        _mm256_storeu_si256(to, v);
        return;
    }
    auto* to = reinterpret_cast<int*>(at);
    if (Keeps) v = _mm256_or_si256(v, _mm256_and_si256(_mm256_maskload_epi32(to, lanes), keep));
    _mm256_maskstore_epi32(to, lanes, v);
}

// The rows of an eight from its pairs of rows (pair p: row 2p in the low eight bytes, row
// 2p + 1 in the high eight), rows 1 to 16; Rows of them when Rows is not 0 (the loop then
// unrolled whole, the pairs kept in registers).
template <bool Whole, bool Keeps, int Rows>
__attribute__((target("avx2"), always_inline)) inline void tableRows(uint32_t* row, uint32_t stride, int givenRows,
                                                                      const __m128i* pairs, __m256i bg, __m256i flip,
                                                                      __m256i keep, __m256i lanes) {
    const int rows = Rows != 0 ? Rows : givenRows;
    // Byte k of a row's eight goes to the four bytes of word k (each 128-bit lane holds
    // the whole pair).
    const __m256i spreadLow = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5,
                                               5, 6, 6, 6, 6, 7, 7, 7, 7);
    const __m256i spreadHigh = _mm256_add_epi8(spreadLow, _mm256_set1_epi8(8));
#if defined(__OPTIMIZE__)  // unrolling is asked of optimised builds only
#pragma GCC unroll 8
#endif
    for (int p = 0; p < rows / 2; ++p, row += 2 * static_cast<size_t>(stride)) {
        const __m256i both = _mm256_broadcastsi128_si256(pairs[p]);
        tableRow<Whole, Keeps>(row, _mm256_shuffle_epi8(both, spreadLow), bg, flip, keep, lanes);
        tableRow<Whole, Keeps>(row + stride, _mm256_shuffle_epi8(both, spreadHigh), bg, flip, keep, lanes);
    }
    if (rows % 2)
        tableRow<Whole, Keeps>(row, _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(pairs[rows / 2]), spreadLow), bg,
                               flip, keep, lanes);
}

// The words of two cells, whole, in the two halves.
__attribute__((target("avx2"), always_inline)) inline __m256i wordsPair(const VideoAdapter::PatternWords* low,
                                                                        const VideoAdapter::PatternWords* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// The cells of an eight of patternTableEights from m cells (1 to 8; all eight when Whole):
// each lane's words and pattern, past the m cells the first cell's words and a blank
// pattern. Adds the cells' groups to `groups`. Rows and Stride, when not 0, stand for
// rows and indexStride (known to the compiler, the index reads and the rows take fewer
// instructions).
template <bool Whole, int Rows, int Stride>
__attribute__((target("avx2"), always_inline)) inline void tableEight(uint32_t* out, uint32_t stride, int rows,
                                                                       const uint8_t* const* patterns,
                                                                       const VideoAdapter::PatternWords* table,
                                                                       const uint8_t* indices, int givenStride, int m,
                                                                       __m256i& groups) {
    const int indexStride = Stride != 0 ? Stride : givenStride;
    static constexpr uint8_t kBlank[kPatternBytes] = {};
    // The words are read whole and turned into lanes in registers: a gather costs more,
    // and a vector read of values just stored one by one waits for the stores.
    const VideoAdapter::PatternWords* entry[8];
    __m128i a[8];
#if defined(__OPTIMIZE__)  // unrolling is asked of optimised builds only
#pragma GCC unroll 8
#endif
    for (int k = 0; k < 8; ++k) {
        const bool in = Whole || k < m;
        entry[k] = table + indices[static_cast<ptrdiff_t>(in ? k : 0) * indexStride];
        a[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in ? patterns[k] : kBlank));
    }
    const __m256i e0 = wordsPair(entry[0], entry[4]), e1 = wordsPair(entry[1], entry[5]);
    const __m256i e2 = wordsPair(entry[2], entry[6]), e3 = wordsPair(entry[3], entry[7]);
    const __m256i t0 = _mm256_unpacklo_epi32(e0, e1), t1 = _mm256_unpackhi_epi32(e0, e1);
    const __m256i t2 = _mm256_unpacklo_epi32(e2, e3), t3 = _mm256_unpackhi_epi32(e2, e3);
    const __m256i lanes = Whole ? _mm256_set1_epi32(-1)
                                : _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i keep = _mm256_andnot_si256(_mm256_unpacklo_epi64(t0, t2), lanes);
    const __m256i bg = _mm256_unpackhi_epi64(t0, t2);
    const __m256i flip = _mm256_unpacklo_epi64(t1, t3);
    groups = _mm256_add_epi32(groups, _mm256_and_si256(_mm256_unpackhi_epi64(t1, t3), lanes));
    // The eight patterns (rows 0 to 15 of a cell each) turned into pairs of rows of the
    // eight cells, in three rounds of interleaving.
    const __m128i b01l = _mm_unpacklo_epi8(a[0], a[1]), b01h = _mm_unpackhi_epi8(a[0], a[1]);
    const __m128i b23l = _mm_unpacklo_epi8(a[2], a[3]), b23h = _mm_unpackhi_epi8(a[2], a[3]);
    const __m128i b45l = _mm_unpacklo_epi8(a[4], a[5]), b45h = _mm_unpackhi_epi8(a[4], a[5]);
    const __m128i b67l = _mm_unpacklo_epi8(a[6], a[7]), b67h = _mm_unpackhi_epi8(a[6], a[7]);
    // Rows 0-3, 4-7, 8-11 and 12-15 of cells 0-3 (c) and 4-7 (d), four bytes a row.
    const __m128i c0 = _mm_unpacklo_epi16(b01l, b23l), c1 = _mm_unpackhi_epi16(b01l, b23l);
    const __m128i c2 = _mm_unpacklo_epi16(b01h, b23h), c3 = _mm_unpackhi_epi16(b01h, b23h);
    const __m128i d0 = _mm_unpacklo_epi16(b45l, b67l), d1 = _mm_unpackhi_epi16(b45l, b67l);
    const __m128i d2 = _mm_unpacklo_epi16(b45h, b67h), d3 = _mm_unpackhi_epi16(b45h, b67h);
    const __m128i pairs[8] = {_mm_unpacklo_epi32(c0, d0), _mm_unpackhi_epi32(c0, d0), _mm_unpacklo_epi32(c1, d1),
                              _mm_unpackhi_epi32(c1, d1), _mm_unpacklo_epi32(c2, d2), _mm_unpackhi_epi32(c2, d2),
                              _mm_unpacklo_epi32(c3, d3), _mm_unpackhi_epi32(c3, d3)};
    if (_mm256_testz_si256(keep, keep))
        tableRows<Whole, false, Rows>(out, stride, rows, pairs, bg, flip, keep, lanes);
    else
        tableRows<Whole, true, Rows>(out, stride, rows, pairs, bg, flip, keep, lanes);
}

// The eights of patternTableEights, Rows and Stride as tableEight takes them.
template <int Rows, int Stride>
__attribute__((target("avx2"), always_inline)) inline __m256i tableEights(uint32_t* out, uint32_t stride,
                                                                          const uint8_t* const* patterns,
                                                                          const VideoAdapter::PatternWords* table,
                                                                          const uint8_t* indices, int indexStride,
                                                                          int n, int rows) {
    __m256i groups = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8)
        tableEight<true, Rows, Stride>(out + i, stride, rows, patterns + i, table,
                                       indices + static_cast<ptrdiff_t>(i) * indexStride, indexStride, 8, groups);
    if (i < n)
        tableEight<false, Rows, Stride>(out + i, stride, rows, patterns + i, table,
                                        indices + static_cast<ptrdiff_t>(i) * indexStride, indexStride, n - i, groups);
    return groups;
}

// A run of n cells (rows 1 to 16) drawn eight at a time straight from their patterns and
// a table of words (AVX2), nothing set up per cell in memory: each eight's words read
// from the table by the cells' indices and turned into lanes, its sixteen-byte patterns
// turned into rows of eight bytes in registers, each row's bytes spread over their words
// by one shuffle. The last eight may be short: its lanes past the run are neither read
// nor written. Returns the sum of the cells' groups. The glyph renderer's shapes (16 or
// 12 rows, an attribute byte every second byte) have ways of their own.
__attribute__((target("avx2"))) uint64_t patternTableEights(uint32_t* out, uint32_t stride,
                                                            const uint8_t* const* patterns,
                                                            const VideoAdapter::PatternWords* table,
                                                            const uint8_t* indices, int indexStride, int n, int rows) {
    static_assert(sizeof(VideoAdapter::PatternWords) == 16 && offsetof(VideoAdapter::PatternWords, bg) == 4 &&
                  offsetof(VideoAdapter::PatternWords, flip) == 8 && offsetof(VideoAdapter::PatternWords, groups) == 12);
    __m256i groups;
    if (indexStride == 2 && rows == 16)
        groups = tableEights<16, 2>(out, stride, patterns, table, indices, indexStride, n, rows);
    else if (indexStride == 2 && rows == 12)
        groups = tableEights<12, 2>(out, stride, patterns, table, indices, indexStride, n, rows);
    else
        groups = tableEights<0, 0>(out, stride, patterns, table, indices, indexStride, n, rows);
    alignas(32) uint32_t sums[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), groups);
    uint64_t all = 0;
    for (const uint32_t g : sums) all += g;
    return all;
}
#endif

// Whether runs of four cells or more go eight at a time.
bool wideRuns() {
#if defined(TAVIK_WIDE_RUNS)
    return g_wideRuns;
#else
    return false;
#endif
}

// The same as patternRow for rows 0 to rows - 1 (at most 16), the cells four at a time
// from top to bottom: each four's words stay in registers for all their rows.
void patternColumns(uint32_t* out, uint32_t stride, const uint8_t* const* patterns, const FourCellRows& fours, int rows,
                    const RunWords& w, int n) {
    int i = 0;
#if defined(TAVIK_WIDE_RUNS)
    if (wideRuns() && n >= 4) {
        patternColumnsEights(out, stride, fours, rows, w, n);
        return;
    }
#endif
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const auto load = [i](const uint32_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p + i)); };
        const __m128i bg = load(w.bg), flip = load(w.flip), keep = load(w.keep);
        const uint32_t* column = fours.rows[i / 4];
        const auto word = [&](int y) {
            __m128i bits = _mm_cvtsi32_si128(static_cast<int>(column[y]));
            bits = _mm_unpacklo_epi8(bits, bits);
            bits = _mm_unpacklo_epi16(bits, bits);
            return _mm_xor_si128(bg, _mm_and_si128(bits, flip));
        };
        const auto at = [&](int y) { return reinterpret_cast<__m128i*>(out + i + static_cast<size_t>(y) * stride); };
        if (w.keepsAny) {
            for (int y = 0; y < rows; ++y)
                _mm_storeu_si128(at(y), _mm_or_si128(word(y), _mm_and_si128(_mm_loadu_si128(at(y)), keep)));
        } else {
            for (int y = 0; y < rows; ++y) _mm_storeu_si128(at(y), word(y));
        }
    }
#else
    (void)fours;
#endif
    for (; i < n; ++i) {
        uint32_t* at = out + i;
        for (int y = 0; y < rows; ++y, at += stride) {
            const uint32_t bits = 0x01010101u * patterns[i][y];
            *at = (*at & w.keep[i]) | (w.bg[i] ^ (bits & w.flip[i]));
        }
    }
}

}  // namespace

bool VideoAdapter::drawWideRuns(bool wanted) {
#if defined(TAVIK_WIDE_RUNS)
    g_wideRuns = wanted && processorHasAvx2();
    return g_wideRuns;
#else
    (void)wanted;
    return false;
#endif
}

bool VideoAdapter::drawsWideRuns() { return wideRuns(); }

bool VideoAdapter::drawPatternA000(uint32_t offset, uint32_t stride, const uint8_t* pattern, int rows,
                                   uint8_t zeroPlanes, uint8_t patternPlanes, uint8_t inversePlanes,
                                   uint8_t fullPlanes) {
    const PatternCell cell{pattern, zeroPlanes, patternPlanes, inversePlanes, fullPlanes};
    return drawPatternRunA000(offset, stride, &cell, 1, rows);
}

VideoAdapter::PatternWords VideoAdapter::patternWords(uint8_t zeroPlanes, uint8_t patternPlanes,
                                                     uint8_t inversePlanes, uint8_t fullPlanes) {
    static constexpr auto kExpand = [] {
        std::array<uint32_t, 16> e{};
        for (uint8_t b = 0; b < 16; ++b) e[b] = expandPlaneBits(b);
        return e;
    }();
    // Every group writes its own planes, and a plane in two groups gets the later group's
    // byte.
    const uint32_t full = kExpand[fullPlanes & 0x0F];
    const uint32_t inv = kExpand[inversePlanes & 0x0F] & ~full;
    const uint32_t pat = kExpand[patternPlanes & 0x0F] & ~(full | inv);
    PatternWords w;
    w.writes = kExpand[(zeroPlanes | patternPlanes | inversePlanes | fullPlanes) & 0x0F];
    w.bg = inv | full;
    w.flip = w.bg ^ (pat | full);
    w.groups = static_cast<uint32_t>((zeroPlanes != 0) + (patternPlanes != 0) + (inversePlanes != 0) + (fullPlanes != 0));
    return w;
}

bool VideoAdapter::runFits(uint32_t offset, uint32_t stride, int count, int rows) const {
    if (kind_ != AdapterKind::Ega && kind_ != AdapterKind::Vga) return false;  // no sequencer ports
    if (!writesPlainly()) return false;
    if (count < 0 || static_cast<uint32_t>(count) > std::max<uint32_t>(stride, 1)) return false;
    return rows >= 0 &&
           (rows == 0 || count == 0 ||
            offset + static_cast<uint64_t>(count - 1) + static_cast<uint64_t>(rows - 1) * stride < kPlaneBytes);
}

template <typename CellOf>
void VideoAdapter::drawRun(uint32_t offset, uint32_t stride, int count, int rows, CellOf cell) {
    if (count == 0) return;
    // Row by row across the cells: the cells share no byte, so the order of the writes
    // does not matter, and this one writes memory in sequence.
    constexpr int kChunk = kRunChunk;
    uint64_t groups = 0;
    for (int first = 0; first < count; first += kChunk) {
        const int n = std::min(kChunk, count - first);
        RunWords words;
        const uint8_t* patterns[kChunk];
        uint32_t kept = 0;
        for (int i = 0; i < n; ++i) {
            const PatternWords& w = cell(first + i, patterns[i]);
            groups += w.groups;
            kept |= words.set(i, w);
        }
        words.keepsAny = kept != 0;
        uint32_t* row = planes_.get() + offset + static_cast<uint32_t>(first);
        FourCellRows fours;
        // (A single cell reads only its rows: drawPatternA000 promises no more.)
        if (wideRuns() && n >= 4 && rows <= kPatternBytes) {
            // Eight at a time, the last eight filled up with cells of no planes.
            static constexpr uint8_t kBlank[kPatternBytes] = {};
            const int eights = (n + 7) & ~7;
            for (int i = n; i < eights; ++i) {
                words.pad(i);
                patterns[i] = kBlank;
            }
            gatherFours(fours, patterns, eights);
        } else if (n >= 4) {
            gatherFours(fours, patterns, n);
        }
        if (rows <= kPatternBytes)
            patternColumns(row, stride, patterns, fours, rows, words, n);
        else
            for (int y = 0; y < rows; ++y, row += stride) patternRow(row, patterns, fours, y, words, n);
    }
    endRun(groups, count, rows);
}

void VideoAdapter::endRun(uint64_t groups, int count, int rows) {
    // The sequencer as the byte-wise path leaves it: index 2, each group's mask written,
    // then 0x0F; each group a map-mask write and its rows, each cell the last 0x0F.
    mapAllPlanes();
    changes_ += groups * (static_cast<uint64_t>(rows) + 1) + static_cast<uint64_t>(count);
    ++plane_changes_;
}

bool VideoAdapter::drawPatternRunA000(uint32_t offset, uint32_t stride, const PatternCell* cells, int count,
                                      int rows) {
    if (!runFits(offset, stride, count, rows)) return false;
    // Neighbours mostly share their colours: their words are made once.
    PatternWords w;
    drawRun(offset, stride, count, rows, [&](int i, const uint8_t*& pattern) -> const PatternWords& {
        const PatternCell& c = cells[i];
        if (i == 0 || !sameGroups(c, cells[i - 1]))
            w = patternWords(c.zeroPlanes, c.patternPlanes, c.inversePlanes, c.fullPlanes);
        pattern = c.pattern;
        return w;
    });
    return true;
}

bool VideoAdapter::drawPatternWordsA000(uint32_t offset, uint32_t stride, const uint8_t* const* patterns,
                                        const PatternWords* table, const uint8_t* indices, int indexStride, int count,
                                        int rows) {
    if (!runFits(offset, stride, count, rows)) return false;
#if defined(TAVIK_WIDE_RUNS)
    if (wideRuns() && count >= 4 && rows >= 1 && rows <= kPatternBytes) {
        endRun(patternTableEights(planes_.get() + offset, stride, patterns, table, indices, indexStride, count, rows),
               count, rows);
        return true;
    }
#endif
    drawRun(offset, stride, count, rows, [&](int i, const uint8_t*& pattern) -> const PatternWords& {
        pattern = patterns[i];
        return table[indices[static_cast<ptrdiff_t>(i) * indexStride]];
    });
    return true;
}

uint8_t VideoAdapter::readStatus() {
    const uint32_t phase = status_reads_++ % kFrameReads;
    attr_.flip_flop_data = false;
    if (phase >= kReadsPerLine * kLinesPerFrame) return 0x09;  // vertical retrace
    return (phase % kReadsPerLine) == kReadsPerLine - 1 ? 0x01 : 0x00;
}

bool VideoAdapter::awaitRetrace(uint16_t port, int polls, int waitLimit) {
    if (!servesCrtc(port)) return true;
    bool retrace = true;
    for (int p = 0; p < polls && retrace; ++p) retrace = (readStatus() & 1) != 0;
    if (retrace) return true;
    for (int w = 0; w < waitLimit && (readStatus() & 1) == 0; ++w) {
    }
    return false;
}

bool VideoAdapter::servesCrtc(uint16_t port) const {
    const bool mono_ports = (port & 0xFFF0) == 0x3B0;
    if (kind_ == AdapterKind::Mono) return mono_ports;
    if (kind_ == AdapterKind::Cga) return !mono_ports;
    // EGA and VGA answer at the address of the current mode's family.
    return mono_ports == mode_info_->monochrome;
}

bool VideoAdapter::portIn(uint16_t port, uint8_t& value) {
    const bool ega_vga = kind_ == AdapterKind::Ega || kind_ == AdapterKind::Vga;
    switch (port) {
        case 0x3B4:
        case 0x3D4:
            if (!servesCrtc(port)) return false;
            value = crtc_.index;
            return true;
        case 0x3B5:
        case 0x3D5:
            if (!servesCrtc(port)) return false;
            value = crtc_.read(crtc_.index);
            return true;
        case 0x3BA:
        case 0x3DA:
            if (!servesCrtc(port)) return false;
            value = readStatus();
            return true;
        case 0x3C0:
            if (!ega_vga) return false;
            value = attr_.index;
            return true;
        case 0x3C1:
            if (!ega_vga) return false;
            value = attr_.portReadData();
            return true;
        case 0x3C2:
            if (!ega_vga) return false;
            value = 0x10;  // input status 0: switch sense
            return true;
        case 0x3C4:
            if (!ega_vga) return false;
            value = seq_.index;
            return true;
        case 0x3C5:
            if (!ega_vga) return false;
            value = seq_.read(seq_.index);
            return true;
        case 0x3CC:
            if (!ega_vga) return false;
            value = misc_output_;
            return true;
        case 0x3CE:
            if (!ega_vga) return false;
            value = gfx_.index;
            return true;
        case 0x3CF:
            if (!ega_vga) return false;
            value = gfx_.read(gfx_.index);
            return true;
        case 0x3C6:
        case 0x3C7:
        case 0x3C8:
        case 0x3C9:
            if (kind_ != AdapterKind::Vga) return false;
            if (port == 0x3C6)
                value = dac_.pel_mask;
            else if (port == 0x3C7)
                value = dac_.last_was_read ? 0x03 : 0x00;
            else if (port == 0x3C8)
                value = dac_.write_index;
            else
                value = dac_.readData();
            return true;
        case 0x3D8:
        case 0x3D9:
            if (kind_ == AdapterKind::Mono) return false;
            value = port == 0x3D8 ? cga_mode_ : cga_colour_;
            return true;
        default:
            return false;
    }
}

bool VideoAdapter::portOut(uint16_t port, uint8_t value) {
    const bool ega_vga = kind_ == AdapterKind::Ega || kind_ == AdapterKind::Vga;
    switch (port) {
        case 0x3B4:
        case 0x3D4:
            if (!servesCrtc(port)) return false;
            crtc_.index = value & 0x1F;
            return true;
        case 0x3B5:
        case 0x3D5:
            if (!servesCrtc(port)) return false;
            crtc_.write(crtc_.index, value);
            break;
        case 0x3B8:
            if (kind_ != AdapterKind::Mono) return false;
            break;  // monochrome mode control: nothing the picture depends on here
        case 0x3C0:
            if (!ega_vga) return false;
            attr_.portWrite(value);
            break;
        case 0x3C2:
            if (!ega_vga) return false;
            misc_output_ = value;
            return true;
        case 0x3C4:
            if (!ega_vga) return false;
            seq_.index = value & 0x07;
            return true;
        case 0x3C5:
            if (!ega_vga) return false;
            seq_.write(seq_.index, value);
            break;
        case 0x3CE:
            if (!ega_vga) return false;
            gfx_.index = value & 0x0F;
            return true;
        case 0x3CF:
            if (!ega_vga) return false;
            gfx_.write(gfx_.index, value);
            return true;  // changes how memory is written, not what is shown
        case 0x3C6:
        case 0x3C7:
        case 0x3C8:
        case 0x3C9:
            if (kind_ != AdapterKind::Vga) return false;
            if (port == 0x3C6)
                dac_.pel_mask = value;
            else if (port == 0x3C7)
                dac_.setReadIndex(value);
            else if (port == 0x3C8)
                dac_.setWriteIndex(value);
            else
                dac_.writeData(value);
            break;
        case 0x3D8:
            if (kind_ == AdapterKind::Mono) return false;
            cga_mode_ = value & 0x3F;
            break;
        case 0x3D9:
            if (kind_ == AdapterKind::Mono) return false;
            cga_colour_ = value & 0x3F;
            break;
        default:
            return false;
    }
    ++changes_;
    return true;
}

}  // namespace pc
