// The setup screens: OPTIONS SETUP with its 34 fields and the sub-screens reached from
// it, and what leaving setup applies.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

inline constexpr int kSetupFields = 34;
inline constexpr int kEnterKeyField = 16;

// What a sub-screen of OPTIONS SETUP returns.
enum SetupResult : int {
    kSetupBack = 0,       // back to OPTIONS SETUP
    kSetupLeave = 1,      // leave setup as Alt-1 does (the terminal screen is cleared)
    kSetupLeaveKeep = 2,  // leave as Alt-2 does (the terminal screen stays)
};

// OPTIONS SETUP from the setup key or start-up. Returns 0 when no communications link
// at all can be found on entry (the caller ends the program), else 1 once the user has
// left and the settings are applied: the screen colours, the bottom line, and the serial
// line opened again with the new settings.
int runSetup(Tavik& t);

// Makes `commPort` name a link that is present: TCP/IP when the network is available,
// else the first serial port present from `commPort` on. Returns 1 when one is found;
// 0 when none is, and the port label of value 0 then reads "__N/A__".
int checkCommPort(Tavik& t);
// The same search on a port number of the caller's: true when a link was found, `port`
// then naming it.
bool findPresentPort(Tavik& t, int& port);

// Draws one field of OPTIONS SETUP (its caption and value) in `attr`, or the whole page
// of fields in 0x07.
void drawSetupField(Tavik& t, int field, uint8_t attr);
void drawSetupPage(Tavik& t);

// Gives the setup key (and start-up's way into setup) its screens.
void installSetup(Tavik& t);

}  // namespace tavik
