// The one-line editor: its keys, insert and overwrite, the cursor limits, the exit sets,
// and what it draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "setup_fixture.h"
#include "tavik/screen/video.h"

namespace tavik::test {
namespace {

// Upper case, punctuation and control characters are left out, so '#' is refused in the table
// below, and a control character can be typed only by a case that brings its own allowed set.
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz0123456789 ";
// The exit scans list the editor's own keys too: they must still never end an edit.
constexpr char kExitScans[] = {static_cast<char>(kScanShiftTab),
                               static_cast<char>(kScanUp),
                               static_cast<char>(kScanDown),
                               static_cast<char>(kScanF1),
                               static_cast<char>(kScanDel),
                               static_cast<char>(kScanLeft),
                               static_cast<char>(kScanRight),
                               static_cast<char>(kScanHome),
                               static_cast<char>(kScanEnd),
                               static_cast<char>(kScanIns),
                               0};

// One scripted edit: the text, width and cursor it starts from, the keys, and the state expected
// afterwards. The cases are filled by position, so one that expects a warning must also spell out
// the 9 before it, which is the code of the Tab that ends most of the edits.
struct EditCase {
    const char* name;
    const char* start;
    int width;
    // May lie outside the text or the field on purpose: 5 in "ab" must start at 2, and 9 in a full
    // field of four cells must start at 3.
    int cursor;
    std::vector<pc::KeyPair> keys;  // the last one must end the edit
    const char* want;
    int wantCursor;
    int wantResult = 9;
    int wantWarnings = 0;
    const char* allowed = kLetters;
};

const pc::KeyPair kIns = ext(kScanIns), kDel = ext(kScanDel), kLeft = ext(kScanLeft),
                  kRight = ext(kScanRight), kHome = ext(kScanHome), kEnd = ext(kScanEnd);

// The cursor sits between 0 and the end of the text, but in a full field no further than the last
// cell. Overwriting "abcd" from 3 with x gives "abcx" and stays at 3, so y then gives "abcy".
// Inserting x at 1 of the same text shifts b and c right, drops d and moves to 2. Three Backspaces
// from 2 in "abc" leave "ac", then "c" with the cursor at 0, and the third only warns.
const EditCase kCases[] = {
    {"typing into an empty field", "", 8, 0, {chr('a'), chr('b'), kTab}, "ab", 2},
    {"overwrite at the last position replaces and stays",
     "abcd",
     4,
     3,
     {chr('x'), chr('y'), kTab},
     "abcy",
     3},
    {"insert into a full text drops its last character",
     "abcd",
     4,
     1,
     {kIns, chr('x'), kTab},
     "axbc",
     2},
    {"insert at the last position of a full text replaces it",
     "abcd",
     4,
     3,
     {kIns, chr('x'), kTab},
     "abcx",
     3},
    {"insert in the middle grows the text",
     "abc",
     6,
     1,
     {kIns, chr('x'), chr('y'), kTab},
     "axybc",
     3},
    {"Ins twice is overwrite again", "abc", 6, 0, {kIns, kIns, chr('x'), kTab}, "xbc", 1},
    {"overwrite at the end lengthens the text", "ab", 6, 2, {chr('c'), kTab}, "abc", 3},
    {"Del removes the character under the cursor, past the end nothing",
     "abc",
     6,
     1,
     {kDel, kEnd, kDel, kTab},
     "ac",
     2},
    {"Backspace removes the one before, at 0 it warns",
     "abc",
     6,
     2,
     {kBackspace, kBackspace, kBackspace, kTab},
     "c",
     0,
     9,
     1},
    {"Right stops at the end of the text", "ab", 4, 0, {kRight, kRight, kRight, kTab}, "ab", 2},
    {"Right stops at the last cell of a full field",
     "abcd",
     4,
     0,
     {kRight, kRight, kRight, kRight, kRight, kTab},
     "abcd",
     3},
    {"Left stops at 0", "abc", 6, 1, {kLeft, kLeft, chr('x'), kTab}, "xbc", 1},
    {"Home and End", "abc", 6, 1, {kEnd, chr('d'), kHome, chr('x'), kTab}, "xbcd", 1},
    {"End of a full text is its last cell", "abcd", 4, 0, {kEnd, chr('x'), kTab}, "abcx", 3},
    {"a cursor past the text starts at its end", "ab", 6, 5, {chr('x'), kTab}, "abx", 3},
    {"a cursor past the field starts at its last cell", "abcd", 4, 9, {chr('x'), kTab}, "abcx", 3},
    {"a text longer than the field is cut to it", "abcdefgh", 4, 0, {kTab}, "abcd", 0},
    {"a character not allowed warns and changes nothing",
     "ab",
     6,
     2,
     {chr('#'), kTab},
     "ab",
     2,
     9,
     1},
    {"an extended key outside the exit set warns", "ab", 6, 0, {ext(67), kTab}, "ab", 0, 9, 1},
    {"the editor's own keys never end the edit, even when listed",
     "ab",
     6,
     0,
     {kDel, kLeft, kRight, kHome, kEnd, kIns, kIns, kTab},
     "b",
     1},
    {"the grey cursor block edits like the keypad",
     "abc",
     6,
     0,
     {grey(kScanEnd), grey(kScanLeft), grey(kScanDel), kTab},
     "ab",
     2},
    {"an exit scan ends with 0", "ab", 6, 0, {ext(kScanF1)}, "ab", 0, 0},
    {"an exit character ends with its code", "ab", 6, 0, {kEnter}, "ab", 0, 13},
    {"an exit character ends even when it is allowed", "ab", 6, 0, {kTab}, "ab", 0, 9, 0, "ab\t"},
    {"any allowed byte is stored, control characters included",
     "",
     6,
     0,
     {kEsc, chr('\n'), kTab},
     "\x1b\n",
     2,
     9,
     0,
     "\x1b\n"},
};

class EditKeys : public ::testing::TestWithParam<EditCase> {};

// Runs one table row through a single call of the editor and compares the text, the cursor, the
// result, the warning count and the keys left over.
TEST_P(EditKeys, EditsTheText) {
    const EditCase& c = GetParam();
    SetupFixture f(kTab);
    // The whole script is queued before the call, because the editor takes its keys while the call
    // is running and the test gets control back only when the edit has ended.
    for (const pc::KeyPair& k : c.keys) f.keys({k});
    // Must hold the start text and its zero, which may be longer than the field: the cut case
    // copies eight characters into a field of four.
    char buf[64] = {};
    std::strcpy(buf, c.start);
    int cursor = c.cursor;
    // The cursor goes in as the start position and comes back as the final one, so the same
    // variable is checked afterwards.
    const int result = editField(f.t, 5, 10, c.width, 15, 1, 0xF9, buf, nullptr, 0, cursor,
                                 c.allowed, "\t\r", kExitScans);
    EXPECT_EQ(std::string(buf), c.want);
    EXPECT_EQ(cursor, c.wantCursor);
    EXPECT_EQ(result, c.wantResult);
    EXPECT_EQ(f.warnings(), c.wantWarnings);
    // Only the last key may end the edit. If an earlier one did, the text could still match by
    // chance, but the rest of the script would be left in the keyboard.
    EXPECT_FALSE(f.machine.keyboard.hasKey()) << "the edit ended early";
    // The result 0 doesn't say which extended key ended the edit; that is read from the key event.
    // F1 is the only exit scan that ends a case in this table, so it is compared directly.
    if (c.wantResult == 0) {
        EXPECT_EQ(f.t.keys.event.scan, kScanF1);
    }
}

INSTANTIATE_TEST_SUITE_P(EditField, EditKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditCase>& param) {
                             // Test names may hold only letters, digits and underscores, so spaces
                             // and punctuation turn into underscores. The names must also stay
                             // unique after that: two cases that differ only in punctuation would
                             // collide.
                             std::string n;
                             // The cast is needed because isalnum is undefined for a negative
                             // char.
                             for (const char* p = param.param.name; *p; ++p)
                                 n.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p
                                                                                          : '_');
                             return n;
                         });

