// OPTIONS SETUP driven by keys: moving between the fields, CHANGE OPTION on each kind of
// field, the Video Mode editor, the Enter Key capture, the value sets, and the keys that
// only sound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "setup_fixture.h"
#include "support/files.h"
#include "tavik/config/config_file.h"
#include "tavik/setup/setup.h"

namespace tavik::test {
namespace {

const pc::KeyPair kUp = ext(kScanUp), kDown = ext(kScanDown), kLeft = ext(kScanLeft),
                  kRight = ext(kScanRight), kShiftTab = ext(kScanShiftTab);

// The page with the network as its link, so that leaving opens no serial line.
struct OptionsFixture : SetupFixture {
    OptionsFixture() {
        t.session.kernelAvailable = true;
        t.config.commPort = 4;
    }
    // Keys from field 0 to field f: along the left column, or over and down the right one.
    std::vector<pc::KeyPair> pathTo(int f) {
        // Assumes the selection is on field 0. Fields 0 to 16 take that many Downs. For the right
        // column, Right goes from 0 to 17 and Down follows: field 20 is Right and three Downs.
        // Down from 27 lands on 29, so the count skips 28, and asking for 28 would end on 29.
        std::vector<pc::KeyPair> ks;
        if (f < 17) {
            ks.assign(static_cast<size_t>(f), kDown);
        } else {
            ks.push_back(kRight);
            for (int at = 17; at < f; at = at == 27 ? 29 : at + 1) ks.push_back(kDown);
        }
        return ks;
    }
    // Only adds the presses to the script; they take effect when run() is called, in order with
    // the checks queued around them.
    void go(int f) {
        for (const pc::KeyPair& k : pathTo(f)) feed.key(k);
    }
    // Runs the page to its end; the script must leave it.
    int run() { return runSetup(t); }
    // Both columns occupy rows 5 to 21: field 5 is on row 10 at column 1, and field 22 is on the
    // same row at column 46. An attribute of 0x70 marks the selected caption and 0x07 a normal
    // one.
    uint8_t captionAttr(int f) const {
        return screenAttr(f < 17 ? f + 5 : f - 12, f < 17 ? 1 : 46);
    }
    // The seven value cells start at column 25 on the left and 66 on the right, on the caption's
    // row.
    std::string valueText(int f) const {
        return screenText(f < 17 ? f + 5 : f - 12, f < 17 ? 25 : 66, 7);
    }
};

// One key pressed on one field, the field it must lead to and the number of warning tones it must
// cause.
struct Move {
    int from;
    pc::KeyPair key;
    int to;
    int warnings;
};

// Left and Right keep the row, which is a step of 17 fields: 5 goes to 22 and back. Field 11 would
// lead to 28, so it goes to 29, while Left from 29 goes to 12. Tab and Shift-Tab jump over some
// fields, as from 9 to 12 or from 29 to 27. At the edges the cursor keys warn and stay, but Tab on
// 33 and Shift-Tab on 0 stay silently.
TEST(OptionsSetup, SelectionMovesAsThePageIsLaidOut) {
    const Move moves[] = {
        {9, kTab, 12, 0},   {12, kShiftTab, 9, 0}, {26, kTab, 29, 0},      {29, kShiftTab, 27, 0},
        {33, kTab, 33, 0},  {0, kShiftTab, 0, 0},  {11, kRight, 29, 0},    {29, kLeft, 12, 0},
        {29, kUp, 27, 0},   {27, kDown, 29, 0},    {5, kRight, 22, 0},     {16, kRight, 33, 0},
        {33, kLeft, 16, 0}, {16, kDown, 16, 1},    {33, kDown, 33, 1},     {0, kUp, 0, 1},
        {17, kUp, 17, 1},   {20, kRight, 20, 1},   {3, kLeft, 3, 1},       {15, kDown, 16, 0},
        {18, kUp, 17, 0},   {8, kTab, 9, 0},       {13, kShiftTab, 12, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE("from " + std::to_string(m.from) + " key " + std::to_string(m.key.scan));
        OptionsFixture f;
        f.go(m.from);
        // Clears the log once the walk to the start field is done, so that only the key under test
        // is counted.
        f.feed.then([&] { f.machine.speaker.clearLog(); });
        f.feed.key(m.key);
        f.feed.then([&] {
            EXPECT_EQ(f.t.setup.selected, m.to);
            EXPECT_EQ(f.warnings(), m.warnings);
            EXPECT_EQ(f.captionAttr(m.to), 0x70);
            // When the key doesn't move the selection, the old field is also the new one and must
            // stay highlighted.
            if (m.from != m.to) {
                EXPECT_EQ(f.captionAttr(m.from), 0x07);
            }
        });
        f.feed.key(kAlt1);
        EXPECT_EQ(f.run(), 1);
    }
}

// One field of the page, the value it starts with, how often CHANGE OPTION is pressed, and the
// stored value and label expected then.
struct ChangeCase {
    const char* name;
    int field;
    // A pointer to member lets one loop set and read a different setting for each row of the
    // table.
    int16_t ConfigRecord::*member;
    int16_t start;
    int presses;
    int16_t want;
    const char* shown;  // the value's 7 cells afterwards
};

// Checks the stored number and its label separately, since they can differ: a volume of 99 with no
// press stays 99 in the record but shows the factory value 4. A speed of 40 is no valid index, and
// one press restarts it at 0. Underscores pad the labels to seven cells.
TEST(OptionsSetup, ChangeOptionCyclesEachField) {
    const ChangeCase cases[] = {
        {"speed 300 wraps to 1200", 1, &ConfigRecord::speed, 8, 1, 0, "_1200__"},
        {"speed 57600 shows its own label", 1, &ConfigRecord::speed, 5, 1, 6, "_57000_"},
        {"speed out of range restarts", 1, &ConfigRecord::speed, 40, 1, 0, "_1200__"},
        {"parity space wraps to none", 2, &ConfigRecord::sendParity, 4, 1, 0, "_None__"},
        {"a toggle twice is back", 4, &ConfigRecord::localEcho, 0, 2, 0, "__Off__"},
        {"flow both wraps to none", 6, &ConfigRecord::flowControl, 3, 1, 0, "_None__"},
        {"return key CR/LF wraps to LF", 15, &ConfigRecord::returnKey, 2, 1, 0, "__LF___"},
        {"printer disk wraps to none", 17, &ConfigRecord::printerDestination, 3, 1, 0, "_None__"},
        {"columns 80 becomes 132", 18, &ConfigRecord::columns, 80, 1, 132, "__132__"},
        {"columns 132 becomes 80", 18, &ConfigRecord::columns, 132, 1, 80, "__80___"},
        {"columns of another value become 80", 18, &ConfigRecord::columns, 100, 1, 80, "__80___"},
        {"volume 7 wraps to 0", 20, &ConfigRecord::volume, 7, 1, 0, "___0___"},
        {"volume out of range shows the factory value", 20, &ConfigRecord::volume, 99, 0, 99,
         "___4___"},
        {"label/status line 25 wraps to labels", 26, &ConfigRecord::labelStatusLine, 3, 1, 0,
         "Labels_"},
        {"scroll speed slow wraps to fast", 23, &ConfigRecord::scrollSpeed, 2, 1, 0, "_Fast__"},
        {"cursor type block becomes line", 29, &ConfigRecord::cursorType, 1, 1, 0, "_Line__"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsFixture f;
        // Set directly in the record before the page opens, which is how values that the keys
        // can't produce get tested.
        f.t.config.*(c.member) = c.start;
        f.go(c.field);
        for (int i = 0; i < c.presses; ++i) f.feed.key(fkey(3));
        f.feed.key(chr(' '));  // nothing: the field is drawn selected again
        // Runs while the page is still open; leaving it would take the cells that are checked here
        // off the screen.
        f.feed.then([&] {
            EXPECT_EQ(f.t.config.*(c.member), c.want);
            EXPECT_EQ(f.valueText(c.field), c.shown);
            EXPECT_EQ(
                f.screenAttr(c.field < 17 ? c.field + 5 : c.field - 12, c.field < 17 ? 25 : 66),
                0x70);
        });
        f.feed.key(kAlt2);
        f.run();
    }
}

TEST(OptionsSetup, ColourFieldsShowABarOfTheirColour) {
    OptionsFixture f;
    f.t.config.foreground = 7;
    // 12 is binary 1100; its low three bits give 4, so the background bar is expected as attribute
    // 0x40. One press takes the foreground from 7 round to 0, so its bar becomes 0x00.
    f.t.config.background = 12;  // from a file: only the colour bits count
    f.go(32);
    f.feed.key(fkey(3));
    f.feed.then([&] {
        EXPECT_EQ(f.t.config.foreground, 0);
        EXPECT_EQ(f.screenText(20, 66, 7), "_______");
        EXPECT_EQ(f.attrs(20, 66, 7), std::string(7, '\x00'));
        EXPECT_EQ(f.attrs(21, 66, 7), std::string(7, '\x40'));
    });
    f.feed.key(kAlt2);
    f.run();
}

// 132 Column Support and Suppress Snow exclude each other.
TEST(OptionsSetup, WideModeAndSnowSuppressionExcludeEachOther) {
    {
        OptionsFixture f;
        f.t.config.suppressSnow = 1;
        f.t.config.wideMode = 4;
        f.go(10 - 1);  // Tab skips field 10: go there by the cursor keys
        f.feed.key(kDown);
        f.feed.key(fkey(3));
        // Field 10 is changed, yet field 27 must be redrawn too: its label turns to No while its
        // caption stays normal, because the selection hasn't moved.
        f.feed.then([&] {
            EXPECT_EQ(f.t.config.wideMode, 0) << "Real30 wraps to Virtual";
            EXPECT_EQ(f.t.config.suppressSnow, 0);
            EXPECT_EQ(f.valueText(27), "__No___");
            EXPECT_EQ(f.captionAttr(27), 0x07);
        });
        f.feed.key(fkey(3));
        f.feed.then([&] { EXPECT_EQ(f.valueText(10), "_Real25"); });
        f.feed.key(kAlt2);
        f.run();
    }
    {
        OptionsFixture f;
        f.t.config.wideMode = 2;
        // The same rule from the other side: switching snow suppression on puts the 132-column
        // mode back from 2 to 0 and redraws field 10.
        f.go(27);
        f.feed.key(fkey(3));
        f.feed.then([&] {
            EXPECT_EQ(f.t.config.suppressSnow, 1);
            EXPECT_EQ(f.t.config.wideMode, 0);
            EXPECT_EQ(f.valueText(10), "Virtual");
        });
        f.feed.key(fkey(3));  // snow off again leaves the 132-column mode alone
        f.feed.then([&] { EXPECT_EQ(f.t.config.suppressSnow, 0); });
        f.feed.key(kAlt2);
        f.run();
    }
    {
        // Started without 132-column support (-w): the field stays Virtual.
        OptionsFixture f;
        f.t.video.startMode = 6;
        f.go(9);
        f.feed.keys({kDown, fkey(3), fkey(3)});
        f.feed.then([&] { EXPECT_EQ(f.t.config.wideMode, 0); });
        f.feed.key(kAlt2);
        f.run();
    }
}

// One run of the two-digit editor: the mode it opens on, the keys typed into it and the mode that
// must be stored.
struct HexCase {
    const char* name;
    uint8_t start;
    std::vector<pc::KeyPair> keys;  // typed into the editor, ending it
    uint8_t want;
};

// The digits left in the editor are read as one hex number. With 0x23, one Del takes away the 2
// and leaves "3", which is stored as 0x03; a second Del leaves nothing and the old 0x23 is kept. A
// refused letter warns and leaves both digits as they were.
TEST(OptionsSetup, VideoModeEditorTakesTwoHexDigits) {
    const HexCase cases[] = {
        {"digits typed over the old ones", 0x03, {chr('5'), chr('4'), kEnter}, 0x54},
        {"lower case is taken as upper", 0x00, {chr('a'), chr('f'), kEnter}, 0xAF},
        {"LF ends it too", 0x23, {chr('2'), chr('6'), chr('\n')}, 0x26},
        {"not a hex digit: a warning, nothing typed", 0x23, {chr('g'), kEnter}, 0x23},
        {"a lone digit left is the low one", 0x23, {ext(kScanDel), kEnter}, 0x03},
        {"an emptied field keeps the value", 0x23, {ext(kScanDel), ext(kScanDel), kEnter}, 0x23},
        {"Alt-1 does not end the editor", 0x10, {kAlt1, chr('1'), chr('1'), kEnter}, 0x11},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsFixture f;
        f.t.config.wideVideoMode = c.start;
        // Eleven Downs lead to field 11, on row 16, and F3 opens its editor.
        f.feed.keys(
            {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, fkey(3)});
        f.feed.then([&] {
            // The value starts at column 25 with an underscore and "0x", so the two digits are at
            // columns 28 and 29.
            char shown[3] = {static_cast<char>(f.screenChar(16, 28)),
                             static_cast<char>(f.screenChar(16, 29)), 0};
            char want[3];
            std::snprintf(want, sizeof want, "%02X", c.start);
            EXPECT_STREQ(shown, want) << "the editor opens on the two digits";
        });
        for (const pc::KeyPair& k : c.keys) f.feed.key(k);
        // The editor has closed by now, so the space goes to the page, where it changes nothing,
        // and the check sees the finished label.
        f.feed.key(chr(' '));
        f.feed.then([&] {
            EXPECT_EQ(f.t.config.wideVideoMode, c.want);
            char label[8];
            // The page shows lower-case hex although the editor works in upper case: 0xAF is "AF"
            // in the editor and "_0xaf__" here.
            std::snprintf(label, sizeof label, "_0x%1x%1x__", c.want >> 4, c.want & 15);
            EXPECT_EQ(f.valueText(11), label);
        });
        f.feed.key(kAlt2);
        f.run();
    }
}

// One capture: the bytes stored before, the keys pressed, then the bytes, the selection and the
// four cells expected.
struct CaptureCase {
    const char* name;
    const char* start;  // up to 4 bytes
    std::vector<pc::KeyPair> keys;
    // Four bytes are compared whatever they hold, so the unused ones are written out as zeros.
    const char* want;  // the four bytes afterwards
    // The field is the last of the left column, so Down ends the capture and stays on 16, while Up
    // moves to 15.
    int selectedAfter;
    const char* shown;  // the four cells at (21, 25) afterwards
};

// The capture opens on the first byte and typing replaces what is there: with CR stored, Enter and
// then Esc give CR, ESC and not CR, CR, ESC. Past the fourth byte it stays put, so a, b, c, d, e
// ends as "abce". Most keys that would act elsewhere, such as Enter, Esc, Tab and Backspace, are
// stored; the arrows and F8 still edit or leave.
TEST(OptionsSetup, EnterKeyCaptureStoresTheBytesOfTheKeys) {
    const CaptureCase cases[] = {
        {"Enter then Esc store CR and ESC, both shown as the left arrow",
         "\r",
         {kEnter, kEsc, kDown},
         "\r\x1b\0\0",
         16,
         "\x1B\x1B\xF9\xF9"},
        {"a fifth key overwrites the fourth",
         "",
         {chr('a'), chr('b'), chr('c'), chr('d'), chr('e'), kDown},
         "abce",
         16,
         "abce"},
        {"LF shows as the down arrow; Tab and Backspace are stored",
         "",
         {chr('\n'), kTab, kBackspace, kDown},
         "\n\t\b\0",
         16,
         "\x19\t\b\xF9"},
        {"Left goes back and the next key replaces",
         "abc",
         {kLeft, chr('x'), kDown},
         "xbc\0",
         16,
         "xbc\xF9"},
        {"Right stops where the string ends",
         "ab",
         {kRight, kRight, kRight, chr('z'), kDown},
         "abz\0",
         16,
         "abz\xF9"},
        {"F8 clears all of it", "abcd", {fkey(8), chr('q'), kDown}, "q\0\0\0", 16, "q\xF9\xF9\xF9"},
        {"Up ends it on Return Key", "\r", {chr('1'), kUp}, "1\0\0\0", 15, "1\xF9\xF9\xF9"},
        {"another extended key only beeps", "x", {ext(67), kDown}, "x\0\0\0", 16, "x\xF9\xF9\xF9"},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsFixture f;
        // Clears the four key bytes and the zero after them, so a short start string leaves
        // nothing of the factory value behind.
        std::memset(f.t.config.enterKey, 0, 5);
        std::memcpy(f.t.config.enterKey, c.start, std::strlen(c.start));
        f.go(kEnterKeyField);
        f.feed.key(fkey(3));
        for (const pc::KeyPair& k : c.keys) f.feed.key(k);
        // Has to reach the page and not the capture, which the last key of the case has already
        // ended.
        f.feed.key(chr(' '));
        f.feed.then([&] {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(f.t.config.enterKey), 4),
                      std::string(c.want, 4));
            // The byte after the four must stay zero, also in the case with five keys.
            EXPECT_EQ(f.t.config.enterKey[4], 0);
            EXPECT_EQ(f.t.setup.selected, c.selectedAfter);
            EXPECT_EQ(f.screenText(21, 25, 4), c.shown);
            EXPECT_EQ(f.attrs(21, 25, 4), std::string(4, c.selectedAfter == 16 ? '\x70' : '\x07'));
        });
        f.feed.key(kAlt2);
        f.run();
    }
}

TEST(OptionsSetup, EnterKeyCaptureShowsTheCursorCellAndLeavesWithAlt1) {
    OptionsFixture f;
    f.go(kEnterKeyField);
    f.feed.key(fkey(3));
    f.feed.key(chr('a'));
    // Looks in the middle of the capture: 'a' is stored at column 25 in the selected colours, and
    // the cursor cell has moved on to column 26.
    f.feed.then([&] {
        EXPECT_EQ(f.screenChar(21, 26), 0xF9) << "the next position shows a dot";
        EXPECT_EQ(f.screenAttr(21, 26), 0xF0);
        EXPECT_EQ(f.screenAttr(21, 25), 0x70);
        EXPECT_EQ(f.machine.video.cursorCol(), 26);
    });
    f.feed.key(kAlt2);  // leaves setup as Alt-1 does: the screen is cleared
    // Puts text on the terminal screen before setup opens; without it the empty row checked at the
    // end would prove nothing.
    f.push("host text");
    EXPECT_EQ(f.run(), 1);
    EXPECT_EQ(f.text(0), "") << "Alt-2 inside the capture clears the terminal screen";
    // The typed byte is kept even though the capture was ended by leaving setup.
    EXPECT_EQ(f.t.config.enterKey[0], 'a');
}

TEST(OptionsSetup, ClearToEndActsOnTheEnterKeyFieldOnly) {
    OptionsFixture f;
    f.t.config.enterKey[0] = 13;
    const ConfigRecord before = f.t.config;
    // The route is 0, Down to 1, Right to 18, and Left back to 1, with F8 pressed at the first
    // three stops.
    f.feed.keys({fkey(8), kDown, fkey(8), kRight, fkey(8), kLeft});  // on fields 0, 1 and 18
    f.feed.then([&] {
        EXPECT_EQ(std::memcmp(&f.t.config, &before, sizeof before), 0) << "nothing changed";
        EXPECT_EQ(f.errorBeeps() + f.warnings(), 0);
    });
    // Starts at 1 because the Left above brought the selection back to field 1.
    for (int at = 1; at < kEnterKeyField; ++at) f.feed.key(kDown);
    f.feed.key(fkey(8));
    f.feed.then([&] {
        // CR was stored at the start, so five zero bytes show that F8 really erased it.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(f.t.config.enterKey), 5),
                  std::string(5, '\0'));
        EXPECT_EQ(f.screenText(21, 25, 4), "\xF9\xF9\xF9\xF9");
        EXPECT_EQ(f.attrs(21, 25, 4), std::string(4, '\x70'));
    });
    f.feed.key(kAlt2);
    f.run();
}

TEST(OptionsSetup, F1OpensAutodialSetupAndComesBack) {
    OptionsFixture f;
    f.feed.key(fkey(1));  // AUTODIAL SET-UP
    // The titles of both pages start at the same cell, so reading it tells which page is on the
    // screen.
    f.feed.then([&] { EXPECT_EQ(f.screenText(1, 33, 14), "AUTODIAL SETUP"); });
    f.feed.key(fkey(7));  // MAIN SETUP: OPTIONS SETUP drawn again
    f.feed.then([&] {
        EXPECT_EQ(f.screenText(1, 33, 13), "OPTIONS SETUP");
        // The key labels at the bottom must come back along with the title, so the whole page was
        // drawn again.
        EXPECT_EQ(f.screenText(23, 0, 8), "AUTODIAL");
    });
    f.feed.keys({fkey(1), kAlt2});  // Alt-2 on AUTODIAL SETUP leaves setup as Alt-1 does
    EXPECT_EQ(f.run(), 1);
    EXPECT_EQ(f.screenText(1, 33, 14), std::string(14, ' '));
}

// Three kinds of reaction are kept apart: character keys are silent, F2 gives the warning tone,
// and the extended keys tried here give the error beep. The log isn't cleared in between, so the
// counts add up: one warning after F2, and still one after the three beeps.
TEST(OptionsSetup, KeysWithoutAMeaningSoundOrDoNothing) {
    OptionsFixture f;
    const ConfigRecord before = f.t.config;
    f.feed.keys({chr('a'), chr('\r'), kEsc});  // character keys: nothing
    f.feed.then([&] {
        EXPECT_EQ(f.errorBeeps() + f.warnings(), 0);
        EXPECT_EQ(f.t.setup.selected, 0);
    });
    f.feed.key(fkey(2));  // EXTENDED SETUP: the warning tone
    f.feed.then([&] { EXPECT_EQ(f.warnings(), 1); });
    f.feed.keys({ext(16), ext(45), ext(67)});  // Alt-Q, Alt-X, F9: the error beep
    f.feed.then([&] {
        EXPECT_EQ(f.errorBeeps(), 3);
        EXPECT_EQ(f.warnings(), 1);
        EXPECT_EQ(f.screenText(1, 33, 13), "OPTIONS SETUP") << "still on the page";
        EXPECT_EQ(std::memcmp(&f.t.config, &before, sizeof before), 0);
    });
    f.feed.key(kAlt2);
    EXPECT_EQ(f.run(), 1);
    // Alt-X was among the keys pressed and must not have asked the program to end.
    EXPECT_FALSE(f.t.session.exitRequested);
}

// F1 leads to AUTODIAL SETUP; its MAIN SETUP key comes back to the page, and Alt-2 there
// leaves setup clearing the terminal screen, as Alt-1 does.
TEST(OptionsSetup, AutodialSetupComesBackOrLeaves) {
    OptionsFixture f;
    f.push("host text");
    // Moves to field 1 first, so that a kept selection can be told from one that was reset to 0.
    // The x is typed on AUTODIAL SETUP, which must still be showing afterwards.
    f.feed.keys({kDown, fkey(1), chr('x')});
    f.feed.then([&] { EXPECT_EQ(f.screenText(1, 33, 14), "AUTODIAL SETUP"); });
    f.feed.key(fkey(7));  // MAIN SETUP
    f.feed.key(chr(' '));
    f.feed.then([&] {
        EXPECT_EQ(f.screenText(1, 33, 13), "OPTIONS SETUP");
        EXPECT_EQ(f.captionAttr(1), 0x70) << "the selection is kept";
        EXPECT_EQ(f.screenText(23, 38, 5), "TAVIK");
    });
    f.feed.keys({fkey(1), kAlt2});
    EXPECT_EQ(f.run(), 1);
    // The host text pushed at the start is gone, so leaving from the second page cleared the
    // terminal screen too.
    EXPECT_EQ(f.text(0), "");
}

}  // namespace
}  // namespace tavik::test
