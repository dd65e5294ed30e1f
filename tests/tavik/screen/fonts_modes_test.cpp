// The font files (the generated ones, and damaged ones that must fall back to the text
// display) and the choice of the display mode from the adapter and the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "screen_fixture.h"

namespace tavik::test {
namespace {

using pc::AdapterKind;
using Bytes = std::vector<uint8_t>;

// One 256-byte record: byte 0 is 0, then (count, value) pairs from byte 2.
Bytes record(const std::vector<std::pair<int, int>>& runs, uint8_t first = 0) {
    Bytes r(256, 0);
    r[0] = first;
    size_t i = 2;
    for (auto [count, value] : runs) {
        r[i] = static_cast<uint8_t>(count);
        r[i + 1] = static_cast<uint8_t>(value);
        i += 2;
    }
    return r;
}

// A font of `total` bytes of `value` in one record (up to 127 runs of 255).
Bytes font(int value, int total = 4095) {
    std::vector<std::pair<int, int>> runs;
    for (int left = total; left > 0; left -= 255) runs.emplace_back(std::min(255, left), value);
    return record(runs);
}

Bytes join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes validFile() {
    std::vector<Bytes> fonts;
    for (int s = 0; s < kFontSlots; ++s) fonts.push_back(font(s + 1));
    return join(fonts);
}

int decode(const Bytes& file, Bytes& out) {
    out.assign(static_cast<size_t>(kFontSlots) * kFontBytes, 0);
    return decodeFonts(file.data(), file.size(), out.data());
}

TEST(FontDecoding, RunsFillEachFontAndItsLastByteStaysZero) {
    Bytes out;
    ASSERT_EQ(decode(validFile(), out), 0);
    for (int s = 0; s < kFontSlots; ++s) {
        const size_t base = static_cast<size_t>(s) * kFontBytes;
        EXPECT_EQ(out[base], s + 1);
        EXPECT_EQ(out[base + 4094], s + 1);
        EXPECT_EQ(out[base + 4095], 0);
    }
}

// A font that decodes to exactly 4095 bytes is complete: what follows in the same record
// is not carried over, and the next font starts with the next record. One spread over
// two records continues where it stopped; a run reaching 4096 is counted, not stored.
TEST(FontDecoding, FontBoundariesFollowTheRecords) {
    std::vector<Bytes> parts;
    parts.push_back(record({{255, 1}, {255, 1}, {100, 2}}));  // 610 bytes so far
    {
        std::vector<std::pair<int, int>> runs;
        for (int left = 4095 - 610; left > 0; left -= 255)
            runs.emplace_back(std::min(255, left), 3);
        parts.push_back(record(runs));  // font 0 complete at 4095
    }
    {
        std::vector<std::pair<int, int>> runs;
        for (int i = 0; i < 16; ++i) runs.emplace_back(255, 4);  // 4080
        runs.emplace_back(10, 5);                                // 4090
        runs.emplace_back(6, 6);                                 // 4096: counted, not stored
        parts.push_back(record(runs));                           // font 1
    }
    for (int s = 2; s < kFontSlots; ++s) parts.push_back(font(0x40 + s));
    Bytes out;
    ASSERT_EQ(decode(join(parts), out), 0);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[510], 2);
    EXPECT_EQ(out[609], 2);
    EXPECT_EQ(out[610], 3);
    EXPECT_EQ(out[4094], 3);
    EXPECT_EQ(out[kFontBytes + 0], 4);
    EXPECT_EQ(out[kFontBytes + 4089], 5);
    EXPECT_EQ(out[kFontBytes + 4090], 0);
    EXPECT_EQ(out[kFontBytes + 4095], 0);
    EXPECT_EQ(out[2 * kFontBytes], 0x42);
}

TEST(FontDecoding, DamagedFilesAreRefused) {
    struct Case {
        const char* what;
        Bytes file;
    };
    Bytes firstNotZero = validFile();
    firstNotZero[0] = 1;
    Bytes laterNotZero = validFile();
    laterNotZero[256 * 7] = 0xFF;
    Bytes shortRecord = validFile();
    shortRecord.resize(shortRecord.size() - 1);
    Bytes missingFont = validFile();
    missingFont.resize(256 * 23);
    std::vector<Bytes> over = {record({{255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {255, 1},
                                       {20, 1}})};  // 4100 bytes
    for (int s = 1; s < kFontSlots; ++s) over.push_back(font(1));
    const Case cases[] = {
        {"first byte not 0", firstNotZero}, {"a later record's first byte not 0", laterNotZero},
        {"a short record", shortRecord},    {"a font missing", missingFont},
        {"a total above 4096", join(over)}, {"empty", Bytes{}},
    };
    for (const Case& k : cases) {
        Bytes out;
        EXPECT_EQ(decode(k.file, out), -1) << k.what;
    }
}

// The fonts the build generates load without error, each from the file of its cell height.
TEST(GeneratedFonts, LoadWithoutError) {
    for (AdapterKind kind : {AdapterKind::Vga, AdapterKind::Ega}) {
        ScreenRig r(kind);
        ASSERT_TRUE(r.t.video.fontsLoaded);
        EXPECT_EQ(r.machine.dos.captured, "");
        const char* name = r.t.video.cellHeight == 12 ? "/615font.ega" : "/615font.vga";
        std::ifstream in(kGeneratedFonts + name, std::ios::binary);
        Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Bytes out;
        ASSERT_EQ(decode(file, out), 0) << name;
        EXPECT_EQ(out, r.t.video.fonts) << name;
        // Some glyph rows are drawn in every set the host can select.
        for (int set = 0; set < 6; ++set) {
            int ink = 0;
            for (int i = 0; i < kFontBytes; ++i)
                ink += out[static_cast<size_t>(set * 4 * kFontBytes + i)] != 0;
            EXPECT_GT(ink, 100) << name << " set " << set;
        }
    }
}

class FontDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tavik-fonts-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const char* name, const Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir;
};

// The configuration directory is looked at first.
TEST_F(FontDirectory, ConfigurationDirectoryComesFirst) {
    write("615font.vga", validFile());
    ScreenRig r(AdapterKind::Vga);
    r.t.paths.configDirectory = dir.string();
    ASSERT_EQ(loadFonts(r.t), 0);
    EXPECT_EQ(r.t.video.fonts[5 * kFontBytes], 6);
}

// Without a file there, the data directory's (the build tree's data folder here).
TEST_F(FontDirectory, DataDirectoryWhenTheConfigurationHasNone) {
    ScreenRig r(AdapterKind::Vga);
    r.t.paths.configDirectory = dir.string();
    EXPECT_EQ(loadFonts(r.t), 0);
    EXPECT_TRUE(r.t.video.fontsLoaded);
}

// A damaged file: "Error reading fonts!", the plain text display, the fonts freed.
TEST_F(FontDirectory, DamagedFileFallsBackToTheTextDisplay) {
    struct Case {
        AdapterKind kind;
        const char* name;
        int startMode;
        int textMode;
        uint8_t biosMode;
    };
    const Case cases[] = {
        {AdapterKind::Vga, "615font.vga", kModeGraphics, kModeCga, 3},
        {AdapterKind::Ega, "615font.ega", kModeEga, kModeCga, 3},
        {AdapterKind::Vga, "615font.vga", kModeMono, kModeMono, 7},
    };
    Bytes damaged = validFile();
    damaged[0] = 9;
    for (const Case& k : cases) {
        write(k.name, damaged);
        ScreenRig r(k.kind);
        // The tick timers, as start-up allocates them: the pause after the message uses one.
        ASSERT_GE(r.t.link.serial.comm_init(r.machine, 1), 0);
        ASSERT_GE(r.t.link.serial.xct_link(), 1);
        for (int slot = 0; slot < 12; ++slot) r.t.link.serial.timer_alloc(slot);
        r.t.paths.configDirectory = dir.string();
        r.t.video.startMode = k.startMode;
        r.machine.dos.captured.clear();
        const uint64_t before = r.machine.clock.ticks();
        EXPECT_EQ(loadFonts(r.t), -1);
        EXPECT_EQ(r.machine.dos.captured, "Error reading fonts!\n");
        EXPECT_EQ(r.t.video.displayMode, k.textMode);
        EXPECT_EQ(r.machine.video.mode(), k.biosMode);
        EXPECT_FALSE(r.t.video.fontsLoaded);
        EXPECT_TRUE(r.t.video.fonts.empty());
        EXPECT_GE(r.machine.clock.ticks() - before, 18u);
        EXPECT_TRUE(r.t.screen.allocated);
        // The text display works: a refresh reaches text memory.
        r.model(0, 0, "ok", 0x07);
        refreshView(r.t, false);
        EXPECT_EQ(r.textRow(0, 0, 2), "ok");
        std::filesystem::remove(dir / k.name);
    }
}

// The graphics view drawn without fonts (they failed and someone asks for mode 5 anyway)
// draws cells as paper and never reads outside the buffers.
TEST(GlyphsWithoutFonts, DrawBlankCells) {
    ScreenRig r(AdapterKind::Vga);
    r.t.video.fonts.clear();
    r.t.video.fontsLoaded = false;
    r.model(0, 0, "A", 0x17);
    refreshView(r.t, false);
    EXPECT_EQ(r.cellBits(0, 0, 7, 1), (std::array<uint8_t, 16>{}));
}

// The display mode from the adapter when the command line chose none, and the settings
// each mode brings.
TEST(ModeChoice, FollowsTheAdapterOrTheCommandLine) {
    struct Case {
        AdapterKind kind;
        int asked;
        int mode;
        uint16_t segment;
        int labelLayout;
        int refresh;
        uint8_t biosMode;
    };
    const Case cases[] = {
        {AdapterKind::Mono, kModeDetect, kModeMono, 0xB000, 1, 1, 7},
        {AdapterKind::Cga, kModeDetect, kModeCga, 0xB800, 1, 1, 3},
        {AdapterKind::Ega, kModeDetect, kModeGraphics, 0xA000, 3, 4, 0x10},
        {AdapterKind::Vga, kModeDetect, kModeGraphics, 0xA000, 4, 2, 0x12},
        {AdapterKind::Vga, kModeEga, kModeGraphics, 0xA000, 3, 4, 0x10},
        {AdapterKind::Vga, kModeMonoColour, kModeMonoColour, 0xB000, 1, 1, 7},
        {AdapterKind::Vga, kModeColourNoWide, kModeColourNoWide, 0xB800, 1, 6, 3},
        {AdapterKind::Ega, kModeCga, kModeCga, 0xB800, 1, 1, 3},
    };
    for (const Case& k : cases) {
        ScreenRig r(k.kind, k.asked);
        EXPECT_EQ(r.t.video.displayMode, k.mode) << static_cast<int>(k.kind) << "/" << k.asked;
        EXPECT_EQ(r.t.video.videoText, k.segment) << static_cast<int>(k.kind) << "/" << k.asked;
        EXPECT_EQ(r.t.video.labelLayout, k.labelLayout)
            << static_cast<int>(k.kind) << "/" << k.asked;
        EXPECT_EQ(r.t.video.refreshInterval, k.refresh)
            << static_cast<int>(k.kind) << "/" << k.asked;
        EXPECT_EQ(r.machine.video.mode(), k.biosMode) << static_cast<int>(k.kind) << "/" << k.asked;
        EXPECT_TRUE(r.t.screen.allocated);
    }
}

TEST(ModeChoice, ColourTextWithoutWideSupportDropsWideMode) {
    pc::Machine m{pc::TimeMode::Virtual};
    Tavik t{m};
    m.dos.captureConsole(true);
    applyFactoryDefaults(t.config);
    t.config.wideMode = 3;
    t.video.displayMode = kModeColourNoWide;
    initModel(t);
    ASSERT_EQ(setupVideo(t, true), 0);
    EXPECT_EQ(t.config.wideMode, 0);
}

TEST(ModeChoice, UnknownModeEndsWithItsMessage) {
    pc::Machine m{pc::TimeMode::Virtual};
    Tavik t{m};
    m.dos.captureConsole(true);
    applyFactoryDefaults(t.config);
    m.video.setKind(AdapterKind::Vga);
    t.video.displayMode = 8;
    EXPECT_EQ(setupVideo(t, true), -1);
    EXPECT_EQ(m.dos.captured, "Unknown video mode #2, 4\n");
    EXPECT_FALSE(t.screen.allocated);
}

TEST(ModeChoice, AModeTheCardCannotSetFlagsTheVideoError) {
    ScreenRig r(AdapterKind::Cga, kModeVga);
    EXPECT_NE(r.t.session.diag[kDiagVideoReg] & kDiagModeSetFailed, 0);
}

TEST(ModeChoice, ReallocationClearsTheGridWithTheCurrentAttribute) {
    ScreenRig r(AdapterKind::Cga);
    r.model(3, 3, "old", 0x4F);
    r.t.screen.currentAttr = 0x1F;
    ASSERT_EQ(setupVideo(r.t, true), 0);
    EXPECT_EQ(r.t.screen.cell(3, 3)[0], ' ');
    EXPECT_EQ(r.t.screen.cell(3, 3)[1], 0x17 | 0x08);
    r.model(3, 3, "new", 0x4F);
    ASSERT_EQ(setupVideo(r.t, false), 0);
    EXPECT_EQ(r.t.screen.cell(3, 3)[0], 'n');
}

// With the multitasker present the text views write into its shadow buffer, unless -i.
TEST(Multitasker, TextViewsWriteTheShadowBuffer) {
    for (bool ignore : {false, true}) {
        pc::Machine m{pc::TimeMode::Virtual};
        Tavik t{m};
        m.dos.captureConsole(true);
        m.video.setKind(AdapterKind::Cga);
        m.video.setDesqview(true);
        applyFactoryDefaults(t.config);
        t.options.ignoreDesqview = ignore;
        initModel(t);
        ASSERT_EQ(setupVideo(t, true), 0);
        EXPECT_EQ(t.video.videoText, ignore ? 0xB800 : pc::VideoAdapter::kShadowSegment);
        writeCell(t, 0, 0, 'S', 0x07, 0);
        refreshView(t, false);
        EXPECT_EQ(m.video.displayedText()[0], 'S');
    }
}

}  // namespace
}  // namespace tavik::test
