// Keyboard translation: a PC key read from the BIOS keyboard becomes what the host
// receives. Character keys go out as they are; function, cursor and editing keys send the
// 615's sequences from fixed and programmable string tables; the Alt and special keys are
// left to the command keys (command_keys.h).
#pragma once

#include <cstdint>

#include "tavik/session/key_state.h"

namespace tavik {

struct Tavik;

// Reads one key: 0 when none is waiting; otherwise 1 with t.keys.event filled in.
int readKey(Tavik& t);

// Waits for a key (the machine runs meanwhile: presenters, time) and reads it into
// t.keys.event.
void waitForKey(Tavik& t);

// Sends a byte (sendByte) or a zero-terminated string (sendString). An empty string
// sends nothing. Returns the link's result (0: sent).
int sendKey(Tavik& t, uint8_t byte);
int sendKey(Tavik& t, const char* text);

// Record k (0..27) of bank b (0..5); bank 1 records 0..7 are the user keys of the
// configuration. Out-of-range numbers give nullptr.
FKeyRecord* fkeyRecord(Tavik& t, int bank, int k);

// Start-up: the labels of records 0..7 of every bank become 16 spaces, then the
// defaults below; the user keys get the same labels and strings as bank 0's F1 to F8
// (call before the configuration file is loaded).
void initKeyTables(Tavik& t);
// The defaults set at start-up and by the full terminal reset: bank 0 labels and
// strings, the editing-key strings, and the user bank active.
void setDefaultKeyStrings(Tavik& t);
// The factory user keys (bank 1 records 0..7): label "   Fk" padded to 16, ESC O c..j.
void setDefaultUserKeys(Tavik& t);

// What translateKey did with a key.
enum KeyOutcome : int {
    kKeySent = 0,       // bytes went (or, for an empty string, were due) to the host
    kKeyNotTranslated,  // not a key of the translation tables: a command key or unassigned
    kKeyUnassigned,     // a table key without a meaning now (Ctrl-End with no string)
    kKeyDropDtr,        // Ctrl-PgUp without a host string: the drop-DTR command
};

// Sends what the key of `event` sends; the command keys are the caller's.
int translateKey(Tavik& t, const KeyEvent& event);

}  // namespace tavik
