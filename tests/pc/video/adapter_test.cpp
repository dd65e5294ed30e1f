// The virtual video adapter: planar memory through the sequencer and graphics controller,
// mode sets, palette, cursor, ports, the multitasker.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "pc/video.h"

namespace {

using Planes = std::array<uint8_t, 4>;

// ASSERT_TRUE in a void helper returns from the helper only. The failure is recorded, but the
// calling test runs on with the register unwritten, so the first failure reported is the one to
// look at.
void out(pc::VideoAdapter& v, uint16_t port, uint8_t value) {
    ASSERT_TRUE(v.portOut(port, value));
}
// The index goes to 0x3C4 first because a write to 0x3C5 lands in whichever register was selected
// last. The selection stays on reg afterwards.
void seq(pc::VideoAdapter& v, uint8_t reg, uint8_t value) {
    out(v, 0x3C4, reg);
    out(v, 0x3C5, value);
}
// The same index and data pair for the graphics controller. Tests use it for set/reset (0), its
// enable (1), colour compare (2), rotate and function (3), read map (4), mode (5), the compare
// mask (7) and bit mask (8).
void gc(pc::VideoAdapter& v, uint8_t reg, uint8_t value) {
    out(v, 0x3CE, reg);
    out(v, 0x3CF, value);
}

// Puts bytes into each plane at an offset with plain writes, then restores the defaults.
void setPlanes(pc::VideoAdapter& v, uint32_t offset, Planes bytes) {
    for (int p = 0; p < 4; ++p) {
        // A map mask with one bit set lets the write reach plane p alone. The byte arrives
        // unchanged only while the graphics controller is plain (write mode 0, no set/reset, full
        // bit mask), so call this before loading other controller values.
        seq(v, 2, static_cast<uint8_t>(1 << p));
        v.writeA000(offset, bytes[static_cast<size_t>(p)]);
    }
    // Only the map mask is put back, to all four planes. The graphics controller registers are not
    // touched here.
    seq(v, 2, 0x0F);
}

// Asks for each plane directly, so the result does not depend on the read map or read mode a test
// has left in the graphics controller.
Planes planesAt(const pc::VideoAdapter& v, uint32_t offset) {
    return {v.plane(0, offset), v.plane(1, offset), v.plane(2, offset), v.plane(3, offset)};
}

// Latches and target hold different bytes in most cases, so the expected result shows which of the
// two supplied the bits that the CPU value did not.
struct WriteCase {
    const char* name;
    Planes latch;   // contents of offset 0, read into the latches
    Planes target;  // contents of offset 1 before the write
    // map_mask belongs to sequencer register 2, the rest to the graphics controller. In rotate,
    // the low three bits are the rotate count and bits 3-4 choose the function: 0x08 AND, 0x10 OR,
    // 0x18 XOR with the latches.
    uint8_t map_mask, set_reset, enable_set_reset, rotate, mode, bit_mask;
    uint8_t value;
    Planes expected;  // offset 1 afterwards
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name. Without it
// a failing parameter would be shown as a dump of its raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const WriteCase kWriteCases[] = {
    {"mode0_plain", {0, 0, 0, 0}, {0x11, 0x22, 0x33, 0x44}, 0x0F, 0, 0, 0, 0, 0xFF, 0x5A,
     {0x5A, 0x5A, 0x5A, 0x5A}},
    {"mode0_map_mask_keeps_other_planes", {0, 0, 0, 0}, {0x11, 0x22, 0x33, 0x44}, 0x05, 0, 0, 0,
     0, 0xFF, 0xFF, {0xFF, 0x22, 0xFF, 0x44}},
    {"mode0_bit_mask_takes_latches_not_old_target", {0xAA, 0x55, 0xFF, 0x00},
     {0x12, 0x34, 0x56, 0x78}, 0x0F, 0, 0, 0, 0, 0x0F, 0x00, {0xA0, 0x50, 0xF0, 0x00}},
    {"mode0_set_reset_all_planes", {0, 0, 0, 0}, {0x11, 0x22, 0x33, 0x44}, 0x0F, 0x0A, 0x0F, 0,
     0, 0x81, 0x00, {0x00, 0x81, 0x00, 0x81}},
    {"mode0_set_reset_one_plane", {0xFF, 0, 0, 0}, {0, 0, 0, 0}, 0x0F, 0x00, 0x01, 0, 0, 0xFF,
     0xF0, {0x00, 0xF0, 0xF0, 0xF0}},
    {"mode0_rotate_and", {0xFF, 0x3C, 0x00, 0xF0}, {0, 0, 0, 0}, 0x0F, 0, 0, 0x08 | 4, 0, 0xFF,
     0x0F, {0xF0, 0x30, 0x00, 0xF0}},
    {"mode0_or", {0x80, 0x00, 0x10, 0xFF}, {0, 0, 0, 0}, 0x0F, 0, 0, 0x10, 0, 0xFF, 0x01,
     {0x81, 0x01, 0x11, 0xFF}},
    {"mode0_xor", {0x0F, 0xF0, 0x00, 0xFF}, {0, 0, 0, 0}, 0x0F, 0, 0, 0x18, 0, 0xFF, 0xFF,
     {0xF0, 0x0F, 0xFF, 0x00}},
    {"mode1_copies_latches_under_map_mask", {1, 2, 3, 4}, {9, 9, 9, 9}, 0x03, 0, 0x0F, 0, 1,
     0x00, 0x77, {1, 2, 9, 9}},
    {"mode2_colour_under_bit_mask", {0x0F, 0x0F, 0x0F, 0x0F}, {0, 0, 0, 0}, 0x0F, 0, 0, 0, 2,
     0xF0, 0x05, {0xFF, 0x0F, 0xFF, 0x0F}},
    {"mode3_set_reset_through_cpu_mask", {0x00, 0x00, 0xFF, 0xFF}, {0, 0, 0, 0}, 0x0F, 0x03, 0,
     0, 3, 0xFF, 0x3C, {0x3C, 0x3C, 0xC3, 0xC3}},
};
// clang-format on

class PlanarWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(PlanarWrite, GivesHandComputedPlaneBytes) {
    const WriteCase& c = GetParam();
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    // The mode set also brings the controllers to their defaults, which setPlanes relies on.
    ASSERT_TRUE(v.setMode(0x12));
    setPlanes(v, 0, c.latch);
    setPlanes(v, 1, c.target);
    // One read fills the latches of all four planes, whatever byte it returns. It has to be the
    // last read before the write under test, since another read would replace the latches.
    v.readA000(0);  // load the latches
    seq(v, 2, c.map_mask);
    gc(v, 0, c.set_reset);
    gc(v, 1, c.enable_set_reset);
    gc(v, 3, c.rotate);
    gc(v, 5, c.mode);
    gc(v, 8, c.bit_mask);
    // Bit mask example: latch 0xAA, mask 0x0F, value 0x00 gives (0x00 & 0x0F) | (0xAA & 0xF0) =
    // 0xA0. Rotate with AND: 0x0F turned by 4 is 0xF0, and with latch 0x3C that leaves 0x30. Write
    // mode 3: the CPU byte 0x3C acts as the mask, so a plane with set/reset 0 and latch 0xFF
    // becomes 0xC3.
    v.writeA000(1, c.value);
    EXPECT_EQ(planesAt(v, 1), c.expected);
    EXPECT_EQ(planesAt(v, 0), c.latch) << "the latch source is untouched";
}

// The case name becomes part of the test name, so each must be unique and made of letters, digits
// and underscores only, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Cases, PlanarWrite, testing::ValuesIn(kWriteCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(PlanarRead, ReadMapSelectsPlaneAndLoadsLatches) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    ASSERT_TRUE(v.setMode(0x12));
    setPlanes(v, 0x1234, {0x11, 0x22, 0x33, 0x44});
    for (uint8_t p = 0; p < 4; ++p) {
        gc(v, 4, p);
        // The planes hold multiples of 0x11, so read map 2 must return 0x11 * 3 = 0x33.
        EXPECT_EQ(v.readA000(0x1234), 0x11 * (p + 1));
    }
    // The latches are packed with plane 0 in the lowest byte and plane 3 in the highest. All four
    // are loaded although each read returned only one plane.
    EXPECT_EQ(v.latches(), 0x44332211u);
    // Offsets wrap at 64 KiB.
    gc(v, 4, 2);
    // 0x11234 loses its bit 16 and becomes 0x1234, where plane 2 holds 0x33.
    EXPECT_EQ(v.readA000(0x11234), 0x33);
}

