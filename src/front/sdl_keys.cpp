/*
 * Translates a window key press in two steps: the scan code is looked up in a table of PC keys,
 * and SDL's modifier bits become the Mods beside it. The table goes by position, so the system's
 * layout does not change the key found: the key right of Tab is Q on a French keyboard too.
 * Ctrl-Break is settled before the lookup, and a key without a row yields no stroke.
 */
#include "front/sdl_keys.h"

namespace front {

namespace {

// One row of the table. Several scan codes may share a key: the extra keys of non-US keyboards,
// NONUSHASH and NONUSBACKSLASH, both give Backslash.
struct SdlKey {
    SDL_Scancode sc;
    PcKey key;
};

// clang-format off
// SDL scan codes (USB HID usage positions) to the keys of the PC keyboard.
constexpr SdlKey kSdlKeys[] = {
    {SDL_SCANCODE_ESCAPE, PcKey::Esc},
    {SDL_SCANCODE_1, PcKey::D1},              {SDL_SCANCODE_2, PcKey::D2},
    {SDL_SCANCODE_3, PcKey::D3},              {SDL_SCANCODE_4, PcKey::D4},
    {SDL_SCANCODE_5, PcKey::D5},              {SDL_SCANCODE_6, PcKey::D6},
    {SDL_SCANCODE_7, PcKey::D7},              {SDL_SCANCODE_8, PcKey::D8},
    {SDL_SCANCODE_9, PcKey::D9},              {SDL_SCANCODE_0, PcKey::D0},
    {SDL_SCANCODE_MINUS, PcKey::Minus},       {SDL_SCANCODE_EQUALS, PcKey::Equals},
    {SDL_SCANCODE_BACKSPACE, PcKey::Backspace}, {SDL_SCANCODE_TAB, PcKey::Tab},
    {SDL_SCANCODE_Q, PcKey::Q}, {SDL_SCANCODE_W, PcKey::W}, {SDL_SCANCODE_E, PcKey::E},
    {SDL_SCANCODE_R, PcKey::R}, {SDL_SCANCODE_T, PcKey::T}, {SDL_SCANCODE_Y, PcKey::Y},
    {SDL_SCANCODE_U, PcKey::U}, {SDL_SCANCODE_I, PcKey::I}, {SDL_SCANCODE_O, PcKey::O},
    {SDL_SCANCODE_P, PcKey::P},
    {SDL_SCANCODE_LEFTBRACKET, PcKey::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, PcKey::RightBracket},
    {SDL_SCANCODE_RETURN, PcKey::Enter},
    {SDL_SCANCODE_A, PcKey::A}, {SDL_SCANCODE_S, PcKey::S}, {SDL_SCANCODE_D, PcKey::D},
    {SDL_SCANCODE_F, PcKey::F}, {SDL_SCANCODE_G, PcKey::G}, {SDL_SCANCODE_H, PcKey::H},
    {SDL_SCANCODE_J, PcKey::J}, {SDL_SCANCODE_K, PcKey::K}, {SDL_SCANCODE_L, PcKey::L},
    {SDL_SCANCODE_SEMICOLON, PcKey::Semicolon}, {SDL_SCANCODE_APOSTROPHE, PcKey::Quote},
    {SDL_SCANCODE_GRAVE, PcKey::Backquote},   {SDL_SCANCODE_BACKSLASH, PcKey::Backslash},
    {SDL_SCANCODE_NONUSHASH, PcKey::Backslash},
    {SDL_SCANCODE_NONUSBACKSLASH, PcKey::Backslash},
    {SDL_SCANCODE_Z, PcKey::Z}, {SDL_SCANCODE_X, PcKey::X}, {SDL_SCANCODE_C, PcKey::C},
    {SDL_SCANCODE_V, PcKey::V}, {SDL_SCANCODE_B, PcKey::B}, {SDL_SCANCODE_N, PcKey::N},
    {SDL_SCANCODE_M, PcKey::M},
    {SDL_SCANCODE_COMMA, PcKey::Comma},       {SDL_SCANCODE_PERIOD, PcKey::Period},
    {SDL_SCANCODE_SLASH, PcKey::Slash},       {SDL_SCANCODE_SPACE, PcKey::Space},
    {SDL_SCANCODE_F1, PcKey::F1},   {SDL_SCANCODE_F2, PcKey::F2},   {SDL_SCANCODE_F3, PcKey::F3},
    {SDL_SCANCODE_F4, PcKey::F4},   {SDL_SCANCODE_F5, PcKey::F5},   {SDL_SCANCODE_F6, PcKey::F6},
    {SDL_SCANCODE_F7, PcKey::F7},   {SDL_SCANCODE_F8, PcKey::F8},   {SDL_SCANCODE_F9, PcKey::F9},
    {SDL_SCANCODE_F10, PcKey::F10}, {SDL_SCANCODE_F11, PcKey::F11}, {SDL_SCANCODE_F12, PcKey::F12},
    {SDL_SCANCODE_KP_MULTIPLY, PcKey::KpStar}, {SDL_SCANCODE_KP_MINUS, PcKey::KpMinus},
    {SDL_SCANCODE_KP_PLUS, PcKey::KpPlus},     {SDL_SCANCODE_KP_DIVIDE, PcKey::KpSlash},
    {SDL_SCANCODE_KP_ENTER, PcKey::KpEnter},
    {SDL_SCANCODE_KP_7, PcKey::KpHome},  {SDL_SCANCODE_KP_8, PcKey::KpUp},
    {SDL_SCANCODE_KP_9, PcKey::KpPgUp},  {SDL_SCANCODE_KP_4, PcKey::KpLeft},
    {SDL_SCANCODE_KP_5, PcKey::Kp5},     {SDL_SCANCODE_KP_6, PcKey::KpRight},
    {SDL_SCANCODE_KP_1, PcKey::KpEnd},   {SDL_SCANCODE_KP_2, PcKey::KpDown},
    {SDL_SCANCODE_KP_3, PcKey::KpPgDn},  {SDL_SCANCODE_KP_0, PcKey::KpIns},
    {SDL_SCANCODE_KP_PERIOD, PcKey::KpDel},
    {SDL_SCANCODE_INSERT, PcKey::Ins},   {SDL_SCANCODE_DELETE, PcKey::Del},
    {SDL_SCANCODE_HOME, PcKey::Home},    {SDL_SCANCODE_END, PcKey::End},
    {SDL_SCANCODE_PAGEUP, PcKey::PgUp},  {SDL_SCANCODE_PAGEDOWN, PcKey::PgDn},
    {SDL_SCANCODE_UP, PcKey::Up},        {SDL_SCANCODE_DOWN, PcKey::Down},
    {SDL_SCANCODE_LEFT, PcKey::Left},    {SDL_SCANCODE_RIGHT, PcKey::Right},
};
// clang-format on

}  // namespace

// A linear search; each scan code has one row, so the order of the rows does not matter.
std::optional<PcKey> pcKeyForScancode(SDL_Scancode sc) {
    for (const SdlKey& k : kSdlKeys)
        if (k.sc == sc) return k.key;
    return std::nullopt;
}

// The lock states choose no key here: keypad 7 gives KpHome either way, and the numLock flag
// carries the difference.
std::optional<KeyStroke> strokeForSdlKey(SDL_Scancode sc, Uint16 mod) {
    Mods mods;
    // The SHIFT, CTRL and ALT masks each cover the left and the right key, so either one counts.
    mods.shift = (mod & KMOD_SHIFT) != 0;
    mods.ctrl = (mod & KMOD_CTRL) != 0;
    // KMOD_MODE is AltGr, which is taken as Alt.
    mods.alt = (mod & (KMOD_ALT | KMOD_MODE)) != 0;
    mods.numLock = (mod & KMOD_NUM) != 0;
    mods.capsLock = (mod & KMOD_CAPS) != 0;
    // Must come before the lookup, since the table has neither key. Scroll Lock counts because
    // early PC keyboards carry Break on it; without Ctrl both keys yield nothing.
    if ((sc == SDL_SCANCODE_PAUSE || sc == SDL_SCANCODE_SCROLLLOCK) && mods.ctrl)
        return KeyStroke{.ctrlBreak = true};
    auto key = pcKeyForScancode(sc);
    // A modifier pressed by itself ends here; it shows up in the mod bits of the next key instead.
    if (!key) return std::nullopt;
    return KeyStroke{*key, mods};
}

}  // namespace front
