// The keys that go to the host: BIOS pairs in, bytes on the link out.
#include <gtest/gtest.h>

#include <cstring>

#include "keys_fixture.h"

namespace tavik::test {
namespace {

// Pairs of ASCII and scan codes are pushed into the emulated keyboard, and the bytes that come out
// on the link are compared with the expected ones. A table covers the plain translations, with a
// fresh fixture for each row and an optional function that changes settings first. The later tests
// take up what a single press cannot show: strings that fill their field, local echo, the split of
// a key into an event, and the tables of key strings with their defaults and reset. Those tables
// are shared state, since the host's strings, the user's settings and the active bank all change
// what the same key sends.
constexpr uint8_t kGrey = 0xE0;

// The expected bytes are a C string, so a row cannot expect a zero byte: the comparison would end
// there.
struct KeyCase {
    const char* name;
    uint8_t ascii;
    uint8_t scan;
    void (*prepare)(Tavik&);  // settings for the case, or nullptr
    const char* sends;
};

void userKeysActive(Tavik& t) {
    t.keys.activeLabelBank = kUserBank;
    std::strcpy(t.config.userKeys[0].string, "ls -l\r");
}
// The user string is filled in before the bank is switched, so a wrong choice of bank would send
// "ls -l" and be noticed.
void systemKeysActive(Tavik& t) {
    userKeysActive(t);
    t.keys.activeLabelBank = kSystemBank;
}
void swapDelete(Tavik& t) { t.config.swapDelete = 1; }
// The literal is four bytes plus its terminator, so all five bytes of the field are set. Copying
// it as a string would stop after the first zero and leave the last two as they were.
void enterCrLf(Tavik& t) { std::memcpy(t.config.enterKey, "\r\n\0\0", 5); }
void hostHome(Tavik& t) { std::strcpy(t.keys.editingKeyStrings[kEditHome].data(), "HOME"); }
void hostCtrlEnd(Tavik& t) { std::strcpy(t.keys.editingKeyStrings[kEditCtrlEnd].data(), "\x1b[K"); }
void hostEsc(Tavik& t) { std::strcpy(t.keys.editingKeyStrings[kEditEsc].data(), "\x1b\x1b"); }
// Return is expected to send a carriage return even with this setting, which shows that the key
// does not consult it.
void returnKeyLf(Tavik& t) { t.config.returnKey = 0; }

// kGrey has two uses here. As the ASCII byte it marks the grey copy of an extended key, and only
// that copy takes the host's string: Home sends "HOME" when grey and the fixed sequence from the
// keypad. As the scan code beside 13 or a slash it marks the keypad key. The function keys
// overlap: F9 to F12 send the letters o to r and Ctrl-F1 to Ctrl-F10 send q to z, so F11 and
// Ctrl-F1 share q.
const KeyCase kKeyCases[] = {
    {"letter", 'a', 0x1E, nullptr, "a"},
    {"Return whatever returnKey says", 13, 0x1C, returnKeyLf, "\r"},
    {"keypad Enter sends enterKey", 13, kGrey, enterCrLf, "\r\n"},
    {"Alt-Enter sends enterKey", 0, 0x1C, enterCrLf, "\r\n"},
    {"Alt-keypad Enter sends enterKey", 0, 0xA6, enterCrLf, "\r\n"},
    {"keypad slash", '/', kGrey, nullptr, "/"},
    {"Backspace", 8, 0x0E, nullptr, "\b"},
    {"Ctrl-Backspace", 127, 0x0E, nullptr, "\x7f"},
    {"Tab", 9, 0x0F, nullptr, "\t"},
    {"Ctrl-C is a character", 3, 0x2E, nullptr, "\x03"},
    {"Esc default", 27, 0x01, nullptr, "\x1b"},
    {"Esc programmed by the host", 27, 0x01, hostEsc, "\x1b\x1b"},
    {"Shift-Tab", 0, 0x0F, nullptr, "\x1b[Z"},
    {"Ctrl-Tab", 0, 0x94, nullptr, "\x1b[Z"},
    {"F1 with user keys", 0, 0x3B, userKeysActive, "ls -l\r"},
    {"F1 with system keys", 0, 0x3B, systemKeysActive, "\x1bOc"},
    {"F8 with system keys", 0, 0x42, systemKeysActive, "\x1bOj"},
    {"F9", 0, 0x43, nullptr, "\x1bNo"},
    {"F10", 0, 0x44, nullptr, "\x1bNp"},
    {"F11", 0, 0x85, nullptr, "\x1bNq"},
    {"Ctrl-F1 equals F11", 0, 0x5E, nullptr, "\x1bNq"},
    {"F12", 0, 0x86, nullptr, "\x1bNr"},
    {"Ctrl-F2 equals F12", 0, 0x5F, nullptr, "\x1bNr"},
    {"Ctrl-F4", 0, 0x61, nullptr, "\x1bNt"},
    {"Ctrl-F5", 0, 0x62, nullptr, "\x1bNu"},
    {"Ctrl-F10", 0, 0x67, nullptr, "\x1bNz"},
    {"Shift-F1 with user keys active", 0, 0x54, userKeysActive, "\x1bOC"},
    {"Shift-F8", 0, 0x5B, nullptr, "\x1bOJ"},
    {"Shift-F9", 0, 0x5C, nullptr, "\x1bNO"},
    {"Shift-F10", 0, 0x5D, nullptr, "\x1bNP"},
    {"Alt-F1", 0, 0x68, nullptr, "\x1bNQ"},
    {"Shift-F11 equals Alt-F1", 0, 0x87, nullptr, "\x1bNQ"},
    {"Shift-F12 equals Alt-F2", 0, 0x88, nullptr, "\x1bNR"},
    {"Alt-F4", 0, 0x6B, nullptr, "\x1bNT"},
    {"Alt-F5", 0, 0x6C, nullptr, "\x1bNU"},
    {"Alt-F10", 0, 0x71, nullptr, "\x1bNZ"},
    {"Up", 0, 0x48, nullptr, "\x1b[A"},
    {"grey Down", kGrey, 0x50, nullptr, "\x1b[B"},
    {"Left", 0, 0x4B, nullptr, "\x1b[D"},
    {"Right", 0, 0x4D, nullptr, "\x1b[C"},
    {"keypad 5", 0, 0x4C, nullptr, "5"},
    {"Home", 0, 0x47, nullptr, "\x1b[H"},
    {"grey Home with the host's string", kGrey, 0x47, hostHome, "HOME"},
    {"keypad Home ignores the host's string", 0, 0x47, hostHome, "\x1b[H"},
    {"End", 0, 0x4F, nullptr, "\x1b[24;1H"},
    {"PgUp", 0, 0x49, nullptr, "\x1b[V"},
    {"PgDn", kGrey, 0x51, nullptr, "\x1b[U"},
    {"Ins", kGrey, 0x52, nullptr, "\x1b[@"},
    {"grey Del", kGrey, 0x53, nullptr, "\x1b[P"},
    {"grey Del ignores swapDelete", kGrey, 0x53, swapDelete, "\x1b[P"},
    {"keypad Del", 0, 0x53, nullptr, "\x1b[P"},
    {"keypad Del with swapDelete", 0, 0x53, swapDelete, "\x7f"},
    {"Ctrl-Del", kGrey, 0x93, nullptr, "\x7f"},
    {"Ctrl-Del with swapDelete", kGrey, 0x93, swapDelete, "\x1b[P"},
    {"Ctrl-Left", 0, 0x73, nullptr, "\x1b[ A"},
    {"Ctrl-Right", 0, 0x74, nullptr, "\x1b[ @"},
    {"Ctrl-Up", kGrey, 0x8D, nullptr, "\x1b[T"},
    {"Ctrl-Down", kGrey, 0x91, nullptr, "\x1b[S"},
    {"Ctrl-Home", kGrey, 0x77, nullptr, "\x1b[2J"},
    {"Ctrl-PgDn", kGrey, 0x76, nullptr, "\x1b" "c"},
    {"Ctrl-Ins", kGrey, 0x92, nullptr, "\x1b[L"},
    {"grey Ctrl-End with the host's string", kGrey, 0x75, hostCtrlEnd, "\x1b[K"},
};

TEST(KeyboardTranslation, KeysSendTheirBytes) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row keeps one row's settings from changing what the next row
        // sends.
        KeysFixture f;
        if (c.prepare) c.prepare(f.t);
        EXPECT_EQ(f.press(c.ascii, c.scan), c.sends);
        EXPECT_TRUE(f.machine.speaker.log().empty()) << "a sent key sounds no signal";
    }
}

