// The graphics library on the planes of the virtual adapter: lines and their styles,
// rectangles, ellipses, pie slices, flood fills and images, read back pixel by pixel;
// clipping at every edge, and the registers left as they were found.
#include "kits/graphics/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "pc/machine.h"

using namespace gfx;

namespace {

struct Screen {
    pc::Machine pc{pc::TimeMode::Virtual};
    GraphicsState g;
    int width = 0, height = 0;

    explicit Screen(pc::AdapterKind kind = pc::AdapterKind::Vga, uint8_t mode = 0x12) {
        pc.video.setKind(kind);
        EXPECT_TRUE(pc.video.setMode(mode));
        const Surface s = surfaceOf(pc);
        width = s.width_px;
        height = s.height_px;
    }
    int at(int x, int y) const { return getPixel(pc, x, y); }
    // Every pixel of colour c.
    std::set<std::pair<int, int>> pixelsOf(int c) const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) == c) out.insert({x, y});
        return out;
    }
    // No byte of the planes beyond the visible screen was touched.
    bool beyondScreenUntouched() const {
        for (uint32_t o = static_cast<uint32_t>(height * 80); o < 0x10000; ++o)
            if (pc.video.packedPlanes(o) != 0) return false;
        return true;
    }
};

}  // namespace

TEST(GraphicsLibrary, SurfaceFollowsTheMode) {
    Screen vga;
    EXPECT_EQ(vga.width, 640);
    EXPECT_EQ(vga.height, 480);
    Screen ega(pc::AdapterKind::Ega, 0x10);
    EXPECT_EQ(ega.height, 350);
    Screen text(pc::AdapterKind::Vga, 0x03);
    EXPECT_FALSE(surfaceOf(text.pc).active);
    // In a text mode nothing is drawn, and text memory stays as it was.
    const auto before = std::vector<uint8_t>(text.pc.video.segmentMemory(0xB800).begin(),
                                             text.pc.video.segmentMemory(0xB800).end());
    setPixel(text.pc, text.g, 1, 1);
    rectangle(text.pc, text.g, kFillInterior, 0, 0, 639, 479);
    floodFill(text.pc, text.g, 5, 5, 1);
    const auto mem = text.pc.video.segmentMemory(0xB800);
    EXPECT_TRUE(std::equal(mem.begin(), mem.end(), before.begin()));
    EXPECT_EQ(getPixel(text.pc, 1, 1), -1);
}

TEST(GraphicsLibrary, PixelsAndLinesFollowBresenham) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{0, 0, 639, 479}, {10, 300, 200, 7}, {5, 5, 5, 60}, {600, 20, 3, 20}, {320, 240, 321, 400}};
    for (const Case& c : cases) {
        Screen s;
        setColour(s.g, 9);
        moveTo(s.g, c.x1, c.y1);
        lineTo(s.pc, s.g, c.x2, c.y2);
        EXPECT_EQ(s.g.x, c.x2);
        EXPECT_EQ(s.g.y, c.y2);
        const auto px = s.pixelsOf(9);
        const int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
        // One pixel a step along the longer axis, both ends included, each within half a
        // pixel of the ideal line.
        EXPECT_EQ(px.size(), static_cast<size_t>(std::max(dx, dy) + 1));
        EXPECT_TRUE(px.count({c.x1, c.y1}) && px.count({c.x2, c.y2}));
        for (auto [x, y] : px) {
            if (dx >= dy) {
                const double ideal = c.y1 + double(x - c.x1) * (c.y2 - c.y1) / (c.x2 - c.x1);
                EXPECT_LE(std::abs(y - ideal), 0.5 + 1e-9) << x << "," << y;
            } else {
                const double ideal = c.x1 + double(y - c.y1) * (c.x2 - c.x1) / (c.y2 - c.y1);
                EXPECT_LE(std::abs(x - ideal), 0.5 + 1e-9) << x << "," << y;
            }
        }
        EXPECT_EQ(s.pixelsOf(0).size(), 640u * 480u - px.size());
    }
}