TEST(PlanarRead, ReadMode1ComparesColours) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    ASSERT_TRUE(v.setMode(0x12));
    // Pixels 0-3 colour 5 (planes 0 and 2), pixels 4-7 colour 4 (plane 2).
    setPlanes(v, 7, {0xF0, 0x00, 0xFF, 0x00});
    // Bit 3 of the mode register turns on read mode 1, in which a read returns one bit per pixel,
    // set where the pixel's colour matches register 2.
    gc(v, 5, 0x08);
    gc(v, 2, 0x05);
    // Pixel 0 is bit 7, so a match on pixels 0-3 alone reads 0xF0. Register 7 still has its value
    // from the mode set here, and plane 0 must take part in the comparison, since it is all that
    // separates colour 5 from colour 4.
    EXPECT_EQ(v.readA000(7), 0xF0);
    gc(v, 7, 0x04);  // compare plane 2 only
    gc(v, 2, 0x04);
    // Colours 5 and 4 both have plane 2 set, so with the other planes ignored all eight pixels
    // match.
    EXPECT_EQ(v.readA000(7), 0xFF);
    gc(v, 7, 0x00);  // nothing compared: every pixel matches
    EXPECT_EQ(v.readA000(7), 0xFF);
}

TEST(ModeSet, GeometryByAdapter) {
    struct Row {
        pc::AdapterKind kind;
        uint8_t mode;
        bool accepted;
        // In every accepted row the pixel size is the cell count times the cell size, for example
        // 132 * 8 = 1056 and 28 * 14 = 392. Rows for refused modes leave these fields zero, and
        // they are not compared.
        int columns, rows, width_px, height_px, cell_w, cell_h;
        uint16_t segment;
    };
    using K = pc::AdapterKind;
    const Row rows[] = {
        {K::Mono, 0x07, true, 80, 25, 720, 350, 9, 14, 0xB000},
        {K::Mono, 0x03, false},
        {K::Cga, 0x03, true, 80, 25, 640, 200, 8, 8, 0xB800},
        {K::Cga, 0x07, false},
        {K::Cga, 0x10, false},
        {K::Cga, 0x04, true, 40, 25, 320, 200, 8, 8, 0xB800},
        {K::Ega, 0x03, true, 80, 25, 640, 350, 8, 14, 0xB800},
        {K::Ega, 0x10, true, 80, 25, 640, 350, 8, 14, 0xA000},
        {K::Ega, 0x12, false},
        {K::Ega, 0x23, true, 132, 25, 1056, 350, 8, 14, 0xB800},
        {K::Ega, 0x26, false},
        {K::Vga, 0x03, true, 80, 25, 640, 400, 8, 16, 0xB800},
        {K::Vga, 0x07, true, 80, 25, 720, 350, 9, 14, 0xB000},
        {K::Vga, 0x12, true, 80, 30, 640, 480, 8, 16, 0xA000},
        {K::Vga, 0x23, true, 132, 25, 1056, 400, 8, 16, 0xB800},
        {K::Vga, 0x24, true, 132, 28, 1056, 392, 8, 14, 0xB800},
        {K::Vga, 0x25, true, 132, 29, 1056, 464, 8, 16, 0xB800},
        {K::Vga, 0x26, true, 132, 30, 1056, 480, 8, 16, 0xB800},
        {K::Vga, 0x27, false},
        {K::Vga, 0x13, false},
    };
    for (const Row& r : rows) {
        // The cast to int makes the mode print as a number instead of a character. It is decimal,
        // so mode 0x12 appears as 18.
        SCOPED_TRACE(testing::Message() << pc::adapterName(r.kind) << " mode " << int(r.mode));
        pc::VideoAdapter v(r.kind);
        const uint8_t before = v.mode();
        // A mismatch here ends the whole test, so later rows are not tried. The checks below use
        // EXPECT and let the remaining rows run.
        ASSERT_EQ(v.setMode(r.mode), r.accepted);
        if (!r.accepted) {
            EXPECT_EQ(v.mode(), before) << "a refused mode changes nothing";
            continue;
        }
        const pc::VideoConfig c = v.config();
        EXPECT_EQ(c.adapter, r.kind);
        EXPECT_EQ(c.mode, r.mode);
        EXPECT_EQ(c.columns, r.columns);
        EXPECT_EQ(c.rows, r.rows);
        EXPECT_EQ(c.width_px, r.width_px);
        EXPECT_EQ(c.height_px, r.height_px);
        EXPECT_EQ(c.cell_width_px, r.cell_w);
        EXPECT_EQ(c.cell_height_px, r.cell_h);
        EXPECT_EQ(c.segment, r.segment);
    }
}

