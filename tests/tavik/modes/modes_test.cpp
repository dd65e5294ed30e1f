// ANSI and private modes, character sets, setup access, the full reset and the printer
// controls.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "e2e/terminal.h"
#include "tavik/emulation/modes.h"
#include "tavik/screen/status_line.h"

namespace {

using e2e::Terminal;
using tavik::ConfigRecord;

struct FieldCase {
    const char* seq;
    int16_t ConfigRecord::*field;
    int16_t before;  // put in the field first
    int16_t after;
};

TEST(Modes, ConfigurationFieldsSetAndReset) {
    const FieldCase cases[] = {
        {"\033[12h", &ConfigRecord::localEcho, 1, 0},
        {"\033[12l", &ConfigRecord::localEcho, 0, 1},
        {"\033[13h", &ConfigRecord::monitorMode, 0, 1},
        {"\033[20h", &ConfigRecord::newlineOnLf, 0, 1},
        {"\033[20l", &ConfigRecord::newlineOnLf, 1, 0},
        {"\033[?4h", &ConfigRecord::scrolling, 1, 0},
        {"\033[?4l", &ConfigRecord::scrolling, 0, 1},
        {"\033[?7l", &ConfigRecord::autowrap, 1, 0},
        {"\033[?11h", &ConfigRecord::cursorType, 1, 0},
        {"\033[?11l", &ConfigRecord::cursorType, 0, 1},
        {"\033[?12h", &ConfigRecord::cursorBlink, 0, 1},
        {"\033[?14h", &ConfigRecord::reservedOption2, 0, 1},
        {"\033[?14l", &ConfigRecord::reservedOption2, 1, 1},  // set only
        {"\033[?15h", &ConfigRecord::checkParity, 0, 1},
        {"\033[?16h", &ConfigRecord::keyClick, 0, 1},
        {"\033[?21h", &ConfigRecord::generateFlow, 1, 0},
        {"\033[?21l", &ConfigRecord::generateFlow, 0, 1},
        {"\033[?22h", &ConfigRecord::receiveFlow, 0, 1},
        {"\033[?23h", &ConfigRecord::passFlow, 1, 0},
        {"\033[?23l", &ConfigRecord::passFlow, 0, 1},
        {"\033[?29h", &ConfigRecord::flowControl, 0, 1},
        {"\033[?29l", &ConfigRecord::flowControl, 0, 2},
        {"\033[?32h", &ConfigRecord::swapDelete, 0, 1},
        {"\033[?16;32h", &ConfigRecord::swapDelete, 0, 1},  // several in one sequence
        {"\033[?99h", &ConfigRecord::autowrap, 1, 1},       // unknown: nothing
        {"\033[12;20h", &ConfigRecord::newlineOnLf, 0, 1},
    };
    for (const FieldCase& c : cases) {
        Terminal term;
        term.t.config.*c.field = c.before;
        term.feed(c.seq);
        EXPECT_EQ(term.t.config.*c.field, c.after) << c.seq + 1;
        EXPECT_EQ(term.t.parser.parserState, 0) << c.seq + 1;
    }
}

TEST(Modes, MonitorModeShowsSequencesInsteadOfObeyingThem) {
    Terminal term;
    term.feed("AB\033[13h\033[2J");
    EXPECT_EQ(term.modelRow(0, 6), "AB\033[2J");
    term.feed("\033[13l");  // shown too: monitor mode interprets nothing
    EXPECT_EQ(term.t.config.monitorMode, 1);
}

TEST(Modes, KeyboardLockAndInsert) {
    Terminal term;
    term.feed("\033[2h");
    EXPECT_TRUE(term.t.session.keyboardLocked);
    term.feed("\033[2l\033[4h");
    EXPECT_FALSE(term.t.session.keyboardLocked);
    EXPECT_TRUE(term.t.screen.insertMode);
    term.feed("XY\r\033[4lZ");
    EXPECT_EQ(term.modelRow(0, 2), "ZY");
}

TEST(Modes, OriginModeSetStaysResetHomes) {
    Terminal term;
    term.feed("\033[5;20r\033[10;10H\033[?6h");
    EXPECT_TRUE(term.t.screen.originMode);
    EXPECT_EQ(term.t.screen.cursorRow, 9) << "setting origin mode does not move the cursor";
    term.feed("\033[1;1H");
    EXPECT_EQ(term.t.screen.cursorRow, 4);
    term.feed("\033[3;7H\033[?6l");
    EXPECT_FALSE(term.t.screen.originMode);
    EXPECT_EQ(term.t.screen.cursorRow, 0);
    EXPECT_EQ(term.t.screen.cursorCol, 0);
}

TEST(Modes, ColumnsSwitchResetsMarginsAndLineAttributes) {
    Terminal term;
    term.feed("\033[5;10r\033#6\033[7;1H\033[?3h");
    const auto& s = term.t.screen;
    EXPECT_EQ(term.t.config.columns, 132);
    EXPECT_EQ(s.scrollTop, 0);
    EXPECT_EQ(s.scrollBottom, 23);
    EXPECT_EQ(s.lineAttr[0], 0);
    EXPECT_EQ(s.cursorRow, 6) << "the cursor does not move";
    term.feed("\033[1;120HW");
    EXPECT_EQ(term.modelRow(0).substr(119, 1), "W");
    term.feed("\033[?3l");
    EXPECT_EQ(term.t.config.columns, 80);
    EXPECT_LE(s.cursorCol, 79) << "the cursor stays on the narrower screen";
    term.feed("\033[1K\033[2@\033[3PZ");  // work from the cursor column without harm
    EXPECT_EQ(term.modelRow(0).back(), 'Z');
}

// With a real 132-column text mode configured, ?3h switches the display to it and ?3l
// back to the mode chosen at start-up; the model's text stays and shows in both.
TEST(Modes, ColumnsSwitchUsesTheReal132ColumnTextMode) {
    Terminal term(pc::AdapterKind::Vga);
    auto& t = term.t;
    t.config.wideMode = 1;
    t.config.wideVideoMode = 0x23;
    t.video.displayMode = t.video.startMode = tavik::kModeCga;
    ASSERT_EQ(tavik::setupVideo(t, true), 0);
    term.feed("left[?3h");
    EXPECT_EQ(t.video.displayMode, tavik::kModeWide);
    EXPECT_EQ(term.machine.video.mode(), 0x23);
    EXPECT_EQ(term.t.screen.cursorCol, 4) << "the cursor does not move";
    term.show("[1;125Hedge");
    EXPECT_EQ(term.screenRow(0).substr(0, 4), "left") << term.screenText();
    EXPECT_EQ(term.screenRow(0).substr(124, 4), "edge") << term.screenText();
    term.feed("[?3l");
    EXPECT_EQ(t.video.displayMode, tavik::kModeCga);
    EXPECT_EQ(term.machine.video.modeInfo().columns, 80);
    EXPECT_EQ(term.screenRow(0).substr(0, 4), "left") << "repainted after the mode change\n" << term.screenText();
}

// A reset that brings back fewer columns (the screen alignment resets first, as does
// ESC c) takes the display out of the real 132-column mode; a reset that keeps 132 keeps
// it. Either way the rows show with the stride of the mode that is up.
TEST(Modes, DisplayModeFollowsTheColumnsAfterAReset) {
    struct Case {
        const char* name;
        const char* reset;
        int16_t savedColumns;
        int mode;
        uint16_t biosColumns;
    };
    const Case cases[] = {
        {"alignment, 80 saved", "\x1b#8", 80, tavik::kModeCga, 80},
        {"full reset, 80 saved", "\x1b" "cEEEE\r\nEEEE", 80, tavik::kModeCga, 80},
        {"alignment, 132 saved", "\x1b#8", 132, tavik::kModeWide, 132},
    };
    for (const Case& c : cases) {
        Terminal term(pc::AdapterKind::Vga);
        auto& t = term.t;
        tavik::ConfigRecord saved = t.config;
        saved.wideMode = 1;
        saved.wideVideoMode = 0x23;
        saved.columns = c.savedColumns;
        ASSERT_EQ(tavik::saveConfig(saved, tavik::configFilePath(t)), 0) << c.name;
        t.config.wideMode = 1;
        t.config.wideVideoMode = 0x23;
        t.video.displayMode = t.video.startMode = tavik::kModeCga;
        ASSERT_EQ(tavik::setupVideo(t, true), 0);
        term.feed("\x1b[?3h");
        ASSERT_EQ(t.video.displayMode, tavik::kModeWide) << c.name;
        term.show(c.reset);
        EXPECT_EQ(t.config.columns, c.savedColumns) << c.name;
        EXPECT_EQ(t.video.displayMode, c.mode) << c.name;
        EXPECT_EQ(term.machine.video.modeInfo().columns, c.biosColumns) << c.name;
        EXPECT_EQ(term.screenRow(1).substr(0, 4), "EEEE") << c.name << "\n" << term.screenText();
        EXPECT_EQ(term.screenRow(0).substr(0, 4), "EEEE") << c.name << "\n" << term.screenText();
    }
}

TEST(Modes, BottomLinesSurviveTheSwitchToTheReal132ColumnTextMode) {
    // Setting the real 132-column text mode wipes the display; the labels, which live
    // only on the display, must come back with it.
    Terminal term(pc::AdapterKind::Vga);
    auto& t = term.t;
    t.config.wideMode = 1;
    t.config.wideVideoMode = 0x23;
    t.config.labelStatusLine = 0;
    t.video.displayMode = t.video.startMode = tavik::kModeCga;
    ASSERT_EQ(tavik::setupVideo(t, true), 0);
    tavik::applyBottomLine(t);
    ASSERT_NE(term.screenRow(24).find("F1"), std::string::npos) << term.screenText();
    term.feed("\x1b[?3h");
    ASSERT_EQ(term.machine.video.mode(), 0x23);
    EXPECT_NE(term.screenRow(24).find("F8"), std::string::npos) << term.screenText();
    term.feed("\x1b[?3l");
    EXPECT_NE(term.screenRow(24).find("F8"), std::string::npos) << term.screenText();
}

TEST(Modes, ColumnsSwitchWithoutWideModeKeepsTheDisplayMode) {
    Terminal term;
    const int mode = term.t.video.displayMode;
    const uint8_t biosMode = term.machine.video.mode();
    term.feed("[?3h");
    EXPECT_EQ(term.t.video.displayMode, mode);
    EXPECT_EQ(term.machine.video.mode(), biosMode);
    term.feed("[?3l");
    EXPECT_EQ(term.t.video.displayMode, mode);
}

TEST(Modes, CursorVisibility) {
    Terminal term;
    term.feed("\033[?25l");
    EXPECT_FALSE(term.t.screen.cursorVisible);
    term.feed("\033[?25h");
    EXPECT_TRUE(term.t.screen.cursorVisible);
}

TEST(Modes, DisplayBlankClearsTheDisplayButNotTheModel) {
    Terminal term;
    term.show("HELLO");
    ASSERT_EQ(term.screenRow(0).substr(0, 5), "HELLO");
    term.feed("\033[?10h");
    EXPECT_TRUE(term.t.screen.displayBlanked);
    EXPECT_EQ(e2e::trimmed(term.screenRow(0)), "");
    EXPECT_EQ(term.screenAttr(0, 0), 15);
    EXPECT_EQ(term.modelRow(0, 5), "HELLO");
    term.feed("\033[?10l");
    EXPECT_FALSE(term.t.screen.displayBlanked);
    EXPECT_EQ(term.screenRow(0).substr(0, 5), "HELLO");
}

TEST(Modes, LabelsOffAndOn) {
    Terminal term;
    ASSERT_EQ(term.t.config.labelStatusLine, 2);  // toggle
    term.feed("\033[?13h");
    EXPECT_EQ(term.t.config.labels, 0);
    EXPECT_TRUE(term.t.status.statusShowsHost) << "toggle mode: the host's line takes the row";
    term.feed("\033[?13l");
    EXPECT_EQ(term.t.config.labels, 1);
    EXPECT_FALSE(term.t.status.statusShowsHost);
}

// ---- Character sets ------------------------------------------------------------------

struct DesignationCase {
    const char* seq;
    int g0, g1;
};

TEST(CharacterSets, Designations) {
    const DesignationCase cases[] = {
        {"\033(0", 2, 0}, {"\033)0", 0, 2}, {"\033(1", 3, 0}, {"\033)1", 0, 3},
        {"\033(A", 1, 0}, {"\033)A", 0, 1}, {"\033(}", 4, 0}, {"\033)}", 0, 4},
        {"\033(0\033(B", 0, 0}, {"\033)0\033)B", 0, 0},
        {"\033(0\033(2", 2, 0},  // another digit: nothing
        {"\033)1\033)9", 0, 3},
    };
    for (const DesignationCase& c : cases) {
        Terminal term;
        term.feed(c.seq);
        EXPECT_EQ(term.t.screen.g0Set, c.g0) << c.seq + 1;
        EXPECT_EQ(term.t.screen.g1Set, c.g1) << c.seq + 1;
        EXPECT_EQ(term.t.parser.parserState, 0) << c.seq + 1;
    }
}

TEST(CharacterSets, LineDrawingThroughShiftOut) {
    Terminal term;
    term.feed("\033(B\033)0lqk\016lqkx\017x");
    const std::string row = term.modelRow(0, 8);
    EXPECT_EQ(row, std::string("lqk") + "\xDA\xC4\xBF\xB3" + "x");
}

// ---- Setup access ----------------------------------------------------------------------

TEST(SetupAccess, SaveThenReloadRestoresTheSavedSettings) {
    Terminal term;
    term.feed("\033[?16h\033Q");  // key click on, saved
    std::ifstream f(term.dir + "/tavik.def", std::ios::binary);
    ASSERT_TRUE(f.good());
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), 481u);
    term.feed("\033[?16l\033[?7l");
    EXPECT_EQ(term.t.config.keyClick, 0);
    term.feed("\033R");
    EXPECT_EQ(term.t.config.keyClick, 1);
    EXPECT_EQ(term.t.config.autowrap, 1);
}