TEST(GraphicsLibrary, EverythingIsClippedToTheScreen) {
    Screen s;
    setColour(s.g, 15);
    line(s.pc, s.g, -5000, -5000, 5000, 5000);
    line(s.pc, s.g, 2000000000, 3, -2000000000, 3);
    rectangle(s.pc, s.g, kFillInterior, 600, 470, 32767, 32767);
    ellipse(s.pc, s.g, kFillInterior, -300, -300, 300, 300);
    ellipse(s.pc, s.g, kFillBorder, 500, 400, 30000, 30000);
    pie(s.pc, s.g, kFillInterior, 600, 440, 700, 540, 0, 0, 0, 0);
    setPixel(s.pc, s.g, 640, 0);
    setPixel(s.pc, s.g, 0, 480);
    setPixel(s.pc, s.g, -1, -1);
    EXPECT_TRUE(s.beyondScreenUntouched());
    EXPECT_EQ(s.at(639, 479), 15);
    EXPECT_EQ(s.at(100, 100), 15);
    EXPECT_EQ(s.at(639, 3), 15);

    Screen ega(pc::AdapterKind::Ega, 0x10);
    setColour(ega.g, 3);
    rectangle(ega.pc, ega.g, kFillInterior, 0, 0, 639, 479);
    EXPECT_TRUE(ega.beyondScreenUntouched());
    EXPECT_EQ(ega.at(639, 349), 3);
}

TEST(GraphicsLibrary, RectanglesFilledAndOutlined) {
    // Odd corners, so the spans start and end inside bytes.
    const int x1 = 13, y1 = 10, x2 = 101, y2 = 50;
    Screen filled;
    setColour(filled.g, 4);
    rectangle(filled.pc, filled.g, kFillInterior, x2, y2, x1, y1);
    Screen outlined;
    setColour(outlined.g, 4);
    rectangle(outlined.pc, outlined.g, kFillBorder, x1, y1, x2, y2);
    Screen nothing;
    rectangle(nothing.pc, nothing.g, 3, x1, y1, x2, y2);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            const bool edge = inside && (x == x1 || x == x2 || y == y1 || y == y2);
            EXPECT_EQ(filled.at(x, y), inside ? 4 : 0) << x << "," << y;
            EXPECT_EQ(outlined.at(x, y), edge ? 4 : 0) << x << "," << y;
            EXPECT_EQ(nothing.at(x, y), 0);
        }
}

TEST(GraphicsLibrary, LineStylesRepeatEverySixteenPixels) {
    Screen s;
    setColour(s.g, 2);
    setLineStyle(s.g, 0xF0F0);
    line(s.pc, s.g, 0, 0, 63, 0);
    setLineStyle(s.g, 0x8001);
    line(s.pc, s.g, 0, 2, 0, 33);
    for (int x = 0; x < 64; ++x) EXPECT_EQ(s.at(x, 0), (x % 8) < 4 ? 2 : 0) << x;
    for (int y = 0; y < 32; ++y) EXPECT_EQ(s.at(0, 2 + y), (y % 16 == 0 || y % 16 == 15) ? 2 : 0) << y;
}