TEST(KeyboardTranslation, HostEmptyingAGreyEntryRestoresTheFixedSequence) {
    KeysFixture f;
    std::strcpy(f.t.keys.editingKeyStrings[kEditHome].data(), "X");
    EXPECT_EQ(f.press(kGrey, 0x47), "X");
    // A zero in the first byte is enough to empty the entry; the bytes behind it do not count. The
    // key then falls back to its fixed sequence instead of sending nothing.
    f.t.keys.editingKeyStrings[kEditHome][0] = 0;
    EXPECT_EQ(f.press(kGrey, 0x47), "\x1b[H");
}

TEST(KeyboardTranslation, EmptyFunctionKeyStringSendsNothingAndIsNotASignal) {
    KeysFixture f;
    // Index 2 is F3, whose scan code is 0x3B + 2 = 0x3D. The user bank is the active one at
    // start-up, so this is the string the key looks up.
    f.t.config.userKeys[2].string[0] = 0;
    EXPECT_EQ(f.press(0, 0x3D), "");
    EXPECT_TRUE(f.machine.speaker.log().empty());
}

TEST(KeyboardTranslation, FullLengthFieldsStopAtTheirEnd) {
    // A string that fills its field to the last byte is sent whole and no further.
    KeysFixture f;
    FKeyRecord& r = f.t.config.userKeys[0];
    // Filling the whole field overwrites its terminator, so the sender must stop at the field's
    // size. Code that looked only for a zero would run on into whatever lies behind.
    std::memset(r.string, 'x', sizeof r.string);
    std::memset(f.t.keys.editingKeyStrings[kEditPgUp].data(), 'p', kEditingKeySlot);
    std::memcpy(f.t.config.enterKey, "abcde", 5);
    EXPECT_EQ(f.press(0, 0x3B), std::string(sizeof r.string, 'x'));
    EXPECT_EQ(f.press(kGrey, 0x49), std::string(kEditingKeySlot, 'p'));
    EXPECT_EQ(f.press(13, kGrey), "abcde");
}

