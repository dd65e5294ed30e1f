// Parameter services of the escape-sequence interpreter: the digits and ";" of a sequence
// become a stack of signed 16-bit parameters (-1 for an empty one), which the action
// routines check for count and read one by one with a default and a minimum.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

// Ends the parameter part of a sequence: state back to ground, the pending digits pushed.
// True when min <= count <= max; otherwise the parameters are cleared and the action
// should do nothing.
bool finishParams(Tavik& t, int min, int max);

// Pushes the digits received so far as one parameter (-1 when there are none; the last
// seven digits of a longer string; always reduced modulo 65536 to a signed 16-bit value).
// Beyond 66 parameters the sequence is abandoned with "exceeded digit stack\n".
void pushParam(Tavik& t);

// The next parameter: `def` when none is left or the parameter is empty or negative,
// `min` when it is below `min`, else the value. readByte first keeps the low 8 bits.
// After 60 reads in one sequence the rest of the sequence counts as absent.
int readWord(Tavik& t, int def, int min);
int readByte(Tavik& t, int def, int min);

// What readByte gives for a parameter value v (-1: empty).
inline int byteParam(int16_t v, int def, int min) {
    if (v < 0) return def;
    const int b = v & 0xFF;
    return b < min ? min : b;
}

// Every parameter empty, none pushed, none read.
void clearParams(Tavik& t);

// Number of parameters pushed (paramTop + 1).
int paramCount(const Tavik& t);

// Appends one digit to the parameter being received (the digit actions).
void addDigit(Tavik& t, uint8_t digit);

}  // namespace tavik
