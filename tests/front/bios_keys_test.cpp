// The BIOS key table: the pairs an IBM enhanced keyboard BIOS (INT 16h service 10h)
// returns for the keys and combinations the terminal acts on.
#include "front/bios_keys.h"

#include <gtest/gtest.h>

#include "pc/keyboard.h"

namespace front {
namespace {

// Sends keys through the table by several routes. A list of key and modifier cases goes through
// biosPair, the 128 ASCII codes go to strokes and back through biosPair, strokes are delivered
// into a pc::Keyboard and read out again, and key names are turned into keys and back. The
// modifier constants serve the case list and the delivery test, while mixtures such as CapsLock
// with Shift are written out in place. The tests share no changing state, so their order does not
// matter.
constexpr Mods kNone{};
constexpr Mods kShift{.shift = true};
constexpr Mods kCtrl{.ctrl = true};
constexpr Mods kAlt{.alt = true};

struct PairCase {
    const char* what;
    PcKey key;
    Mods mods;
    // For example 0x1E61 is scan code 0x1E with ASCII 0x61, the letter a. The marker lies in the
    // same range as real pairs, so no case can expect 0xFFFF as a pair.
    uint16_t expected;  // scan * 256 + ASCII; 0xFFFF: no key
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PairCase. Without it a failing case would be listed as the raw bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.what;
}

class BiosPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(BiosPairTest, GivesTheEnhancedKeyboardPair) {
    const PairCase& c = GetParam();
    auto pair = biosPair(c.key, c.mods);
    // A combination that gives no key ends here, because the assertion further down demands the
    // opposite.
    if (c.expected == 0xFFFF) {
        EXPECT_FALSE(pair.has_value()) << c.what;
        return;
    }
    ASSERT_TRUE(pair.has_value()) << c.what;
    // Both halves are compared as one number. Googletest prints the operands in decimal, so the
    // message repeats the result in hexadecimal, as the list writes it.
    EXPECT_EQ((pair->scan << 8) | pair->ascii, c.expected)
        << c.what << std::hex << ": got " << ((pair->scan << 8) | pair->ascii);
}

// The cases pin rules as well as values. Shift and CapsLock cancel each other on a letter (0x1E61
// again) and CapsLock leaves digits alone; Shift likewise undoes NumLock on the keypad, so 7 is
// Home again, 0x4700. A grey key differs from its keypad twin by 0xE0 in the low byte, as with
// Ctrl-PgUp, 0x84E0 against 0x8400, but Alt-Del on the grey block has 0 there. The tests are named
// by position, so a case put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Keys, BiosPairTest,
    ::testing::Values(
        // letters, digits, controls
        PairCase{"a", PcKey::A, kNone, 0x1E61}, PairCase{"Shift-a", PcKey::A, kShift, 0x1E41},
        PairCase{"CapsLock a", PcKey::A, Mods{.capsLock = true}, 0x1E41},
        PairCase{"CapsLock Shift-a", PcKey::A, Mods{.shift = true, .capsLock = true}, 0x1E61},
        PairCase{"CapsLock 1 stays a digit", PcKey::D1, Mods{.capsLock = true}, 0x0231},
        PairCase{"Ctrl-C", PcKey::C, kCtrl, 0x2E03}, PairCase{"Ctrl-Z", PcKey::Z, kCtrl, 0x2C1A},
        PairCase{"7", PcKey::D7, kNone, 0x0837}, PairCase{"Shift-2", PcKey::D2, kShift, 0x0340},
        PairCase{"Ctrl-2 (NUL)", PcKey::D2, kCtrl, 0x0300},
        PairCase{"Ctrl-6", PcKey::D6, kCtrl, 0x071E},
        PairCase{"Ctrl-1: nothing", PcKey::D1, kCtrl, 0xFFFF},
        PairCase{"Enter", PcKey::Enter, kNone, 0x1C0D},
        PairCase{"Ctrl-Enter", PcKey::Enter, kCtrl, 0x1C0A},
        PairCase{"Esc", PcKey::Esc, kNone, 0x011B},
        PairCase{"Backspace", PcKey::Backspace, kNone, 0x0E08},
        PairCase{"Ctrl-Backspace", PcKey::Backspace, kCtrl, 0x0E7F},
        PairCase{"Tab", PcKey::Tab, kNone, 0x0F09},
        PairCase{"Shift-Tab", PcKey::Tab, kShift, 0x0F00},
        PairCase{"Ctrl-Tab", PcKey::Tab, kCtrl, 0x9400},
        PairCase{"Alt-Tab", PcKey::Tab, kAlt, 0xA500},
        // function keys with Shift, Ctrl and Alt
        PairCase{"F1", PcKey::F1, kNone, 0x3B00}, PairCase{"F10", PcKey::F10, kNone, 0x4400},
        PairCase{"Shift-F3", PcKey::F3, kShift, 0x5600},
        PairCase{"Ctrl-F1", PcKey::F1, kCtrl, 0x5E00},
        PairCase{"Alt-F10", PcKey::F10, kAlt, 0x7100}, PairCase{"F11", PcKey::F11, kNone, 0x8500},
        PairCase{"F12", PcKey::F12, kNone, 0x8600},
        PairCase{"Shift-F11", PcKey::F11, kShift, 0x8700},
        PairCase{"Ctrl-F12", PcKey::F12, kCtrl, 0x8A00},
        PairCase{"Alt-F12", PcKey::F12, kAlt, 0x8C00},
        // the grey block against the keypad with NumLock off
        PairCase{"grey Del", PcKey::Del, kNone, 0x53E0},
        PairCase{"keypad Del", PcKey::KpDel, kNone, 0x5300},
        PairCase{"keypad Del, NumLock", PcKey::KpDel, Mods{.numLock = true}, 0x532E},
        PairCase{"keypad 7, NumLock and Shift", PcKey::KpHome, Mods{.shift = true, .numLock = true},
                 0x4700},
        PairCase{"grey Home", PcKey::Home, kNone, 0x47E0},
        PairCase{"keypad Home", PcKey::KpHome, kNone, 0x4700},
        PairCase{"grey Up", PcKey::Up, kNone, 0x48E0},
        PairCase{"grey Up with NumLock", PcKey::Up, Mods{.numLock = true}, 0x48E0},
        PairCase{"keypad 5", PcKey::Kp5, kNone, 0x4C00},
        PairCase{"keypad Enter", PcKey::KpEnter, kNone, 0xE00D},
        PairCase{"Alt-keypad Enter", PcKey::KpEnter, kAlt, 0xA600},
        PairCase{"keypad /", PcKey::KpSlash, kNone, 0xE02F},
        PairCase{"Alt-keypad 7: nothing", PcKey::KpHome, kAlt, 0xFFFF},
        // Ctrl with the cursor and editing keys
        PairCase{"Ctrl-PgUp grey", PcKey::PgUp, kCtrl, 0x84E0},
        PairCase{"Ctrl-PgUp keypad", PcKey::KpPgUp, kCtrl, 0x8400},
        PairCase{"Ctrl-End", PcKey::End, kCtrl, 0x75E0},
        PairCase{"Ctrl-Home", PcKey::Home, kCtrl, 0x77E0},
        PairCase{"Ctrl-Left", PcKey::Left, kCtrl, 0x73E0},
        PairCase{"Ctrl-Up", PcKey::Up, kCtrl, 0x8DE0},
        PairCase{"Ctrl-Down keypad", PcKey::KpDown, kCtrl, 0x9100},
        PairCase{"Ctrl-Ins", PcKey::Ins, kCtrl, 0x92E0},
        PairCase{"Ctrl-Del", PcKey::Del, kCtrl, 0x93E0},
        PairCase{"Alt-Del grey", PcKey::Del, kAlt, 0xA300},
        // Alt-letters, Alt-digits and Alt with , . - =
        PairCase{"Alt-X", PcKey::X, kAlt, 0x2D00},
        PairCase{"Alt-Shift-X", PcKey::X, Mods{.shift = true, .alt = true}, 0x2D00},
        PairCase{"Ctrl-Alt-X: Alt wins", PcKey::X, Mods{.ctrl = true, .alt = true}, 0x2D00},
        PairCase{"Alt-1", PcKey::D1, kAlt, 0x7800}, PairCase{"Alt-8", PcKey::D8, kAlt, 0x7F00},
        PairCase{"Alt-0", PcKey::D0, kAlt, 0x8100}, PairCase{"Alt-,", PcKey::Comma, kAlt, 0x3300},
        PairCase{"Alt-.", PcKey::Period, kAlt, 0x3400},
        PairCase{"Alt--", PcKey::Minus, kAlt, 0x8200},
        PairCase{"Alt-=", PcKey::Equals, kAlt, 0x8300},
        PairCase{"Alt-/", PcKey::Slash, kAlt, 0x3500},
        PairCase{"Alt-Enter", PcKey::Enter, kAlt, 0x1C00}));

TEST(StrokeForAscii, TypesEveryPrintableCharacterAndControlCode) {
    // Each character has a key that gives it back, and the key is on the main block.
    for (int ch = 0; ch < 128; ++ch) {
        auto s = strokeForAscii(static_cast<uint8_t>(ch));
        ASSERT_TRUE(s.has_value()) << "code " << ch;
        auto pair = biosPair(*s);
        // Code 0 must come back as a pair whose ASCII half is 0, so only the optional can tell it
        // from no key at all.
        ASSERT_TRUE(pair.has_value()) << "code " << ch;
        EXPECT_EQ(pair->ascii, ch) << "code " << ch;
        // This leans on the order of PcKey, with the main block before KpStar. The ASCII check
        // alone would accept a keypad key, since KpDel with NumLock also gives a full stop.
        EXPECT_LT(s->key, PcKey::KpStar) << "code " << ch;
    }
    // The plain key where one exists: Enter, not Ctrl-M; a letter, not Shift.
    EXPECT_EQ(biosPair(*strokeForAscii('\r'))->scan, 0x1C);
    EXPECT_EQ(biosPair(*strokeForAscii(' '))->scan, 0x39);
    // 0x0D is a scan code here, the key with = and +, and not a carriage return.
    EXPECT_EQ(biosPair(*strokeForAscii('+'))->scan, 0x0D);
    // The first code past ASCII has no stroke; such characters can be delivered through altCode
    // instead.
    EXPECT_FALSE(strokeForAscii(0x80).has_value());
}

TEST(Deliver, QueuesPairsAndSetsTheBreakFlagWithoutAKey) {
    pc::Keyboard kb;
    EXPECT_TRUE(deliver(kb, KeyStroke{PcKey::F1}));
    EXPECT_TRUE(deliver(kb, KeyStroke{.ctrlBreak = true}));
    // The same combination is the 0xFFFF case of the list: deliver reports false and queues
    // nothing.
    EXPECT_FALSE(deliver(kb, KeyStroke{PcKey::D1, kCtrl}));  // no such key
    KeyStroke code;
    code.altCode = 0x9C;  // a pound sign typed from a character
    EXPECT_TRUE(deliver(kb, code));
    // Four deliveries leave two pairs, F1 and the typed code, because the break only raises its
    // flag.
    EXPECT_EQ(kb.size(), 2u);
    EXPECT_TRUE(kb.takeCtrlBreak());
    pc::KeyPair k;
    // Pairs come out in the order they went in, and taking the break flag has not removed one.
    ASSERT_TRUE(kb.read(k));
    EXPECT_EQ(k.scan, 0x3B);
    ASSERT_TRUE(kb.read(k));
    EXPECT_EQ(k.ascii, 0x9C);
    // A character delivered by its code belongs to no key, so its scan half is 0.
    EXPECT_EQ(k.scan, 0);
}

TEST(KeyNames, RoundTripAndAcceptTheGreyPrefix) {
    // The loop needs PcKey to run from 0 without gaps and Count to stay last. Two keys with the
    // same name would fail here, since a name leads back to one key only.
    for (int i = 0; i < static_cast<int>(PcKey::Count); ++i) {
        const auto key = static_cast<PcKey>(i);
        auto back = keyFromName(keyName(key));
        ASSERT_TRUE(back.has_value()) << keyName(key);
        EXPECT_EQ(*back, key) << keyName(key);
    }
    // An empty optional never equals a key, so a rejected name fails the comparison without being
    // dereferenced.
    EXPECT_EQ(keyFromName("Grey-Del"), PcKey::Del);
    EXPECT_EQ(keyFromName("keypad-enter"), PcKey::KpEnter);
    // The prefix alone names no key.
    EXPECT_FALSE(keyFromName("Grey-").has_value());
    EXPECT_FALSE(keyFromName("F13").has_value());
}

}  // namespace
}  // namespace front
