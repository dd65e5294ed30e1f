// A terminal context on a virtual PC in virtual time, with one display family set up, and
// readers that take the picture back out of the adapter: text memory cells, and planar
// pixels decoded to colour numbers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace tavik::test {

inline const std::string kGeneratedFonts = TAVIK_BINARY_DIR "/data";

struct ScreenRig {
    pc::Machine machine{pc::TimeMode::Virtual};
    Tavik t{machine};

    // kind: the card; mode: the display mode asked for (kModeDetect follows the card).
    explicit ScreenRig(pc::AdapterKind kind, int mode = kModeDetect, int columns = 80) {
        machine.video.setKind(kind);
        machine.dos.captureConsole(true);
        applyFactoryDefaults(t.config);
        t.config.columns = static_cast<int16_t>(columns);
        t.paths.configDirectory = kGeneratedFonts;
        t.video.displayMode = mode;
        initModel(t);
        EXPECT_EQ(setupVideo(t, true), 0);
        t.video.startMode = t.video.displayMode;
        if (isGraphicsView(t)) {
            EXPECT_EQ(loadFonts(t), 0) << machine.dos.captured;
        }
    }

    // ---- text memory ----
    uint16_t textSegment() const {
        return t.video.displayMode == kModeWide ? t.video.videoWide : t.video.videoText;
    }
    int textColumns() const {
        return t.video.displayMode == kModeWide && t.config.columns == 132 ? 132 : 80;
    }
    uint8_t textChar(int row, int col) const {
        return machine.video.segmentMemory(
            textSegment())[static_cast<size_t>((row * textColumns() + col) * 2)];
    }
    uint8_t textAttr(int row, int col) const {
        return machine.video.segmentMemory(
            textSegment())[static_cast<size_t>((row * textColumns() + col) * 2 + 1)];
    }
    std::string textRow(int row, int from, int count) const {
        std::string s;
        for (int c = from; c < from + count; ++c) s += static_cast<char>(textChar(row, c));
        return s;
    }

    // ---- planar pixels ----
    int pixel(int x, int y) const {
        const uint32_t o = static_cast<uint32_t>(y * 80 + x / 8);
        const int bit = 7 - (x & 7);
        int colour = 0;
        for (int p = 0; p < 4; ++p) colour |= ((machine.video.plane(p, o) >> bit) & 1) << p;
        return colour;
    }
    // The pixel rows of a screen cell: bit 7 of a row is its leftmost pixel, set where the
    // pixel has colour `ink`; also checks that every other pixel has colour `paper`.
    std::array<uint8_t, 16> cellBits(int row, int col, int ink, int paper) const {
        std::array<uint8_t, 16> bits{};
        const int h = t.video.cellHeight;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 8; ++x) {
                const int c = pixel(col * 8 + x, row * h + y);
                if (c == ink) {
                    bits[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
                } else {
                    EXPECT_EQ(c, paper)
                        << "cell " << row << "," << col << " pixel " << x << "," << y;
                }
            }
        return bits;
    }
    // The glyph rows the loaded fonts hold for a character of a slot.
    std::array<uint8_t, 16> glyph(int slot, uint8_t ch) const {
        std::array<uint8_t, 16> g{};
        for (int y = 0; y < t.video.cellHeight; ++y)
            g[static_cast<size_t>(y)] =
                t.video.fonts[static_cast<size_t>(slot * kFontBytes + ch * 16 + y)];
        return g;
    }

    // Writes a string into the model at (row, col) in attr and set.
    void model(int row, int col, const std::string& s, uint8_t attr, int set = 0) {
        for (size_t i = 0; i < s.size(); ++i)
            writeCell(t, row, col + static_cast<int>(i), static_cast<uint8_t>(s[i]), attr, set);
    }
};

}  // namespace tavik::test