// The 0 returned here is the same value an exit scan gives. What sets the two apart is that the
// queued key is still waiting and the text is unchanged.
TEST(EditField, WidthBelowOneReturnsAtOnceAndReadsNoKey) {
    SetupFixture f;
    f.keys({chr('a')});
    char buf[8] = "abc";
    int cursor = 0;
    EXPECT_EQ(editField(f.t, 5, 10, 0, 15, 1, 0xF9, buf, nullptr, 0, cursor, kLetters, "\t", ""),
              0);
    EXPECT_TRUE(f.machine.keyboard.hasKey());
    EXPECT_STREQ(buf, "abc");
}

// What the field shows while it waits for a key, and after the edit.
TEST(EditField, DrawsTextFillCursorCellAndHelpLine) {
    SetupFixture f;
    struct Seen {
        std::string chars, attrs;
        int cursorRow = -1, cursorCol = -1;
    } seen;
    bool looked = false;
    // No key is queued, so the editor has to wait, and the idle callback sees the field as the
    // user would. It then pushes the Tab that lets the edit end. The flag keeps a later idle call
    // from replacing the captured picture or adding a second Tab.
    const int id = f.machine.clock.addIdleCallback([&] {
        if (looked) return;
        looked = true;
        seen.chars = f.screenText(5, 10, 6);
        seen.attrs = f.attrs(5, 10, 6);
        seen.cursorRow = f.machine.video.cursorRow();
        seen.cursorCol = f.machine.video.cursorCol();
        f.keys({kTab});
    });
    char buf[8] = "abc";
    int cursor = 1;
    editField(f.t, 5, 10, 6, 15, 1, 0xF9, buf, "Press enter when completed.", 23, cursor, kLetters,
              "\t", "");
    // The callback refers to seen and looked, which are destroyed before the fixture that owns the
    // clock, so it must not stay registered.
    f.machine.clock.removeIdleCallback(id);

    ASSERT_TRUE(looked);
    EXPECT_EQ(seen.chars, "abc\xF9\xF9\xF9");
    // The field is 15 on 1, which makes 0x1F; the cursor cell swaps the two nibbles to 0xF1.
    // Cursor 1 in a field that starts at column 10 puts it on column 11.
    EXPECT_EQ(seen.attrs, "\x1F\xF1\x1F\x1F\x1F\x1F")
        << "the cursor cell is bright white behind blue";
    EXPECT_EQ(seen.cursorRow, 5);
    EXPECT_EQ(seen.cursorCol, 11);
    EXPECT_EQ(f.attrs(5, 10, 6), std::string(6, '\x1F')) << "the cursor cell is normal again";
    // 27 characters: column 40 - 13.
    EXPECT_EQ(f.screenText(23, 27, 27), "Press enter when completed.");
    EXPECT_EQ(f.attrs(23, 27, 27), std::string(27, '\x1F'));
    // A blank just left of the text proves that it begins at column 27 and not earlier.
    EXPECT_EQ(f.screenChar(23, 26), ' ');
}

