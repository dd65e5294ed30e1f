// OPTIONS SETUP as it is drawn: every cell of the page on every display, through the setup
// key, and the display given back afterwards.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "setup_fixture.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/session/command_keys.h"
#include "tavik/setup/setup.h"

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
    // Overwrites both planes, so a later put wins over an earlier one. There is no clipping: the
    // caller keeps row within 0 to 24 and col plus the text length within 80.
    void put(int row, int col, const std::string& text, uint8_t a) {
        for (size_t i = 0; i < text.size(); ++i) {
            ch[row][col + i] = static_cast<uint8_t>(text[i]);
            attr[row][col + i] = a;
        }
    }
};

// A null caption marks a field that leaves its row blank. A value may be shorter than the 7-cell
// column, as Enter Key's four characters are; the cells after it then keep the blank attribute.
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

// Builds the expected page from constants and the arguments alone, without asking the setup code,
// so that a mistake in the drawing cannot also slip into the expectation.
Picture optionsPage(const FieldLook (&fields)[kSetupFields], int selected, int fg, int bg,
                    uint8_t blank) {
    Picture p(blank);
    p.put(1, 33, "OPTIONS SETUP", 0x0E);
    p.put(3, 8, "COMMUNICATIONS", 0x0E);
    p.put(3, 48, "USER PREFERENCES", 0x0E);
    for (int f = 0; f < kSetupFields; ++f) {
        if (!fields[f].caption) continue;
        const bool left = f < 17;
        // Both columns fill rows 5 to 21: field 0 lands on row 5 and 16 on 21 at the left, field
        // 17 on row 5 and 33 on 21 at the right. The empty field 28 leaves row 16 of the right
        // column blank.
        const int row = left ? f + 5 : f - 12;
        const int captionCol = left ? 1 : 46, valueCol = left ? 25 : 66;
        const uint8_t a = f == selected ? 0x70 : 0x07;
        std::string caption = fields[f].caption;
        // Pads the caption up to the value column, 24 cells at the left and 20 at the right, so
        // the selected field's bar runs unbroken from caption to value.
        caption.resize(static_cast<size_t>(valueCol - captionCol), ' ');
        p.put(row, captionCol, caption, a);
        uint8_t valueAttr = a;
        // The two colour fields show a sample instead of the normal or selected attribute: the
        // colour goes into the background half of the byte, so 7 gives 0x70 and 0 gives 0x00.
        if (f == 32) valueAttr = static_cast<uint8_t>(fg * 16);
        if (f == 33) valueAttr = static_cast<uint8_t>(bg * 16);
        p.put(row, valueCol, fields[f].value, valueAttr);
    }
    p.put(22, 0, "   F1       F2       F3       F4                F5       F6       F7       F8   ",
          0x0E);
    const char* const keys[8][2] = {{"AUTODIAL", " SET-UP "}, {"EXTENDED", " SETUP  "},
                                    {" CHANGE ", " OPTION "}, {"DEFAULT ", " VALUES "},
                                    {" SAVED  ", " VALUES "}, {"  SAVE  ", "        "},
                                    {"  NEXT  ", " SETUP  "}, {" CLEAR  ", " TO END "}};
    // Each label is 8 cells wide with a blank cell between neighbours. The wider gap between
    // columns 35 and 44 holds the name and number put at column 38.
    const int cols[8] = {0, 9, 18, 27, 45, 54, 63, 72};
    for (int k = 0; k < 8; ++k) {
        p.put(23, cols[k], keys[k][0], 0x70);
        p.put(24, cols[k], keys[k][1], 0x70);
    }
    p.put(23, 38, "TAVIK", 0x0E);
    p.put(24, 38, "5.14 ", 0x0E);
    return p;
}