TEST(GraphicsLibrary, EllipsesAreSymmetricWithTheirExtremePoints) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{100, 100, 300, 200}, {50, 20, 51, 300}, {400, 300, 460, 300}, {200, 200, 220, 240}};
    for (const Case& c : cases) {
        Screen outline, filled;
        setColour(outline.g, 12);
        setColour(filled.g, 12);
        ellipse(outline.pc, outline.g, kFillBorder, c.x1, c.y1, c.x2, c.y2);
        ellipse(filled.pc, filled.g, kFillInterior, c.x2, c.y2, c.x1, c.y1);
        const int a = (c.x2 - c.x1) / 2, b = (c.y2 - c.y1) / 2, cx = c.x1 + a, cy = c.y1 + b;
        for (auto [x, y] : std::vector<std::pair<int, int>>{{cx - a, cy}, {cx + a, cy}, {cx, cy - b}, {cx, cy + b}})
            EXPECT_EQ(outline.at(x, y), 12) << x << "," << y;
        EXPECT_EQ(filled.at(cx, cy), 12);
        const auto edge = outline.pixelsOf(12), area = filled.pixelsOf(12);
        for (auto [x, y] : edge) {
            EXPECT_LE(std::abs(x - cx), a);
            EXPECT_LE(std::abs(y - cy), b);
            // Mirror images across both axes, and every outline pixel inside the filled one.
            EXPECT_TRUE(edge.count({2 * cx - x, y}) && edge.count({x, 2 * cy - y}));
            EXPECT_TRUE(area.count({x, y}));
        }
        for (auto [x, y] : area) EXPECT_TRUE(area.count({2 * cx - x, 2 * cy - y}));
        // Every row of the outline is present: no gaps a fill could leak through.
        for (int y = cy - b; y <= cy + b; ++y) {
            bool any = false;
            for (int x = cx - a; x <= cx + a; ++x) any |= outline.at(x, y) == 12;
            EXPECT_TRUE(any) << y;
        }
    }
}

TEST(GraphicsLibrary, PieSlicesCoverTheirSector) {
    // From east to north: the upper right quarter, counter-clockwise as seen on screen.
    Screen quarter;
    setColour(quarter.g, 5);
    pie(quarter.pc, quarter.g, kFillInterior, 100, 100, 200, 200, 200, 150, 150, 100);
    int upperRight = 0;
    for (auto [x, y] : quarter.pixelsOf(5)) {
        EXPECT_GE(x, 150);
        EXPECT_LE(y, 150);
        ++upperRight;
    }
    EXPECT_GT(upperRight, 1800);  // about a quarter of pi * 50 * 50
    EXPECT_LT(upperRight, 2200);
    EXPECT_EQ(quarter.at(170, 130), 5);

    // The outline: the arc and both radii.
    Screen outline;
    setColour(outline.g, 5);
    pie(outline.pc, outline.g, kFillBorder, 100, 100, 200, 200, 200, 150, 150, 100);
    for (int x = 150; x <= 200; ++x) EXPECT_EQ(outline.at(x, 150), 5) << x;
    for (int y = 100; y <= 150; ++y) EXPECT_EQ(outline.at(150, y), 5) << y;
    EXPECT_EQ(outline.at(165, 135), 0);
    EXPECT_EQ(outline.at(120, 170), 0);

    // From north to east is three quarters of a turn: all but the upper right quarter.
    Screen most;
    setColour(most.g, 5);
    pie(most.pc, most.g, kFillInterior, 100, 100, 200, 200, 150, 100, 200, 150);
    EXPECT_EQ(most.at(170, 130), 0);
    EXPECT_EQ(most.at(130, 130), 5);
    EXPECT_EQ(most.at(130, 170), 5);
    EXPECT_EQ(most.at(170, 170), 5);

    // The same direction twice is the whole ellipse.
    Screen whole, ell;
    setColour(whole.g, 5);
    setColour(ell.g, 5);
    pie(whole.pc, whole.g, kFillInterior, 100, 100, 200, 200, 0, 0, 0, 0);
    ellipse(ell.pc, ell.g, kFillInterior, 100, 100, 200, 200);
    EXPECT_EQ(whole.pixelsOf(5), ell.pixelsOf(5));
}

