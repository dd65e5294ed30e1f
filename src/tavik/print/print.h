// Printing: everything the terminal prints goes through printByte to the destination
// printerDestination names (none, LPT1, LPT2 or the disk file "tavik.prn"): printer echo
// of received bytes, the host's printer controller, and the copy of the screen.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

// Destinations of ConfigRecord::printerDestination.
enum PrinterDestination : int { kPrintNone = 0, kPrintLpt1 = 1, kPrintLpt2 = 2, kPrintFile = 3 };

// Hands one byte on: 1 when it was printed, 0 when it was lost (no destination, the
// printer not ready, the file not openable).
int printByte(Tavik& t, uint8_t b);

// Copies the host rows of the model, every column of each, to the printer; the first
// refused byte ends the copy.
void printScreen(Tavik& t);

// Alt-P: printer echo on or off.
void togglePrinterEcho(Tavik& t);

// Alt-4: the printer function-key menu (F1 echo on, F2 echo off, F3 print screen).
void printerKeys(Tavik& t);

// Closes the printer file if it is open; the next byte opens it again (appending).
void closePrinterFile(Tavik& t);

}  // namespace tavik
