// Snapshots and the text view: what a .txt and a .png snapshot hold for known adapter
// states in each family, and the choice of presenter.
#include "support/files.h"
#include "front/snapshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "front/cp437.h"
#include "front/presenter.h"
#include "front_fixture.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace front {
namespace {

using support::readFile;

// The newline that ends the last row yields no extra empty string, while an empty row in the
// middle is kept, so the size of the result is the number of rows.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

// Counts characters, not bytes: decodeUtf8 moves i past each one it reads. A sequence it rejects
// ends the count early, so a damaged row fails the comparison with 80.
size_t glyphCount(const std::string& utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        if (decodeUtf8(utf8, i) < 0) break;
        ++n;
    }
    return n;
}

// The process id keeps test processes that run side by side from overwriting each other's files;
// within one process each test has to pass its own name.
std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "front_" + std::to_string(getpid()) + "_" + name;
}

TEST(TextSnapshot, ColourTextWithGlyphsFullRowsAndAttributes) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    fronttest::drawKnownScreen(v, false);
    const TextScreen s = captureText(v);
    ASSERT_EQ(s.rows, 25);
    ASSERT_EQ(s.cols, 80);
    EXPECT_FALSE(s.monochrome);
    EXPECT_TRUE(s.cursorVisible);
    EXPECT_EQ(s.cursorRow, 5);
    EXPECT_EQ(s.cursorCol, 10);
    EXPECT_FALSE(s.cursorBlock);  // the 0x0607 line cursor

    const auto rows = lines(textSnapshot(s, true));
    // The 25 text rows come first and the 25 attribute rows after them, so the attributes of
    // screen row r are in rows[25 + r].
    ASSERT_EQ(rows.size(), 50u);
    for (int r = 0; r < 25; ++r) EXPECT_EQ(glyphCount(rows[r]), 80u) << "row " << r;
    EXPECT_EQ(rows[0].substr(0, 17), "TAVIK-G presenter");
    // substr counts bytes, and each of these four glyphs takes three in UTF-8, hence 12.
    EXPECT_EQ(rows[1].substr(0, 12), "☺☻♥♦");
    EXPECT_NE(rows[1].find("▲▼⌂"), std::string::npos);
    EXPECT_EQ(rows[2].substr(0, std::string("╔══╗ │─┼").size()), "╔══╗ │─┼");
    // Attributes: two hex digits a cell, separated by spaces.
    EXPECT_EQ(rows[25].substr(0, 8), "1e 1e 1e");
    // 80 cells of two digits with a space between neighbours: 80 * 3 - 1 = 239 characters, none of
    // them trailing.
    EXPECT_EQ(rows[25].size(), 80u * 3 - 1);
    // Cell c starts at character 3 * c, so offset 9 is column 3 of screen row 3, and 14 characters
    // cover five cells (5 * 3 - 1).
    EXPECT_EQ(rows[28].substr(9, 14), "07 02 02 02 02");
    EXPECT_EQ(rows[29].substr(0, 5), "8a 8a");
    // Without attributes only the text rows.
    EXPECT_EQ(lines(textSnapshot(s, false)).size(), 25u);
}

TEST(TextSnapshot, EachFamilyGivesItsGeometry) {
    struct Case {
        pc::AdapterKind kind;
        uint8_t mode;
        int rows, cols;
        bool mono;
    } cases[] = {
        {pc::AdapterKind::Mono, 0x07, 25, 80, true},
        {pc::AdapterKind::Cga, 0x03, 25, 80, false},
        {pc::AdapterKind::Vga, 0x23, 25, 132, false},
        {pc::AdapterKind::Vga, 0x26, 30, 132, false},
    };
    for (const Case& c : cases) {
        pc::VideoAdapter v(c.kind);
        ASSERT_TRUE(v.setMode(c.mode)) << int(c.mode);
        fronttest::blankText(v);
        // The word fills the last three columns of the last row, so a grid captured with the wrong
        // number of rows or columns loses or moves it.
        fronttest::putText(v, c.rows - 1, c.cols - 3, "end", 0x70);
        const TextScreen s = captureText(v);
        EXPECT_EQ(s.rows, c.rows);
        EXPECT_EQ(s.cols, c.cols);
        EXPECT_EQ(s.monochrome, c.mono);
        const auto rows = lines(textSnapshot(s, false));
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows));
        // The row holds only single-byte characters, so its byte length is the column count.
        EXPECT_EQ(rows.back().size(), static_cast<size_t>(c.cols));
        EXPECT_EQ(rows.back().substr(c.cols - 3), "end") << int(c.mode);
    }
}

TEST(TextSnapshot, GraphicsModeShowsWhatTheSystemDrew) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    ASSERT_TRUE(v.setMode(0x12));
    // The source sets the grid and fills one cell for each position; returning true makes
    // captureText use it.
    GlyphTextSource source = [](TextScreen& screen) {
        screen.rows = 30;
        screen.cols = 80;
        screen.cells.assign(30 * 80, TextCell{' ', 0x07});
        screen.cells[0] = TextCell{0xC9, 0x1F};
        screen.cells[30 * 80 - 1] = TextCell{'Z', 0x4E};
        return true;
    };
    const TextScreen s = captureText(v, source);
    EXPECT_TRUE(s.graphics);
    ASSERT_EQ(s.rows, 30);
    const auto rows = lines(textSnapshot(s, true));
    // 30 text rows, then 30 attribute rows: rows[30] belongs to screen row 0 and rows[59] to
    // screen row 29.
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows[0].substr(0, 3), "╔");
    EXPECT_EQ(rows[29].back(), 'Z');
    EXPECT_EQ(rows[30].substr(0, 2), "1f");
    EXPECT_EQ(rows[59].substr(rows[59].size() - 2), "4e");
    // A source that has nothing falls back to the text memory, at the mode's text grid.
    const TextScreen fallback =
        captureText(v, [](TextScreen&) { return false; });
    EXPECT_EQ(fallback.rows, v.modeInfo().rows);
    EXPECT_EQ(fallback.cols, 80);
}

