// The image converter: an image file through PNG and back is the same file; pictures too
// large for the format and damaged files are refused with a message.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kTool = TAVIK_BINARY_DIR "/tools/tavik_image";

std::string temp(const std::string& name) {
    // Per process: the tests of this program run side by side.
    return ::testing::TempDir() + "image_tool_" + std::to_string(::getpid()) + "_" + name;
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeBytes(const std::string& path, const std::vector<uint8_t>& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
int run(const std::string& args) {
    const int status = std::system((kTool + " " + args + " 2>" + temp("stderr")).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
std::string lastError() {
    const auto b = readBytes(temp("stderr"));
    return {b.begin(), b.end()};
}

}  // namespace

TEST(ImageTool, RoundTripThroughPng) {
    // 5 x 3, every colour once at least, odd width.
    const int h = 3;
    std::vector<uint8_t> file = {5, 0, 3, 0, 0, 0, 5, 0, 3, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3; ++x) file.push_back(static_cast<uint8_t>(((y * 6 + x * 2) & 15) << 4 | ((y * 6 + x * 2 + 1) & 15)));
    for (int y = 0; y < h; ++y) file[10 + static_cast<size_t>(y) * 3 + 2] &= 0xF0;  // the pad nibble is 0
    file[4] = static_cast<uint8_t>(file.size() - 6);
    writeBytes(temp("a.img"), file);
    ASSERT_EQ(run("to-png " + temp("a.img") + " " + temp("a.png")), 0) << lastError();
    ASSERT_EQ(run("from-png " + temp("a.png") + " " + temp("b.img")), 0) << lastError();
    EXPECT_EQ(readBytes(temp("b.img")), file);
}

TEST(ImageTool, RefusesWhatTheFormatCannotHold) {
    // 400 x 400 pixels need 80,004 bytes: more than the 16-bit size can state.
    std::vector<uint8_t> rgb(400 * 400 * 3, 0x80);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = 400;
    png.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&png, temp("big.png").c_str(), 0, rgb.data(), 0, nullptr));
    EXPECT_EQ(run("from-png " + temp("big.png") + " " + temp("big.img")), 1);
    EXPECT_NE(lastError().find("too large"), std::string::npos) << lastError();

    writeBytes(temp("short.img"), {5, 0, 3, 0, 40, 0, 5, 0, 3, 0, 1});
    EXPECT_EQ(run("to-png " + temp("short.img") + " " + temp("short.png")), 1);
    EXPECT_NE(lastError().find("not an image file"), std::string::npos) << lastError();
    EXPECT_EQ(run("sideways a b"), 2);
}
