// The host's drawing commands (CSI ... :) in the graphics view, read back from the planes;
// their parameters and image bytes consumed in the text views; image files named by the
// host, and every name that must not be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kits/graphics/graphics.h"
#include "tavik/emulation/graphics.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/screen_fixture.h"

using namespace tavik;
using namespace tavik::test;
namespace fs = std::filesystem;

namespace {

struct Host : ScreenRig {
    explicit Host(pc::AdapterKind kind = pc::AdapterKind::Vga) : ScreenRig(kind) {}
    Host& push(const std::string& bytes) {
        interpretBlock(t, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return *this;
    }
    int count(int colour, int width = 640, int height = 480) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

// A scratch directory made the current one for the test's life.
struct ScratchDir {
    fs::path old = fs::current_path();
    fs::path dir;
    ScratchDir() {
        char tmpl[] = "/tmp/tavik-gfx-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directories(dir / "here");
        fs::current_path(dir / "here");
    }
    ~ScratchDir() {
        fs::current_path(old);
        fs::remove_all(dir);
    }
};

// An image file: the three words, then the image buffer.
std::vector<uint8_t> imageFile(const std::vector<uint8_t>& image) {
    std::vector<uint8_t> f(6 + image.size());
    f[0] = image[0], f[1] = image[1], f[2] = image[2], f[3] = image[3];
    f[4] = static_cast<uint8_t>(image.size());
    f[5] = static_cast<uint8_t>(image.size() >> 8);
    std::copy(image.begin(), image.end(), f.begin() + 6);
    return f;
}

void writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

// A 3 x 2 image: colours 1 2 3 / 4 5 6.
const std::vector<uint8_t> kImage = {3, 0, 2, 0, 0x12, 0x30, 0x45, 0x60};

std::string imageCommand(const std::string& name, int x, int y) {
    return "\x1b[1;" + std::to_string(name.size()) + ";" + std::to_string(x) + ";" + std::to_string(y) + ":" + name;
}

}  // namespace

TEST(GraphicsCommands, PixelLineAndRectangle) {
    Host h;
    h.push("\x1b[3;100;50;4:");
    EXPECT_EQ(h.pixel(100, 50), 4);
    EXPECT_EQ(h.count(4), 1);

    h.push("\x1b[5;0;0:\x1b[4;639;479;15:");
    EXPECT_EQ(h.pixel(0, 0), 15);
    EXPECT_EQ(h.pixel(639, 479), 15);
    EXPECT_EQ(h.pixel(320, 240), 15);
    EXPECT_EQ(h.count(15), 640);
    EXPECT_EQ(h.t.parser.parserState, kGround);

    Host r;
    r.push("\x1b[10;2:\x1b[9;1;10;10;100;50:");
    EXPECT_EQ(r.count(2), 91 * 41);
    r.push("\x1b[10;3:\x1b[9;2;200;10;300;50:");
    EXPECT_EQ(r.count(3), 2 * 101 + 2 * 39);
    EXPECT_EQ(r.pixel(250, 30), 0);
}

TEST(GraphicsCommands, ShapesFillsAndStyles) {
    Host h;
    // An outlined ellipse in colour 4, filled from its centre with colour 2.
    h.push("\x1b[10;4:\x1b[6;2;100;100;300;200:\x1b[10;2:\x1b[7;200;150;4:");
    EXPECT_EQ(h.pixel(200, 150), 2);
    EXPECT_EQ(h.pixel(100, 150), 4);
    EXPECT_EQ(h.pixel(50, 150), 0);
    EXPECT_GT(h.count(2), 15000);

    // A dashed line: the pattern 0x00FF (its first eight pixels off, then eight on).
    Host s;
    s.push("\x1b[11;255:\x1b[5;0;10:\x1b[4;31;10;7:");
    for (int x = 0; x < 32; ++x) EXPECT_EQ(s.pixel(x, 10), (x % 16) >= 8 ? 7 : 0) << x;
    // 0 (or an absent pattern) is the solid line again.
    s.push("\x1b[11:\x1b[5;0;20:\x1b[4;31;20;7:");
    for (int x = 0; x < 32; ++x) EXPECT_EQ(s.pixel(x, 20), 7) << x;

    // The pie command can take its first direction point only; the rest is 0.
    Host p;
    p.push("\x1b[10;5:\x1b[8;1;300;300;400;400;350:");
    EXPECT_GT(p.count(5), 0);
    EXPECT_EQ(p.t.parser.parserState, kGround);
}

TEST(GraphicsCommands, BadCommandsAreConsumed) {
    Host h;
    // Eight parameters: ignored as a whole. An unknown command: nothing.
    h.push("\x1b[3;1;2;3;4;5;6;7:\x1b[99;5;5:\x1b[:ab");
    EXPECT_EQ(h.count(0), 640 * 480 - h.count(7) - h.count(15));
    EXPECT_EQ(h.pixel(1, 2), 0);
    EXPECT_EQ(h.t.parser.parserState, kGround);
    EXPECT_EQ(h.t.screen.cell(0, 0)[0], 'a');
    EXPECT_EQ(h.t.screen.cell(0, 1)[0], 'b');

    // In a text view nothing is drawn and the bytes of a file name do not reach the screen.
    ScreenRig text(pc::AdapterKind::Cga);
    const std::string seq = "\x1b[3;10;10;4:\x1b[9;1;0;0;639;479:" + imageCommand("pic.img", 0, 0) + "xy";
    interpretBlock(text.t, reinterpret_cast<const uint8_t*>(seq.data()), seq.size());
    EXPECT_EQ(text.t.screen.cell(0, 0)[0], 'x');
    EXPECT_EQ(text.t.screen.cell(0, 1)[0], 'y');
    EXPECT_EQ(text.t.parser.parserState, kGround);
}

TEST(GraphicsCommands, ImageFromAFile) {
    ScratchDir scratch;
    writeFile("image.dat", imageFile(kImage));
    Host h;
    h.push(imageCommand("image.dat", 20, 30) + "Z");
    EXPECT_EQ(h.pixel(20, 30), 1);
    EXPECT_EQ(h.pixel(21, 30), 2);
    EXPECT_EQ(h.pixel(22, 30), 3);
    EXPECT_EQ(h.pixel(20, 31), 4);
    EXPECT_EQ(h.pixel(22, 31), 6);
    EXPECT_EQ(h.pixel(23, 30), 0);
    // The name took exactly its nine bytes: the next one is a character again.
    EXPECT_EQ(h.t.screen.cell(0, 0)[0], 'Z');

    // A length of 0 still takes one byte; names stop at 99 bytes.
    Host z;
    z.push("\x1b[1;0;0;0:QR");
    EXPECT_EQ(z.t.screen.cell(0, 0)[0], 'R');
    Host l;
    l.push("\x1b[1;200;0;0:" + std::string(99, 'n') + "S");
    EXPECT_EQ(l.t.screen.cell(0, 0)[0], 'S');

    // A subdirectory below the current one, with a backslash as the separator.
    fs::create_directory("sub");
    writeFile("sub/pic.img", imageFile(kImage));
    Host b;
    b.push(imageCommand("sub\\pic.img", 0, 0));
    EXPECT_EQ(b.pixel(0, 0), 1);
}

TEST(GraphicsCommands, HostileImageNamesDrawNothing) {
    ScratchDir scratch;
    const fs::path outside = scratch.dir / "outside.img";
    writeFile(outside, imageFile(kImage));
    writeFile("inside.img", imageFile(kImage));
    fs::create_symlink(outside, "absolute-link.img");
    fs::create_symlink("../outside.img", "relative-link.img");
    fs::create_symlink("inside.img", "good-link.img");
    fs::create_symlink("/dev/zero", "device.img");
    fs::create_symlink("/proc/self/environ", "proc.img");
    ASSERT_EQ(mkfifo("fifo.img", 0600), 0);
    fs::create_directory("dir.img");
    std::vector<uint8_t> shortFile = imageFile(kImage);
    shortFile.pop_back();
    writeFile("short.img", shortFile);
    writeFile("header-only.img", {3, 0, 2, 0});
    std::vector<uint8_t> badImage = imageFile(kImage);
    badImage[6] = 200;  // states a width its data does not have
    writeFile("bad.img", badImage);

    struct Case {
        std::string name;
        bool drawn;
    };
    const Case cases[] = {
        {"inside.img", true},          {"good-link.img", true},        {outside.string(), false},
        {"../outside.img", false},     {"sub/../../outside.img", false}, {"absolute-link.img", false},
        {"relative-link.img", false},  {"device.img", false},           {"proc.img", false},
        {"fifo.img", false},           {"dir.img", false},              {"short.img", false},
        {"header-only.img", false},    {"bad.img", false},              {"missing.img", false},
        {"..\\outside.img", false},
    };
    for (const Case& c : cases) {
        Host h;
        h.push(imageCommand(c.name, 0, 0));
        EXPECT_EQ(h.pixel(0, 0), c.drawn ? 1 : 0) << c.name;
        EXPECT_EQ(h.t.parser.parserState, kGround) << c.name;
    }
}

TEST(GraphicsCommands, InlineImage) {
    Host h;
    const std::string data(kImage.begin(), kImage.end());
    h.push("\x1b[2;600;470;8:" + data + "W");
    EXPECT_EQ(h.pixel(600, 470), 1);
    EXPECT_EQ(h.pixel(602, 471), 6);
    EXPECT_EQ(h.t.screen.cell(0, 0)[0], 'W');
    // A buffer that is no whole image is taken in and dropped; the count still holds.
    Host bad;
    bad.push(std::string("\x1b[2;0;0;5:") + std::string("\x00\x00\x01\x00\x1b", 5) + "V");
    EXPECT_EQ(bad.count(0), 640 * 480 - bad.count(7) - bad.count(15));
    EXPECT_EQ(bad.t.screen.cell(0, 0)[0], 'V');
    // A length of 0 collects nothing.
    Host none;
    none.push("\x1b[2;0;0;0:U");
    EXPECT_EQ(none.t.screen.cell(0, 0)[0], 'U');
}

TEST(GraphicsCommands, RedrawnCellsCoverTheDrawing) {
    Host h;
    h.push("\x1b[10;9:\x1b[9;1;0;0;15;31:");
    EXPECT_EQ(h.pixel(3, 3), 9);
    h.push("\x1b[1;1H ");
    refreshView(h.t, false);
    EXPECT_NE(h.pixel(3, 3), 9);   // the first cell is drawn again from the model
    EXPECT_EQ(h.pixel(12, 3), 9);  // the second cell was not touched
}