TEST(GraphicsLibrary, FloodFillStopsAtItsBoundary) {
    Screen s;
    setColour(s.g, 4);
    ellipse(s.pc, s.g, kFillBorder, 100, 100, 300, 220);
    rectangle(s.pc, s.g, kFillBorder, 400, 50, 500, 150);
    setColour(s.g, 2);
    floodFill(s.pc, s.g, 200, 160, 4);
    // Inside the ellipse: 2 up to the outline; outside: untouched; the outline kept.
    Screen ref;
    setColour(ref.g, 1);
    ellipse(ref.pc, ref.g, kFillInterior, 100, 100, 300, 220);
    for (auto [x, y] : ref.pixelsOf(1)) EXPECT_NE(s.at(x, y), 0) << x << "," << y;
    for (auto [x, y] : s.pixelsOf(2)) EXPECT_EQ(ref.at(x, y), 1) << x << "," << y;
    EXPECT_EQ(s.at(450, 100), 0);
    EXPECT_EQ(s.at(0, 0), 0);

    // Starting on the boundary colour does nothing; a boundary colour that is nowhere fills
    // everything but other colours' pixels alike.
    floodFill(s.pc, s.g, 400, 100, 4);
    EXPECT_EQ(s.at(401, 100), 0);
    setColour(s.g, 7);
    floodFill(s.pc, s.g, 450, 100, 9);
    EXPECT_TRUE(s.pixelsOf(0).empty());
    EXPECT_TRUE(s.beyondScreenUntouched());
    floodFill(s.pc, s.g, -1, 5, 4);
    floodFill(s.pc, s.g, 5, 480, 4);
}

namespace {

// The fill as a plain reference: a pixel at a time, a flag per pixel, the stack of seeds
// worked through in the same order, each run drawn as a filled rectangle one row high
// (which writes its bytes as the fill's own runs write them).
void referenceFill(pc::Machine& pc, const GraphicsState& g, int x, int y, int boundary) {
    const Surface s = surfaceOf(pc);
    if (!s.active || x < 0 || y < 0 || x >= s.width_px || y >= s.height_px) return;
    boundary &= 0x0F;
    auto colour = [&](int px, int py) {
        const uint32_t planes = pc.video.packedPlanes(static_cast<uint32_t>(py * s.stride + px / 8));
        int c = 0;
        for (int p = 0; p < 4; ++p) c |= static_cast<int>((planes >> (p * 8 + 7 - px % 8)) & 1u) << p;
        return c;
    };
    if (colour(x, y) == boundary) return;
    std::vector<char> seen(static_cast<size_t>(s.width_px * s.height_px), 0);
    auto open = [&](int px, int py) {
        return !seen[static_cast<size_t>(py * s.width_px + px)] && colour(px, py) != boundary;
    };
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right < s.width_px - 1 && open(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) seen[static_cast<size_t>(sy * s.width_px + px)] = 1;
        rectangle(pc, g, kFillInterior, left, sy, right, sy);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= s.height_px) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun) seeds.emplace_back(px, ny);
                inRun = o;
            }
        }
    }
}

// Everything of the card a drawing operation can change: planes, latches, the registers.
void expectSameCard(const pc::VideoAdapter& got, const pc::VideoAdapter& want, int round) {
    int differing = 0;
    for (uint32_t o = 0; o < 0x10000; ++o)
        if (got.packedPlanes(o) != want.packedPlanes(o) && ++differing <= 3)
            ADD_FAILURE() << "round " << round << ": planes differ at offset " << o;
    EXPECT_EQ(differing, 0) << "round " << round;
    EXPECT_EQ(got.latches(), want.latches()) << "round " << round;
    const pc::GraphicsController &a = got.graphics(), &b = want.graphics();
    const uint8_t gotGc[] = {a.index, a.set_reset, a.enable_set_reset, a.color_compare, a.data_rotate,
                             a.read_map, a.mode, a.misc, a.color_dont_care, a.bit_mask};
    const uint8_t wantGc[] = {b.index, b.set_reset, b.enable_set_reset, b.color_compare, b.data_rotate,
                              b.read_map, b.mode, b.misc, b.color_dont_care, b.bit_mask};
    EXPECT_TRUE(std::equal(std::begin(gotGc), std::end(gotGc), std::begin(wantGc))) << "round " << round;
    EXPECT_EQ(got.sequencer().index, want.sequencer().index) << "round " << round;
    EXPECT_EQ(got.sequencer().map_mask, want.sequencer().map_mask) << "round " << round;
}

}  // namespace

