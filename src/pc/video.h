// The virtual video adapter: the memory and registers the terminal writes, and the BIOS
// video services it calls. The kind of card (monochrome, CGA, EGA, VGA) is a machine
// setting, TAVIK_ADAPTER = mono | cga | ega | vga (vga when unset).
//
// Memory:
//   - text memory at B000 (monochrome) and B800 (colour), 32 KiB each, character and
//     attribute byte pairs; rows are `columns` cells long (80, or 132 in the wide modes);
//   - planar memory at A000: four planes of 64 KiB, reached only through readA000 and
//     writeA000, which honour the sequencer map mask and the graphics controller (set/
//     reset, rotate and function, read map, read mode 1, write modes 0 to 3 with the
//     latches, bit mask). The planes are kept packed, one 32-bit word an offset with byte
//     p = plane p, so one write is a handful of ANDs and ORs.
//   - the multitasker's shadow buffer (only with TAVIK_DESQVIEW=1), at kShadowSegment.
//
// Registers: one record per group (video_seq.h, video_gfx.h, video_attr.h, video_dac.h,
// video_crtc.h), reached through portIn/portOut like the real ports, or read directly by
// the renderer. Colours stay 6-bit everywhere; only the renderer scales them.
//
// Change tracking: `changes()` grows with every write the monitor could show (memory
// through the adapter's functions, registers, mode sets). Text memory handed out as a
// plain span is written without the adapter knowing: a writer that uses the span calls
// `textWritten()` after a batch (the write helpers below do it themselves).
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "pc/video_attr.h"
#include "pc/video_crtc.h"
#include "pc/video_dac.h"
#include "pc/video_gfx.h"
#include "pc/video_modes.h"
#include "pc/video_seq.h"

namespace pc {

std::string_view adapterName(AdapterKind kind);                      // "mono", "cga", "ega", "vga"
std::optional<AdapterKind> parseAdapterKind(std::string_view name);  // case-insensitive
// TAVIK_ADAPTER; vga when unset. An unknown value also gives vga.
AdapterKind adapterKindFromEnvironment();

// What "read the video configuration" reports.
struct VideoConfig {
    AdapterKind adapter;
    uint8_t mode;
    ModeFamily family;
    int columns, rows;
    int width_px, height_px;
    int cell_width_px, cell_height_px;
    int colours;
    uint16_t segment;
};

class VideoAdapter {
  public:
    static constexpr size_t kPlaneBytes = 0x10000;  // one plane
    static constexpr size_t kTextBytes = 0x8000;    // B000 and B800 regions
    static constexpr uint16_t kMonoSegment = 0xB000;
    static constexpr uint16_t kColourSegment = 0xB800;
    static constexpr uint16_t kGraphicsSegment = 0xA000;
    static constexpr uint16_t kShadowSegment = 0x9800;    // the multitasker's shadow buffer
    static constexpr uint16_t kDesqviewVersion = 0x0234;  // 2.52, reported when present

    explicit VideoAdapter(AdapterKind kind = adapterKindFromEnvironment());
    VideoAdapter(const VideoAdapter&) = delete;

    // Takes over the whole state of another card: kind, mode, registers, every memory, the
    // cursor. For snapshots that a test or fuzzer returns to instead of setting up anew.
    void restoreFrom(const VideoAdapter& other);

    AdapterKind kind() const { return kind_; }
    // Changes the card (a test builds each family): power-on state of that card, its
    // default mode set (7 on mono, 3 otherwise).
    void setKind(AdapterKind kind);

