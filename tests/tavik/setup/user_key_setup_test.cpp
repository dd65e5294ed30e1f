// USER Fkey SETUP: the screen, moving between the labels and strings, what the edits
// leave in the keys, and the way back to OPTIONS SETUP or out of setup.
#include "tavik/setup/user_key_setup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "setup_fixture.h"
#include "tavik/config/config_file.h"
#include "tavik/setup/setup.h"

namespace tavik::test {
namespace {

namespace fs = std::filesystem;

// The tests queue keys and callbacks before starting the editor, so a callback sees the screen and
// the user keys as they stand between two keys, while checks after the call see what was left
// behind. Key k, counted from 0, has its label on rows 5 + 2k and 6 + 2k from column 20 and its
// string on row 5 + 2k from column 33. Each queue has to hold a key that leaves (Alt-1, Alt-2 or
// F7), because the run returns only on one of those. The last test enters through runSetup
// instead, to cover the way between the two pages.
const pc::KeyPair kUp = ext(kScanUp), kDown = ext(kScanDown), kShiftTab = ext(kScanShiftTab),
                  kDel = ext(kScanDel), kEnd = ext(kScanEnd);

// Takes the 16 characters by count, not up to a zero, so the padding spaces take part in every
// comparison and a zero among them would show as a difference.
std::string label(const Tavik& t, int k) {
    return std::string(t.config.userKeys[k].label, 16);
}

// Where the editor is: the cell in the cursor colour (white behind blue) on the screen.
struct Spot {
    int row, col;
    bool operator==(const Spot&) const = default;
};
// Found by the test library through the namespace of Spot, so a failed comparison prints as (5,
// 20) instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Spot& s) {
    return os << "(" << s.row << ", " << s.col << ")";
}

struct UserKeysFixture : SetupFixture {
    // The defaults are the labels "   F1" to "   F8" and the strings ESC O c to ESC O j; the
    // expected texts below build on them.
    UserKeysFixture() : SetupFixture(kTab) { setDefaultUserKeys(t); }
    // The editor's cursor position on the screen.
    Spot editing() const { return {machine.video.cursorRow(), machine.video.cursorCol()}; }
};

TEST(UserKeySetup, ScreenShowsTheEightKeys) {
    UserKeysFixture f;
    std::strcpy(f.t.config.userKeys[2].string, "ls -l\r");
    std::memcpy(f.t.config.userKeys[2].label, "  List    files ", 16);
    f.feed.key(kDown);
    f.feed.then([&] {
        EXPECT_EQ(f.screenText(1, 33, 15), "USER Fkey SETUP");
        EXPECT_EQ(f.screenAttr(1, 33), 0x0E);
        EXPECT_EQ(f.screenText(3, 22, 5), "Label");
        EXPECT_EQ(f.screenText(3, 47, 6), "String");
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            // F1 is on row 5 and F8 (k = 7) on row 19; the row after each belongs to the second
            // label line.
            EXPECT_EQ(f.screenText(5 + 2 * k, 11, 3), "F" + std::to_string(k + 1) + ":");
            EXPECT_EQ(f.screenAttr(5 + 2 * k, 11), 0x07);
        }
        EXPECT_EQ(f.screenText(5, 20, 8), "   F1   ");
        EXPECT_EQ(f.screenText(6, 20, 8), "        ");
        EXPECT_EQ(f.screenText(9, 20, 8), "  List  ");
        EXPECT_EQ(f.screenText(10, 20, 8), "  files ");
        // The string field is 35 cells wide. The carriage return takes one cell like a letter, so
        // six characters are followed by 29 filler cells.
        EXPECT_EQ(f.screenText(9, 33, 35), "ls -l\r" + std::string(29, '\xF9'));
        EXPECT_EQ(f.screenText(5, 33, 4), "\x1bOc\xF9");
        EXPECT_EQ(f.attrs(19, 33, 35), std::string(35, '\x1F'));
        EXPECT_EQ(f.attrs(20, 20, 8), std::string(8, '\x1F'));
        EXPECT_EQ(f.screenText(23, 0, 8), "PREVIOUS");
        EXPECT_EQ(f.screenText(24, 9, 8), " FIELD  ");
        EXPECT_EQ(f.screenText(23, 18, 8), "        ");
        EXPECT_EQ(f.screenText(23, 27, 8), "DEFAULT ");
        EXPECT_EQ(f.screenText(23, 63, 8), "  NEXT  ");
        EXPECT_EQ(f.screenText(24, 72, 8), " TO END ");
        EXPECT_EQ(f.attrs(23, 45, 8), std::string(8, '\x70'));
        EXPECT_EQ(f.screenText(22, 3, 2), "F1");
    });
    f.feed.key(kAlt2);
    // The return value tells the caller how the page was left: Alt-2 gives kSetupLeaveKeep, Alt-1
    // kSetupLeave and F7 kSetupBack, as the following tests check.
    EXPECT_EQ(runUserKeySetup(f.t), kSetupLeaveKeep);
}