TEST(GraphicsLibrary, FloodFillMatchesAPixelByPixelFill) {
    struct Mode {
        pc::AdapterKind kind;
        uint8_t mode;
    };
    const Mode modes[] = {{pc::AdapterKind::Vga, 0x12}, {pc::AdapterKind::Ega, 0x10}, {pc::AdapterKind::Ega, 0x0E},
                          {pc::AdapterKind::Vga, 0x0D}, {pc::AdapterKind::Ega, 0x0D}};
    std::mt19937 rng(17);
    auto any = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 40; ++round) {
        const Mode m = modes[round % std::size(modes)];
        Screen a(m.kind, m.mode), b(m.kind, m.mode);
        const int w = a.width, h = a.height;
        const int boundary = any(0, 15);
        // A background, then shapes (half of them in the boundary colour, some reaching off
        // the screen), then sparse dots and comb-like rows of boundary pixels, which make
        // many short runs ending at every bit of a byte and gaps a fill leaks through.
        setColour(a.g, any(0, 15));
        rectangle(a.pc, a.g, kFillInterior, 0, 0, w - 1, h - 1);
        for (int i = any(0, 14); i > 0; --i) {
            setColour(a.g, any(0, 1) ? boundary : any(0, 15));
            setLineStyle(a.g, any(0, 3) ? kSolidLine : static_cast<uint16_t>(any(0, 0xFFFF)));
            const int x1 = any(-60, w + 60), y1 = any(-60, h + 60), x2 = any(-60, w + 60), y2 = any(-60, h + 60);
            switch (any(0, 4)) {
                case 0: rectangle(a.pc, a.g, any(1, 2), x1, y1, x2, y2); break;
                case 1: ellipse(a.pc, a.g, any(1, 2), x1, y1, x2, y2); break;
                case 2: pie(a.pc, a.g, any(1, 2), x1, y1, x2, y2, any(0, w), any(0, h), any(0, w), any(0, h)); break;
                default: line(a.pc, a.g, x1, y1, x2, y2); break;
            }
        }
        setColour(a.g, boundary);
        for (int i = any(0, 1) * any(0, 1500); i > 0; --i) setPixel(a.pc, a.g, any(0, w - 1), any(0, h - 1));
        if (any(0, 2) == 0) {
            const int pitch = any(2, 11), y0 = any(0, h - 1), rows = any(1, 60);
            for (int y = y0; y < std::min(h, y0 + rows); ++y)
                for (int x = (y * 3) % pitch; x < w; x += pitch) setPixel(a.pc, a.g, x, y);
        }
        // The registers as some other drawing left them, and latches loaded somewhere.
        const std::pair<uint8_t, int> gc[] = {{0, 15}, {1, 15}, {2, 15}, {3, 31}, {4, 3}, {5, 0x0B}, {7, 15}, {8, 255}};
        for (auto [reg, mask] : gc) {
            a.pc.out(0x3CE, reg);
            a.pc.out(0x3CF, static_cast<uint8_t>(any(0, 255) & mask));
        }
        a.pc.out(0x3C4, 2);
        a.pc.out(0x3C5, static_cast<uint8_t>(any(0, 15)));
        a.pc.out(0x3C4, static_cast<uint8_t>(any(0, 4)));
        a.pc.out(0x3CE, static_cast<uint8_t>(any(0, 8)));
        (void)a.pc.video.readA000(static_cast<uint32_t>(any(0, 0xFFFF)));
        b.pc.video.restoreFrom(a.pc.video);

        // A few fills one after the other on the same picture, in colours that include the
        // boundary's, from seeds anywhere (also on the edges and outside).
        for (int fill = 0; fill < 3; ++fill) {
            const int c = any(0, 4) == 0 ? boundary : any(0, 15);
            setColour(a.g, c);
            setColour(b.g, c);
            int x = any(0, w - 1), y = any(0, h - 1);
            if (any(0, 5) == 0) x = any(0, 1) ? 0 : w - 1;
            if (any(0, 5) == 0) y = any(0, 1) ? -1 : h;
            const int bound = any(0, 5) == 0 ? any(0, 15) : boundary;
            floodFill(a.pc, a.g, x, y, bound);
            referenceFill(b.pc, b.g, x, y, bound);
            expectSameCard(a.pc.video, b.pc.video, round);
            if (HasFailure()) return;
        }
    }
}

