// The escape-sequence interpreter: a table-driven state machine over the host's bytes.
// Every sequence byte is classified, (state, class) selects the next state or an action
// code, and the action routine carries out the control function. Bytes outside sequences
// go to the ground character handler. Collecting actions (key strings, labels, an image
// file name) take the following bytes as data.
//
// The action codes of modes, attributes, character sets, resets, setup access, key and
// label programming go to modesAction (emulation/modes.h); those of the host reports to
// reportAction (emulation/reports.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tavik/emulation/params.h"
#include "tavik/emulation/parser_state.h"

namespace tavik {

struct Tavik;

// Fills `charClass` and `transitions` from the tables written in interpreter.cpp. Called
// once at start-up; interpretByte also builds them on first use.
void buildParserTables(Tavik& t);

// Processes one byte: the byte is in t.parser.currentChar.
void interpretByte(Tavik& t);

// Stores `ch` in currentChar, then interpretByte.
void interpretByte(Tavik& t, uint8_t ch);

// The same as interpretByte for each byte in turn; runs of printable characters on the
// ground state are written to the model in one go.
void interpretBlock(Tavik& t, const uint8_t* data, size_t count);

// The ground character handler: prints graphic characters, carries out C0 controls.
void groundCharacter(Tavik& t, uint8_t b);

// Runs the routine of one action code (192..255), with t.parser.currentChar the byte that
// selected it.
void runAction(Tavik& t, int code);

// The console messages of the interpreter (written to the console, not the screen).
inline constexpr const char* kMsgStateTable = "error in state table!\n";
inline constexpr const char* kMsgUnknownState = "internal error: unknown state!\n";
inline constexpr const char* kMsgDigitStack = "exceeded digit stack\n";
inline constexpr const char* kMsgTooManyNumbers = "error exceeded 60 numbers in string!\n";

// Writes one of the messages above to the virtual PC's console.
void consoleMessage(Tavik& t, const char* text);

}  // namespace tavik
