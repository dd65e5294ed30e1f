/*
 * Copies the adapter's screen into a grid of character and attribute cells, and turns such a grid
 * into text. captureText settles the blink rule by adapter kind, then prefers the glyph source's
 * grid in graphics modes and otherwise reads byte pairs from video memory. The returned TextScreen
 * owns its cells, so textSnapshot needs only that grid and not the adapter; it ignores the cursor
 * and blink fields.
 */
#include "front/text_view.h"

#include "front/cp437.h"
#include "pc/video.h"

namespace front {

TextScreen captureText(const pc::VideoAdapter& video, const GlyphTextSource& glyphs) {
    TextScreen s;
    const pc::VideoModeInfo& mode = video.modeInfo();
    s.monochrome = mode.monochrome;
    switch (video.kind()) {
        case pc::AdapterKind::Mono:
            s.blinkEnabled = true;
            break;
        case pc::AdapterKind::Cga:
            s.blinkEnabled = (video.cgaModeControl() & 0x20) != 0;
            break;
        default:
            s.blinkEnabled = video.attributes().blinkEnabled();
            break;
    }
    s.graphics = mode.family != pc::ModeFamily::Text;
    if (s.graphics) {
        TextScreen drawn;
        // The source fills a separate screen, so a refused or inconsistent answer leaves s
        // untouched for the fallback below. The size must match because TextScreen::at indexes
        // without a bounds check.
        if (glyphs && glyphs(drawn) && drawn.rows > 0 && drawn.cols > 0 &&
            drawn.cells.size() == static_cast<size_t>(drawn.rows) * drawn.cols) {
            // The system drew these cells from text attributes: bit 7 blinks there (the
            // graphics view blinks it through the palette), whatever the card's
            // attribute controller says about its own text modes.
            drawn.monochrome = false;
            drawn.blinkEnabled = true;
            drawn.graphics = true;
            if (drawn.cursorRow < 0 || drawn.cursorRow >= drawn.rows || drawn.cursorCol < 0 ||
                drawn.cursorCol >= drawn.cols)
                drawn.cursorVisible = false;
            return drawn;
        }
        s.rows = mode.rows;
        s.cols = mode.columns;
    } else {
        s.rows = mode.rows;
        s.cols = mode.columns;
    }
    // An empty grid ends here, which also keeps the cursor division by cols below from dividing by
    // zero.
    if (s.rows <= 0 || s.cols <= 0) {
        s.rows = s.cols = 0;
        return s;
    }
    std::span<const uint8_t> mem =
        s.graphics ? video.segmentMemory(pc::VideoAdapter::kColourSegment) : video.displayedText();
    const size_t start = s.graphics ? 0 : static_cast<size_t>(video.crtc().startAddress()) * 2;
    s.cells.resize(static_cast<size_t>(s.rows) * s.cols);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c) {
            // Each cell is two bytes, character then attribute. With 80 columns and start address
            // 80, row 1, column 2 lies at 160 + 82 * 2 = 324; offsets past the end wrap to the
            // beginning.
            const size_t off = (start + (static_cast<size_t>(r) * s.cols + c) * 2) % mem.size();
            s.cells[r * s.cols + c] = TextCell{mem[off], mem[(off + 1) % mem.size()]};
        }
    if (!s.graphics) {
        const pc::Crtc& crtc = video.crtc();
        const int loc = crtc.cursorLocation() - video.crtc().startAddress();
        const int height = mode.cell_height_px;
        s.cursorRow = loc / s.cols;
        s.cursorCol = loc % s.cols;
        // The sign is tested on loc itself: a loc of -1 divides to row 0, column -1, which the row
        // test alone would accept.
        s.cursorVisible = !crtc.cursorOff() && crtc.cursorStart() <= crtc.cursorEnd() &&
                          crtc.cursorStart() < height && loc >= 0 && s.cursorRow < s.rows;
        // With a cell 8 lines high, a start line of 3 counts as a block and 4 does not.
        s.cursorBlock = crtc.cursorStart() * 2 < height;
    }
    return s;
}

std::string textSnapshot(const TextScreen& screen, bool attrs) {
    std::string out;
    // Code page 437 characters take at most three bytes each in UTF-8, plus one newline per row;
    // the attribute rows are not counted.
    out.reserve(static_cast<size_t>(screen.rows) * (screen.cols * 3 + 1));
    for (int r = 0; r < screen.rows; ++r) {
        for (int c = 0; c < screen.cols; ++c) appendUtf8(out, cp437ToUnicode(screen.at(r, c).ch));
        out += '\n';
    }
    if (attrs) {
        static const char kHex[] = "0123456789abcdef";
        for (int r = 0; r < screen.rows; ++r) {
            for (int c = 0; c < screen.cols; ++c) {
                const uint8_t a = screen.at(r, c).attr;
                if (c) out += ' ';
                out += kHex[a >> 4];
                out += kHex[a & 15];
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace front
