// The keys of an IBM enhanced (101/102-key) keyboard and the (ASCII, scan code) pairs its
// BIOS returns for them through INT 16h service 10h. Every presenter turns its own key
// events into a `KeyStroke` (which physical key, which shift keys held) through a table of
// its own; `biosPair` then gives the pair from the one table of the BIOS.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace front {

// Physical keys, named by their legend; the keypad keys by their NumLock-off legend.
// clang-format off
enum class PcKey : uint8_t {
    Esc,
    D1, D2, D3, D4, D5, D6, D7, D8, D9, D0, Minus, Equals, Backspace,
    Tab, Q, W, E, R, T, Y, U, I, O, P, LeftBracket, RightBracket, Enter,
    A, S, D, F, G, H, J, K, L, Semicolon, Quote, Backquote, Backslash,
    Z, X, C, V, B, N, M, Comma, Period, Slash, Space,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // The numeric keypad (NumLock off legends for 0..9 and ".").
    KpStar, KpMinus, KpPlus, KpSlash, KpEnter,
    KpHome, KpUp, KpPgUp, KpLeft, Kp5, KpRight, KpEnd, KpDown, KpPgDn, KpIns, KpDel,
    // The separate ("grey") cursor and editing block.
    Ins, Del, Home, End, PgUp, PgDn, Up, Down, Left, Right,
    Count
};
// clang-format on

struct Mods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool numLock = false;
    bool capsLock = false;
    bool operator==(const Mods&) const = default;
};

// One key press as a presenter saw it; `ctrlBreak` stands for Ctrl-Break (or Ctrl-Pause),
// which the BIOS never queues: it sets the break flag instead.
struct KeyStroke {
    PcKey key = PcKey::Count;
    Mods mods{};
    bool ctrlBreak = false;
    // A character the keyboard has no key for (typed in the user's terminal or in a
    // script): queued as the BIOS queues an Alt-keypad code, (code, 0). Used when
    // key is Count and ctrlBreak is false.
    int altCode = -1;
};

// The pair the BIOS returns, or nothing when the BIOS ignores that combination
// (Ctrl-1, Alt with a keypad digit, ...). Alt takes precedence over Ctrl, Ctrl over
// Shift, as in the BIOS keyboard handler; CapsLock works as Shift on the letters, NumLock
// as Shift on the keypad digits and ".".
std::optional<pc::KeyPair> biosPair(PcKey key, Mods mods);
std::optional<pc::KeyPair> biosPair(const KeyStroke& k);

// The key and Shift state that type an ASCII character 32..126 or a control code 0..31
// or 127 on a US keyboard (control codes: Ctrl with a letter or punctuation key,
// Enter 13, Tab 9, Esc 27, Backspace 8, 127 as Ctrl-Backspace).
std::optional<KeyStroke> strokeForAscii(uint8_t ch);

// Puts a stroke into the machine's keyboard: the BIOS pair, or the break flag. Returns
// false when the combination gives no key or the queue is full.
bool deliver(pc::Keyboard& keyboard, const KeyStroke& k);
// Delivers keys from the front of `keys` in order while the keyboard queue has room (a
// Ctrl-Break needs none), so that a burst (a paste, a script line) waits instead of being
// dropped. Returns how many were taken off.
size_t deliverWhileRoom(pc::Keyboard& keyboard, std::deque<KeyStroke>& keys);

// The name of a key as scripts and the README write it ("a", "F1", "Grey-Del",
// "Keypad-Enter"), and the reverse (case-insensitive). See script_keys.h.
std::string_view keyName(PcKey key);
std::optional<PcKey> keyFromName(std::string_view name);

}  // namespace front