// The cursor gives the echo away. Echoing "xyz" would put "b" in column 4 instead of 1, and
// echoing the carriage return would put it over the "a" in column 0.
TEST(KeyboardTranslation, LocalEchoOnTheNetworkShowsSingleBytesButNotStrings) {
    KeysFixture f;
    f.t.config.localEcho = 1;
    std::strcpy(f.t.config.userKeys[0].string, "xyz");
    EXPECT_EQ(f.press('a', 0x1E), "a");
    EXPECT_EQ(f.press(0, 0x3B), "xyz");   // F1: one string
    EXPECT_EQ(f.press(13, kGrey), "\r");  // keypad Enter: the Enter string
    EXPECT_EQ(f.press('b', 0x30), "b");
    EXPECT_EQ(f.t.screen.cell(0, 0)[0], 'a');
    EXPECT_EQ(f.t.screen.cell(0, 1)[0], 'b') << "the strings were not echoed";
}

TEST(KeyboardTranslation, HostBankOutOfRangeFallsBackToSystemKeys) {
    KeysFixture f;
    // No record exists for such a bank: fkeyRecord already gives null for bank 6. The number must
    // therefore be replaced before the lookup.
    f.t.keys.activeLabelBank = 9;
    EXPECT_EQ(f.press(0, 0x3B), "\x1bOc");
}

