// tavik_image: converts between PNG pictures and the image files the terminal's host
// drawing command puts on the graphics view.
//
//   tavik_image from-png PICTURE.png IMAGE.img   the nearest of the 16 colours per pixel
//   tavik_image to-png IMAGE.img PICTURE.png
//
// An image file holds three 16-bit little-endian words (width, height, and the size s of
// the data that follows), then s bytes: width and height again as 16-bit words, then the
// rows, (width + 1) / 2 bytes each, two pixels a byte, the left one in the high four bits.
// Pixels are colour numbers 0-15 of the terminal's palette; the conversion uses the
// standard EGA/VGA colours. Since s is a 16-bit number, an image holds at most 65531 bytes
// of pixels (for example 360 x 360).
#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kits/graphics/graphics.h"

namespace {

constexpr std::array<std::array<int, 3>, 16> kColours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

int nearest(int r, int g, int b) {
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const int dr = r - kColours[i][0], dg = g - kColours[i][1], db = b - kColours[i][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tavik_image: %s\n", message.c_str());
    return 1;
}

int fromPng(const char* in, const char* out) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, in)) return fail(std::string(in) + ": " + png.message);
    png.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(png.width), h = static_cast<int>(png.height);
    const size_t bytes = gfx::imageBytes(w, h);
    if (w > 0xFFFF || h > 0xFFFF || bytes > 0xFFFF) {
        png_image_free(&png);
        return fail(std::string(in) + ": " + std::to_string(w) + " x " + std::to_string(h) +
                    " is too large for an image file (at most 65531 bytes of pixels, e.g. 360 x 360)");
    }
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) return fail(std::string(in) + ": " + png.message);
    std::vector<uint8_t> file = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
                                 static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(bytes),
                                 static_cast<uint8_t>(bytes >> 8)};
    std::vector<uint8_t> image(bytes, 0);
    image[0] = file[0], image[1] = file[1], image[2] = file[2], image[3] = file[3];
    const size_t rowBytes = static_cast<size_t>((w + 1) / 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            const int c = p[3] < 128 ? 0 : nearest(p[0], p[1], p[2]);
            uint8_t& b = image[gfx::kImageHeaderBytes + rowBytes * static_cast<size_t>(y) + static_cast<size_t>(x / 2)];
            b = static_cast<uint8_t>(b | ((x & 1) ? c : c << 4));
        }
    file.insert(file.end(), image.begin(), image.end());
    std::ofstream o(out, std::ios::binary);
    o.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!o) return fail(std::string(out) + ": cannot write");
    return 0;
}

int toPng(const char* in, const char* out) {
    std::ifstream f(in, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!f.eof() && f.fail()) return fail(std::string(in) + ": cannot read");
    if (file.size() < 6) return fail(std::string(in) + ": not an image file (too short)");
    const size_t size = static_cast<size_t>(file[4] | (file[5] << 8));
    gfx::ImageHeader h;
    if (file.size() < 6 + size || !gfx::readImageHeader(std::span(file).subspan(6, size), h))
        return fail(std::string(in) + ": not an image file (its data is shorter than it says)");
    const uint8_t* data = file.data() + 6 + gfx::kImageHeaderBytes;
    const size_t rowBytes = static_cast<size_t>((h.width_px + 1) / 2);
    std::vector<uint8_t> rgb(static_cast<size_t>(h.width_px) * static_cast<size_t>(h.height_px) * 3);
    for (int y = 0; y < h.height_px; ++y)
        for (int x = 0; x < h.width_px; ++x) {
            const uint8_t b = data[rowBytes * static_cast<size_t>(y) + static_cast<size_t>(x / 2)];
            const int c = (x & 1) ? (b & 0x0F) : (b >> 4);
            for (int k = 0; k < 3; ++k)
                rgb[(static_cast<size_t>(y) * static_cast<size_t>(h.width_px) + static_cast<size_t>(x)) * 3 +
                    static_cast<size_t>(k)] = static_cast<uint8_t>(kColours[static_cast<size_t>(c)][static_cast<size_t>(k)]);
        }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(h.width_px);
    png.height = static_cast<png_uint_32>(h.height_px);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, out, 0, rgb.data(), 0, nullptr)) return fail(std::string(out) + ": " + png.message);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "from-png") == 0) return fromPng(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "to-png") == 0) return toPng(argv[2], argv[3]);
    std::fprintf(stderr,
                 "Usage: tavik_image from-png PICTURE.png IMAGE.img\n"
                 "       tavik_image to-png IMAGE.img PICTURE.png\n");
    return 2;
}
