// The one-line text editor of the whole terminal (setup pages, dialing screens, transfer
// prompts, the host prompt), and the error beep of the setup screens.
#pragma once

#include <cstdint>

#include "tavik/session/keyboard.h"  // waitForKey

namespace tavik {

struct Tavik;

// Scan codes of the keys the editor and the setup screens know (KeyEvent::scan).
inline constexpr uint8_t kScanShiftTab = 15;
inline constexpr uint8_t kScanF1 = 59;  // F1..F8 are 59..66
inline constexpr uint8_t kScanF2 = 60;
inline constexpr uint8_t kScanF3 = 61;
inline constexpr uint8_t kScanF4 = 62;
inline constexpr uint8_t kScanF5 = 63;
inline constexpr uint8_t kScanF6 = 64;
inline constexpr uint8_t kScanF7 = 65;
inline constexpr uint8_t kScanF8 = 66;
inline constexpr uint8_t kScanF10 = 68;
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanIns = 82;
inline constexpr uint8_t kScanDel = 83;
inline constexpr uint8_t kScanAlt1 = 120;
inline constexpr uint8_t kScanAlt2 = 121;

// Edits `text` in place in a field of `width` cells at (row, column) and returns the
// ASCII code of the key that ended the edit, or 0 when that key has no ASCII code (the
// caller then reads t.keys.event.scan). Returns 0 at once, reading no key, when width is
// below 1.
//
//   text       zero-terminated; the buffer has room for `width` characters and the zero.
//              A longer text is cut to `width` characters.
//   foreground, background
//              the field's attribute is background * 16 + foreground (as a byte); the
//              character under the cursor is drawn with the bright foreground as its
//              background and the background as its foreground.
//   fillChar   shown in the positions past the end of the text.
//   helpText   nullptr or "" for none; otherwise (up to 78 characters) centred on helpRow
//              in white on blue.
//   cursor     the cursor position within the text, read and written.
//   allowed    the characters that may be typed (zero-terminated; nullptr: none).
//   exitChars  the ASCII keys that end the edit (zero-terminated; nullptr: none).
//   exitScans  the scan codes of the keys without an ASCII code that end the edit
//              (zero-terminated bytes; nullptr: none).
//
// Del, Backspace, Left, Right, Home, End and Ins are the editor's own and never end an
// edit, whatever the exit sets say. Ins toggles insert mode (it starts off) and shows
// "Ins" or three spaces on the bottom row; that indicator stays when the edit ends.
int editField(Tavik& t, int row, int column, int width, int foreground, int background,
              uint8_t fillChar, char* text, const char* helpText, int helpRow, int& cursor,
              const char* allowed, const char* exitChars, const char* exitScans);

// The setup screens' error beep: 880 Hz for 2 clock ticks.
void errorBeep(Tavik& t);

}  // namespace tavik
