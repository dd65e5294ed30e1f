// The port, tone and delay routines: every feature that talks to the host, beeps or
// pauses goes through these.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

// Closes the open serial port and opens the one `commPort` names with the current line
// settings (speed, parity, flow control). Returns 0.
int openCommPort(Tavik& t);

// Sends one byte to the host (local echo, mark or space parity); 0 when it went out.
int sendByte(Tavik& t, uint8_t b);

// Sends a zero-terminated text: on the network in one piece, on a serial port byte by
// byte through sendByte. Returns the last send's result (0 for an empty text).
int sendString(Tavik& t, const char* s);

// The host's bell (BEL): the warning tone, but without waiting for its end. A bell that
// comes while the speaker sounds is merged with it, so a host cannot queue bells.
void ringBell(Tavik& t);

// The open line as the user sees it, on every status pass: the exec: host's terminal
// follows the host screen, and a line that is down (its host program ended, its
// connection closed, or it could not be opened) shows a notice on the bottom row, which
// goes once the line is up again.
void serviceLine(Tavik& t);
// The exec: host's terminal follows the host screen: the erase character is what
// Backspace sends, the window the host rows and columns (SIGWINCH when they change).
void followHostScreen(Tavik& t);
// Line problems kept for standard error until the display is given back.
void printDeferredErrors(Tavik& t);

void tone(Tavik& t, int frequency_hz, int ticks);  // ticks <= 0: a click
void keyClickSound(Tavik& t);
void warningTone(Tavik& t);  // 660 Hz, its length follows `volume`
void delayTicks(Tavik& t, int ticks);
void delayTicksOrKey(Tavik& t, int ticks);  // returns early when a key is waiting
// The alarm of a missing port: 880 and 440 Hz in turn, each for toneTicks and followed by
// pauseTicks, while timer slot 3 runs `ticks` and no key is waiting (the key stays).
void alarmUntilKey(Tavik& t, int ticks, int toneTicks, int pauseTicks);

// Line codes of port_set_line derived from `speed` and `sendParity`.
struct LineCodes {
    int speedCode;
    int parity;    // 0 none, 1 odd, 2 even
    int dataCode;  // 0 = 7 bits, 1 = 8 bits
};
LineCodes lineCodesFor(int speed, int sendParity);

}  // namespace tavik