// No setMode call is made: the constructor alone must leave the adapter in a mode that fits its
// kind.
TEST(ModeSet, PowerOnModeByAdapter) {
    EXPECT_EQ(pc::VideoAdapter(pc::AdapterKind::Mono).mode(), 0x07);
    EXPECT_EQ(pc::VideoAdapter(pc::AdapterKind::Cga).mode(), 0x03);
    EXPECT_EQ(pc::VideoAdapter(pc::AdapterKind::Vga).mode(), 0x03);
}

TEST(ModeSet, ClearsMemoryUnlessBit7AndResetsRegisters) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    ASSERT_TRUE(v.setMode(0x12));
    setPlanes(v, 100, {1, 2, 3, 4});
    // Write mode 1 and a partial map mask differ from the defaults, so the register checks below
    // can hold only if the mode set resets them even when it keeps memory.
    gc(v, 5, 0x01);
    seq(v, 2, 0x03);
    const uint64_t before = v.changes();
    ASSERT_TRUE(v.setMode(0x12 | 0x80));
    // A mode set counts as a change even when bit 7 keeps the memory contents.
    EXPECT_GT(v.changes(), before);
    EXPECT_EQ(planesAt(v, 100), (Planes{1, 2, 3, 4})) << "bit 7 keeps memory";
    EXPECT_EQ(v.graphics().write_mode, 0);
    EXPECT_EQ(v.sequencer().map_mask, 0x0F);
    ASSERT_TRUE(v.setMode(0x12));
    EXPECT_EQ(planesAt(v, 100), (Planes{0, 0, 0, 0}));

    // Text modes clear to light grey spaces.
    ASSERT_TRUE(v.setMode(0x03));
    // This is a view of the adapter's own text memory and is used again after two more mode sets.
    // The memory must therefore stay where it is when the mode changes.
    auto text = v.segmentMemory(pc::VideoAdapter::kColourSegment);
    ASSERT_EQ(text.size(), pc::VideoAdapter::kTextBytes);
    text[0] = 'X';
    text[1] = 0x4E;
    ASSERT_TRUE(v.setMode(0x03));
    EXPECT_EQ(text[0], 0x20);
    EXPECT_EQ(text[1], 0x07);
    // The largest text screen takes 132 * 30 * 2 = 7920 bytes, so its last character is at 7918.
    // It must be cleared although the mode set here shows only 80 x 25.
    EXPECT_EQ(text[132 * 30 * 2 - 2], 0x20) << "room for 132 x 30";
    // A planar mode's clear reaches the text a colour text mode left.
    ASSERT_TRUE(v.setMode(0x12));
    EXPECT_EQ(text[0], 0x00);
    EXPECT_EQ(text[1], 0x00);
}