struct NavCase {
    const char* name;
    std::vector<pc::KeyPair> keys;
    Spot at;  // where the editor is afterwards
};

TEST(UserKeySetup, MovesBetweenLabelsAndStrings) {
    // Tab runs label, string, next label, while Up and Down stay in their column. The labels form
    // sixteen lines from row 5 to row 20, so in the F8 case 15 of the 17 Downs reach the last line
    // and the other two must change nothing.
    const NavCase cases[] = {
        {"starts on F1's first label line", {}, {5, 20}},
        {"Tab from a label goes to the string", {kTab}, {5, 33}},
        {"Tab from a string goes to the next key's label", {kTab, kTab}, {7, 20}},
        {"F2 is NEXT FIELD", {fkey(2), fkey(2)}, {7, 20}},
        {"Down from label line 1 is line 2", {kDown}, {6, 20}},
        {"Down from line 2 is the next key's line 1", {kDown, kDown}, {7, 20}},
        {"Up from line 1 is the previous key's line 2", {kDown, kDown, kUp}, {6, 20}},
        {"Up on F1's line 1 stays", {kUp}, {5, 20}},
        {"Down on F8's line 2 stays",
         {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
          kDown, kDown, kDown, kDown},
         {20, 20}},
        {"Down from a string is the next string", {kTab, kDown, kDown}, {9, 33}},
        {"Up from F1's string stays", {kTab, kUp}, {5, 33}},
        {"Shift-Tab from a string is the same key's label", {kTab, kShiftTab}, {5, 20}},
        {"Shift-Tab from a label is the previous key's string", {kTab, kTab, kShiftTab}, {5, 33}},
        {"F1 from line 2 is the previous key's string", {kTab, kTab, kDown, fkey(1)}, {5, 33}},
        {"PREVIOUS FIELD on F1's label stays there", {kDown, fkey(1)}, {5, 20}},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so the position and edits of one case can't carry over into
        // the next.
        UserKeysFixture f;
        for (const pc::KeyPair& k : c.keys) f.feed.key(k);
        f.feed.key(ext(kScanF3));  // F3 only warns: the editor stays where it is
        f.feed.then([&] {
            EXPECT_EQ(f.editing(), c.at);
            EXPECT_EQ(f.screenAttr(c.at.row, c.at.col), 0xF1);
            // The one warning is the one from F3, so a move with nowhere to go, such as Up on F1's
            // first line, has to be silent.
            EXPECT_EQ(f.warnings(), 1);
        });
        f.feed.key(kAlt1);
        EXPECT_EQ(runUserKeySetup(f.t), kSetupLeave);
    }
}

TEST(UserKeySetup, TabFromF8sStringStaysThere) {
    UserKeysFixture f;
    // Two Tabs pass one key, so 14 of them go from F1's label to F8's label on row 19.
    for (int k = 0; k < 7; ++k) f.feed.keys({kTab, kTab});
    f.feed.keys({kTab, chr('x'), kTab});
    // After the x the cursor would stand in column 34. Column 33 shows that the last Tab ended the
    // edit and began a new one at the start of the same string.
    f.feed.then([&] { EXPECT_EQ(f.editing(), (Spot{19, 33})); });
    f.feed.key(fkey(7));
    EXPECT_EQ(runUserKeySetup(f.t), kSetupBack);
    EXPECT_STREQ(f.t.config.userKeys[7].string, "xOj") << "x typed over the ESC";
}