    // ---- BIOS video services (INT 10h) ----
    // AH=00h. Bit 7 of `mode` keeps memory. Returns false (nothing changes) when the
    // adapter has no such mode.
    bool setMode(uint8_t mode);
    uint8_t mode() const { return mode_info_->number; }  // AH=0Fh
    const VideoModeInfo& modeInfo() const { return *mode_info_; }
    VideoConfig config() const;
    // AH=01h: CH = first scan line (bit 5: hidden), CL = last. On cells taller than 8 lines
    // a shape given in 8-line terms is scaled as the EGA/VGA BIOS does: a shape in the
    // lower half keeps to the bottom lines (0x0607 -> the last two), one from the upper
    // half stretches to the bottom.
    void setCursorShape(uint16_t cx);
    uint16_t cursorShape() const { return cursor_shape_; }  // as last set (AH=03h CX)
    // AH=02h / AH=03h, page 0. Positions outside the screen are kept (the cursor is then
    // not shown), as the hardware does.
    void setCursorPosition(int row, int col);
    int cursorRow() const { return cursor_row_; }
    int cursorCol() const { return cursor_col_; }
    // AX=1000h: one palette register (0-15) or 0x11 the border; AX=1002h: 16 registers and
    // the border from 17 bytes. AX=1003h: blink (true) or bright backgrounds (false).
    void setPaletteRegister(uint8_t reg, uint8_t value);
    void setAllPaletteRegisters(std::span<const uint8_t, 17> values);
    void setBlink(bool enabled);
    // AX=1010h / 1015h: one DAC colour (VGA).
    void setDacRegister(uint8_t index, Rgb6 colour);
    Rgb6 dacRegister(uint8_t index) const { return dac_.colours[index]; }
    // The graphics library's "remap all palette": 16 colours in the long format
    // (blue << 16 | green << 8 | red, 6-bit values). On a VGA the DAC entries the palette
    // registers point at are loaded; on an EGA each palette register gets the nearest
    // rgbRGB value; a CGA or monochrome card has fixed colours and ignores it (returns
    // false).
    bool remapAllPalette(std::span<const uint32_t, 16> colours);
    // The 6-bit colour that colour number 0-15 shows now on a 16-colour display.
    Rgb6 colourOf(uint8_t index) const;

    // ---- Multitasker (DESQview) ----
    // The version the presence test reports (INT 21h AX=2B01h "DESQ"), 0 when absent.
    // Present only with TAVIK_DESQVIEW=1 (or setDesqview).
    uint16_t desqviewVersion() const { return desqview_ ? kDesqviewVersion : 0; }
    void setDesqview(bool present) { desqview_ = present; }
    // INT 10h AH=FEh with ES = `segment`: the shadow buffer's segment when the multitasker
    // is present (the monitor then shows the shadow buffer), else `segment` unchanged.
    uint16_t videoShadowBuffer(uint16_t segment);
    bool shadowActive() const { return shadow_active_; }

    // ---- Memory ----
    // The 32 KiB behind a segment: B000, B800, or the shadow buffer while it is active;
    // an empty span for any other segment.
    std::span<uint8_t> segmentMemory(uint16_t segment);
    std::span<const uint8_t> segmentMemory(uint16_t segment) const;
    // The text memory the monitor shows for the current mode (the shadow buffer while it is
    // active).
    std::span<const uint8_t> displayedText() const;
    // Writes bytes at an offset of a segment (clipped to its 32 KiB), counting the change.
    void writeText(uint16_t segment, size_t offset, std::span<const uint8_t> bytes);
    void textWritten() { ++changes_; }

    inline uint8_t readA000(uint32_t offset);
    inline void writeA000(uint32_t offset, uint8_t value);

