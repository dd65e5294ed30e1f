// The host graphics commands' record: the drawing library's state (colour, position,
// line style) and the image being collected after CSI 1 (its file name) or CSI 2 (its
// bytes).
//
// Owner: emulation/graphics.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kits/graphics/graphics.h"

namespace tavik {

inline constexpr int kImageNameSize = 100;  // 99 name bytes and a terminator

struct GraphicsCommandState {
    gfx::GraphicsState library;

    // The image being collected.
    bool inlineImage = false;  // CSI 2 (image bytes) rather than CSI 1 (a file name)
    int imageX = 0, imageY = 0;
    int imageLength = 0;  // the announced length
    int imageCount = 0;   // bytes taken so far
    std::array<char, kImageNameSize> imageName{};
    bool keepImageData = false;      // CSI 2 in the graphics view, of a size a screen can hold
    std::vector<uint8_t> imageData;  // CSI 2: the bytes, when they are kept
};

}  // namespace tavik