// Compares the adapter's 80 x 25 text with a picture; attributes pass through the
// display's own rule (the monochrome screen maps colours to its few renditions).
void expectShows(const DisplayRig& rig, const Picture& want) {
    int wrong = 0;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            const std::string row = rig.shownRow(r);
            // Cast to unsigned, because characters such as 0xF9 would turn negative where char is
            // signed and never equal the picture's byte.
            const uint8_t ch = static_cast<uint8_t>(row[static_cast<size_t>(c)]);
            const uint8_t a = rig.shownAttr(r, c);
            const uint8_t wantAttr = rig.t.video.displayMode == kModeMono
                                         ? normaliseAttr(rig.t, want.attr[r][c])
                                         : want.attr[r][c];
            // The count goes up only on a mismatch, and past eight the details are dropped but
            // counting goes on, so the final check still reports the full total.
            if ((ch != want.ch[r][c] || a != wantAttr) && ++wrong <= 8)
                ADD_FAILURE() << "(" << r << ", " << c << "): '" << ch << "' " << std::hex << int(a)
                              << ", want '" << want.ch[r][c] << "' " << int(wantAttr);
        }
    EXPECT_EQ(wrong, 0);
}

// One display to run the page on; plainMode is the display mode expected while setup is open, not
// the one before it.
struct DisplayCase {
    const char* name;
    pc::AdapterKind kind;
    int columns;  // 132 with a real 132-column mode configured
    int plainMode;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name rather than its
// raw bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class PageOnDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(PageOnDisplay, SetupKeyShowsThePageInPlainTextAndGivesTheDisplayBack) {
    const DisplayCase& dc = GetParam();
    DisplayRig rig(dc.kind, kModeDetect, dc.columns);
    Tavik& t = rig.t;
    // The mode and its configuration must be set before setupVideo, which has to succeed for the
    // rest to mean anything.
    if (dc.columns == 132) {
        t.config.wideMode = 1;
        t.config.wideVideoMode = 0x23;
        t.video.displayMode = kModeWide;
        ASSERT_EQ(setupVideo(t, false), 0);
    }
    // Read after the switch above, so the 132-column case expects its wide mode back.
    const int before = t.video.displayMode;
    installSetup(t);
    // The rig starts with default line settings on all four ports; this gives port 0 a line, which
    // the openPort check at the end relies on.
    t.link.serial.setLineSetting(0, {kits::serial::LineKind::Exec, "exec cat", false});

    FieldLook fields[kSetupFields];
    std::copy(std::begin(kFactoryPage), std::end(kFactoryPage), fields);
    if (dc.columns == 132) {
        fields[10].value = "_Real25";
        fields[11].value = "_0x23__";
        fields[18].value = "__132__";
    }
    // Set inside the queued check, so the test fails if setup returns without the page ever being
    // compared.
    bool looked = false;
    rig.feed.key(chr('x'));  // a character key does nothing on the page
    rig.feed.then([&] {
        looked = true;
        EXPECT_EQ(t.video.displayMode, dc.plainMode);
        // The page is cleared with 0x0F less its intensity, as the display shows that.
        expectShows(rig, optionsPage(fields, 0, 7, 0, normaliseAttr(t, 0x07)));
    });
    // Queued before setupCommand, which takes its keys from the feeder while it runs. Without a
    // leaving key the feeder would report a failure and type its rescue key.
    rig.feed.key(kAlt1);
    setupCommand(t);

    EXPECT_TRUE(looked);
    EXPECT_EQ(t.video.displayMode, before) << "the display comes back";
    EXPECT_FALSE(t.session.exitRequested);
    EXPECT_EQ(t.link.openPort, 0);
}

// GraphicsView and Real132Columns use the same adapter and differ in columns, yet both expect the
// page in kModeCga. The names become part of the test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Setup, PageOnDisplay,
    ::testing::Values(DisplayCase{"Monochrome", pc::AdapterKind::Mono, 80, kModeMono},
                      DisplayCase{"ColourText", pc::AdapterKind::Cga, 80, kModeCga},
                      DisplayCase{"GraphicsView", pc::AdapterKind::Vga, 80, kModeCga},
                      DisplayCase{"Real132Columns", pc::AdapterKind::Vga, 132, kModeCga}),
    [](const ::testing::TestParamInfo<DisplayCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tavik::test
