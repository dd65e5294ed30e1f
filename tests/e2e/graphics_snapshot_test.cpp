// The host's drawing commands through the whole program: a host on the exec: line draws a
// filled rectangle, a line and an image file in the VGA graphics view, and the PNG
// snapshot taken at exit shows them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "front/snapshot.h"

namespace fs = std::filesystem;

TEST(GraphicsSnapshot, DrawingShowsInThePngSnapshot) {
    char tmpl[] = "/tmp/tavik-gfx-e2e-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    // A 2 x 1 image: colours 4 and 14.
    {
        const char file[] = {2, 0, 1, 0, 5, 0, 2, 0, 1, 0, 0x4E};
        std::ofstream(dir / "two.img", std::ios::binary).write(file, sizeof file);
        std::ofstream host(dir / "host.sh");
        host << "printf '\\033[10;4:\\033[9;1;100;100;300;200:'\n"
                "printf '\\033[5;0;400:\\033[4;639;400;14:'\n"
                "printf '\\033[1;7;500;50:two.img'\n"
                "sleep 20\n";
    }
    const std::string png = (dir / "shot.png").string();
    const std::string cmd = "cd '" + dir.string() + "' && printf 'wait 30\\nAlt-X\\n' | env -i PATH=/usr/bin:/bin HOME=/tmp " +
                            "TAVIK_DISPLAY=none TAVIK_ADAPTER=vga TAVIKDIR='" + dir.string() + "' " +
                            "TAVIK_COM1='exec:sh host.sh' TAVIK_SNAPSHOT='" + png + "' " TAVIK_BINARY_DIR "/src/tavik -q";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    pc::Frame f;
    std::string error;
    ASSERT_TRUE(front::readPng(png, f, error)) << error;
    ASSERT_EQ(f.width_px, 640);
    ASSERT_EQ(f.height_px, 480);
    const pc::Rgb8 background = f.pixel(50, 300), red = f.pixel(200, 150), yellow = f.pixel(320, 400);
    EXPECT_NE(red, background);
    EXPECT_NE(yellow, background);
    EXPECT_NE(red, yellow);
    for (int y = 100; y <= 200; y += 10)
        for (int x = 100; x <= 300; x += 10) EXPECT_EQ(f.pixel(x, y), red) << x << "," << y;
    EXPECT_EQ(f.pixel(99, 150), background);
    EXPECT_EQ(f.pixel(0, 400), yellow);
    EXPECT_EQ(f.pixel(639, 400), yellow);
    // The image, in the same colours as the commands drew.
    EXPECT_EQ(f.pixel(500, 50), red);
    EXPECT_EQ(f.pixel(501, 50), yellow);
    fs::remove_all(dir);
}
