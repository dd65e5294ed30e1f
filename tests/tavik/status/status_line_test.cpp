// The bottom lines on the 80 x 25 colour text display and on the VGA graphics view, read
// back from the adapter's text memory and from the record of drawn characters.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "tavik/keys/keys_fixture.h"
#include "tavik/keys/serial_host.h"
#include "tavik/screen/output.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"

namespace tavik::test {
namespace {

// Sets up one of three displays, calls the drawing functions directly and reads the cells back:
// TextDisplay has a single bottom row, WideDisplay and GraphicsDisplay have two label rows and an
// information row. The setting labelStatusLine decides who owns the row: the labels at 0, the host
// at 1, either of them in turn at 2, and the host's 25th row at 3. Host output goes in through
// push and changes the screen model first; refreshView or drawHostStatus then brings it to the
// display.
struct TextDisplay : KeysFixture {
    TextDisplay() {
        t.config.labels = 1;
        t.config.labelStatusLine = 0;
        // Two halves of eight characters. The single row has room only for the first, so "half
        // one" does not appear on this display.
        std::memcpy(t.config.userKeys[0].label, "First   half one", 16);
        std::memcpy(t.config.userKeys[4].label, "Fifth   ", 8);
    }
};

TEST(TextBottomLine, LabelsSitInTheirSlotsOnRow24) {
    TextDisplay f;
    applyBottomLine(f.t);
    EXPECT_EQ(f.screenText(24, 0, 8), "First   ");
    // 112 is 0x70, black on light grey.
    EXPECT_EQ(f.screenAttr(24, 0), 112);
    EXPECT_EQ(f.screenText(24, 45, 8), "Fifth   ");
    EXPECT_EQ(f.screenAttr(24, 52), 112);
    // Slots are nine columns apart, eight for the text and one as a gap. Between the fourth and
    // the fifth, columns 35 to 44 stay free for the indicators.
    const int slots[] = {0, 9, 18, 27, 45, 54, 63, 72};
    for (int k = 1; k < 8; ++k)
        if (k != 4) {
            EXPECT_EQ(f.screenText(24, slots[k], 8), "   F" + std::to_string(k + 1) + "   ");
        }
    EXPECT_EQ(f.screenAttr(24, 8), 0) << "the gaps between slots are blank in attribute 0";
}

TEST(TextBottomLine, LabelWithAZeroEndsInSpaces) {
    TextDisplay f;
    // The letters after the zero are there to be seen if the drawing copied past the end of the
    // text.
    std::memcpy(f.t.config.userKeys[1].label, "ab\0zzzzzzzzzzzz", 16);
    drawLabels(f.t);
    EXPECT_EQ(f.screenText(24, 9, 8), "ab      ");
}

TEST(TextBottomLine, IndicatorsOnTheSingleRow) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the state as
        // their argument.
        void (*set)(Tavik&);
        int col;
        const char* text;
    } const cases[] = {
        {"on line", [](Tavik&) {}, 39, "on"},  // the network connection of the fixture
        {"insert mode", [](Tavik& t) { t.screen.insertMode = true; }, 41, "ins"},
        {"keyboard locked covers ins",
         [](Tavik& t) {
             // Insert mode is on as well, because both indicators use column 41 and the lock has
             // to win.
             t.screen.insertMode = true;
             t.session.keyboardLocked = true;
         },
         41, "lok"},
        {"printing screen", [](Tavik& t) { t.session.printingScreen = true; }, 35, "ps "},
        {"printer controller", [](Tavik& t) { t.session.printerController = true; }, 35, "mc "},
        {"auto print", [](Tavik& t) { t.session.autoPrint = true; }, 35, "pol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextDisplay f;
        c.set(f.t);
        drawIndicators(f.t);
        EXPECT_EQ(f.screenText(24, c.col, static_cast<int>(std::strlen(c.text))), c.text);
        EXPECT_EQ(f.screenAttr(24, c.col), 7);
    }
    TextDisplay off;
    off.t.session.netConnected = false;
    drawIndicators(off.t);
    // With no connection and no mode set, all ten columns between the label groups are blank.
    EXPECT_EQ(off.screenText(24, 35, 10), std::string(10, ' '));
}

TEST(TextBottomLine, IndicatorsStayOffTheHostsRow) {
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        TextDisplay f;
        f.t.config.labelStatusLine = static_cast<int16_t>(mode);
        // Set for mode 1 only. In mode 3 the flag stays false, so the drawing must go by the mode
        // itself to keep off the row.
        f.t.status.statusShowsHost = mode == 1;
        f.t.screen.insertMode = true;
        drawIndicators(f.t);
        drawLabels(f.t);
        EXPECT_NE(f.screenText(24, 41, 3), "ins");
        EXPECT_NE(f.screenText(24, 0, 8), "First   ");
    }
}

