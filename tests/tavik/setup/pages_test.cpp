// The setup pages as they are drawn: every cell of OPTIONS SETUP and USER Fkey SETUP on
// every display through the setup key, the display given back, the value labels.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "setup_fixture.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/session/command_keys.h"
#include "tavik/setup/setup.h"
#include "tavik/setup/user_key_setup.h"
#include "tavik/setup/value_labels.h"

namespace tavik::test {
namespace {

// The picture a page should show, built from its description: every cell not written is
// a space in `blank`, the attribute the display clears with.
struct Picture {
    std::array<std::array<uint8_t, 80>, 25> ch{}, attr{};
    explicit Picture(uint8_t blank) {
        for (auto& r : ch) r.fill(' ');
        for (auto& r : attr) r.fill(blank);
    }
    void put(int row, int col, const std::string& text, uint8_t a) {
        for (size_t i = 0; i < text.size(); ++i) {
            ch[row][col + i] = static_cast<uint8_t>(text[i]);
            attr[row][col + i] = a;
        }
    }
};

using SoftKeyLabels = const char* const[8][2];
const SoftKeyLabels kOptionsBar = {{"AUTODIAL", " SET-UP "}, {"EXTENDED", " SETUP  "},
                                   {" CHANGE ", " OPTION "}, {"DEFAULT ", " VALUES "},
                                   {" SAVED  ", " VALUES "}, {"  SAVE  ", "        "},
                                   {"  NEXT  ", " SETUP  "}, {" CLEAR  ", " TO END "}};
const SoftKeyLabels kUserKeysBar = {{"PREVIOUS", " FIELD  "}, {"  NEXT  ", " FIELD  "},
                                    {"        ", "        "}, {"DEFAULT ", " VALUES "},
                                    {"        ", "        "}, {"        ", "        "},
                                    {"  NEXT  ", " SETUP  "}, {" CLEAR  ", " TO END "}};

// The key names on row 22 and the eight two-line labels on rows 23 and 24.
void putSoftKeys(Picture& p, const SoftKeyLabels& keys) {
    p.put(22, 0, "   F1       F2       F3       F4                F5       F6       F7       F8   ",
          0x0E);
    const int cols[8] = {0, 9, 18, 27, 45, 54, 63, 72};
    for (int k = 0; k < 8; ++k) {
        p.put(23, cols[k], keys[k][0], 0x70);
        p.put(24, cols[k], keys[k][1], 0x70);
    }
}

struct FieldLook {
    const char* caption;
    const char* value;
};

// The fields with the factory values, in page order (field 28 is empty).
const FieldLook kFactoryPage[kSetupFields] = {
    {"Communications Port", "_Com1__"},
    {"Speed", "_1200__"},
    {"Send Parity", "_None__"},
    {"Check Parity", "__No___"},
    {"Local Echo", "__Off__"},
    {"Encoding", "__Off__"},
    {"Flow Control", "DC1/DC3"},
    {"Generate Flow", "__On___"},
    {"Receive Flow", "__Off__"},
    {"Pass Flow", "__Yes__"},
    {"132 Column Support", "Virtual"},
    {"Video Mode (HEX)", "_0x00__"},
    {"Monitor Mode", "__Off__"},
    {"Autowrap", "__On___"},
    {"Newline on LF", "__No___"},
    {"Return Key", "__CR___"},
    {"Enter Key", "\x1B\xF9\xF9\xF9"},
    {"Printer Destination", "_Lpt1__"},
    {"Columns", "__80___"},
    {"Reverse Video", "__No___"},
    {"Volume", "___4___"},
    {"Key Click", "__Off__"},
    {"Scrolling", "_Jump__"},
    {"Scroll Speed", "Medium_"},
    {"Alternate Keypad", "__Off__"},
    {"Swap Delete/Del", "__No___"},
    {"Label/Status Line", "Toggle_"},
    {"Suppress Snow", "__No___"},
    {nullptr, nullptr},
    {"Cursor Type", "_Block_"},
    {"Cursor Blink", "__No___"},
    {"Labels", "__Yes__"},
    {"Foreground", "_______"},
    {"Background", "_______"},
};

Picture optionsPage(const FieldLook (&fields)[kSetupFields], int selected, int fg, int bg,
                    uint8_t blank) {
    Picture p(blank);
    p.put(1, 33, "OPTIONS SETUP", 0x0E);
    p.put(3, 8, "COMMUNICATIONS", 0x0E);
    p.put(3, 48, "USER PREFERENCES", 0x0E);
    for (int f = 0; f < kSetupFields; ++f) {
        if (!fields[f].caption) continue;
        const bool left = f < 17;
        const int row = left ? f + 5 : f - 12;
        const int captionCol = left ? 1 : 46, valueCol = left ? 25 : 66;
        const uint8_t a = f == selected ? 0x70 : 0x07;
        std::string caption = fields[f].caption;
        caption.resize(static_cast<size_t>(valueCol - captionCol), ' ');
        p.put(row, captionCol, caption, a);
        uint8_t valueAttr = a;
        if (f == 32) valueAttr = static_cast<uint8_t>(fg * 16);
        if (f == 33) valueAttr = static_cast<uint8_t>(bg * 16);
        p.put(row, valueCol, fields[f].value, valueAttr);
    }
    putSoftKeys(p, kOptionsBar);
    p.put(23, 38, "TAVIK", 0x0E);
    p.put(24, 38, "5.14 ", 0x0E);
    return p;
}

// USER Fkey SETUP with the factory keys, the editor on F1's first label line.
Picture userKeysPage(uint8_t blank) {
    Picture p(blank);
    p.put(1, 33, "USER Fkey SETUP", 0x0E);
    p.put(3, 22, "Label", 0x0E);
    p.put(3, 47, "String", 0x0E);
    for (int k = 0; k < 8; ++k) {
        const std::string n = std::to_string(k + 1);
        p.put(5 + 2 * k, 11, "F" + n + ":", 0x07);
        p.put(5 + 2 * k, 20, "   F" + n + "   ", 0x1F);
        p.put(6 + 2 * k, 20, "        ", 0x1F);
        p.put(5 + 2 * k, 33, std::string("\x1bO") + char('c' + k) + std::string(32, '\xF9'), 0x1F);
    }
    p.attr[5][20] = 0xF1;  // the editor's cursor cell
    putSoftKeys(p, kUserKeysBar);
    return p;
}

// Compares the adapter's 80 x 25 text with a picture; attributes pass through the
// display's own rule (the monochrome screen maps colours to its few renditions).
void expectShows(const DisplayRig& rig, const Picture& want) {
    int wrong = 0;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            const std::string row = rig.shownRow(r);
            const uint8_t ch = static_cast<uint8_t>(row[static_cast<size_t>(c)]);
            const uint8_t a = rig.shownAttr(r, c);
            const uint8_t wantAttr = rig.t.video.displayMode == kModeMono
                                         ? normaliseAttr(rig.t, want.attr[r][c])
                                         : want.attr[r][c];
            if ((ch != want.ch[r][c] || a != wantAttr) && ++wrong <= 8)
                ADD_FAILURE() << "(" << r << ", " << c << "): '" << ch << "' " << std::hex << int(a)
                              << ", want '" << want.ch[r][c] << "' " << int(wantAttr);
        }
    EXPECT_EQ(wrong, 0);
}

struct DisplayCase {
    const char* name;
    pc::AdapterKind kind;
    int columns;  // 132 with a real 132-column mode configured
    int plainMode;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class PageOnDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(PageOnDisplay, SetupKeyShowsThePagesInPlainTextAndGivesTheDisplayBack) {
    const DisplayCase& dc = GetParam();
    DisplayRig rig(dc.kind, kModeDetect, dc.columns);
    Tavik& t = rig.t;
    if (dc.columns == 132) {
        t.config.wideMode = 1;
        t.config.wideVideoMode = 0x23;
        t.video.displayMode = kModeWide;
        ASSERT_EQ(setupVideo(t, false), 0);
    }
    const int before = t.video.displayMode;
    installSetup(t);
    t.link.serial.setLineSetting(0, {kits::serial::LineKind::Exec, "exec cat", false});

    FieldLook fields[kSetupFields];
    std::copy(std::begin(kFactoryPage), std::end(kFactoryPage), fields);
    if (dc.columns == 132) {
        fields[10].value = "_Real25";
        fields[11].value = "_0x23__";
        fields[18].value = "__132__";
    }
    bool looked = false;
    rig.feed.key(chr('x'));  // a character key does nothing on the page
    rig.feed.then([&] {
        looked = true;
        EXPECT_EQ(t.video.displayMode, dc.plainMode);
        // The page is cleared with 0x0F less its intensity, as the display shows that.
        expectShows(rig, optionsPage(fields, 0, 7, 0, normaliseAttr(t, 0x07)));
    });
    rig.feed.key(fkey(7));
    rig.feed.key(ext(kScanF3));  // only warns: the editor stays on F1's label
    rig.feed.then([&] { expectShows(rig, userKeysPage(normaliseAttr(t, 0x07))); });
    rig.feed.key(kAlt1);
    setupCommand(t);

    EXPECT_TRUE(looked);
    EXPECT_EQ(t.video.displayMode, before) << "the display comes back";
    EXPECT_FALSE(t.session.exitRequested);
    EXPECT_EQ(t.link.openPort, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Setup, PageOnDisplay,
    ::testing::Values(DisplayCase{"Monochrome", pc::AdapterKind::Mono, 80, kModeMono},
                      DisplayCase{"ColourText", pc::AdapterKind::Cga, 80, kModeCga},
                      DisplayCase{"GraphicsView", pc::AdapterKind::Vga, 80, kModeCga},
                      DisplayCase{"Real132Columns", pc::AdapterKind::Vga, 132, kModeCga}),
    [](const ::testing::TestParamInfo<DisplayCase>& p) { return std::string(p.param.name); });

// Every value label is 7 cells, so that each value covers the one before it.
TEST(ValueLabels, EveryLabelIsSevenCharactersAndOutOfRangeValuesFallBack) {
    const ValueLabels* tables[] = {
        &kOffOnLabels,       &kNoYesLabels,       &kParityLabels,    &kFlowLabels,
        &kScrollingLabels,   &kScrollSpeedLabels, &kReturnKeyLabels, &kCursorTypeLabels,
        &kSpeedLabels,       &kPortLabels,        &kWideModeLabels,  &kPrinterLabels,
        &kLabelStatusLabels,
    };
    pc::Machine machine{pc::TimeMode::Virtual};
    Tavik t{machine};
    for (const ValueLabels* table : tables) {
        for (int v = 0; v < table->count; ++v) EXPECT_EQ(std::strlen(valueLabel(t, *table, v)), 7u);
        EXPECT_STREQ(valueLabel(t, *table, table->count), valueLabel(t, *table, table->fallback));
        EXPECT_STREQ(valueLabel(t, *table, -1), valueLabel(t, *table, table->fallback));
    }
    EXPECT_EQ(kSpeedLabels.count, 9);
    EXPECT_STREQ(valueLabel(t, kSpeedLabels, 6), "_57000_");
    EXPECT_STREQ(valueLabel(t, kSpeedLabels, 8), "_300___");
    t.setup.noPortFound = true;
    EXPECT_STREQ(valueLabel(t, kPortLabels, 0), "__N/A__");
    EXPECT_STREQ(valueLabel(t, kNoYesLabels, 0), "__No___") << "only the port table has it";
}

// Columns changed in setup: leaving shows 132 columns in the real 132-column text mode
// when one is configured, and 80 columns in the display the terminal started with.
TEST(SetupDisplay, LeavingFollowsTheColumnsChosen) {
    DisplayRig rig(pc::AdapterKind::Vga);
    Tavik& t = rig.t;
    installSetup(t);
    t.session.kernelAvailable = true;
    t.config.commPort = 4;
    t.config.wideMode = 1;
    t.config.wideVideoMode = 0x23;
    ASSERT_EQ(t.video.displayMode, kModeGraphics);
    rig.feed.keys({ext(kScanRight), ext(kScanDown), fkey(3), kAlt1});  // Columns: 132
    setupCommand(t);
    EXPECT_EQ(t.config.columns, 132);
    EXPECT_EQ(t.video.displayMode, kModeWide);
    EXPECT_EQ(rig.machine.video.modeInfo().columns, 132);
    rig.feed.keys({ext(kScanRight), ext(kScanDown), fkey(3), kAlt1});  // and back to 80
    setupCommand(t);
    EXPECT_EQ(t.config.columns, 80);
    EXPECT_EQ(t.video.displayMode, kModeGraphics);
}

}  // namespace
}  // namespace tavik::test
