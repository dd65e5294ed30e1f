#include "kits/graphics/graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "pc/machine.h"

namespace gfx {

namespace {

constexpr uint16_t kSeqIndex = 0x3C4, kSeqData = 0x3C5;
constexpr uint16_t kGfxIndex = 0x3CE, kGfxData = 0x3CF;
constexpr uint8_t kMapMask = 2;
constexpr uint8_t kEnableSetReset = 1, kDataRotate = 3, kGfxMode = 5, kBitMask = 8;

// Coordinates far outside the screen are brought this close first, so that no sum or
// doubled difference of the drawing loops can overflow; clipping does the rest.
constexpr int kFar = 1 << 20;
int nearby(int v) { return std::clamp(v, -kFar, kFar); }

// The pixels of byte b (bit 7 the leftmost) that lie within x0..x1, for the bytes from
// x0 >> 3 to x1 >> 3.
inline uint8_t spanMask(int b, int x0, int x1) {
    unsigned m = 0xFF;
    if (b == x0 >> 3) m &= 0xFFu >> (x0 & 7);
    if (b == x1 >> 3) m &= 0xFFu << (7 - (x1 & 7));
    return static_cast<uint8_t>(m);
}

// Writes pixels through the registers for as long as it lives: write mode 2, replace,
// no set/reset, all planes; the bit mask register selected, so each change of mask is
// one port write. The registers it found are put back when it ends.
class PlaneWriter {
  public:
    explicit PlaneWriter(pc::Machine& pc) : pc_(pc), s_(surfaceOf(pc)) {
        if (!s_.active) return;
        seqIndex_ = pc_.in(kSeqIndex);
        gfxIndex_ = pc_.in(kGfxIndex);
        mapMask_ = readSeq(kMapMask);
        enableSetReset_ = readGfx(kEnableSetReset);
        dataRotate_ = readGfx(kDataRotate);
        mode_ = readGfx(kGfxMode);
        bitMask_ = readGfx(kBitMask);
        writeSeq(kMapMask, 0x0F);
        writeGfx(kEnableSetReset, 0);
        writeGfx(kDataRotate, 0);
        writeGfx(kGfxMode, static_cast<uint8_t>((mode_ & ~0x0B) | 0x02));
        writeGfx(kBitMask, 0xFF);
        mask_ = 0xFF;
    }
    ~PlaneWriter() {
        if (!s_.active) return;
        writeSeq(kMapMask, mapMask_);
        writeGfx(kEnableSetReset, enableSetReset_);
        writeGfx(kDataRotate, dataRotate_);
        writeGfx(kGfxMode, mode_);
        writeGfx(kBitMask, bitMask_);
        pc_.out(kSeqIndex, seqIndex_);
        pc_.out(kGfxIndex, gfxIndex_);
    }
    PlaneWriter(const PlaneWriter&) = delete;
    PlaneWriter& operator=(const PlaneWriter&) = delete;

    const Surface& surface() const { return s_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < s_.width_px && y < s_.height_px; }

    void pixel(int x, int y, uint8_t colour) {
        if (!inside(x, y)) return;
        put(offset(x, y), static_cast<uint8_t>(0x80u >> (x & 7)), colour);
    }

    // Pixels x0..x1 of row y, clipped; a whole byte at a time where it can.
    void span(int y, int x0, int x1, uint8_t colour) {
        if (y < 0 || y >= s_.height_px) return;
        if (x0 > x1) std::swap(x0, x1);
        x0 = std::max(x0, 0);
        x1 = std::min(x1, s_.width_px - 1);
        if (x0 > x1) return;
        const int first = x0 >> 3, last = x1 >> 3;
        const uint32_t row = static_cast<uint32_t>(y * s_.stride);
        for (int b = first; b <= last; ++b) put(row + static_cast<uint32_t>(b), spanMask(b, x0, x1), colour);
    }