TEST(ModeSet, RestoreFromTakesTheWholeCardAndKeepsItsOwnMemory) {
    pc::VideoAdapter original(pc::AdapterKind::Vga);
    ASSERT_TRUE(original.setMode(0x12));
    setPlanes(original, 100, {1, 2, 3, 4});
    // Write mode 1 has to come after setPlanes, because in that mode a write stores the latches
    // and ignores the CPU byte.
    gc(original, 5, 0x01);  // write mode 1
    seq(original, 2, 0x05);
    original.setCursorPosition(7, 9);
    original.segmentMemory(pc::VideoAdapter::kColourSegment)[0] = 'Q';

    // The copy starts as another kind of card, so kind and mode below can match only if
    // restoreFrom takes them over as well.
    pc::VideoAdapter copy(pc::AdapterKind::Mono);
    const uint64_t before = copy.changes();
    copy.restoreFrom(original);
    EXPECT_EQ(copy.kind(), pc::AdapterKind::Vga);
    EXPECT_EQ(copy.mode(), 0x12);
    EXPECT_EQ(planesAt(copy, 100), (Planes{1, 2, 3, 4}));
    EXPECT_EQ(copy.graphics().write_mode, 1);
    EXPECT_EQ(copy.sequencer().map_mask, 0x05);
    EXPECT_EQ(copy.cursorRow(), 7);
    EXPECT_EQ(copy.cursorCol(), 9);
    EXPECT_EQ(copy.segmentMemory(pc::VideoAdapter::kColourSegment)[0], 'Q');
    EXPECT_GT(copy.changes(), before) << "a presenter of the copy redraws";

    // The memories are the copy's own: writing one card leaves the other as it was.
    gc(copy, 5, 0x00);
    seq(copy, 2, 0x0F);
    copy.writeA000(100, 0xEE);
    copy.segmentMemory(pc::VideoAdapter::kColourSegment)[0] = 'R';
    EXPECT_EQ(planesAt(original, 100), (Planes{1, 2, 3, 4}));
    EXPECT_EQ(original.segmentMemory(pc::VideoAdapter::kColourSegment)[0], 'Q');
}

TEST(Cursor, CountsAChangeOnlyWhenItMovesOrChangesShape) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    v.setCursorPosition(3, 4);
    v.setCursorShape(0x0607);
    uint64_t before = v.changes();
    v.setCursorPosition(3, 4);
    v.setCursorShape(0x0607);
    EXPECT_EQ(v.changes(), before) << "the same place and shape again";

    // Each step: what is done first (not counted here), then the call that must count.
    struct Step {
        const char* what;
        void (*first)(pc::VideoAdapter&);
        void (*call)(pc::VideoAdapter&);
    };
    auto nothing = [](pc::VideoAdapter&) {};
    // One adapter goes through all the steps, so their order matters. The last two repeat shape
    // 0x0007 and place (5, 9), which are the values earlier steps left. If reordered, they could
    // pass without testing the registers.
    const Step steps[] = {
        {"another row", nothing, [](pc::VideoAdapter& a) { a.setCursorPosition(5, 4); }},
        {"another column", nothing, [](pc::VideoAdapter& a) { a.setCursorPosition(5, 9); }},
        {"hidden", nothing, [](pc::VideoAdapter& a) { a.setCursorShape(0x2607); }},
        {"another shape", nothing, [](pc::VideoAdapter& a) { a.setCursorShape(0x0007); }},
        // The registers written straight: the same shape asked again puts them back.
        {"shape registers changed behind it",
         [](pc::VideoAdapter& a) {
             a.portOut(0x3D4, 0x0A);
             a.portOut(0x3D5, 0x01);
         },
         [](pc::VideoAdapter& a) { a.setCursorShape(0x0007); }},
        // The location written straight: the same place asked again.
        {"location changed behind it",
         [](pc::VideoAdapter& a) {
             a.portOut(0x3D4, 0x0F);
             // Row 5, column 9 at 80 columns is location 409 = 0x199. Clearing the low byte leaves
             // 0x100, so the same position must be written again.
             a.portOut(0x3D5, 0x00);
         },
         [](pc::VideoAdapter& a) { a.setCursorPosition(5, 9); }},
    };
    for (const Step& s : steps) {
        s.first(v);
        before = v.changes();
        s.call(v);
        EXPECT_GT(v.changes(), before) << s.what;
    }
}

TEST(Text, WriteTextClipsAndCounts) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    const uint8_t bytes[] = {'a', 0x1F, 'b', 0x2E};
    const uint64_t before = v.changes();
    // Offset 160 is the start of the second row at 80 columns, two bytes per cell.
    v.writeText(pc::VideoAdapter::kColourSegment, 160, bytes);
    EXPECT_GT(v.changes(), before);
    auto text = v.segmentMemory(pc::VideoAdapter::kColourSegment);
    EXPECT_EQ(text[160], 'a');
    EXPECT_EQ(text[163], 0x2E);
    // Past the end: only what fits, nothing outside.
    v.writeText(pc::VideoAdapter::kColourSegment, pc::VideoAdapter::kTextBytes - 2, bytes);
    EXPECT_EQ(text[pc::VideoAdapter::kTextBytes - 1], 0x1F);
    v.writeText(pc::VideoAdapter::kColourSegment, pc::VideoAdapter::kTextBytes + 10, bytes);
    // A segment the card does not have gives an empty span. So does the shadow segment on the next
    // line, as no shadow buffer has been asked for.
    EXPECT_TRUE(v.segmentMemory(0xC000).empty());
    EXPECT_TRUE(v.segmentMemory(pc::VideoAdapter::kShadowSegment).empty());
}