TEST(TextBottomLine, LabelsOffBlanksTheSlots) {
    TextDisplay f;
    // Drawn once with labels on, so that the second call has something to blank.
    drawLabels(f.t);
    f.t.config.labels = 0;
    drawLabels(f.t);
    // Four slots of eight and three gaps make 35 columns on each side; the indicator columns
    // between them are not checked.
    EXPECT_EQ(f.screenText(24, 0, 35), std::string(35, ' '));
    EXPECT_EQ(f.screenText(24, 45, 35), std::string(35, ' '));
    EXPECT_EQ(f.screenAttr(24, 0), 0);
}

TEST(TextBottomLine, ToggleModeFollowsTheHost) {
    TextDisplay f;
    f.t.config.labelStatusLine = 2;
    applyBottomLine(f.t);
    EXPECT_EQ(f.screenText(24, 0, 8), "First   ");
    // The first sequence moves the host's writing to its status line, and in mode 2 that also
    // hands it the bottom row.
    f.push("\x1b[1;1xHost status here");
    refreshView(f.t, false);
    EXPECT_TRUE(f.t.status.statusShowsHost);
    EXPECT_EQ(f.screenText(24, 0, 16), "Host status here");
    f.push("\x1b[0p");  // the label line again, with the system keys
    EXPECT_FALSE(f.t.status.statusShowsHost);
    // The default system label shows and not "First   ", because the sequence selects the other
    // label bank.
    EXPECT_EQ(f.screenText(24, 0, 8), "   F1   ");
}

TEST(TextBottomLine, StatusModeNeverShowsLabels) {
    TextDisplay f;
    f.t.config.labelStatusLine = 1;
    f.push("\x1b[1;1xOnly the host");
    applyBottomLine(f.t);
    drawLabels(f.t);
    // Changing the bank is the other way labels could come back, so the row is drawn once more
    // with it.
    f.t.keys.activeLabelBank = kSystemBank;
    drawLabels(f.t);
    EXPECT_EQ(f.screenText(24, 0, 13), "Only the host");
}

TEST(TextBottomLine, LineTwentyFiveKeepsTheHostsLastRow) {
    TextDisplay f;
    f.t.config.labelStatusLine = 3;
    // With 25 host rows, row 24 is ordinary host text, and each of the three drawing calls below
    // must leave it alone.
    f.t.screen.hostRows = 25;
    f.push("\x1b[25;1Hlast host row");
    refreshView(f.t, true);
    applyBottomLine(f.t);
    drawLabels(f.t);
    drawIndicators(f.t);
    EXPECT_EQ(f.screenText(24, 0, 13), "last host row");
}

TEST(TextBottomLine, UnknownPolicyIsRecordedNotDrawn) {
    TextDisplay f;
    // Outside the known modes 0 to 3. It is noted as a bit in diag[4], where it can be found
    // later.
    f.t.config.labelStatusLine = 7;
    applyBottomLine(f.t);
    EXPECT_EQ(f.t.session.diag[4] & 0x02, 0x02);
}

TEST(ConnectionTime, FormatsHoursMinutesSeconds) {
    struct {
        uint32_t ms;
        const char* text;
    } const cases[] = {
        {0, "00:00:00"},       {999, "00:00:00"},         {59999, "00:00:59"},
        {3723000, "01:02:03"}, {36000000, "10:00:00"},    {359999000, "99:59:59"},
        {360000000, "00:00:00"},
    };
    // Parts of a second are dropped, so 59999 ms is 59 s. 3723000 ms is 3723 s, or 1 x 3600 + 2 x
    // 60 + 3, and 100 hours start again at zero since the hours have two digits.
    for (const auto& c : cases) {
        // Eight characters and the terminating zero.
        char out[9];
        formatConnectionTime(out, c.ms);
        EXPECT_STREQ(out, c.text) << c.ms;
    }
}

// The real 132-column text view with 28 rows: label rows 25 and 26, information on 27.
struct WideDisplay : KeysFixture {
    WideDisplay() {
        t.config.labels = 1;
        t.config.labelStatusLine = 0;
        t.config.columns = 132;
        t.config.wideMode = 2;
        t.config.wideVideoMode = 0x24;
        t.video.displayMode = kModeWide;
        t.video.startMode = kModeCga;
        // EXPECT and not ASSERT, because the fatal form returns from the function and can't be
        // used in a constructor. The tests check the display mode themselves before they rely on
        // it.
        EXPECT_EQ(setupVideo(t, true), 0);
        std::memcpy(t.config.userKeys[4].label, "fifth   half two", 16);
    }
    // Text memory holds two bytes a cell, the character first, so row 25, column 77 is at (25 x
    // 132 + 77) x 2 = 6754.
    std::string wideText(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>(machine.video.segmentMemory(0xB800)[static_cast<size_t>((row * 132 + col + i) * 2)]));
        return s;
    }
};

