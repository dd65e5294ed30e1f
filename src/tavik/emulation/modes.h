// Modes, attributes, character sets, the full reset, setup access, key and label
// programming, label line and printer controls: the control functions that change how
// the terminal behaves rather than what the screen holds.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

// Carries out one action code of the interpreter's table (modes, attributes, character
// sets, full reset, setup access, key and label programming with their collecting states,
// label line and printer controls), with t.parser.currentChar the byte that selected it.
// Returns true when the code is one of these, false (nothing done) for any other code.
bool modesAction(Tavik& t, int code);

// SGR: the renditions ps[0..n) (parameter values as readByte gives them) applied in
// turn to the current rendition, which is then normalised.
void applyRenditions(Tavik& t, const int* ps, int n);
// SGR 0 alone (ESC [ m, ESC [ 0 m): what applyRenditions leaves for it, without the loop.
void defaultRendition(Tavik& t);

// The full terminal reset (ESC c); the screen alignment pattern starts with it too.
void fullReset(Tavik& t);

// The attribute with its foreground and background fields exchanged; `keepIntensity`
// keeps bit 3 (the character-attribute reverse), otherwise it is dropped (screen
// reverse). The blink bit always stays.
uint8_t swapColourFields(uint8_t attr, bool keepIntensity);

}  // namespace tavik