// An ASCII byte other than 0 and 0xE0 makes the key a character, and its scan code goes to
// charScan; otherwise the code goes to scan. Keeping charScan is what lets 13 with 0xE0, the
// keypad Enter, be told from Return.
TEST(KeyboardTranslation, ReadKeySplitsCharacterAndScanCodes) {
    KeysFixture f;
    EXPECT_EQ(readKey(f.t), 0);
    struct {
        uint8_t ascii, scan;
        KeyEvent event;
    } const cases[] = {
        {'a', 0x1E, {'a', 0, 0x1E}},
        {13, 0xE0, {13, 0, 0xE0}},
        {0, 0x3B, {0, 0x3B, 0}},
        {0xE0, 0x47, {0xE0, 0x47, 0}},
    };
    // All pairs are queued before the first read, so the loop also checks that they come out in
    // order, one for each call.
    for (const auto& c : cases) f.machine.keyboard.push(c.ascii, c.scan);
    for (const auto& c : cases) {
        ASSERT_EQ(readKey(f.t), 1);
        EXPECT_EQ(f.t.keys.event.ascii, c.event.ascii);
        EXPECT_EQ(f.t.keys.event.scan, c.event.scan);
        EXPECT_EQ(f.t.keys.event.charScan, c.event.charScan);
    }
    EXPECT_EQ(readKey(f.t), 0);
}

TEST(KeyTables, StartUpDefaults) {
    KeysFixture f;
    Tavik& t = f.t;
    EXPECT_EQ(t.keys.activeLabelBank, kUserBank);
    EXPECT_STREQ(fkeyRecord(t, 0, 0)->label, "   F1           ");
    EXPECT_STREQ(fkeyRecord(t, 0, 7)->label, "   F8           ");
    EXPECT_STREQ(fkeyRecord(t, 1, 4)->label, "   F5           ");
    EXPECT_STREQ(fkeyRecord(t, 1, 4)->string, "\x1bOg");
    // The other banks have labels by default, but this one starts as 16 blanks.
    EXPECT_STREQ(fkeyRecord(t, 3, 0)->label, std::string(16, ' ').c_str());
    EXPECT_STREQ(fkeyRecord(t, 0, 13)->string, "\x1bNt");
    // Record 27 is the last of a bank, as index 28 gives null below. It lies 14 behind record 13
    // and holds the upper-case form of its sequence.
    EXPECT_STREQ(fkeyRecord(t, 0, 27)->string, "\x1bNT");
    EXPECT_STREQ(t.keys.editingKeyStrings[kEditEnd].data(), "\x1b[24;1H");
    // An empty entry does not make the key dead: Ctrl-Home still sends its fixed sequence, as the
    // key table above expects.
    EXPECT_STREQ(t.keys.editingKeyStrings[kEditCtrlHome].data(), "");
    // Bank 1 records 0..7 are the configuration's user keys themselves.
    EXPECT_EQ(fkeyRecord(t, 1, 0), &t.config.userKeys[0]);
    EXPECT_NE(fkeyRecord(t, 1, 8), nullptr);
    // A bank or index out of range, negative ones included, gives null, so a caller with unchecked
    // numbers must test the result.
    EXPECT_EQ(fkeyRecord(t, 6, 0), nullptr);
    EXPECT_EQ(fkeyRecord(t, 0, 28), nullptr);
    EXPECT_EQ(fkeyRecord(t, -1, 0), nullptr);
}

// One string of each kind is changed first. The reset puts back the system string and the Del
// entry and returns to the user bank, but "mine" must survive, because the user's strings belong
// to the configuration.
TEST(KeyTables, FullResetRestoresSystemKeysButNotUserKeys) {
    KeysFixture f;
    Tavik& t = f.t;
    std::strcpy(fkeyRecord(t, 0, 0)->string, "changed");
    std::strcpy(t.config.userKeys[0].string, "mine");
    std::strcpy(t.keys.editingKeyStrings[kEditDel].data(), "");
    t.keys.activeLabelBank = kHostBank;
    setDefaultKeyStrings(t);
    EXPECT_STREQ(fkeyRecord(t, 0, 0)->string, "\x1bOc");
    EXPECT_STREQ(t.config.userKeys[0].string, "mine");
    EXPECT_STREQ(t.keys.editingKeyStrings[kEditDel].data(), "\x1b[P");
    EXPECT_EQ(t.keys.activeLabelBank, kUserBank);
}

}  // namespace
}  // namespace tavik::test
