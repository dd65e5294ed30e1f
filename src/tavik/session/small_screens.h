// The small full-screen commands: the command shell (Alt-G), the emulation-mode menu
// (Alt-E) and the welcome screen (Alt-W, and once at start-up). Each draws straight on the
// display and ends with the host's picture repainted from the screen model.
#pragma once

namespace tavik {

struct Tavik;

// The version the welcome screen shows.
inline constexpr const char* kVersionText = "5.14 ";

// Draws the welcome screen and waits `seconds` or until a key, which it reads and drops.
// With clearAfter the display is cleared afterwards.
void showWelcome(Tavik& t, int seconds, bool clearAfter);

// The welcome screen of start-up: in the plain text display, for 30 seconds or a key.
void startupWelcome(Tavik& t);

int dosShell(Tavik& t);       // Alt-G
int emulationMenu(Tavik& t);  // Alt-E
int welcomeScreen(Tavik& t);  // Alt-W

// Fills in the command hooks of these screens and of key help.
void installSmallScreens(Tavik& t);

}  // namespace tavik