    // Fast paths of the planar memory. Each leaves memory, latches and registers exactly
    // as the byte-wise writes it stands for (tests compare the two), and grows changes().
    //
    // writeA000 of one value at `count` consecutive offsets (wrapping at 64 KiB), in any
    // state of the controllers: the latches do not change while writing, so every byte
    // gets the same data.
    void fillA000(uint32_t offset, uint32_t count, uint8_t value);
    // The latched copy of `count` bytes from `src` to `dst`: for each byte readA000(src +
    // i) then writeA000(dst + i, any), in the order that reads every byte before it is
    // overwritten. Only in write mode 1 and with both ranges inside the 64 KiB; false
    // (nothing done) otherwise.
    bool copyA000Latched(uint32_t src, uint32_t dst, uint32_t count);
    // A character cell of `rows` pixel rows from `offset`, one pattern byte a row, `stride`
    // bytes apart, drawn as four groups of planes: for each group with planes, the map
    // mask set to them through the sequencer ports (index 2), then every row written with
    // 0x00 (zeroPlanes), the pattern (patternPlanes), its inverse (inversePlanes) or 0xFF
    // (fullPlanes); at the end the map mask is 0x0F. Only on an EGA or VGA while the
    // graphics controller writes plainly (write mode 0, no set/reset, no rotation, replace,
    // all bits); false (nothing done) otherwise, or when a row leaves the 64 KiB.
    // True while the graphics controller writes plainly (as drawPatternA000 needs): a
    // write of a byte then stores that byte in the planes of the map mask.
    bool writesPlainly() const {
        return gfx_.write_mode == 0 && gfx_.enable_set_reset == 0 && gfx_.rotate_count == 0 && gfx_.function == 0 &&
               gfx_.bit_mask == 0xFF;
    }
    bool drawPatternA000(uint32_t offset, uint32_t stride, const uint8_t* pattern, int rows,
                         uint8_t zeroPlanes, uint8_t patternPlanes, uint8_t inversePlanes,
                         uint8_t fullPlanes);
    // One cell of drawPatternRunA000: its pattern (one byte a row; 16 bytes readable, as a
    // glyph's, however few rows are drawn) and its four groups of planes, as
    // drawPatternA000 takes them.
    struct PatternCell {
        const uint8_t* pattern;
        uint8_t zeroPlanes, patternPlanes, inversePlanes, fullPlanes;
    };
    // `count` cells side by side, cell i at offset + i, each drawn as drawPatternA000
    // draws it, one after the other: afterwards memory, registers and changes() are what
    // the count calls would leave. Same conditions, and no more cells than `stride` (so
    // that no two cells share a byte); false (nothing done) otherwise.
    bool drawPatternRunA000(uint32_t offset, uint32_t stride, const PatternCell* cells, int count, int rows);
    // What a cell drawn by four groups of planes (as drawPatternA000 takes them) does to
    // each packed word of its rows, made once for every cell of the same groups: the
    // planes it writes, the word a 0 bit of the pattern gives them, the bits a 1 bit
    // flips, and how many groups have planes (each costs the byte-wise drawing a map-mask
    // write and its rows). Value-initialised words are those of no planes at all.
    struct PatternWords {
        uint32_t writes = 0, bg = 0, flip = 0, groups = 0;
    };
    static PatternWords patternWords(uint8_t zeroPlanes, uint8_t patternPlanes, uint8_t inversePlanes,
                                     uint8_t fullPlanes);
    // drawPatternRunA000 with each cell's groups given as their words, from a table:
    // cell i draws patterns[i] (16 bytes readable) through table[indices[i * indexStride]]
    // (a glyph renderer hands its words by attribute and the attribute bytes of its
    // cells). Same conditions, same result.
    bool drawPatternWordsA000(uint32_t offset, uint32_t stride, const uint8_t* const* patterns,
                              const PatternWords* table, const uint8_t* indices, int indexStride, int count,
                              int rows);
    // Whether runs are drawn eight cells at a time where the processor can (AVX2), else
    // four at a time; wide where it can unless turned off (tests compare both ways).
    // Returns whether the wide way is in use now.
    static bool drawWideRuns(bool wanted);
    // Direct views for the renderer and tests (no latches, no masks).
    uint8_t plane(int p, uint32_t offset) const {
        return static_cast<uint8_t>(planes_[offset & 0xFFFF] >> ((p & 3) * 8));
    }
    uint32_t packedPlanes(uint32_t offset) const { return planes_[offset & 0xFFFF]; }
    uint32_t latches() const { return latch_; }