TEST(WideBottomLines, SlotsAndIndicatorsUseTheWideColumns) {
    WideDisplay f;
    ASSERT_EQ(f.t.video.displayMode, kModeWide);
    // The two label rows, then the information row.
    ASSERT_EQ(labelRows(f.t), (std::array<int, 3>{25, 26, 27}));
    f.t.screen.insertMode = true;
    drawLabels(f.t);
    drawIndicators(f.t);
    EXPECT_EQ(f.wideText(25, 0, 8), "   F1   ");
    // The right-hand group begins at column 77 and its last slot at 124, so that F8 ends at column
    // 131, the edge of the screen.
    EXPECT_EQ(f.wideText(25, 77, 8), "fifth   ");
    EXPECT_EQ(f.wideText(26, 77, 8), "half two");
    EXPECT_EQ(f.wideText(25, 124, 8), "   F8   ");
    EXPECT_EQ(f.wideText(25, 67, 3), "ins");
    EXPECT_EQ(f.wideText(26, 65, 2), "on");
    EXPECT_EQ(f.wideText(27, 0, 8), "00:00:00");
    EXPECT_EQ(f.wideText(27, 15, 5), "TCP->");
    f.t.config.labels = 0;
    drawLabels(f.t);
    // Each group is 55 columns wide here: 0 to 54 on the left and 77 to 131 on the right.
    EXPECT_EQ(f.wideText(25, 0, 55), std::string(55, ' '));
    EXPECT_EQ(f.wideText(26, 77, 55), std::string(55, ' '));
}

TEST(WideBottomLines, UnassignedKeyShowsLeftOfTheWideCentre) {
    WideDisplay f;
    std::string shown;
    // The number need not still be on the screen when press returns, so the row is looked at
    // whenever the clock is idle and the first sight of it is kept.
    int id = f.machine.clock.addIdleCallback([&] {
        if (shown.empty() && f.wideText(27, 63, 5) == "  16 ") shown = f.wideText(27, 63, 5);
    });
    // Scan code 0x10 is shown in decimal, as 16.
    f.press(0, 0x10);
    // The callback refers to locals of this test, so it is taken out before they go.
    f.machine.clock.removeIdleCallback(id);
    EXPECT_EQ(shown, "  16 ");
}

// The VGA graphics view: label rows 27 and 28, key names on 26, information on 29.
struct GraphicsDisplay : KeysFixture {
    GraphicsDisplay() {
        t.config.labels = 1;
        t.config.labelStatusLine = 0;
        t.video.displayMode = kModeVga;
        t.video.startMode = kModeVga;
        EXPECT_EQ(setupVideo(t, true), 0);
        std::memcpy(t.config.userKeys[0].label, "Top half0Bottom1", 16);
    }
    // Graphics memory holds pixels and no character codes, so the text comes from the driver's own
    // record of what it drew in each cell.
    std::string drawnText(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(t.video.drawn[row][col + i].ch));
        return s;
    }
    uint8_t drawnAttr(int row, int col) const { return t.video.drawn[row][col].attr; }
};