TEST(SetupAccess, ReloadWithoutAFileGivesFactorySettings) {
    Terminal term;
    term.feed("\033[?16h\033[1;3|\033R");
    EXPECT_EQ(term.t.config.keyClick, 0);
    EXPECT_EQ(term.t.config.speed, 0);
}

TEST(SetupAccess, ReloadKeepsTheColumnCountUsable) {
    Terminal term;
    term.t.config.columns = 500;  // what a damaged file could hold
    term.feed("\033Q\033R");
    EXPECT_EQ(term.t.config.columns, 80);
}

struct OptionCase {
    const char* seq;
    int16_t ConfigRecord::*field;
    int16_t after;
};

TEST(SetupAccess, TerminalOptions) {
    const OptionCase cases[] = {
        {"\033[1;3|", &ConfigRecord::speed, 3},
        {"\033[1;4|", &ConfigRecord::speed, 4},
        {"\033[1;5|", &ConfigRecord::speed, 0},  // outside 0..4: unchanged
        {"\033[3;0|", &ConfigRecord::sendParity, 1},
        {"\033[3;3|", &ConfigRecord::sendParity, 4},
        {"\033[3;4|", &ConfigRecord::sendParity, 0},
        {"\033[3|", &ConfigRecord::sendParity, 1},  // P2 defaults to 0
        {"\033[8;0|", &ConfigRecord::returnKey, 1},
        {"\033[8;1|", &ConfigRecord::returnKey, 0},
        {"\033[8;2|", &ConfigRecord::returnKey, 2},
        {"\033[8;3|", &ConfigRecord::returnKey, 1},
        {"\033[53;0|", &ConfigRecord::flowControl, 1},
        {"\033[53;2|", &ConfigRecord::flowControl, 3},
        {"\033[53;3|", &ConfigRecord::flowControl, 0},
        {"\033[53;4|", &ConfigRecord::flowControl, 1},
        {"\033[1;2;3|", &ConfigRecord::speed, 0},  // three parameters: ignored
        {"\033[2;2v", &ConfigRecord::encoding, 1},
        {"\033[2;1v", &ConfigRecord::encoding, 1},
        {"\033[2;2v\033[2;0v", &ConfigRecord::encoding, 0},
        {"\033[3;2v", &ConfigRecord::encoding, 0},
    };
    for (const OptionCase& c : cases) {
        Terminal term;
        term.feed(c.seq);
        EXPECT_EQ(term.t.config.*c.field, c.after) << c.seq + 1;
        EXPECT_EQ(term.t.parser.parserState, 0) << c.seq + 1;
    }
}