TEST(EditField, HelpTextLongerThan78IsNotShown) {
    SetupFixture f;
    f.keys({kTab});
    char buf[8] = "";
    int cursor = 0;
    // 79 is the first length over the limit. The whole row is searched, so a shortened help text
    // would fail the test as well.
    const std::string help(79, 'h');
    editField(f.t, 5, 10, 6, 15, 1, 0xF9, buf, help.c_str(), 23, cursor, kLetters, "\t", "");
    EXPECT_EQ(f.screenText(23, 0, 80).find('h'), std::string::npos);
}

// Colours with bits above the nibble (the host prompt gives 31 on 16): the field is the
// byte 0x1F and the cursor cell still differs from it.
TEST(EditField, HighColourBitsKeepTheCursorCellVisible) {
    // Placing 16 in the high nibble and 31 in the low one gives 0x11F, which is 0x1F as a byte.
    // Swapped they give 0x1F0, which is 0xF0 as a byte, and those are the two attributes expected
    // below.
    SetupFixture f;
    std::string cursorAttrs;
    const int id = f.machine.clock.addIdleCallback([&] {
        // The captured string doubles as the done flag: it is empty until the first idle call
        // fills it.
        if (!cursorAttrs.empty()) return;
        cursorAttrs = f.attrs(2, 15, 2);
        f.keys({kEnter});
    });
    char buf[8] = "";
    int cursor = 0;
    editField(f.t, 2, 15, 20, 31, 16, 0xFA, buf, nullptr, 0, cursor, kLetters, "\r\x1b", "");
    f.machine.clock.removeIdleCallback(id);
    EXPECT_EQ(cursorAttrs, "\xF0\x1F");
    EXPECT_EQ(f.screenChar(2, 16), 0xFA);
}