TEST(GraphicsBottomLines, KeyNamesLabelsAndInformationRows) {
    GraphicsDisplay f;
    // The fixture asks for kModeVga, and setupVideo turns that into kModeGraphics once the view is
    // up.
    ASSERT_EQ(f.t.video.displayMode, kModeGraphics);
    ASSERT_EQ(labelRows(f.t), (std::array<int, 3>{27, 28, 29}));
    drawLabels(f.t);
    drawIndicators(f.t);
    EXPECT_EQ(f.drawnText(26, 0, 8), "   F1   ");
    EXPECT_EQ(f.drawnAttr(26, 3), 1);
    EXPECT_EQ(f.drawnText(26, 72, 8), "   F8   ");
    EXPECT_EQ(f.drawnText(27, 0, 8), "Top half");
    EXPECT_EQ(f.drawnText(28, 0, 8), "0Bottom1");
    EXPECT_EQ(f.drawnAttr(27, 0), 112);
    EXPECT_EQ(f.drawnText(27, 9, 8), "   F2   ");
    // A default label has only spaces in its second half, and these are drawn as well.
    EXPECT_EQ(f.drawnText(28, 9, 8), "        ");
    EXPECT_EQ(f.drawnText(28, 39, 2), "on");
    EXPECT_EQ(f.drawnText(29, 0, 8), "00:00:00");
    EXPECT_EQ(f.drawnAttr(29, 0), 6);
    // The time of day differs from run to run, so only its form is checked.
    EXPECT_TRUE(std::regex_match(f.drawnText(29, 72, 8), std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")));
}

TEST(GraphicsBottomLines, NetworkConnectionTimeAndHost) {
    GraphicsDisplay f;
    f.t.session.netHostName = "example.org";
    f.t.status.connectStart_ms = 0;
    // 3723.5 s: the half second keeps the time well away from the next change, so a little time
    // passing elsewhere can't alter the result.
    f.machine.clock.advance_ns(3723ull * 1000000000ull + 500000000ull);
    drawIndicators(f.t);
    EXPECT_EQ(f.drawnText(29, 0, 8), "01:02:03");
    // The field is always filled to 21 columns, so that a shorter text leaves nothing of a longer
    // one behind.
    EXPECT_EQ(f.drawnText(29, 9, 21), "TCP->example.org     ");
    f.t.session.netConnected = false;
    drawIndicators(f.t);
    EXPECT_EQ(f.drawnText(29, 0, 8), "00:00:00") << "off line the connection time restarts";
    EXPECT_EQ(f.drawnText(29, 9, 21), std::string(21, ' '));
    EXPECT_EQ(f.drawnAttr(29, 9), 14);
}

TEST(GraphicsBottomLines, SerialPortOnLineShowsPortSpeedAndParity) {
    GraphicsDisplay f;
    f.t.config.speed = 3;       // 9600
    f.t.config.sendParity = 1;  // even
    attachSerialHost(f.t, "exec sleep 30");
    // The program behind the line must have started before the indicators are drawn, or "on" could
    // not be expected.
    ASSERT_TRUE(waitForHost(f.t, "READY"));
    drawIndicators(f.t);
    EXPECT_EQ(f.drawnText(29, 9, 21), "Com1:9600,E          ");
    EXPECT_EQ(f.drawnText(28, 39, 2), "on");
    f.t.config.speed = 6;
    f.t.config.sendParity = 4;
    drawIndicators(f.t);
    EXPECT_EQ(f.drawnText(29, 9, 12), "Com1:57000,S") << "the speed as its setup label reads";
}

TEST(GraphicsBottomLines, HostStatusLineDrawsItsChangedCells) {
    GraphicsDisplay f;
    f.t.config.labelStatusLine = 1;
    f.push("\x1b[1;1xabc");
    EXPECT_EQ(f.drawnText(24, 0, 3), "   ") << "not drawn before the copy";
    drawHostStatus(f.t);
    EXPECT_EQ(f.drawnText(24, 0, 3), "abc");
    // Drawing resets the changed mark of a cell, and that is what makes the next call pass over
    // it.
    EXPECT_EQ(f.t.screen.dirtyOf(24, 0), 0);
    // Only changed cells are drawn again: a cell painted over on the display stays.
    putString(f.t, 1, 24, 1, "X", 7);
    drawHostStatus(f.t);
    EXPECT_EQ(f.drawnText(24, 0, 3), "aXc");
}

TEST(GraphicsBottomLines, LabelsOffBlanksFourRows) {
    GraphicsDisplay f;
    drawLabels(f.t);
    f.t.config.labels = 0;
    drawLabels(f.t);
    for (int row = 26; row <= 28; ++row) {
        // The same 35 columns on each side as in text mode, now over the key names and both label
        // rows.
        EXPECT_EQ(f.drawnText(row, 0, 35), std::string(35, ' ')) << row;
        EXPECT_EQ(f.drawnText(row, 45, 35), std::string(35, ' ')) << row;
    }
}

TEST(GraphicsBottomLines, ThirtyRowLayoutDrawsNothing) {
    GraphicsDisplay f;
    f.t.config.encoding = 1;
    // Switching the labels off would normally blank these rows. In this layout they belong to the
    // host, so even the blanking has to stay away.
    f.t.config.labels = 0;
    // Filled with a letter first, so that a blank drawn by mistake shows up as well as a label
    // would.
    for (int row = 26; row < 30; ++row) putString(f.t, 1, row, 0, std::string(80, 'h').c_str(), 7);
    drawLabels(f.t);
    drawIndicators(f.t);
    for (int row = 26; row < 30; ++row) EXPECT_EQ(f.drawnText(row, 0, 80), std::string(80, 'h')) << row;
}

}  // namespace
}  // namespace tavik::test
