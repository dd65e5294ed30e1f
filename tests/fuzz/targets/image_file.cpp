// Image files for the host's draw-image command: the reader with any file (it gives
// exactly the announced bytes after the six of the header, or refuses), then the image
// buffer put on the VGA graphics screen at a place taken from the file's first two words
// (which the terminal does not use), clipped to the screen; an image that fits whole
// reads back pixel for pixel.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "kits/graphics/graphics.h"
#include "pc/machine.h"
#include "tavik/emulation/graphics.h"

namespace {

const std::string& scratchDirectory() {
    static const std::string dir = fuzz::makeScratchDirectory("image");
    return dir;
}

// readImageFile reads from the current directory: it runs there, then the directory the
// process had is taken back.
bool readThere(const std::string& dir, const char* name, std::vector<uint8_t>& data) {
    const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (back < 0 || ::chdir(dir.c_str()) != 0) fuzz::finding("cannot enter the scratch directory");
    const bool ok = tavik::readImageFile(name, data);
    if (::fchdir(back) != 0) fuzz::finding("cannot return to the directory");
    ::close(back);
    return ok;
}

int nibble(const std::vector<uint8_t>& image, int width, int x, int y) {
    const uint8_t b = image[gfx::kImageHeaderBytes + static_cast<size_t>(y) * static_cast<size_t>((width + 1) / 2) +
                            static_cast<size_t>(x / 2)];
    return (x & 1) ? (b & 0x0F) : (b >> 4);
}

int imageFile(const uint8_t* bytes, size_t size) {
    const std::string& dir = scratchDirectory();
    const std::string path = dir + "/image";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(bytes, 1, size, f);
        std::fclose(f);
    } else {
        fuzz::finding("scratch file not written");
    }
    std::vector<uint8_t> data;
    const bool read = readThere(dir, "image", data);
    const size_t announced = size >= 6 ? static_cast<size_t>(bytes[4] | (bytes[5] << 8)) : 0;
    if (read != (size >= 6 && size - 6 >= announced)) fuzz::finding("an image file read or refused against its size");
    if (read && (data.size() != announced || (announced && std::memcmp(data.data(), bytes + 6, announced) != 0)))
        fuzz::finding("the image data differ from the file");
    std::vector<uint8_t> refused;
    if (readThere(dir, "../image", refused) || readThere(dir, "/etc/hostname", refused))
        fuzz::finding("a name outside the directory was read");
    if (!read) return 0;

    static pc::Machine* machine = new pc::Machine(pc::TimeMode::Virtual);
    pc::Machine& m = *machine;
    // The mode is set once: an image is checked only where it was put, so what earlier
    // inputs left on the screen does not matter.
    if (m.video.kind() != pc::AdapterKind::Vga || m.video.mode() != 0x12) {
        m.video.setKind(pc::AdapterKind::Vga);
        if (!m.video.setMode(0x12)) fuzz::finding("no 640 x 480 mode");
    }
    // The place: anywhere from well off the left and top to past the right and bottom.
    const int x = static_cast<int>((bytes[0] | (bytes[1] << 8)) % 1000) - 200;
    const int y = static_cast<int>((bytes[2] | (bytes[3] << 8)) % 800) - 160;
    gfx::ImageHeader h;
    const bool whole = gfx::readImageHeader(data, h);
    if (gfx::putImage(m, x, y, data) != whole) fuzz::finding("an image put against its header");
    if (!whole || x < 0 || y < 0 || x + h.width_px > 640 || y + h.height_px > 480) return 0;
    const std::vector<uint8_t> back = gfx::getImage(m, x, y, x + h.width_px - 1, y + h.height_px - 1);
    gfx::ImageHeader bh;
    if (!gfx::readImageHeader(back, bh) || bh.width_px != h.width_px || bh.height_px != h.height_px)
        fuzz::finding("the image read back has another size");
    for (int row = 0; row < h.height_px; ++row)
        for (int col = 0; col < h.width_px; ++col)
            if (nibble(back, h.width_px, col, row) != nibble(data, h.width_px, col, row))
                fuzz::finding("a pixel of the image did not land");
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(image_file, imageFile)