TEST(UserKeySetup, EnterInAStringIsStoredAndTabEndsTheEdit) {
    UserKeysFixture f;
    // End moves behind the default ESC O c, so the a is added and not typed over the ESC. Enter,
    // Esc and line feed are then stored as characters; only the closing Tab moves on.
    f.feed.keys({kTab, kEnd, chr('a'), kEnter, kEsc, chr('\n'), kTab});
    f.feed.then([&] { EXPECT_EQ(f.editing(), (Spot{7, 20})); });
    f.feed.key(kAlt1);
    runUserKeySetup(f.t);
    EXPECT_STREQ(f.t.config.userKeys[0].string, "\x1bOca\r\x1b\n");
}

TEST(UserKeySetup, LabelEditsKeepSixteenCharacters) {
    UserKeysFixture f;
    // Line 1 of F1 emptied: eight spaces; line 2 typed over.
    f.feed.keys({kDel, kDel, kDel, kDel, kDel, kDel, kDel, kDel, kDown});
    f.feed.type("Hi");
    f.feed.key(kDown);
    f.feed.then([&] {
        EXPECT_EQ(label(f.t, 0), "        Hi      ");
        // The label field has one byte more than its 16 characters, and the edits must leave that
        // byte zero.
        EXPECT_EQ(f.t.config.userKeys[0].label[16], 0);
    });
    // F8 on a label line clears from the cursor: the line is edited from position 0, so
    // all of F2's line 1 goes.
    f.feed.key(fkey(8));
    // F2's second line is blank by default, so clearing the first line makes the whole label
    // spaces.
    f.feed.then([&] { EXPECT_EQ(label(f.t, 1), std::string(16, ' ')); });
    f.feed.key(kAlt1);
    runUserKeySetup(f.t);
}

TEST(UserKeySetup, ClearToEndCutsTheStringAtTheCursor) {
    UserKeysFixture f;
    std::strcpy(f.t.config.userKeys[0].string, "abcdefgh");
    // Three steps right from column 33 put the cursor on column 36, at index 3, so the cut keeps
    // "abc".
    f.feed.keys({kTab, ext(kScanRight), ext(kScanRight), ext(kScanRight), fkey(8)});
    f.feed.then([&] {
        EXPECT_STREQ(f.t.config.userKeys[0].string, "abc");
        EXPECT_EQ(f.screenText(5, 33, 5), "abc\xF9\xF9") << "drawn again by the next edit";
        EXPECT_EQ(f.editing(), (Spot{5, 36})) << "the cursor keeps its place";
    });
    f.feed.key(kAlt1);
    runUserKeySetup(f.t);
}

TEST(UserKeySetup, DefaultValuesRestoreAllEightKeysAndNothingElse) {
    UserKeysFixture f;
    for (int k = 0; k < 8; ++k) {
        std::memcpy(f.t.config.userKeys[k].label, "edited label....", 16);
        std::strcpy(f.t.config.userKeys[k].string, "edited");
    }
    // Two settings that are not user keys, set to marked values so that a wider reset would show
    // at the end of the test.
    f.t.config.speed = 6;
    f.t.config.enterKey[0] = 'q';
    // F4 comes in the middle of editing F1's string. The loop below expects ESC O c for F1 too, so
    // the z in progress must not be stored over the restored default.
    f.feed.keys({kTab, chr('z'), fkey(4)});
    f.feed.then([&] {
        EXPECT_EQ(f.screenText(19, 20, 8), "   F8   ");
        EXPECT_EQ(f.screenText(19, 33, 4), "\x1bOj\xF9");
    });
    f.feed.key(kAlt1);
    runUserKeySetup(f.t);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Five visible positions and 11 spaces make the 16 of a label.
        EXPECT_EQ(label(f.t, k), "   F" + std::to_string(k + 1) + std::string(11, ' '));
        // The last character counts up with the key: c for F1 (k = 0), j for F8 (k = 7).
        const std::string want = {'\x1b', 'O', static_cast<char>('c' + k)};
        EXPECT_EQ(std::string(f.t.config.userKeys[k].string), want);
    }
    EXPECT_EQ(f.t.config.speed, 6);
    EXPECT_EQ(f.t.config.enterKey[0], 'q');
}