TEST(GraphicsLibrary, ImagesRoundTripAndClip) {
    Screen src;
    // A picture with every colour, odd width so the last byte holds one pixel.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            setColour(src.g, (x * 3 + y * 5) & 15);
            setPixel(src.pc, src.g, 100 + x, 50 + y);
        }
    const auto image = getImage(src.pc, 100, 50, 112, 58);
    ASSERT_EQ(image.size(), imageBytes(13, 9));
    ImageHeader h;
    ASSERT_TRUE(readImageHeader(image, h));
    EXPECT_EQ(h.width_px, 13);
    EXPECT_EQ(h.height_px, 9);

    struct Place {
        int x, y;
    };
    for (Place p : {Place{7, 3}, Place{633, 475}, Place{-5, -4}}) {
        Screen dst;
        setColour(dst.g, 1);
        rectangle(dst.pc, dst.g, kFillInterior, 0, 0, 639, 479);
        ASSERT_TRUE(putImage(dst.pc, p.x, p.y, image));
        for (int y = -1; y <= 9; ++y)
            for (int x = -1; x <= 13; ++x) {
                const int sx = p.x + x, sy = p.y + y;
                if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480) continue;
                const bool in = x >= 0 && y >= 0 && x < 13 && y < 9;
                EXPECT_EQ(dst.at(sx, sy), in ? src.at(100 + x, 50 + y) : 1) << sx << "," << sy;
            }
        EXPECT_TRUE(dst.beyondScreenUntouched());
    }

    // Buffers that are not a whole image draw nothing.
    Screen bad;
    const std::vector<uint8_t> zeroWidth = {0, 0, 5, 0, 1, 2};
    const std::vector<uint8_t> shortData(image.begin(), image.end() - 1);
    const std::vector<uint8_t> tiny = {1, 0};
    EXPECT_FALSE(putImage(bad.pc, 0, 0, zeroWidth));
    EXPECT_FALSE(putImage(bad.pc, 0, 0, shortData));
    EXPECT_FALSE(putImage(bad.pc, 0, 0, tiny));
    EXPECT_TRUE(bad.pixelsOf(0).size() == 640u * 480u);
}

TEST(GraphicsLibrary, RegistersAreLeftAsFound) {
    Screen s;
    // Write mode 0, bit mask 0x3C, map mask 0x05, function XOR, set/reset enabled.
    const std::pair<uint16_t, std::pair<uint8_t, uint8_t>> gc[] = {
        {0x3CE, {1, 0x0F}}, {0x3CE, {3, 0x18}}, {0x3CE, {5, 0x00}}, {0x3CE, {8, 0x3C}}};
    for (auto [port, rv] : gc) {
        s.pc.out(port, rv.first);
        s.pc.out(port + 1, rv.second);
    }
    s.pc.out(0x3C4, 2);
    s.pc.out(0x3C5, 0x05);
    s.pc.out(0x3CE, 3);
    setColour(s.g, 6);
    rectangle(s.pc, s.g, kFillInterior, 10, 10, 40, 40);
    floodFill(s.pc, s.g, 100, 100, 6);
    EXPECT_EQ(s.at(20, 20), 6);  // drawn in its own colour whatever the registers said
    EXPECT_EQ(s.pc.video.graphics().bit_mask, 0x3C);
    EXPECT_EQ(s.pc.video.graphics().mode & 3, 0);
    EXPECT_EQ(s.pc.video.graphics().data_rotate, 0x18);
    EXPECT_EQ(s.pc.video.graphics().enable_set_reset, 0x0F);
    EXPECT_EQ(s.pc.video.sequencer().map_mask, 0x05);
    EXPECT_EQ(s.pc.video.graphics().index, 3);
}