TEST(SetupAccess, ColourOptions) {
    Terminal term;
    term.feed("\033[54;1|");
    EXPECT_EQ(term.t.screen.currentAttr & 7, 4) << "ANSI red as PC colour";
    term.feed("\033[55;44|");
    EXPECT_EQ((term.t.screen.currentAttr >> 4) & 7, 1) << "ANSI blue as PC colour";
    const uint8_t a = term.t.screen.currentAttr;
    term.feed("\033[54;8|\033[55;4|\033[55;48|");
    EXPECT_EQ(term.t.screen.currentAttr, a);
}

// ---- Full reset ------------------------------------------------------------------------

TEST(FullReset, ResetsWhatItOwnsAndKeepsTheRest) {
    Terminal term;
    auto& s = term.t.screen;
    term.feed("\033[26;2|xy");       // Home key string
    term.feed("\033[16;2|pq");       // Ctrl-Home key string
    term.feed("\033[1;2;0;0qLABEL-LABEL-LABEab");  // bank 0 F1
    term.feed("\033[3p");            // host bank active
    term.feed("\033[5;20r\033[?6h\033[4h\033(0\033)1\016\0337\033[4;7mtext");
    term.feed("\033#6");
    term.t.config.keyClick = 1;      // a live change, not saved
    term.feed("\033c");

    EXPECT_STREQ(term.t.keys.editingKeyStrings[0].data(), "\033[H");
    EXPECT_STREQ(term.t.keys.editingKeyStrings[7].data(), "pq") << "Ctrl keys survive";
    EXPECT_STREQ(term.t.keys.banks[0][0].string, "\033Oc");
    EXPECT_EQ(term.t.keys.activeLabelBank, 1);
    EXPECT_FALSE(s.originMode);
    EXPECT_FALSE(s.insertMode);
    EXPECT_EQ(s.g0Set, 0);
    EXPECT_EQ(s.g1Set, 0);
    EXPECT_EQ(s.shiftOut, 0);
    EXPECT_FALSE(s.saved.valid);
    EXPECT_FALSE(s.underline);
    EXPECT_EQ(s.lineAttr[4], 0);
    EXPECT_EQ(s.cursorRow, 0);
    EXPECT_EQ(s.cursorCol, 0);
    EXPECT_EQ(term.t.config.keyClick, 0) << "settings reloaded (factory: no file)";
    EXPECT_EQ(e2e::trimmed(term.modelRow(4)), "") << "screen cleared";
    EXPECT_EQ(s.scrollTop, 4) << "the scrolling region stays";
    EXPECT_EQ(s.scrollBottom, 19);
    EXPECT_TRUE(s.attrReversed) << "the reverse flag stays";
    EXPECT_EQ(s.currentAttr, 0x0F) << "plain default colours";
    EXPECT_EQ(term.t.parser.parserState, 0);
}