TEST(UserKeySetup, AFullStringIsSavedAndLoadedWhole) {
    UserKeysFixture f;
    // mkdtemp writes the final name into this array, so it has to be writable and can't be a
    // pointer to a literal.
    char tmpl[] = "/tmp/tavik-userkeys-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    f.t.paths.configDirectory = dir;
    // As long as the string field is wide. The first three characters go over the default ESC O c,
    // so nothing of the default may be left.
    const std::string full = "0123456789abcdefghijklmnopqrstuvwxy";  // 35
    f.feed.key(kTab);
    f.feed.type(full);
    f.feed.key(kAlt1);
    runUserKeySetup(f.t);
    EXPECT_EQ(std::string(f.t.config.userKeys[0].string), full);
    ASSERT_EQ(saveConfig(f.t), 0);
    // Wiped in memory first, so the text compared below can only have come from the file.
    std::memset(f.t.config.userKeys[0].string, 0, sizeof f.t.config.userKeys[0].string);
    loadConfig(f.t);
    EXPECT_EQ(std::string(f.t.config.userKeys[0].string), full);
    fs::remove_all(dir);
}

TEST(UserKeySetup, KeysWithoutAMeaningHereWarn) {
    UserKeysFixture f;
    f.feed.keys({fkey(3), fkey(5), fkey(6), chr('`'), chr('~')});  // outside the key characters
    f.feed.then([&] {
        EXPECT_EQ(f.warnings(), 5);
        // The label being unchanged shows that the last two characters were refused and not just
        // warned about.
        EXPECT_EQ(label(f.t, 0), "   F1           ");
    });
    f.feed.key(kAlt1);
    runUserKeySetup(f.t);
}

// From OPTIONS SETUP: F7 there and back, and leaving from here.
TEST(UserKeySetup, NextSetupGoesBackToOptionsSetupOrLeavesIt) {
    struct Case {
        pc::KeyPair key;
        bool backOnThePage;
    } cases[] = {{fkey(7), true}, {kAlt1, false}, {kAlt2, false}};
    for (const Case& c : cases) {
        UserKeysFixture f;
        // With the network as the link, runSetup has a port to work with and needs no serial line.
        f.t.session.kernelAvailable = true;
        f.t.config.commPort = 4;
        f.push("keep me");
        f.feed.key(fkey(7));
        // Typed over the first space of F1's label, to show that the edit is kept whichever way
        // the page is left.
        f.feed.key(chr('Q'));
        f.feed.key(c.key);
        // F7 only returns to OPTIONS SETUP, which then needs a leaving key of its own; Alt-1 and
        // Alt-2 end both pages at once.
        if (c.backOnThePage) {
            f.feed.key(chr(' '));
            f.feed.then([&] {
                EXPECT_EQ(f.screenText(1, 33, 13), "OPTIONS SETUP");
                EXPECT_EQ(f.screenText(5, 1, 19), "Communications Port");
                EXPECT_EQ(f.screenAttr(5, 1), 0x70);
            });
            f.feed.key(kAlt1);
        }
        EXPECT_EQ(runSetup(f.t), 1);
        EXPECT_EQ(label(f.t, 0), "Q  F1           ");
        // The F7 case finally leaves with Alt-1, so the host's text survives only in the Alt-2
        // case.
        EXPECT_EQ(f.text(0), c.key.scan == kScanAlt2 ? "keep me" : "");
    }
}

}  // namespace
}  // namespace tavik::test