    // ---- Ports ----
    // Ports the adapter kind serves: 0x3B4/0x3B5, 0x3B8, 0x3BA (monochrome and EGA/VGA in
    // mode 7); 0x3D4/0x3D5, 0x3D8, 0x3D9, 0x3DA (CGA, EGA, VGA); 0x3C0-0x3C5, 0x3CC,
    // 0x3CE/0x3CF (EGA, VGA); 0x3C6-0x3C9 (VGA). Returns false for a port it does not serve.
    bool portIn(uint16_t port, uint8_t& value);
    bool portOut(uint16_t port, uint8_t value);
    // Reading 0x3DA: bit 0 set during horizontal or vertical retrace, bit 3 during vertical
    // retrace. The status follows a fixed cycle of reads (a line of 3 reads of display then
    // 1 of retrace; 200 lines, then 32 reads of vertical retrace), so every wait loop ends.
    uint8_t readStatus();
    // The status reads a snow-free copy makes before each cell, in one call: up to `polls`
    // reads of `port` while bit 0 stays set (still set after the last one is the vertical
    // retrace: true), else reads until bit 0 is set again, at most `waitLimit` of them
    // (false). Counts, results and side effects are those of the same reads through
    // portIn; a port the adapter does not serve reads 0xFF, so it is always a retrace.
    bool awaitRetrace(uint16_t port, int polls, int waitLimit);

    // ---- Registers (read by the renderer and tests) ----
    const Sequencer& sequencer() const { return seq_; }
    const GraphicsController& graphics() const { return gfx_; }
    const AttributeController& attributes() const { return attr_; }
    const Dac& dac() const { return dac_; }
    const Crtc& crtc() const { return crtc_; }
    uint8_t cgaModeControl() const { return cga_mode_; }
    uint8_t cgaColourSelect() const { return cga_colour_; }
    bool screenOff() const { return seq_.screenOff(); }

    uint64_t changes() const { return changes_; }
    // A count that moves on every write that may change plane memory (CPU writes, fills,
    // copies, pattern runs, a mode set, a restore) and on nothing else: plane memory is
    // as it was while it stands still. Register writes leave it alone.
    uint64_t planeChanges() const { return plane_changes_; }
    // The sequencer as a pattern drawing leaves it (index 2, every plane mapped), with no
    // change counted: for a drawing left out because the planes hold its bytes already.
    void mapAllPlanes() {
        seq_.index = 2;
        seq_.map_mask = 0x0F;
        seq_.map_mask32 = 0xFFFFFFFFu;
    }
    // True while drawPatternRunA000 draws (an EGA or VGA writing plainly).
    bool drawsPatterns() const {
        return (kind_ == AdapterKind::Ega || kind_ == AdapterKind::Vga) && writesPlainly();
    }

  private:
    static uint32_t applyFunction(uint8_t function, uint32_t data, uint32_t latch) {
        switch (function) {
            case 1:
                return data & latch;
            case 2:
                return data | latch;
            case 3:
                return data ^ latch;
            default:
                return data;
        }
    }
    static uint8_t rotateRight(uint8_t v, uint8_t n) {
        return n ? static_cast<uint8_t>((v >> n) | (v << (8 - n))) : v;
    }
    // The four plane bytes (byte p = plane p) a CPU write of `value` produces before the
    // map mask, from the graphics controller and the latches.
    inline uint32_t writeData(uint8_t value) const;
    void powerOn();
    // Whether drawPatternRunA000 may draw `count` cells of `rows` rows from `offset`.
    bool runFits(uint32_t offset, uint32_t stride, int count, int rows) const;
    // Draws a run that fits, cell i's pattern and words given by cell(i, pattern, words).
    template <typename CellOf>
    void drawRun(uint32_t offset, uint32_t stride, int count, int rows, CellOf cell);
    // What a run of `count` cells of `rows` rows and `groups` groups in all leaves besides
    // the planes: the sequencer as the byte-wise drawing leaves it, and the counts.
    void endRun(uint64_t groups, int count, int rows);
    void loadModeRegisters(bool clear_memory);
    void programCursorShape();
    bool servesCrtc(uint16_t port) const;