TEST(EditField, InsertIndicatorFollowsInsAndStaysAfterTheEdit) {
    SetupFixture f;
    char buf[8] = "";
    int cursor = 0;
    f.keys({ext(kScanIns), kTab});
    editField(f.t, 5, 10, 6, 15, 1, 0xF9, buf, nullptr, 0, cursor, kLetters, "\t", "");
    EXPECT_EQ(f.screenText(24, 42, 3), "Ins");
    EXPECT_EQ(f.attrs(24, 42, 3), std::string(3, '\x07'));
    // Each edit starts in overwrite mode: Ins turns insert on again, the second one off.
    f.keys({ext(kScanIns), ext(kScanIns), kTab});
    // The indicator still reads "Ins" from the first edit when this one starts. Two presses go on
    // and then off, so it ends blank; had insert mode carried over, they would go off and then on
    // and leave "Ins" showing.
    editField(f.t, 5, 10, 6, 15, 1, 0xF9, buf, nullptr, 0, cursor, kLetters, "\t", "");
    EXPECT_EQ(f.screenText(24, 42, 3), "   ");
}

// Deleting redraws the freed positions with the fill character.
TEST(EditField, DeleteFillsTheFreedPosition) {
    SetupFixture f;
    char buf[8] = "abc";
    int cursor = 0;
    // Both deletions happen at position 0: "abc" becomes "bc" and then "c", so four of the five
    // cells must show the fill character.
    f.keys({ext(kScanDel), ext(kScanDel), kTab});
    editField(f.t, 5, 10, 5, 15, 1, 0xF9, buf, nullptr, 0, cursor, kLetters, "\t", "");
    EXPECT_EQ(f.screenText(5, 10, 5), "c\xF9\xF9\xF9\xF9");
}

// In the graphics view (the host prompt runs there) the field and the insert indicator
// are drawn from the terminal's fonts; the indicator sits on the tall layout's row 27.
TEST(EditField, GraphicsViewDrawsTheFieldAndTheIndicatorOnRow27) {
    DisplayRig rig(pc::AdapterKind::Vga);
    // The rest of the test means something only in this view, so it stops here if the rig came up
    // in another one.
    ASSERT_TRUE(isGraphicsView(rig.t));
    rig.machine.keyboard.push(ext(kScanIns));
    rig.machine.keyboard.push(chr('h'));
    rig.machine.keyboard.push(kEnter);
    // Twenty cells and the closing zero.
    char buf[21] = "";
    int cursor = 0;
    EXPECT_EQ(editField(rig.t, 2, 15, 20, 31, 16, 0xFA, buf, nullptr, 0, cursor, "abcdefgh",
                        "\r\x1b", ""),
              13);
    EXPECT_STREQ(buf, "h");
    // Reads the terminal's record of the characters it has drawn, by row and column.
    auto drawn = [&](int r, int c) { return rig.t.video.drawn[r][c]; };
    std::string ins;
    for (int c = 70; c < 73; ++c) ins.push_back(static_cast<char>(drawn(27, c).ch));
    EXPECT_EQ(ins, "Ins");
    EXPECT_EQ(drawn(2, 15).ch, 'h');
    EXPECT_EQ(drawn(2, 16).ch, 0xFA);
    EXPECT_EQ(drawn(24, 42).ch, ' ') << "not on the text displays' row";
}

}  // namespace
}  // namespace tavik::test
