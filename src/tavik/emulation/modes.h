// Owner: modes. Modes, attributes, character sets, resets, setup access, key and label
// programming.
#pragma once

namespace tavik {

struct Tavik;

// Declared for callers; defined by the owner.
// Carries out one action code of the interpreter's table (modes, attributes, character
// sets, full reset, setup access, key and label programming with their collecting states,
// label line and printer controls). Returns true when the code is one of these.
bool modesAction(Tavik& t, int code);

}  // namespace tavik