    AdapterKind kind_;
    const VideoModeInfo* mode_info_ = nullptr;
    // The card's memory: a fixed-size block on the heap, copied whole with the card.
    template <typename T, size_t N>
    class Memory {
      public:
        Memory() : p_(new T[N]()) {}
        Memory& operator=(const Memory& o) {
            std::copy_n(o.p_.get(), N, p_.get());
            return *this;
        }
        T* get() const { return p_.get(); }
        T& operator[](size_t i) const { return p_[i]; }

      private:
        std::unique_ptr<T[]> p_;
    };
    // Member by member, memory included: only through restoreFrom.
    VideoAdapter& operator=(const VideoAdapter&) = default;

    Memory<uint32_t, kPlaneBytes> planes_;
    Memory<uint8_t, kTextBytes> mono_text_, colour_text_, shadow_text_;
    uint32_t latch_ = 0;

    Sequencer seq_;
    GraphicsController gfx_;
    AttributeController attr_;
    Dac dac_;
    Crtc crtc_;
    uint8_t misc_output_ = 0x63;
    uint8_t cga_mode_ = 0x29;    // 0x3D8: bit 0 80 columns, 1 graphics, 2 mono, 3 video on,
                                 //        4 640 dots, 5 blink
    uint8_t cga_colour_ = 0x30;  // 0x3D9: bits 0-3 background/border, 4 intensity, 5 palette
    uint16_t cursor_shape_ = 0x0607;
    int cursor_row_ = 0, cursor_col_ = 0;
    uint32_t status_reads_ = 0;

    bool desqview_ = false;
    bool shadow_active_ = false;
    uint64_t changes_ = 0;
    uint64_t plane_changes_ = 0;
};

inline uint8_t VideoAdapter::readA000(uint32_t offset) {
    latch_ = planes_[offset & 0xFFFF];
    if (gfx_.read_mode == 0) return static_cast<uint8_t>(latch_ >> (gfx_.read_map * 8));
    // Read mode 1: a bit is 1 where every compared plane matches the colour compare value.
    uint32_t diff = (latch_ ^ gfx_.compare32) & gfx_.dont_care32;
    return static_cast<uint8_t>(~(diff | (diff >> 8) | (diff >> 16) | (diff >> 24)));
}

inline uint32_t VideoAdapter::writeData(uint8_t value) const {
    const GraphicsController& g = gfx_;
    uint32_t data;
    switch (g.write_mode) {
        case 0: {
            // CPU byte (rotated) into every plane, set/reset where enabled, the logical
            // function with the latches, then the bit mask keeps latched bits.
            data = 0x01010101u * rotateRight(value, g.rotate_count);
            data = (data & ~g.enable_set_reset32) | (g.set_reset32 & g.enable_set_reset32);
            data = applyFunction(g.function, data, latch_);
            data = (data & g.bit_mask32) | (latch_ & ~g.bit_mask32);
            break;
        }
        case 1:
            // The latches as they are (a plane-to-plane copy); bit mask and CPU byte unused.
            data = latch_;
            break;
        case 2: {
            // The low four CPU bits are a colour spread over the masked bits.
            data = applyFunction(g.function, expandPlaneBits(value & 0x0F), latch_);
            data = (data & g.bit_mask32) | (latch_ & ~g.bit_mask32);
            break;
        }
        default: {
            // Write mode 3: set/reset is the colour, the rotated CPU byte ANDed with the bit
            // mask chooses the bits.
            uint32_t mask = g.bit_mask32 & (0x01010101u * rotateRight(value, g.rotate_count));
            data = applyFunction(g.function, g.set_reset32, latch_);
            data = (data & mask) | (latch_ & ~mask);
            break;
        }
    }
    return data;
}

inline void VideoAdapter::writeA000(uint32_t offset, uint8_t value) {
    const uint32_t data = writeData(value);
    uint32_t& cell = planes_[offset & 0xFFFF];
    cell = (cell & ~seq_.map_mask32) | (data & seq_.map_mask32);
    ++changes_;
    ++plane_changes_;
}

}  // namespace pc