TEST(Palette, VgaRemapLoadsDacThroughPaletteRegisters) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    ASSERT_TRUE(v.setMode(0x12));
    std::array<uint32_t, 16> colours{};
    // Colours are packed with red in the low byte, green in the middle and blue on top. Entry 6 is
    // therefore red 38, green 22, blue 6, and every value fits in 6 bits.
    for (uint32_t i = 0; i < 16; ++i) colours[i] = (i << 16) | ((i + 16) << 8) | (i + 32);
    ASSERT_TRUE(v.remapAllPalette(colours));
    for (uint8_t i = 0; i < 16; ++i) {
        EXPECT_EQ(v.colourOf(i), (pc::Rgb6{uint8_t(i + 32), uint8_t(i + 16), i}));
    }
    // Colour 6 goes through palette register 6 = 0x14.
    EXPECT_EQ(v.dacRegister(0x14), (pc::Rgb6{38, 22, 6}));
}

TEST(Palette, EgaRemapQuantisesToRgbRGB) {
    pc::VideoAdapter v(pc::AdapterKind::Ega);
    ASSERT_TRUE(v.setMode(0x10));
    std::array<uint32_t, 16> colours{};
    colours[1] = 0x340A0A;  // blue 0x34, green 0x0A, red 0x0A
    colours[7] = 0x343434;
    colours[5] = 0x2A002A;
    ASSERT_TRUE(v.remapAllPalette(colours));
    // 0x34 is nearer 2/3 (0x2A) than full (0x3F); 0x0A nearer 0 than 1/3 (0x15).
    EXPECT_EQ(v.attributes().palette[1], 0x01);
    EXPECT_EQ(v.colourOf(1), (pc::Rgb6{0x00, 0x00, 0x2A}));
    colours[2] = 0x003F00;
    colours[3] = 0x1F0000;  // blue 0x1F: nearest 1/3
    ASSERT_TRUE(v.remapAllPalette(colours));
    // Full green needs both of its bits, 0x02 for 2/3 and 0x10 for 1/3.
    EXPECT_EQ(v.attributes().palette[2], 0x02 | 0x10) << "green 2/3 + 1/3";
    // 0x1F = 31 is 10 away from 21 and 11 from 42, so it rounds down to the 1/3 bit.
    EXPECT_EQ(v.attributes().palette[3], 0x08) << "blue 1/3 only";
    EXPECT_EQ(v.colourOf(7), (pc::Rgb6{0x2A, 0x2A, 0x2A}));
    EXPECT_EQ(v.colourOf(5), (pc::Rgb6{0x2A, 0x00, 0x2A}));
}

TEST(Palette, CgaAndMonoHaveFixedColours) {
    pc::VideoAdapter cga(pc::AdapterKind::Cga);
    std::array<uint32_t, 16> colours{};
    EXPECT_FALSE(cga.remapAllPalette(colours));
    // Colour 6 has its green at 0x15 and not 0x2A, which would make it dark yellow.
    EXPECT_EQ(cga.colourOf(6), (pc::Rgb6{0x2A, 0x15, 0x00})) << "brown";
    EXPECT_EQ(cga.colourOf(9), (pc::Rgb6{0x15, 0x15, 0x3F}));
    EXPECT_FALSE(pc::VideoAdapter(pc::AdapterKind::Mono).remapAllPalette(colours));
}

TEST(Palette, PortsReachAttributeControllerAndDac) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    ASSERT_TRUE(v.setMode(0x12));
    uint8_t status;
    // A stray 0x3C0 write leaves the flip-flop on "data"; reading 0x3DA resets it.
    out(v, 0x3C0, 0x05);
    // Without this read the 0x03 below would be taken as data for register 5, and the 0x3F after
    // it as an index.
    ASSERT_TRUE(v.portIn(0x3DA, status));
    out(v, 0x3C0, 0x03);  // index 3
    out(v, 0x3C0, 0x3F);  // palette register 3 -> DAC 63
    // Bit 5 of the index hands the palette back to the display. On a real VGA the screen stays
    // blank while it is clear.
    out(v, 0x3C0, 0x20);
    EXPECT_EQ(v.attributes().palette[3], 0x3F);
    // One index write to 0x3C8 is followed by three data writes in the order red, green, blue.
    out(v, 0x3C8, 0x3F);
    out(v, 0x3C9, 0x01);
    out(v, 0x3C9, 0x02);
    out(v, 0x3C9, 0x43);  // masked to 6 bits
    // Colour 3 is looked up in two steps: palette register 3 holds 0x3F, and DAC entry 0x3F holds
    // the three bytes just written.
    EXPECT_EQ(v.colourOf(3), (pc::Rgb6{1, 2, 3}));
    // Reading has its own index port, 0x3C7. The three reads from 0x3C9 then return red, green and
    // blue in turn.
    out(v, 0x3C7, 0x3F);
    uint8_t r, g, b;
    ASSERT_TRUE(v.portIn(0x3C9, r));
    ASSERT_TRUE(v.portIn(0x3C9, g));
    ASSERT_TRUE(v.portIn(0x3C9, b));
    EXPECT_EQ((pc::Rgb6{r, g, b}), (pc::Rgb6{1, 2, 3}));
    // The BIOS service for one register and the mode set's defaults.
    v.setPaletteRegister(4, 0x3F);
    EXPECT_EQ(v.colourOf(4), (pc::Rgb6{1, 2, 3}));
    ASSERT_TRUE(v.setMode(0x12));
    EXPECT_EQ(v.colourOf(6), (pc::Rgb6{0x2A, 0x15, 0x00}));
    EXPECT_EQ(v.colourOf(15), (pc::Rgb6{0x3F, 0x3F, 0x3F}));
}

