// Window key events (SDL2) as PC key strokes: the physical key from SDL's scan code
// (positions of a US keyboard, as the PC BIOS knows them), the Shift, Ctrl, Alt, NumLock
// and CapsLock state from SDL's modifier bits. Ctrl with Pause (the Break legend) is
// Ctrl-Break.
#pragma once

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>

#include <optional>

#include "front/bios_keys.h"

namespace front {

std::optional<PcKey> pcKeyForScancode(SDL_Scancode sc);

// The stroke of a key-down event; nothing for keys the PC keyboard has no use for
// (the shift keys themselves, the locks, keys beyond the 102 of the PC).
std::optional<KeyStroke> strokeForSdlKey(SDL_Scancode sc, Uint16 mod);

}  // namespace front
