// Key scripts: the keys of a run without a display, read from standard input one line at
// a time.
//
//   a, A, 7, !, ...     the key that types that character (Shift as needed)
//   Enter, Esc, Tab, Backspace, Space, F1 .. F12, Ins, Del, Home, End, PgUp, PgDn, Up,
//   Down, Left, Right   those keys; the cursor and editing names are the grey block,
//                       which "Grey-" may also name (Grey-Del)
//   Keypad-Home, Keypad-Up, Keypad-PgUp, Keypad-Left, Keypad-5, Keypad-Right,
//   Keypad-End, Keypad-Down, Keypad-PgDn, Keypad-Ins, Keypad-Del  the numeric keypad with
//                       NumLock off; Keypad-0 .. Keypad-9 and Keypad-. with NumLock on;
//                       Keypad-Enter, Keypad-/, Keypad-*, Keypad--, Keypad-+
//   Shift-, Ctrl-, Alt- before any of these, in any order and combination (Alt-X,
//                       Shift-F3, Ctrl-PgUp, Ctrl-Alt-Del); Ctrl-Break (or Break)
//   text CHARACTERS     types the characters after "text " (UTF-8; code page 437)
//   wait N              waits N clock ticks (18.2 a second) before the next line
//   # ...  or a blank line: nothing
// Names are not case-sensitive except single characters. Synonyms: Return, Escape,
// Insert, Delete, PageUp, PageDown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "front/bios_keys.h"

namespace front {

struct ScriptLine {
    enum Kind { Nothing, Keys, Wait, Error };
    Kind kind = Nothing;
    std::vector<KeyStroke> keys;
    uint64_t wait_ticks = 0;
    std::string error;  // for Error: what was wrong
};

inline constexpr uint64_t kMaxScriptWait_ticks = 18200ull * 60;  // 10 hours

ScriptLine parseScriptLine(std::string_view line);

// One key by its name, with any modifiers; false when unknown.
bool strokeFromName(std::string_view name, KeyStroke& out);

}  // namespace front
