/*
 * Turns key presses into the code pairs a PC program reads from the BIOS, and characters back into
 * key presses, both from the table kBios. A queued stroke goes from deliverWhileRoom to deliver,
 * which either signals Ctrl-Break or has biosPair pick one column of the key's row by the
 * modifiers held, then pushes the resulting pair. strokeForAscii searches the same columns the
 * other way, so its strokes give the wanted character again when they pass through biosPair. A
 * row's position equals its key's enum value, which lets lookups index directly; a compile-time
 * check holds the two together.
 */
#include "front/bios_keys.h"

#include <array>
#include <cctype>

#include "pc/text.h"

namespace front {

namespace {

// No real entry in kBios has this value, so biosPair can test for it after choosing a column. It
// differs from a low byte of 0, which marks a key that does give a pair but has no ASCII
// character, such as F1 with 0x3B00.
constexpr uint16_t __ = 0xFFFF;  // the BIOS ignores this combination

// Which lock key acts as Shift on a key.
enum Lock : uint8_t { kNoLock, kCapsLock, kNumLock };

// One key's result for each modifier state. A modifier selects a whole column and columns are not
// combined: Ctrl-Shift-A reads the ctrl column alone and gives 0x1E01.
struct BiosRow {
    PcKey key;
    const char* name;  // as scripts and the README write it
    uint16_t normal;   // scan code * 256 + ASCII, as INT 16h service 10h returns it
    // Repeats the normal value where Shift makes no difference, as for Esc, so that the key still
    // gives a pair with Shift held.
    uint16_t shift;
    uint16_t ctrl;
    // Apart from Space, every key that gives a pair here has ASCII 0, so programs tell Alt
    // combinations apart by scan code: Alt-A is 0x1E00 and Alt-B is 0x3000.
    uint16_t alt;
    // Also marks the letter rows: strokeForAscii takes kCapsLock to mean that the key is a letter.
    Lock lock;
};

// clang-format off
// The IBM enhanced keyboard, INT 16h service 10h, in the order of PcKey.
constexpr std::array<BiosRow, static_cast<size_t>(PcKey::Count)> kBios = {{
    //  key                  name            normal  shift   ctrl    alt
    {PcKey::Esc,          "Esc",          0x011B, 0x011B, 0x011B, 0x0100, kNoLock},
    {PcKey::D1,           "1",            0x0231, 0x0221, __,     0x7800, kNoLock},
    {PcKey::D2,           "2",            0x0332, 0x0340, 0x0300, 0x7900, kNoLock},
    {PcKey::D3,           "3",            0x0433, 0x0423, __,     0x7A00, kNoLock},
    {PcKey::D4,           "4",            0x0534, 0x0524, __,     0x7B00, kNoLock},
    {PcKey::D5,           "5",            0x0635, 0x0625, __,     0x7C00, kNoLock},
    {PcKey::D6,           "6",            0x0736, 0x075E, 0x071E, 0x7D00, kNoLock},
    {PcKey::D7,           "7",            0x0837, 0x0826, __,     0x7E00, kNoLock},
    {PcKey::D8,           "8",            0x0938, 0x092A, __,     0x7F00, kNoLock},
    {PcKey::D9,           "9",            0x0A39, 0x0A28, __,     0x8000, kNoLock},
    {PcKey::D0,           "0",            0x0B30, 0x0B29, __,     0x8100, kNoLock},
    {PcKey::Minus,        "-",            0x0C2D, 0x0C5F, 0x0C1F, 0x8200, kNoLock},
    {PcKey::Equals,       "=",            0x0D3D, 0x0D2B, __,     0x8300, kNoLock},
    {PcKey::Backspace,    "Backspace",    0x0E08, 0x0E08, 0x0E7F, 0x0E00, kNoLock},
    {PcKey::Tab,          "Tab",          0x0F09, 0x0F00, 0x9400, 0xA500, kNoLock},
    {PcKey::Q,            "q",            0x1071, 0x1051, 0x1011, 0x1000, kCapsLock},
    {PcKey::W,            "w",            0x1177, 0x1157, 0x1117, 0x1100, kCapsLock},
    {PcKey::E,            "e",            0x1265, 0x1245, 0x1205, 0x1200, kCapsLock},
    {PcKey::R,            "r",            0x1372, 0x1352, 0x1312, 0x1300, kCapsLock},
    {PcKey::T,            "t",            0x1474, 0x1454, 0x1414, 0x1400, kCapsLock},
    {PcKey::Y,            "y",            0x1579, 0x1559, 0x1519, 0x1500, kCapsLock},
    {PcKey::U,            "u",            0x1675, 0x1655, 0x1615, 0x1600, kCapsLock},
    {PcKey::I,            "i",            0x1769, 0x1749, 0x1709, 0x1700, kCapsLock},
    {PcKey::O,            "o",            0x186F, 0x184F, 0x180F, 0x1800, kCapsLock},
    {PcKey::P,            "p",            0x1970, 0x1950, 0x1910, 0x1900, kCapsLock},
    {PcKey::LeftBracket,  "[",            0x1A5B, 0x1A7B, 0x1A1B, 0x1A00, kNoLock},
    {PcKey::RightBracket, "]",            0x1B5D, 0x1B7D, 0x1B1D, 0x1B00, kNoLock},
    {PcKey::Enter,        "Enter",        0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, kNoLock},
    {PcKey::A,            "a",            0x1E61, 0x1E41, 0x1E01, 0x1E00, kCapsLock},
    {PcKey::S,            "s",            0x1F73, 0x1F53, 0x1F13, 0x1F00, kCapsLock},
    {PcKey::D,            "d",            0x2064, 0x2044, 0x2004, 0x2000, kCapsLock},
    {PcKey::F,            "f",            0x2166, 0x2146, 0x2106, 0x2100, kCapsLock},
    {PcKey::G,            "g",            0x2267, 0x2247, 0x2207, 0x2200, kCapsLock},
    {PcKey::H,            "h",            0x2368, 0x2348, 0x2308, 0x2300, kCapsLock},
    {PcKey::J,            "j",            0x246A, 0x244A, 0x240A, 0x2400, kCapsLock},
    {PcKey::K,            "k",            0x256B, 0x254B, 0x250B, 0x2500, kCapsLock},
    {PcKey::L,            "l",            0x266C, 0x264C, 0x260C, 0x2600, kCapsLock},
    {PcKey::Semicolon,    ";",            0x273B, 0x273A, __,     0x2700, kNoLock},
    {PcKey::Quote,        "'",            0x2827, 0x2822, __,     0x2800, kNoLock},
    {PcKey::Backquote,    "`",            0x2960, 0x297E, __,     0x2900, kNoLock},
    {PcKey::Backslash,    "\\",           0x2B5C, 0x2B7C, 0x2B1C, 0x2B00, kNoLock},
    {PcKey::Z,            "z",            0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, kCapsLock},
    {PcKey::X,            "x",            0x2D78, 0x2D58, 0x2D18, 0x2D00, kCapsLock},
    {PcKey::C,            "c",            0x2E63, 0x2E43, 0x2E03, 0x2E00, kCapsLock},
    {PcKey::V,            "v",            0x2F76, 0x2F56, 0x2F16, 0x2F00, kCapsLock},
    {PcKey::B,            "b",            0x3062, 0x3042, 0x3002, 0x3000, kCapsLock},
    {PcKey::N,            "n",            0x316E, 0x314E, 0x310E, 0x3100, kCapsLock},
    {PcKey::M,            "m",            0x326D, 0x324D, 0x320D, 0x3200, kCapsLock},
    {PcKey::Comma,        ",",            0x332C, 0x333C, __,     0x3300, kNoLock},
    {PcKey::Period,       ".",            0x342E, 0x343E, __,     0x3400, kNoLock},
    {PcKey::Slash,        "/",            0x352F, 0x353F, __,     0x3500, kNoLock},
    {PcKey::Space,        "Space",        0x3920, 0x3920, 0x3920, 0x3920, kNoLock},
    {PcKey::F1,           "F1",           0x3B00, 0x5400, 0x5E00, 0x6800, kNoLock},
    {PcKey::F2,           "F2",           0x3C00, 0x5500, 0x5F00, 0x6900, kNoLock},
    {PcKey::F3,           "F3",           0x3D00, 0x5600, 0x6000, 0x6A00, kNoLock},
    {PcKey::F4,           "F4",           0x3E00, 0x5700, 0x6100, 0x6B00, kNoLock},
    {PcKey::F5,           "F5",           0x3F00, 0x5800, 0x6200, 0x6C00, kNoLock},
    {PcKey::F6,           "F6",           0x4000, 0x5900, 0x6300, 0x6D00, kNoLock},
    {PcKey::F7,           "F7",           0x4100, 0x5A00, 0x6400, 0x6E00, kNoLock},
    {PcKey::F8,           "F8",           0x4200, 0x5B00, 0x6500, 0x6F00, kNoLock},
    {PcKey::F9,           "F9",           0x4300, 0x5C00, 0x6600, 0x7000, kNoLock},
    {PcKey::F10,          "F10",          0x4400, 0x5D00, 0x6700, 0x7100, kNoLock},
    {PcKey::F11,          "F11",          0x8500, 0x8700, 0x8900, 0x8B00, kNoLock},
    {PcKey::F12,          "F12",          0x8600, 0x8800, 0x8A00, 0x8C00, kNoLock},
    {PcKey::KpStar,       "Keypad-*",     0x372A, 0x372A, 0x9600, 0x3700, kNoLock},
    {PcKey::KpMinus,      "Keypad--",     0x4A2D, 0x4A2D, 0x8E00, 0x4A00, kNoLock},
    {PcKey::KpPlus,       "Keypad-+",     0x4E2B, 0x4E2B, 0x9000, 0x4E00, kNoLock},
    {PcKey::KpSlash,      "Keypad-/",     0xE02F, 0xE02F, 0x9500, 0xA400, kNoLock},
    {PcKey::KpEnter,      "Keypad-Enter", 0xE00D, 0xE00D, 0xE00A, 0xA600, kNoLock},
    {PcKey::KpHome,       "Keypad-Home",  0x4700, 0x4737, 0x7700, __,     kNumLock},
    {PcKey::KpUp,         "Keypad-Up",    0x4800, 0x4838, 0x8D00, __,     kNumLock},
    {PcKey::KpPgUp,       "Keypad-PgUp",  0x4900, 0x4939, 0x8400, __,     kNumLock},
    {PcKey::KpLeft,       "Keypad-Left",  0x4B00, 0x4B34, 0x7300, __,     kNumLock},
    {PcKey::Kp5,          "Keypad-5",     0x4C00, 0x4C35, 0x8F00, __,     kNumLock},
    {PcKey::KpRight,      "Keypad-Right", 0x4D00, 0x4D36, 0x7400, __,     kNumLock},
    {PcKey::KpEnd,        "Keypad-End",   0x4F00, 0x4F31, 0x7500, __,     kNumLock},
    {PcKey::KpDown,       "Keypad-Down",  0x5000, 0x5032, 0x9100, __,     kNumLock},
    {PcKey::KpPgDn,       "Keypad-PgDn",  0x5100, 0x5133, 0x7600, __,     kNumLock},
    {PcKey::KpIns,        "Keypad-Ins",   0x5200, 0x5230, 0x9200, __,     kNumLock},
    {PcKey::KpDel,        "Keypad-Del",   0x5300, 0x532E, 0x9300, __,     kNumLock},
    {PcKey::Ins,          "Ins",          0x52E0, 0x52E0, 0x92E0, 0xA200, kNoLock},
    {PcKey::Del,          "Del",          0x53E0, 0x53E0, 0x93E0, 0xA300, kNoLock},
    {PcKey::Home,         "Home",         0x47E0, 0x47E0, 0x77E0, 0x9700, kNoLock},
    {PcKey::End,          "End",          0x4FE0, 0x4FE0, 0x75E0, 0x9F00, kNoLock},
    {PcKey::PgUp,         "PgUp",         0x49E0, 0x49E0, 0x84E0, 0x9900, kNoLock},
    {PcKey::PgDn,         "PgDn",         0x51E0, 0x51E0, 0x76E0, 0xA100, kNoLock},
    {PcKey::Up,           "Up",           0x48E0, 0x48E0, 0x8DE0, 0x9800, kNoLock},
    {PcKey::Down,         "Down",         0x50E0, 0x50E0, 0x91E0, 0xA000, kNoLock},
    {PcKey::Left,         "Left",         0x4BE0, 0x4BE0, 0x73E0, 0x9B00, kNoLock},
    {PcKey::Right,        "Right",        0x4DE0, 0x4DE0, 0x74E0, 0x9D00, kNoLock},
}};
// clang-format on

constexpr bool tableInOrder() {
    // A row left out of the table is caught as well: the array's tail is then zero-filled, and a
    // zero key is Esc, which belongs at index 0 alone.
    for (size_t i = 0; i < kBios.size(); ++i)
        if (static_cast<size_t>(kBios[i].key) != i) return false;
    return true;
}
// biosPair and keyName index kBios by key value without comparing the key, so a misplaced row
// would silently give another key's codes or name.
static_assert(tableInOrder(), "kBios must list the keys in the order of PcKey");

// Control codes that have a key of their own besides Ctrl with a letter.
struct ControlKey {
    uint8_t code;
    PcKey key;
    // True when the code sits in the key's ctrl column, false when the plain key gives it.
    // Backspace has one entry of each kind: 0x0E08 alone and 0x0E7F with Ctrl.
    bool ctrl;
};
// Each entry has to agree with kBios, since biosPair takes the final pair from there. Code 0x1E,
// for example, names Ctrl-6, whose entry 0x071E has the low byte 0x1E.
constexpr ControlKey kControlKeys[] = {
    {0x00, PcKey::D2, true},           {0x08, PcKey::Backspace, false},
    {0x09, PcKey::Tab, false},         {0x0D, PcKey::Enter, false},
    {0x1B, PcKey::Esc, false},         {0x1C, PcKey::Backslash, true},
    {0x1D, PcKey::RightBracket, true}, {0x1E, PcKey::D6, true},
    {0x1F, PcKey::Minus, true},        {0x7F, PcKey::Backspace, true},
};

}  // namespace

std::optional<pc::KeyPair> biosPair(PcKey key, Mods mods) {
    // Count means "no key" in a KeyStroke and would index one past the end of the table.
    if (key >= PcKey::Count) return std::nullopt;
    const BiosRow& row = kBios[static_cast<size_t>(key)];
    uint16_t code;
    // The order of these tests sets the precedence: with Alt and Ctrl both held on A, the result
    // is 0x1E00 and the ctrl column is not looked at.
    if (mods.alt) {
        code = row.alt;
    } else if (mods.ctrl) {
        code = row.ctrl;
    } else {
        bool shifted = mods.shift;
        // A lock inverts Shift instead of forcing it, so Shift with CapsLock on types a small
        // letter: A gives 0x1E61, not 0x1E41. The locks affect neither the Alt nor the Ctrl
        // column.
        if ((row.lock == kCapsLock && mods.capsLock) || (row.lock == kNumLock && mods.numLock))
            shifted = !shifted;
        code = shifted ? row.shift : row.normal;
    }
    if (code == __) return std::nullopt;
    // The ASCII code is the low byte and goes first, the scan code is the high byte: 0x1E61
    // becomes {0x61, 0x1E}.
    return pc::KeyPair{static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
}

std::optional<pc::KeyPair> biosPair(const KeyStroke& k) {
    // The default altCode of -1 fails this test and falls through to the key lookup, which returns
    // nothing for Count. ctrlBreak is not examined here, so deliver has to deal with it
    // beforehand.
    if (k.key == PcKey::Count && k.altCode >= 0 && k.altCode <= 255)
        return pc::KeyPair{static_cast<uint8_t>(k.altCode), 0};
    return biosPair(k.key, k.mods);
}

std::optional<KeyStroke> strokeForAscii(uint8_t ch) {
    // Searched before the letters so that 8, 9 and 13 come from Backspace, Tab and Enter rather
    // than from Ctrl-H, Ctrl-I and Ctrl-M, which share those codes.
    for (const ControlKey& c : kControlKeys)
        if (c.code == ch) return KeyStroke{c.key, Mods{.ctrl = c.ctrl}};
    // The kCapsLock test keeps other keys out: code 10 is in the ctrl column of both Enter
    // (0x1C0A) and J (0x240A), and Ctrl-J is the one returned.
    if (ch >= 1 && ch <= 26) {
        // Ctrl with the letter: the letter's row has the code in its Ctrl column.
        for (const BiosRow& row : kBios)
            if (row.lock == kCapsLock && (row.ctrl & 0xFF) == ch)
                return KeyStroke{row.key, Mods{.ctrl = true}};
        return std::nullopt;
    }
    // Codes 0 to 31 and 127 have been answered by now, so in effect this turns away 128 and up.
    if (ch < 32 || ch > 126) return std::nullopt;
    for (const BiosRow& row : kBios) {
        if (row.key >= PcKey::KpStar) break;  // the main block types every character
        if ((row.normal & 0xFF) == ch && row.key != PcKey::Enter && row.key != PcKey::Tab)
            return KeyStroke{row.key, Mods{}};
        // For '!' (0x21) the row of D1 fails on its normal value 0x0231 and matches on 0x0221,
        // giving Shift-1. The stroke has both locks off; setting capsLock on a letter's stroke
        // would flip its case in biosPair.
        if ((row.shift & 0xFF) == ch && (row.shift >> 8) != 0 && row.key != PcKey::Space)
            return KeyStroke{row.key, Mods{.shift = true}};
    }
    return std::nullopt;
}

bool deliver(pc::Keyboard& keyboard, const KeyStroke& k) {
    // Comes first because a Ctrl-Break stroke normally carries no key, and biosPair would return
    // nothing for it. It succeeds even when the queue is full.
    if (k.ctrlBreak) {
        keyboard.pressCtrlBreak();
        return true;
    }
    auto pair = biosPair(k);
    if (!pair) return false;
    return keyboard.push(*pair);
}

size_t deliverWhileRoom(pc::Keyboard& keyboard, std::deque<KeyStroke>& keys) {
    size_t taken = 0;
    while (!keys.empty()) {
        // Order is kept, so a Ctrl-Break behind a key that is waiting for room waits too. The size
        // is read again for each stroke because the one before may have filled the queue.
        if (!keys.front().ctrlBreak && keyboard.size() >= pc::Keyboard::kCapacity) break;
        // The result is ignored on purpose: a combination that gives no pair is still removed and
        // counted, otherwise it would stay at the front and block the keys behind it.
        deliver(keyboard, keys.front());
        keys.pop_front();
        ++taken;
    }
    return taken;
}

std::string_view keyName(PcKey key) {
    if (key >= PcKey::Count) return {};
    return kBios[static_cast<size_t>(key)].name;
}

std::optional<PcKey> keyFromName(std::string_view name) {
    const auto same = pc::equalsIgnoreCase;
    // "Grey-Del" is looked up as "Del", the name the table holds. The size test leaves a bare
    // "Grey-" alone, which then matches no row.
    if (name.size() > 5 && same(name.substr(0, 5), "Grey-")) name.remove_prefix(5);
    for (const BiosRow& row : kBios)
        if (same(row.name, name)) return row.key;
    return std::nullopt;
}

}  // namespace front