  private:
    uint32_t offset(int x, int y) const { return static_cast<uint32_t>(y * s_.stride + (x >> 3)); }
    void put(uint32_t off, uint8_t mask, uint8_t colour) {
        if (mask != mask_) {
            pc_.out(kGfxData, mask);
            mask_ = mask;
        }
        (void)pc_.video.readA000(off);  // loads the latches: unmasked bits keep their pixels
        pc_.video.writeA000(off, colour);
    }
    uint8_t readSeq(uint8_t reg) {
        pc_.out(kSeqIndex, reg);
        return pc_.in(kSeqData);
    }
    uint8_t readGfx(uint8_t reg) {
        pc_.out(kGfxIndex, reg);
        return pc_.in(kGfxData);
    }
    void writeSeq(uint8_t reg, uint8_t v) {
        pc_.out(kSeqIndex, reg);
        pc_.out(kSeqData, v);
    }
    // Leaves the bit mask register selected.
    void writeGfx(uint8_t reg, uint8_t v) {
        pc_.out(kGfxIndex, reg);
        pc_.out(kGfxData, v);
        pc_.out(kGfxIndex, kBitMask);
    }

    pc::Machine& pc_;
    Surface s_;
    uint8_t seqIndex_ = 0, gfxIndex_ = 0, mapMask_ = 0, enableSetReset_ = 0, dataRotate_ = 0, mode_ = 0,
            bitMask_ = 0xFF, mask_ = 0xFF;
};

// Bresenham's line, the style's bit 15 on the first pixel.
void styledLine(PlaneWriter& w, const GraphicsState& g, int x1, int y1, int x2, int y2) {
    x1 = nearby(x1), y1 = nearby(y1), x2 = nearby(x2), y2 = nearby(y2);
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    unsigned step = 0;
    for (;;) {
        if (g.lineStyle & (0x8000u >> (step & 15))) w.pixel(x1, y1, g.colour);
        ++step;
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// The ellipse of a bounding rectangle: centre, semi-axes, and for every row offset
// 0..b the largest column offset of the outline (midpoint algorithm, integers only, so
// the shape is exactly symmetric).
struct EllipseShape {
    int cx = 0, cy = 0, a = 0, b = 0;
    std::vector<int> reach;        // reach[dy]: the outline's widest dx on row cy +- dy
    std::vector<std::pair<int, int>> quadrant;  // outline points (dx, dy) of one quadrant
};

EllipseShape ellipseShape(int x1, int y1, int x2, int y2) {
    x1 = nearby(x1), y1 = nearby(y1), x2 = nearby(x2), y2 = nearby(y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    EllipseShape e;
    e.a = (x2 - x1) / 2;
    e.b = (y2 - y1) / 2;
    e.cx = x1 + e.a;
    e.cy = y1 + e.b;
    e.reach.assign(static_cast<size_t>(e.b) + 1, 0);
    auto plot = [&e](int x, int y) {
        e.quadrant.emplace_back(x, y);
        int& r = e.reach[static_cast<size_t>(y)];
        r = std::max(r, x);
    };
    if (e.a == 0 || e.b == 0) {
        // A flat ellipse is a line along its longer axis.
        for (int y = 0; y <= e.b; ++y) plot(e.a, y);
        for (int x = 0; x <= e.a; ++x) plot(x, 0);
        return e;
    }
    const int64_t a2 = int64_t{e.a} * e.a, b2 = int64_t{e.b} * e.b;
    int64_t x = 0, y = e.b;
    int64_t dx = 0, dy = 2 * a2 * y;
    int64_t d = 4 * b2 - 4 * a2 * e.b + a2;  // four times the midpoint decision
    while (dx < dy) {
        plot(static_cast<int>(x), static_cast<int>(y));
        ++x;
        dx += 2 * b2;
        if (d < 0) {
            d += 4 * (dx + b2);
        } else {
            --y;
            dy -= 2 * a2;
            d += 4 * (dx - dy + b2);
        }
    }
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        plot(static_cast<int>(x), static_cast<int>(y));
        --y;
        dy -= 2 * a2;
        if (d > 0) {
            d += 4 * (a2 - dy);
        } else {
            ++x;
            dx += 2 * b2;
            d += 4 * (dx - dy + a2);
        }
    }
    return e;
}

// Angles as the screen shows them: counter-clockwise from the right, y growing upwards.
double angleOf(double dx, double dyDown) {
    double t = std::atan2(-dyDown, dx);
    if (t < 0) t += 2 * std::numbers::pi;
    return t;
}

struct Sector {
    double start = 0, sweep = 2 * std::numbers::pi;
    bool full = true;
    double sx = 1, sy = 0, ex = 1, ey = 0;  // unit vectors of both directions, y upwards
    // Whether the pixel at (dx, dyDown) from the centre lies in the sector: a cross product
    // against each edge, so no angle is computed per pixel.
    bool contains(double dx, double dyDown) const {
        if (full) return true;
        const double px = dx, py = -dyDown;
        const double fromStart = sx * py - sy * px, toEnd = px * ey - py * ex;
        if (sweep <= std::numbers::pi) return fromStart >= -1e-9 && toEnd >= -1e-9;
        // More than half a turn: everything outside the smaller sector from end to start.
        return !(fromStart < -1e-9 && toEnd < -1e-9);
    }
};

Sector sectorOf(const EllipseShape& e, int x3, int y3, int x4, int y4) {
    const double sdx = static_cast<double>(nearby(x3)) - e.cx, sdy = static_cast<double>(nearby(y3)) - e.cy;
    const double edx = static_cast<double>(nearby(x4)) - e.cx, edy = static_cast<double>(nearby(y4)) - e.cy;
    Sector s;
    s.start = (sdx == 0 && sdy == 0) ? 0.0 : angleOf(sdx, sdy);
    const double end = (edx == 0 && edy == 0) ? 0.0 : angleOf(edx, edy);
    double sweep = end - s.start;
    if (sweep < 0) sweep += 2 * std::numbers::pi;
    s.full = sweep < 1e-12;
    s.sweep = s.full ? 2 * std::numbers::pi : sweep;
    s.sx = std::cos(s.start), s.sy = std::sin(s.start);
    s.ex = std::cos(end), s.ey = std::sin(end);
    return s;
}

// Where a direction from the centre meets the ellipse.
std::pair<int, int> rimPoint(const EllipseShape& e, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double a = e.a, b = e.b;
    const double denom = std::sqrt((c * c) * (b * b) + (s * s) * (a * a));
    const double r = denom > 0 ? a * b / denom : 0.0;
    return {e.cx + static_cast<int>(std::lround(r * c)), e.cy - static_cast<int>(std::lround(r * s))};
}

// Scratch of the flood fill, kept between fills so that a fill allocates nothing: one bit
// a pixel for the pixels already filled (in the planes' layout, the leftmost pixel of a
// byte in bit 7) and the stack of seeds.
struct FillScratch {
    std::vector<uint8_t> filled;
    std::vector<std::pair<int, int>> seeds;
};

// The pixels of one byte of a row that the fill may still take (bit 7 the leftmost):
// not yet filled and not of the boundary colour. Rows are whole bytes (every planar mode
// is a multiple of 8 pixels wide).
class OpenPixels {
  public:
    OpenPixels(const pc::VideoAdapter& video, const Surface& s, const std::vector<uint8_t>& filled, uint8_t boundary)
        : video_(video), filled_(filled), stride_(s.stride), width_(s.width_px),
          want_(pc::expandPlaneBits(boundary)) {}

    uint8_t byte(int y, int b) const {
        const auto at = static_cast<uint32_t>(y * stride_ + b);
        const uint32_t diff = video_.packedPlanes(at) ^ want_;
        return static_cast<uint8_t>((diff | diff >> 8 | diff >> 16 | diff >> 24) & ~filled_[at]);
    }
    bool pixel(int x, int y) const { return (byte(y, x >> 3) & (0x80u >> (x & 7))) != 0; }

    // The run of open pixels through the open pixel (x, y): its first and last column.
    std::pair<int, int> run(int x, int y) const {
        const int b0 = x >> 3, bit = x & 7;
        // Closed pixels left of x in its byte, then whole bytes leftwards.
        int left = 0;
        auto closed = static_cast<uint8_t>(~byte(y, b0) & (0xFF00u >> bit));
        for (int b = b0;;) {
            if (closed) {
                left = b * 8 + 8 - std::countr_zero(closed);
                break;
            }
            if (--b < 0) break;
            closed = static_cast<uint8_t>(~byte(y, b));
        }
        // Closed pixels right of x in its byte, then whole bytes rightwards.
        int right = width_ - 1;
        const int lastByte = (width_ - 1) >> 3;
        closed = static_cast<uint8_t>(~byte(y, b0) & (0x7Fu >> bit));
        for (int b = b0;;) {
            if (closed) {
                right = b * 8 + std::countl_zero(closed) - 1;
                break;
            }
            if (++b > lastByte) break;
            closed = static_cast<uint8_t>(~byte(y, b));
        }
        return {left, right};
    }

  private:
    const pc::VideoAdapter& video_;
    const std::vector<uint8_t>& filled_;
    int stride_, width_;
    uint32_t want_;
};

// Marks pixels x0..x1 of row y filled.
void markFilled(std::vector<uint8_t>& filled, int stride, int y, int x0, int x1) {
    const int first = x0 >> 3, last = x1 >> 3;
    uint8_t* row = filled.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int b = first; b <= last; ++b) row[b] |= spanMask(b, x0, x1);
}

uint16_t le16(std::span<const uint8_t> d, size_t at) {
    return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}

}  // namespace

Surface surfaceOf(const pc::Machine& pc) {
    const pc::VideoConfig c = pc.video.config();
    Surface s;
    s.active = c.family == pc::ModeFamily::Planar16 && c.width_px > 0 && c.height_px > 0;
    s.width_px = c.width_px;
    s.height_px = c.height_px;
    s.stride = std::max(1, c.width_px / 8);
    return s;
}

void setColour(GraphicsState& g, int colour) { g.colour = static_cast<uint8_t>(colour & 0x0F); }
void setLineStyle(GraphicsState& g, uint16_t pattern) { g.lineStyle = pattern; }
void moveTo(GraphicsState& g, int x, int y) {
    g.x = nearby(x);
    g.y = nearby(y);
}

void setPixel(pc::Machine& pc, GraphicsState& g, int x, int y) {
    PlaneWriter w(pc);
    if (w.surface().active) w.pixel(x, y, g.colour);
}

int getPixel(const pc::Machine& pc, int x, int y) {
    const Surface s = surfaceOf(pc);
    if (!s.active || x < 0 || y < 0 || x >= s.width_px || y >= s.height_px) return -1;
    const uint32_t planes = pc.video.packedPlanes(static_cast<uint32_t>(y * s.stride + (x >> 3)));
    const unsigned bit = 7u - static_cast<unsigned>(x & 7);
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= static_cast<int>((planes >> (p * 8 + bit)) & 1u) << p;
    return colour;
}

void line(pc::Machine& pc, const GraphicsState& g, int x1, int y1, int x2, int y2) {
    PlaneWriter w(pc);
    if (w.surface().active) styledLine(w, g, x1, y1, x2, y2);
}

void lineTo(pc::Machine& pc, GraphicsState& g, int x, int y) {
    line(pc, g, g.x, g.y, x, y);
    moveTo(g, x, y);
}

void rectangle(pc::Machine& pc, const GraphicsState& g, int fill, int x1, int y1, int x2, int y2) {
    PlaneWriter w(pc);
    if (!w.surface().active) return;
    x1 = nearby(x1), y1 = nearby(y1), x2 = nearby(x2), y2 = nearby(y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (fill == kFillInterior) {
        const int top = std::max(y1, 0), bottom = std::min(y2, w.surface().height_px - 1);
        for (int y = top; y <= bottom; ++y) w.span(y, x1, x2, g.colour);
    } else if (fill == kFillBorder) {
        styledLine(w, g, x1, y1, x2, y1);
        styledLine(w, g, x2, y1, x2, y2);
        styledLine(w, g, x2, y2, x1, y2);
        styledLine(w, g, x1, y2, x1, y1);
    }
}

void ellipse(pc::Machine& pc, const GraphicsState& g, int fill, int x1, int y1, int x2, int y2) {
    if (fill != kFillInterior && fill != kFillBorder) return;
    PlaneWriter w(pc);
    if (!w.surface().active) return;
    const EllipseShape e = ellipseShape(x1, y1, x2, y2);
    if (fill == kFillInterior) {
        for (int dy = 0; dy <= e.b; ++dy) {
            const int r = e.reach[static_cast<size_t>(dy)];
            w.span(e.cy - dy, e.cx - r, e.cx + r, g.colour);
            if (dy != 0) w.span(e.cy + dy, e.cx - r, e.cx + r, g.colour);
        }
        return;
    }
    for (const auto& [dx, dy] : e.quadrant) {
        w.pixel(e.cx + dx, e.cy + dy, g.colour);
        w.pixel(e.cx - dx, e.cy + dy, g.colour);
        w.pixel(e.cx + dx, e.cy - dy, g.colour);
        w.pixel(e.cx - dx, e.cy - dy, g.colour);
    }
}

void pie(pc::Machine& pc, const GraphicsState& g, int fill, int x1, int y1, int x2, int y2, int x3, int y3,
         int x4, int y4) {
    if (fill != kFillInterior && fill != kFillBorder) return;
    PlaneWriter w(pc);
    if (!w.surface().active) return;
    const EllipseShape e = ellipseShape(x1, y1, x2, y2);
    const Sector sec = sectorOf(e, x3, y3, x4, y4);
    if (fill == kFillInterior) {
        const Surface& s = w.surface();
        for (int dy = -e.b; dy <= e.b; ++dy) {
            const int y = e.cy + dy;
            if (y < 0 || y >= s.height_px) continue;
            const int r = e.reach[static_cast<size_t>(std::abs(dy))];
            const int from = std::max(e.cx - r, 0), to = std::min(e.cx + r, s.width_px - 1);
            for (int x = from; x <= to; ++x) {
                const int dx = x - e.cx;
                if (sec.contains(dx, dy)) w.pixel(x, y, g.colour);
            }
        }
        return;
    }
    for (const auto& [qx, qy] : e.quadrant) {
        const int pts[4][2] = {{qx, qy}, {-qx, qy}, {qx, -qy}, {-qx, -qy}};
        for (const auto& p : pts)
            if (sec.contains(p[0], p[1])) w.pixel(e.cx + p[0], e.cy + p[1], g.colour);
    }
    GraphicsState solid = g;
    solid.lineStyle = kSolidLine;
    const auto [sx, sy] = rimPoint(e, sec.start);
    styledLine(w, solid, e.cx, e.cy, sx, sy);
    if (!sec.full) {
        const auto [ex, ey] = rimPoint(e, sec.start + sec.sweep);
        styledLine(w, solid, e.cx, e.cy, ex, ey);
    }
}

void floodFill(pc::Machine& pc, const GraphicsState& g, int x, int y, int boundary) {
    PlaneWriter w(pc);
    const Surface& s = w.surface();
    if (!s.active || !w.inside(x, y)) return;
    boundary &= 0x0F;
    if (getPixel(pc, x, y) == boundary) return;
    // All zero between fills; the rows a fill marks are cleared again when it ends.
    static thread_local FillScratch scratch;
    std::vector<uint8_t>& filled = scratch.filled;
    const size_t bytes = static_cast<size_t>(s.stride) * static_cast<size_t>(s.height_px);
    if (filled.size() < bytes) filled.resize(bytes, 0);
    std::vector<std::pair<int, int>>& seeds = scratch.seeds;
    seeds.assign(1, {x, y});
    const OpenPixels open(pc.video, s, filled, static_cast<uint8_t>(boundary));
    int top = y, bottom = y;
    // A run at a time: the seed's run is filled, then a seed goes on the stack for every
    // run of open pixels touching it in the rows above and below, left to right.
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open.pixel(sx, sy)) continue;
        const auto [left, right] = open.run(sx, sy);
        markFilled(filled, s.stride, sy, left, right);
        top = std::min(top, sy), bottom = std::max(bottom, sy);
        w.span(sy, left, right, g.colour);
        const int first = left >> 3, last = right >> 3;
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= s.height_px) continue;
            const uint8_t* done = filled.data() + static_cast<size_t>(ny) * static_cast<size_t>(s.stride);
            unsigned before = 0;  // the pixel left of this byte is open and under the run
            for (int b = first; b <= last; ++b) {
                // Eight whole bytes already filled (the run this one came from, mostly)
                // hold no seed and end no run.
                uint64_t eight = 0;
                if (b + 8 <= last) std::memcpy(&eight, done + b, sizeof eight);
                if (eight == ~uint64_t{0}) {
                    b += 7;
                    before = 0;
                    continue;
                }
                const unsigned m = open.byte(ny, b) & spanMask(b, left, right);
                auto starts = static_cast<uint8_t>(m & ~((m >> 1) | (before << 7)));
                while (starts) {
                    const int p = std::countl_zero(starts);
                    seeds.emplace_back(b * 8 + p, ny);
                    starts = static_cast<uint8_t>(starts & ~(0x80u >> p));
                }
                before = m & 1u;
            }
        }
    }
    std::fill_n(filled.begin() + static_cast<std::ptrdiff_t>(top) * s.stride,
                static_cast<std::ptrdiff_t>(bottom - top + 1) * s.stride, uint8_t{0});
}