TEST(FullReset, ClearsTheScreenUnderTheColumnsInForceBeforeReloading) {
    Terminal term;
    term.feed("\033[?3h\033[1;101HX\033[24;132HY");
    ASSERT_EQ(*term.t.screen.cell(0, 100), 'X');
    term.feed("\033c");
    EXPECT_EQ(term.t.config.columns, 80) << "factory settings reloaded";
    term.feed("\033[?3h");
    EXPECT_EQ(*term.t.screen.cell(0, 100), ' ') << "nothing left beyond column 80";
    EXPECT_EQ(*term.t.screen.cell(23, 131), ' ');
}

TEST(FullReset, RenditionComesFromTheReloadedColours) {
    Terminal term;
    term.t.config.foreground = 2;  // green on blue, saved
    term.t.config.background = 1;
    term.feed("\033Q");
    term.t.config.foreground = 7;  // a live change, not saved
    term.t.config.background = 0;
    term.feed("\033[31mA\033c");
    EXPECT_EQ(term.t.screen.currentAttr & 0x77, 0x12);
    EXPECT_EQ(term.modelAttr(0, 0) & 0x77, 0x04) << "cleared in the rendition in force (red)";
}

// ---- Printer controls --------------------------------------------------------------------

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = term.dir + "/lpt1.out";
        term.machine.printers.map(0, path);
        term.t.config.printerDestination = 1;
    }
    std::string printed() {
        term.machine.printers.close();
        std::ifstream f(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    Terminal term;
    std::string path;
};

TEST_F(PrinterTest, ControllerPrintsTextAndNotTheClosingSequence) {
    term.feed("\033[5iab\033[4ic");
    EXPECT_FALSE(term.t.session.printerController);
    EXPECT_EQ(printed(), "ab");
    EXPECT_EQ(term.modelRow(0, 2), "c ") << "only the byte after the controller shows";
}

TEST_F(PrinterTest, ControllerStillCarriesOutSequences) {
    term.feed("\033[5i\033[10;5H\033[4i");
    EXPECT_EQ(term.t.screen.cursorRow, 9);
    EXPECT_EQ(term.t.screen.cursorCol, 4);
}

TEST_F(PrinterTest, AutoPrintOnAndOff) {
    term.feed("\033[?5ixy\033[?4iz");
    EXPECT_FALSE(term.t.session.autoPrint);
    EXPECT_EQ(term.modelRow(0, 3), "xyz");
    const std::string p = printed();
    EXPECT_NE(p.find("xy"), std::string::npos);
    EXPECT_EQ(p.find('z'), std::string::npos);
    term.feed("\022");
    EXPECT_TRUE(term.t.session.autoPrint);
    term.feed("\024");
    EXPECT_FALSE(term.t.session.autoPrint);
}

TEST_F(PrinterTest, PrintScreenWithAndWithoutParameter) {
    term.feed("ROW0\r\nROW1");
    term.feed("\033[i");
    std::string p = printed();
    EXPECT_EQ(p.substr(0, 82), "ROW0" + std::string(76, ' ') + "\r\n");
    EXPECT_EQ(p.size(), 24u * 82u);
    term.feed("\033[0i");
    EXPECT_EQ(printed().size(), 2u * 24u * 82u);
    term.feed("\033[7i");
    EXPECT_EQ(printed().size(), 2u * 24u * 82u) << "other values print nothing";
}

}  // namespace

