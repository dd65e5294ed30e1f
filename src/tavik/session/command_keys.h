// The command keys: the key dispatcher the main loop hands every waiting key to, the Alt
// and special keys that run local commands, Ctrl-Break and the unassigned-key signal.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

// Handles one key: returns 0 at once when no key is waiting, 1 when one was handled.
int dispatchKey(Tavik& t);

// Ctrl-Break: a 9-tick break on a serial port, byte 3 on the network. Returns 0.
int sendBreak(Tavik& t);

// Drops DTR and RTS for 45 ticks on a serial port; closes the connection on TCP/IP.
int dropDtr(Tavik& t);

// Shows " %3d " with the scan code on the status row, the two-tone signal, and clears
// it again.
void unassignedKeySignal(Tavik& t, int scan);

// Panning an 80-column view of a 132-column screen.
void panLeft(Tavik& t);
void panRight(Tavik& t);
void panToggle(Tavik& t);  // Alt-Tab: column 52 from 0, 0 otherwise

// Alt-1: setup, then the display and bottom lines set up again from the settings.
void setupCommand(Tavik& t);

}  // namespace tavik