size_t imageBytes(int width_px, int height_px) {
    return kImageHeaderBytes + static_cast<size_t>((width_px + 1) / 2) * static_cast<size_t>(height_px);
}

bool readImageHeader(std::span<const uint8_t> data, ImageHeader& header) {
    if (data.size() < kImageHeaderBytes) return false;
    const int w = le16(data, 0), h = le16(data, 2);
    if (w == 0 || h == 0 || data.size() < imageBytes(w, h)) return false;
    header = ImageHeader{w, h};
    return true;
}

bool putImage(pc::Machine& pc, int x, int y, std::span<const uint8_t> data) {
    ImageHeader h;
    if (!readImageHeader(data, h)) return false;
    PlaneWriter w(pc);
    if (!w.surface().active) return true;
    x = nearby(x);
    y = nearby(y);
    const size_t rowBytes = static_cast<size_t>((h.width_px + 1) / 2);
    for (int r = 0; r < h.height_px; ++r) {
        const int py = y + r;
        if (py < 0 || py >= w.surface().height_px) continue;
        const uint8_t* row = data.data() + kImageHeaderBytes + rowBytes * static_cast<size_t>(r);
        const int from = std::max(0, -x), to = std::min(h.width_px, w.surface().width_px - x);
        for (int c = from; c < to; ++c) {
            const uint8_t b = row[c / 2];
            w.pixel(x + c, py, static_cast<uint8_t>((c & 1) ? (b & 0x0F) : (b >> 4)));
        }
    }
    return true;
}

std::vector<uint8_t> getImage(const pc::Machine& pc, int x1, int y1, int x2, int y2) {
    const Surface s = surfaceOf(pc);
    if (!s.active) return {};
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, s.width_px - 1), y2 = std::min(y2, s.height_px - 1);
    if (x1 > x2 || y1 > y2) return {};
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    std::vector<uint8_t> out(imageBytes(w, h), 0);
    out[0] = static_cast<uint8_t>(w), out[1] = static_cast<uint8_t>(w >> 8);
    out[2] = static_cast<uint8_t>(h), out[3] = static_cast<uint8_t>(h >> 8);
    const size_t rowBytes = static_cast<size_t>((w + 1) / 2);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const auto colour = static_cast<uint8_t>(getPixel(pc, x1 + c, y1 + r));
            uint8_t& b = out[kImageHeaderBytes + rowBytes * static_cast<size_t>(r) + static_cast<size_t>(c / 2)];
            b = static_cast<uint8_t>((c & 1) ? ((b & 0xF0) | colour) : ((b & 0x0F) | (colour << 4)));
        }
    return out;
}

}  // namespace gfx
