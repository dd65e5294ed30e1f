// Window key events: SDL scan codes and modifier bits to the BIOS pairs.
#include "front/sdl_keys.h"

#include <gtest/gtest.h>

namespace front {
namespace {

// Each case runs one scan code and its modifier bits through strokeForSdlKey and then biosPair,
// the two steps from a window key to what the BIOS keyboard would hold. A last test goes the other
// way and checks that no key of PcKey is left without a scan code. No window or event queue is
// involved, as both functions are called directly.
struct SdlCase {
    const char* what;
    SDL_Scancode sc;
    Uint16 mod;
    uint32_t expected;  // scan * 256 + ASCII; 0x10000 Ctrl-Break; 0xFFFFFFFF nothing
};

// Names the case in GoogleTest's output, which would otherwise show the struct as raw bytes.
void PrintTo(const SdlCase& c, std::ostream* os) {
    *os << c.what;
}

class SdlKeyTest : public ::testing::TestWithParam<SdlCase> {};

TEST_P(SdlKeyTest, GivesTheBiosPair) {
    const SdlCase& c = GetParam();
    auto k = strokeForSdlKey(c.sc, c.mod);
    // Starts as "nothing", so a key that gives no stroke and a stroke that has no BIOS pair both
    // end with the same value.
    uint32_t got = 0xFFFFFFFF;
    // Ctrl-Break is a flag on the stroke, so it is looked at before a pair is asked for.
    if (k && k->ctrlBreak) {
        got = 0x10000;
    } else if (k) {
        if (auto p = biosPair(*k)) got = (p->scan << 8) | p->ascii;
    }
    // The value is repeated in hex because the macro prints both numbers in decimal, where scan
    // code and ASCII cannot be told apart.
    EXPECT_EQ(got, c.expected) << c.what << std::hex << " got " << got;
}

// The cases come in groups that differ in one thing. Left and right modifiers count alike, and
// CapsLock acts on a letter as Shift does. NumLock changes only the keypad: its Del key is 0x5300
// with NumLock off and 0x532E, a full stop, with it on, while the grey Del stays 0x53E0 either
// way. Ctrl keeps that split, with 0x84E0 for the grey PgUp and 0x8400 for the keypad one. Pause
// gives something only together with Ctrl.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyTest,
    ::testing::Values(SdlCase{"a", SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
                      SdlCase{"Shift-a (right Shift)", SDL_SCANCODE_A, KMOD_RSHIFT, 0x1E41},
                      SdlCase{"CapsLock a", SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
                      SdlCase{"Ctrl-a", SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},
                      SdlCase{"Alt-x", SDL_SCANCODE_X, KMOD_LALT, 0x2D00},
                      SdlCase{"AltGr-x counts as Alt", SDL_SCANCODE_X, KMOD_RALT, 0x2D00},
                      SdlCase{"Alt-1", SDL_SCANCODE_1, KMOD_LALT, 0x7800},
                      SdlCase{"Alt-,", SDL_SCANCODE_COMMA, KMOD_LALT, 0x3300},
                      SdlCase{"Alt-=", SDL_SCANCODE_EQUALS, KMOD_LALT, 0x8300},
                      SdlCase{"Shift-Tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x0F00},
                      SdlCase{"Ctrl-Tab", SDL_SCANCODE_TAB, KMOD_LCTRL, 0x9400},
                      SdlCase{"Alt-Tab", SDL_SCANCODE_TAB, KMOD_LALT, 0xA500},
                      SdlCase{"Ctrl-Backspace", SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, 0x0E7F},
                      SdlCase{"Return", SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
                      SdlCase{"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0xE00D},
                      SdlCase{"keypad /", SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, 0xE02F},
                      SdlCase{"F1", SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},
                      SdlCase{"Shift-F1", SDL_SCANCODE_F1, KMOD_LSHIFT, 0x5400},
                      SdlCase{"Ctrl-F1", SDL_SCANCODE_F1, KMOD_LCTRL, 0x5E00},
                      SdlCase{"Alt-F1", SDL_SCANCODE_F1, KMOD_LALT, 0x6800},
                      SdlCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, 0x8500},
                      SdlCase{"Shift-F12", SDL_SCANCODE_F12, KMOD_LSHIFT, 0x8800},
                      SdlCase{"grey Del", SDL_SCANCODE_DELETE, KMOD_NONE, 0x53E0},
                      SdlCase{"grey Del with NumLock", SDL_SCANCODE_DELETE, KMOD_NUM, 0x53E0},
                      SdlCase{"keypad Del, NumLock off", SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 0x5300},
                      SdlCase{"keypad ., NumLock on", SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x532E},
                      SdlCase{"keypad 7, NumLock on", SDL_SCANCODE_KP_7, KMOD_NUM, 0x4737},
                      SdlCase{"keypad Home, NumLock off", SDL_SCANCODE_KP_7, KMOD_NONE, 0x4700},
                      SdlCase{"grey Home", SDL_SCANCODE_HOME, KMOD_NONE, 0x47E0},
                      SdlCase{"Ctrl-PgUp", SDL_SCANCODE_PAGEUP, KMOD_RCTRL, 0x84E0},
                      SdlCase{"Ctrl-keypad PgUp", SDL_SCANCODE_KP_9, KMOD_LCTRL, 0x8400},
                      SdlCase{"Ctrl-Right", SDL_SCANCODE_RIGHT, KMOD_LCTRL, 0x74E0},
                      SdlCase{"Ctrl-Break", SDL_SCANCODE_PAUSE, KMOD_LCTRL, 0x10000},
                      SdlCase{"Pause alone: nothing", SDL_SCANCODE_PAUSE, KMOD_NONE, 0xFFFFFFFF},
                      SdlCase{"a Shift key alone: nothing", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT,
                              0xFFFFFFFF},
                      SdlCase{"F13: nothing", SDL_SCANCODE_F13, KMOD_NONE, 0xFFFFFFFF}));

// Guards the table against a new PcKey that no window key reaches: such a key could be named in a
// script but never pressed in the window.
TEST(SdlKeys, EveryPcKeyHasAWindowKey) {
    // One flag for each key, indexed by the enum's value, which relies on the values running from
    // 0 up to Count without gaps.
    std::vector<bool> seen(static_cast<size_t>(PcKey::Count), false);
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        if (auto k = pcKeyForScancode(static_cast<SDL_Scancode>(sc)))
            seen[static_cast<size_t>(*k)] = true;
    // Every unreached key is reported by name, not just the first, since EXPECT lets the loop go
    // on.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << keyName(static_cast<PcKey>(i));
}

}  // namespace
}  // namespace front
