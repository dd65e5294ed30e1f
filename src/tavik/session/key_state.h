// The keyboard's state: the last key read, the six banks of function-key records, which
// bank F1 to F8 use, and the editing-key strings the host can reprogram.
#pragma once

#include <array>
#include <cstdint>

#include "tavik/config/config_record.h"

namespace tavik {

struct Tavik;

// The last key read from the BIOS keyboard.
struct KeyEvent {
    uint8_t ascii = 0;     // 0 for function and Alt keys, 0xE0 for the grey cursor/editing block
    uint8_t scan = 0;      // the scan code when ascii is 0 or 0xE0; 0 for character keys
    uint8_t charScan = 0;  // the scan code of a character key (0xE0: keypad Enter and "/")
};

inline constexpr int kFKeyBanks = 6;
inline constexpr int kFKeysPerBank = 28;  // 0..13 F1..F14, 14..27 shifted F1..F14
inline constexpr int kUserKeys = 8;       // records 0..7 of bank 1 are ConfigRecord::userKeys
inline constexpr int kSystemBank = 0;
inline constexpr int kUserBank = 1;
inline constexpr int kHostBank = 3;  // labels and strings loaded by the host

// Entries of `editingKeyStrings`.
enum EditingKey : int {
    kEditHome = 0,
    kEditEnd = 1,
    kEditPgUp = 2,
    kEditPgDn = 3,
    kEditIns = 4,
    kEditDel = 5,
    kEditEsc = 6,
    kEditCtrlHome = 7,
    kEditCtrlEnd = 8,
    kEditCtrlPgUp = 9,
    kEditCtrlPgDn = 10,
    kEditCtrlIns = 11,
    kEditCtrlDel = 12,
};
inline constexpr int kEditingKeys = 13;
inline constexpr int kEditingKeySlot = 10;  // up to 9 bytes and a terminating zero

// Local commands that arrive with later features. A command whose entry is empty gives
// the unassigned-key signal; the feature fills its entry in when it is set up. Each
// returns its status; runSetup returns 0 when the terminal must end.
struct CommandHooks {
    int (*runSetup)(Tavik&) = nullptr;         // Alt-1
    int (*dialDirectory)(Tavik&) = nullptr;    // Alt-D on a serial port
    int (*hostConnection)(Tavik&) = nullptr;   // Alt-D on TCP/IP
    int (*hangUp)(Tavik&) = nullptr;           // Alt-H
    int (*fileTransfer)(Tavik&) = nullptr;     // Alt-F
    int (*keyHelp)(Tavik&) = nullptr;          // Alt-K, Alt-/
    int (*dosShell)(Tavik&) = nullptr;         // Alt-G
    int (*emulationMenu)(Tavik&) = nullptr;    // Alt-E
    int (*welcomeScreen)(Tavik&) = nullptr;    // Alt-W
    int (*closeConnection)(Tavik&) = nullptr;  // Ctrl-PgUp on TCP/IP: local close
};

struct KeyState {
    KeyEvent event;

    // banks[b][k]: record k of bank b. Bank 1 records 0..7 are not kept here: they are
    // ConfigRecord::userKeys (saved with the configuration); fkeyRecord() (keyboard.h)
    // gives whichever is meant.
    std::array<std::array<FKeyRecord, kFKeysPerBank>, kFKeyBanks> banks{};
    int activeLabelBank = kUserBank;  // the bank F1 to F8 send and the label line shows

    std::array<std::array<char, kEditingKeySlot>, kEditingKeys> editingKeyStrings{};

    CommandHooks commands;
};

}  // namespace tavik
