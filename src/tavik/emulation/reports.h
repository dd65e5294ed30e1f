// Owner: modes. Host reports.
#pragma once

namespace tavik {

struct Tavik;

// Declared for callers; defined by the owner.
// Carries out one report action code of the interpreter's table (device attributes,
// status and cursor reports, the encoding and options reports). Returns true when the
// code is one of these.
bool reportAction(Tavik& t, int code);

}  // namespace tavik