namespace {

// Mode, reset, reverse, blank, label and report sequences mixed with random bytes on every
// adapter, with and without the real 132-column text mode: the display is set up again
// many times over; nothing is written outside the model or the display (the sanitizer
// build watches) and plain text afterwards finds the interpreter on ground.
TEST(HostileInput, ModeSwitchesOnEveryAdapter) {
    const char* pieces[] = {
        "\033[?3h",  "\033[?3l",      "\033[?5h",      "\033[?5l",    "\033[?10h",    "\033[?10l", "\033[?13h",
        "\033[?13l", "\033[?25l",     "\033[?25h",     "\033c",       "\033#8",       "\033#6",    "\033[7m",
        "\033[27m",  "\033[m",        "\033[3p",       "\033[2p",     "\033[0p",      "\033[1;3;0;2q",
        "\033[9;5;0;3q", "\033[26;4|", "\033[25;9|",   "\033[6n",     "\033[?6n",     "\033[s",    "\033[>c",
        "\033[5i",   "\033[4i",       "\033[?5i",      "\033[?4i",    "\033Q",        "\033R",     "\033[24;132H",
        "\033[2;2v", "\033[13h",      "\033[13l",      "\033[1;200x", "\033[54;3|",   "\033[55;41|", "\033(0",
        "\033)1",    "\016",          "\017",          "\r\n",        "\033[4h",      "\033[4l",
    };
    for (auto kind : {pc::AdapterKind::Mono, pc::AdapterKind::Cga, pc::AdapterKind::Ega, pc::AdapterKind::Vga}) {
        for (int wide = 0; wide < 2; ++wide) {
            Terminal term(kind);
            term.t.config.wideMode = static_cast<int16_t>(wide);
            term.t.config.wideVideoMode = 0x23;
            term.t.video.startMode = term.t.video.displayMode;
            uint32_t seed = 99u + static_cast<uint32_t>(wide);
            auto next = [&](uint32_t n) {
                seed = seed * 1103515245u + 12345u;
                return (seed >> 8) % n;
            };
            for (int i = 0; i < 3000; ++i) {
                std::string s = pieces[next(std::size(pieces))];
                for (uint32_t k = next(8); k > 0; --k) s += static_cast<char>(next(256));
                term.feed(s);
                if (next(20) == 0) {
                    term.t.config.monitorMode = 0;
                    tavik::refreshView(term.t, true);
                }
                term.takeSent();
            }
            term.t.config.monitorMode = 0;
            term.feed(std::string(80, 'x'));
            EXPECT_EQ(term.t.parser.parserState, 0) << pc::adapterName(kind) << " wide " << wide;
        }
    }
}

}  // namespace