TEST(Cursor, ShapeScaledToCellAndHidden) {
    struct Row {
        pc::AdapterKind kind;
        uint8_t mode;
        uint16_t shape;
        int start, end;
        bool off;
    };
    using K = pc::AdapterKind;
    const Row rows[] = {
        {K::Vga, 0x03, 0x0607, 14, 15, false},  // line cursor: the bottom two lines
        {K::Vga, 0x03, 0x0107, 1, 15, false},   // block from line 1 down
        {K::Ega, 0x03, 0x0607, 12, 13, false},
        {K::Cga, 0x03, 0x0607, 6, 7, false},    // 8-line cell: as given
        {K::Vga, 0x03, 0x0C0D, 12, 13, false},  // already in 16-line terms
        {K::Mono, 0x07, 0x0607, 12, 13, false},
        {K::Vga, 0x03, 0x2000, 0, 0, true},
        {K::Vga, 0x23, 0x0607, 14, 15, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << pc::adapterName(r.kind) << " " << std::hex << r.shape);
        pc::VideoAdapter v(r.kind);
        ASSERT_TRUE(v.setMode(r.mode));
        v.setCursorShape(r.shape);
        // The shape reads back as it was asked for; only the CRTC registers hold the fitted lines.
        EXPECT_EQ(v.cursorShape(), r.shape);
        EXPECT_EQ(v.crtc().cursorOff(), r.off);
        if (!r.off) {
            EXPECT_EQ(v.crtc().cursorStart(), r.start);
            EXPECT_EQ(v.crtc().cursorEnd(), r.end);
        }
    }
}

TEST(Cursor, PositionUsesRowLength) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    ASSERT_TRUE(v.setMode(0x26));
    v.setCursorPosition(29, 131);
    EXPECT_EQ(v.cursorRow(), 29);
    EXPECT_EQ(v.cursorCol(), 131);
    // The row length must come from the mode: 29 * 132 + 131 = 3959, while 80 columns would give
    // another cell.
    EXPECT_EQ(v.crtc().cursorLocation(), 29 * 132 + 131);
    // Programmed through the CRTC ports as well.
    out(v, 0x3D4, 0x0E);
    // Register 0x0E is the high byte of the location and 0x0F the low one. 3959 is 0x0F77, so both
    // have to be written to arrive at 5.
    out(v, 0x3D5, 0x00);
    out(v, 0x3D4, 0x0F);
    out(v, 0x3D5, 0x05);
    EXPECT_EQ(v.crtc().cursorLocation(), 5);
}

TEST(Ports, ServedByAdapterKind) {
    uint8_t value;
    pc::VideoAdapter mono(pc::AdapterKind::Mono);
    // The status port is at 0x3BA for monochrome and 0x3DA for colour. A port that the card does
    // not serve makes portIn or portOut return false.
    EXPECT_TRUE(mono.portIn(0x3BA, value));
    EXPECT_FALSE(mono.portIn(0x3DA, value));
    EXPECT_FALSE(mono.portOut(0x3C4, 2));
    pc::VideoAdapter cga(pc::AdapterKind::Cga);
    EXPECT_TRUE(cga.portIn(0x3DA, value));
    EXPECT_FALSE(cga.portOut(0x3C5, 2));
    EXPECT_FALSE(cga.portOut(0x3C9, 2));
    pc::VideoAdapter ega(pc::AdapterKind::Ega);
    EXPECT_TRUE(ega.portOut(0x3CE, 8));
    EXPECT_FALSE(ega.portOut(0x3C8, 0)) << "an EGA has no DAC";
    pc::VideoAdapter vga(pc::AdapterKind::Vga);
    EXPECT_TRUE(vga.portIn(0x3DA, value));
    EXPECT_FALSE(vga.portIn(0x3BA, value)) << "colour mode: CRTC at 3Dx";
    ASSERT_TRUE(vga.setMode(0x07));
    // The VGA moves its status port with the mode, so 0x3BA answers now, though it did not in the
    // colour mode above.
    EXPECT_TRUE(vga.portIn(0x3BA, value));
    EXPECT_FALSE(vga.portIn(0x1234, value));
}

TEST(Ports, ScreenOffBitOfSequencer) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    // The bit is ORed into the current value, so the other clocking bits stay as the mode set left
    // them.
    seq(v, 1, v.sequencer().clocking | 0x20);
    EXPECT_TRUE(v.screenOff());
    out(v, 0x3C4, 1);
    uint8_t value;
    ASSERT_TRUE(v.portIn(0x3C5, value));
    EXPECT_EQ(value & 0x20, 0x20);
    seq(v, 1, value & ~0x20);
    EXPECT_FALSE(v.screenOff());
}

