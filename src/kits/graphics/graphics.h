// The graphics library: drawing operations on the planar 16-colour memory of the virtual
// EGA/VGA adapter (640 x 350 and 640 x 480). Pixels are written the way a program on the
// real card writes them: write mode 2 (the CPU byte is a colour), the bit mask choosing
// the pixels of a byte, the map mask on all four planes, one latch load before each write.
// Reading a pixel takes the four plane bits of its byte.
//
// Every coordinate is clipped to the screen: nothing is ever written outside the visible
// planes, whatever the numbers. When the adapter is not in a 16-colour planar mode the
// operations draw nothing (their state changes still count: colour, position, style).
//
// The library keeps the graphics controller and sequencer registers it changes and puts
// them back when an operation ends, so glyph drawing around it sees what it left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pc {
class Machine;
}

namespace gfx {

// Fill selector of the closed shapes.
inline constexpr int kFillInterior = 1;  // the inside in the drawing colour
inline constexpr int kFillBorder = 2;    // the outline only, in the line style
// Any other value is no valid choice: the shape is not drawn.

inline constexpr uint16_t kSolidLine = 0xFFFF;

// What the library remembers between operations.
struct GraphicsState {
    uint8_t colour = 15;           // drawing colour, 0..15
    int x = 0, y = 0;              // current position (moveTo, lineTo)
    uint16_t lineStyle = kSolidLine;  // bit 15 is the first pixel of every line
};

// The drawing surface: the adapter's current mode when it is 16-colour planar.
struct Surface {
    bool active = false;  // a planar 16-colour mode is set
    int width_px = 0, height_px = 0;
    int stride = 80;      // bytes of one pixel row in each plane
};
Surface surfaceOf(const pc::Machine& pc);

void setColour(GraphicsState& g, int colour);  // the low four bits
void setLineStyle(GraphicsState& g, uint16_t pattern);
void moveTo(GraphicsState& g, int x, int y);

// One pixel in the drawing colour.
void setPixel(pc::Machine& pc, GraphicsState& g, int x, int y);
// The colour of a pixel; -1 outside the screen or when no planar mode is set.
int getPixel(const pc::Machine& pc, int x, int y);

// A line from the current position to (x, y) in the line style; (x, y) becomes the
// current position. Both end points are drawn.
void lineTo(pc::Machine& pc, GraphicsState& g, int x, int y);
// A line between two points in the line style, the current position unchanged.
void line(pc::Machine& pc, const GraphicsState& g, int x1, int y1, int x2, int y2);

// The rectangle with corners (x1, y1) and (x2, y2), in either order.
void rectangle(pc::Machine& pc, const GraphicsState& g, int fill, int x1, int y1, int x2, int y2);

// The ellipse inside the rectangle (x1, y1)-(x2, y2): centre at the middle, semi-axes half
// the width and height (rounded down), so its extreme points are (cx +- a, cy) and
// (cx, cy +- b).
void ellipse(pc::Machine& pc, const GraphicsState& g, int fill, int x1, int y1, int x2, int y2);

// A pie slice of that ellipse, counter-clockwise (as the screen shows it) from the
// direction of (x3, y3) to the direction of (x4, y4), both seen from the centre. Equal
// directions give the whole ellipse. The outline is the arc and the two radii.
void pie(pc::Machine& pc, const GraphicsState& g, int fill, int x1, int y1, int x2, int y2, int x3,
         int y3, int x4, int y4);

// Fills the area around (x, y), four-connected, up to pixels of the boundary colour, with
// the drawing colour. Nothing happens when (x, y) is outside or has the boundary colour.
void floodFill(pc::Machine& pc, const GraphicsState& g, int x, int y, int boundary);

// Image buffers: a 16-bit little-endian width and height, then `height` rows of
// (width + 1) / 2 bytes, two pixels a byte, the left one in the high four bits.
struct ImageHeader {
    int width_px = 0, height_px = 0;
};
inline constexpr size_t kImageHeaderBytes = 4;
size_t imageBytes(int width_px, int height_px);  // header included
// The header when `data` holds a whole image of at least one pixel; false otherwise.
bool readImageHeader(std::span<const uint8_t> data, ImageHeader& header);
// Puts the image with its top-left corner at (x, y), replacing the pixels there, clipped
// to the screen. False (nothing drawn) when the buffer is not a whole image.
bool putImage(pc::Machine& pc, int x, int y, std::span<const uint8_t> data);
// The pixels of a rectangle of the screen as an image buffer (clipped: empty when nothing
// of it is on the screen).
std::vector<uint8_t> getImage(const pc::Machine& pc, int x1, int y1, int x2, int y2);

}  // namespace gfx