TEST(Snapshot, PngHoldsThePixelsTheRendererShows) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    fronttest::drawKnownScreen(v, true);
    const std::string path = tempPath("screen.png");
    std::string error;
    ASSERT_TRUE(writeSnapshot(v, path, false, {}, error)) << error;
    pc::Frame png;
    ASSERT_TRUE(readPng(path, png, error)) << error;
    const pc::Frame expected = renderAdapter(v);
    // The sizes are compared before the pixels because two pictures of different shape can hold
    // equally many bytes.
    ASSERT_EQ(png.width_px, expected.width_px);
    ASSERT_EQ(png.height_px, expected.height_px);
    EXPECT_TRUE(png.rgb == expected.rgb);
    // Row 0 is on blue: the top left pixel of a cell is its background.
    EXPECT_EQ(png.pixel(0, 0), pc::toRgb8(v.colourOf(1)));
    std::remove(path.c_str());
}

TEST(Snapshot, TextFileAndUnwritablePath) {
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    fronttest::drawKnownScreen(v, false);
    const std::string path = tempPath("screen.txt");
    std::string error;
    ASSERT_TRUE(writeSnapshot(v, path, true, {}, error)) << error;
    // The flag passed as true above asks for the attribute rows too, so the expected text is built
    // with them.
    EXPECT_EQ(readFile(path), textSnapshot(captureText(v), true));
    std::remove(path.c_str());
    EXPECT_FALSE(writeSnapshot(v, "/nonexistent-dir/x.txt", false, {}, error));
    // The message has to name the path, so that a user can tell which file failed.
    EXPECT_NE(error.find("/nonexistent-dir/x.txt"), std::string::npos);
    EXPECT_FALSE(writeSnapshot(v, "/nonexistent-dir/x.png", false, {}, error));
}

TEST(Snapshot, WrittenOnceByTheExitHooksOrWhenThePresenterEnds) {
    const std::string path = tempPath("hook.txt");
    pc::Machine m(pc::TimeMode::Virtual);
    fronttest::drawKnownScreen(m.video, false);
    {
        auto p = makePresenter(DisplayKind::None, m);
        ASSERT_TRUE(p);
        p->setSnapshot(path, false);
        // The hooks run while the presenter is still alive, so the file must exist before the end
        // of this scope.
        m.runExitHooks();
        EXPECT_EQ(readFile(path), textSnapshot(captureText(m.video), false));
        // Removing the file here makes a second write visible: if the presenter wrote again as it
        // is destroyed, the file would be back for the check below.
        std::remove(path.c_str());
    }
    EXPECT_TRUE(readFile(path).empty());  // not written a second time
    {
        // The hooks are not run for this presenter, which leaves its destruction as the only
        // occasion to write.
        auto p = makePresenter(DisplayKind::None, m);
        p->setSnapshot(path, false);
    }
    EXPECT_FALSE(readFile(path).empty());
    std::remove(path.c_str());
}

TEST(Snapshot, AHeldPictureOutlivesTheShutdownClearingTheScreen) {
    const std::string path = tempPath("held.txt");
    pc::Machine m(pc::TimeMode::Virtual);
    fronttest::drawKnownScreen(m.video, false);
    // Declared after the machine, so it is destroyed first, while the machine it was given still
    // exists.
    auto p = makePresenter(DisplayKind::None, m);
    p->setSnapshot(path, false);
    // Has to come before the screen is blanked: the picture kept here is what the exit hooks write
    // later.
    p->holdSnapshot();
    fronttest::blankText(m.video);  // what a shutdown does to the screen
    m.runExitHooks();
    EXPECT_EQ(readFile(path).rfind("TAVIK-G presenter", 0), 0u);
    std::remove(path.c_str());
}

// The setting, if it names a presenter, goes first even where its flag is false: "sdl" without a
// server still gives Sdl, then None. The others follow in the order Sdl, Tty, None, without a
// repeat, Sdl only with a server and Tty only with a terminal. An unknown name counts as no
// setting.
TEST(DisplayChoice, ExplicitFirstThenWindowTerminalNone) {
    using K = DisplayKind;
    struct Case {
        const char* setting;
        bool server, terminal;
        std::vector<K> expected;
    } cases[] = {
        {"", true, true, {K::Sdl, K::Tty, K::None}},
        {"", false, true, {K::Tty, K::None}},
        {"", false, false, {K::None}},
        {"", true, false, {K::Sdl, K::None}},
        {"tty", true, true, {K::Tty, K::Sdl, K::None}},
        {"none", true, true, {K::None, K::Sdl, K::Tty}},
        {"sdl", false, false, {K::Sdl, K::None}},
        {"bogus", false, true, {K::Tty, K::None}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayCandidates(c.setting, c.server, c.terminal), c.expected) << c.setting;
}

}  // namespace
}  // namespace front