TEST(Retrace, StatusPortTogglesSoWaitLoopsEnd) {
    for (auto kind : {pc::AdapterKind::Cga, pc::AdapterKind::Vga}) {
        pc::VideoAdapter v(kind);
        int ones = 0, zeros = 0, vertical = 0, longest_run = 0, run = 0;
        // Time does not enter into it: the status moves on with each read, so a fixed number of
        // reads sees a fixed stretch of the cycle.
        for (int i = 0; i < 2000; ++i) {
            uint8_t s;
            ASSERT_TRUE(v.portIn(0x3DA, s));
            if (s & 1) {
                ++ones;
                // Counts reads in a row with bit 0 set. The longest run must be the vertical
                // retrace, as the horizontal ones end sooner.
                longest_run = std::max(longest_run, ++run);
            } else {
                ++zeros;
                run = 0;
            }
            if (s & 8) {
                ++vertical;
                EXPECT_TRUE(s & 1) << "vertical retrace is also retrace";
            }
        }
        EXPECT_GT(ones, 0);
        EXPECT_GT(zeros, 0);
        EXPECT_GT(vertical, 0);
        EXPECT_GT(longest_run, 6) << "a vertical retrace outlasts six polls";
        // A "wait until bit 0 is 1" loop ends within a line.
        int polls = 0;
        uint8_t s = 0;
        // Starts from whatever phase the 2000 reads left. With s at 0 at least one read is made,
        // and ten is the limit.
        while (!(s & 1) && polls < 10) {
            v.portIn(0x3DA, s);
            ++polls;
        }
        EXPECT_TRUE(s & 1);
    }
}

// The one-call retrace wait gives what the same reads through the port give, from every
// phase of the status cycle, and leaves the cycle and the flip-flop where they would be.
TEST(Retrace, OneCallWaitEqualsReadsThroughThePort) {
    struct Case {
        pc::AdapterKind kind;
        int mode;
        uint16_t port;
    };
    const Case cases[] = {{pc::AdapterKind::Cga, 0x03, 0x3DA},
                          {pc::AdapterKind::Vga, 0x03, 0x3DA},
                          {pc::AdapterKind::Vga, 0x07, 0x3DA},  // not served: always retrace
                          {pc::AdapterKind::Mono, 0x07, 0x3DA},
                          {pc::AdapterKind::Ega, 0x07, 0x3BA}};
    for (const Case& c : cases) {
        for (int limit : {0, 1, 1000}) {
            pc::VideoAdapter byPort(c.kind), oneCall(c.kind);
            // The CGA and mono cards stay in their power-on modes, which are the modes their cases
            // name.
            if (c.kind != pc::AdapterKind::Cga && c.kind != pc::AdapterKind::Mono) {
                ASSERT_TRUE(byPort.setMode(c.mode));
                ASSERT_TRUE(oneCall.setMode(c.mode));
            }
            int retraces = 0;
            for (int step = 0; step < 900; ++step) {  // more than one whole cycle
                // The result is ignored because the CGA and mono cases run this line too.
                byPort.portOut(0x3C0, 0x11);  // leaves the flip-flop on "data"
                oneCall.portOut(0x3C0, 0x11);
                uint8_t s = 0xFF;
                bool retrace = true;
                // Up to six reads, stopping at the first with bit 0 clear. The answer stays true
                // only if all six show retrace, which is how a vertical retrace is told from a
                // short horizontal one. A port that is not served counts as retrace.
                for (int p = 0; p < 6 && retrace; ++p)
                    retrace = !byPort.portIn(c.port, s) || (s & 1) != 0;
                // Outside a vertical retrace the wait goes on to the next read with bit 0 set, for
                // at most limit reads. With limit 0 there is none, and a port that is not served
                // ends the loop at once.
                if (!retrace) {
                    for (int w = 0; w < limit; ++w) {
                        if (byPort.portIn(c.port, s) && (s & 1) == 0) continue;
                        break;
                    }
                }
                ASSERT_EQ(oneCall.awaitRetrace(c.port, 6, limit), retrace)
                    << "kind " << static_cast<int>(c.kind) << " step " << step;
                retraces += retrace;
                uint8_t a = 0, b = 0;
                // One more read on each adapter shows whether both stand at the same point of the
                // cycle. A different number of reads inside awaitRetrace would show up here or in
                // a later step.
                const bool served = byPort.portIn(c.port, a);
                ASSERT_EQ(oneCall.portIn(c.port, b), served);
                ASSERT_EQ(a, b) << "the status cycle moved on alike, step " << step;
                ASSERT_EQ(byPort.portIn(0x3C0, a), oneCall.portIn(0x3C0, b));
                ASSERT_EQ(a, b);
            }
            // Without at least one true answer the comparison would have covered only the case
            // outside vertical retrace.
            EXPECT_GT(retraces, 0);
        }
    }
}

