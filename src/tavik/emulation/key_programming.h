// The host's programming of keys and labels: editing-key and Enter-key strings (CSI P1 ;
// P2 |), function keys with their labels (CSI Pk ; Pl ; Px ; Pt q), and the label line
// control (CSI Ps p). The key strings and labels arrive as data bytes after the sequence;
// the interpreter hands each of them to the collecting action in force.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

// Most bytes a collected string takes.
inline constexpr int kEditingKeyStringMax = 9;   // an editing-key slot
inline constexpr int kEnterKeyStringMax = 4;     // the Enter-key string
inline constexpr int kFKeyStringMax = 35;        // a function key's string
inline constexpr int kFKeyLabelBytes = 16;       // a function key's label

// Starts collecting `length` bytes (at most the slot's room) into editing-key slot
// `slot` (0..12) or, with slot -1, into the Enter-key string.
void startKeyStringCollection(Tavik& t, int slot, int length);

// CSI Pk ; Pl ; Px ; Pt q: starts the label and/or string collection, or ignores it.
void programFunctionKey(Tavik& t);

// CSI Ps p: labels on, the bank shown and sent by F1 to F8, or labels off.
void labelLineControl(Tavik& t);

// The collecting actions: one data byte (t.parser.currentChar) each.
void collectEditingKeyByte(Tavik& t);   // state 194
void collectEnterKeyByte(Tavik& t);     // state 195
void collectFKeyStringByte(Tavik& t);   // state 197
void collectFKeyLabelByte(Tavik& t);    // state 198

}  // namespace tavik
