// Host reports: device attributes, status and cursor position reports, the encoding and
// terminal-options reports. Answers go to the host with sendString.
#pragma once

#include <cstddef>

namespace tavik {

struct Tavik;
struct ConfigRecord;

// Carries out one report action code of the interpreter's table (device attributes,
// status and cursor reports, the encoding and options reports). Returns true when the
// code is one of these, false (nothing done) for any other code.
bool reportAction(Tavik& t, int code);

// The terminal-options report of `c` (ESC [ and the fields' digits) into out; returns
// the length snprintf gives.
int formatOptionsReport(const ConfigRecord& c, char* out, size_t size);

}  // namespace tavik
