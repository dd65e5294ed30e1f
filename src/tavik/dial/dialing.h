// Dialing and hang-up through the modem strings, and the dial command with the directory
// on the label line.
#pragma once

namespace tavik {

struct Tavik;

// Sends one modem string: every byte through sendByte after a 2-tick pause; "~" sends
// nothing and pauses 4 ticks more.
void sendModemString(Tavik& t, const char* text);

// Dials entry k (0..7): takes over its line settings (reopening the port when they
// differ), initialises the modem on the first dial of the run, then sends the prefix, the
// number and the postfix with a message on the bottom status row.
void dialEntry(Tavik& t, int k);

// The hang-up command: drops DTR and RTS for 2.5 seconds when the hang-up string is
// "DTR" (any case), otherwise sends it; on the network closes the connection.
int hangUp(Tavik& t);

// The dial command key: the directory on the label line; F1 to F8 dial, Esc or Alt-D
// leave. On the network it is the host connection command instead.
int dialCommand(Tavik& t);
void showAutodialLabels(Tavik& t);

// Fills in the dial and hang-up command keys.
void installDialCommands(Tavik& t);

}  // namespace tavik