TEST(Multitasker, AbsentUnlessSetAndShadowBuffer) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    // Set explicitly because the constructor takes its setting from the environment, which could
    // differ where the test runs.
    v.setDesqview(false);
    EXPECT_EQ(v.desqviewVersion(), 0);
    EXPECT_EQ(v.videoShadowBuffer(0xB800), 0xB800);
    EXPECT_FALSE(v.shadowActive());

    auto screen = v.segmentMemory(pc::VideoAdapter::kColourSegment);
    screen[0] = 'S';
    v.setDesqview(true);
    EXPECT_NE(v.desqviewVersion(), 0);
    // Asking for the buffer is what makes the shadow active, so 'S' has to be on the screen before
    // this call to be copied.
    const uint16_t shadow = v.videoShadowBuffer(0xB800);
    EXPECT_EQ(shadow, pc::VideoAdapter::kShadowSegment);
    auto mem = v.segmentMemory(shadow);
    ASSERT_EQ(mem.size(), pc::VideoAdapter::kTextBytes);
    EXPECT_EQ(mem[0], 'S') << "the shadow starts as a copy of the screen";
    mem[2] = 'Q';
    EXPECT_EQ(v.displayedText()[2], 'Q') << "the monitor shows the shadow";
}

TEST(Multitasker, SettingFromEnvironment) {
    // The variable is read when an adapter is constructed, so it must be set before that. It is
    // removed again so that later tests in the same process do not inherit it.
    setenv("TAVIK_DESQVIEW", "1", 1);
    EXPECT_NE(pc::VideoAdapter(pc::AdapterKind::Vga).desqviewVersion(), 0);
    unsetenv("TAVIK_DESQVIEW");
    EXPECT_EQ(pc::VideoAdapter(pc::AdapterKind::Vga).desqviewVersion(), 0);
}

TEST(AdapterKind, NamesAndSetting) {
    EXPECT_EQ(pc::parseAdapterKind("mono"), pc::AdapterKind::Mono);
    EXPECT_EQ(pc::parseAdapterKind("CGA"), pc::AdapterKind::Cga);
    EXPECT_EQ(pc::parseAdapterKind("Ega"), pc::AdapterKind::Ega);
    EXPECT_EQ(pc::parseAdapterKind("vga"), pc::AdapterKind::Vga);
    EXPECT_EQ(pc::parseAdapterKind("hercules"), std::nullopt);
    setenv("TAVIK_ADAPTER", "ega", 1);
    EXPECT_EQ(pc::adapterKindFromEnvironment(), pc::AdapterKind::Ega);
    // The default constructor takes its kind from the same environment setting.
    EXPECT_EQ(pc::VideoAdapter().kind(), pc::AdapterKind::Ega);
    setenv("TAVIK_ADAPTER", "bogus", 1);
    // An unknown name falls back to VGA, just as a missing variable does.
    EXPECT_EQ(pc::adapterKindFromEnvironment(), pc::AdapterKind::Vga);
    unsetenv("TAVIK_ADAPTER");
    EXPECT_EQ(pc::adapterKindFromEnvironment(), pc::AdapterKind::Vga);
}

}  // namespace

// planeChanges() moves on every write that can change plane memory and on nothing else,
// so that whoever remembers what the planes hold knows when to forget it.
TEST(PlaneChanges, MoveWithEveryPlaneWriterOnly) {
    struct Case {
        const char* name;
        void (*act)(pc::VideoAdapter&);
        bool moves;
    };
    // The rows not listed are zero, so this is a 16-row glyph with two rows that have pixels.
    static const uint8_t glyph[16] = {0x18, 0x3C};
    const Case cases[] = {
        {"a CPU write", [](pc::VideoAdapter& v) { v.writeA000(5, 0x81); }, true},
        {"a fill", [](pc::VideoAdapter& v) { v.fillA000(0, 10, 0xFF); }, true},
        {"a latched copy",
         [](pc::VideoAdapter& v) {
             // A latched copy is done only in write mode 1. In mode 0 it would be refused and the
             // counter would stay still.
             gc(v, 5, 0x01);
             v.copyA000Latched(0, 800, 80);
         },
         true},
        {"a pattern run", [](pc::VideoAdapter& v) { v.drawPatternA000(0, 80, glyph, 16, 0, 1, 2, 0); }, true},
        {"a mode set keeping memory", [](pc::VideoAdapter& v) { v.setMode(0x12 | 0x80); }, true},
        {"a restore of the card as it is",
         [](pc::VideoAdapter& v) {
             // The snapshot holds the same bytes as the card, so the restore changes no plane
             // byte, yet it must still move the counter.
             pc::VideoAdapter snapshot(pc::AdapterKind::Vga);
             snapshot.restoreFrom(v);
             v.restoreFrom(snapshot);
         },
         true},
        {"register writes", [](pc::VideoAdapter& v) { seq(v, 2, 0x03), gc(v, 3, 0x18), v.mapAllPlanes(); }, false},
        {"a CPU read", [](pc::VideoAdapter& v) { v.readA000(5); }, false},
        {"text", [](pc::VideoAdapter& v) { v.writeText(pc::VideoAdapter::kColourSegment, 0, std::span<const uint8_t>(glyph, 2)); }, false},
        {"an empty fill", [](pc::VideoAdapter& v) { v.fillA000(0, 0, 0xFF); }, false},
    };
    for (const Case& c : cases) {
        pc::VideoAdapter v(pc::AdapterKind::Vga);
        // Each case gets a fresh adapter, and the counter is read after this mode set, which moves
        // it as well.
        ASSERT_TRUE(v.setMode(0x12));
        const uint64_t before = v.planeChanges();
        c.act(v);
        EXPECT_EQ(v.planeChanges() != before, c.moves) << c.name;
    }
}
