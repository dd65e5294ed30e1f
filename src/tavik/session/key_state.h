// Owner: keys-status-print (session/keyboard). Stub created with the project skeleton; the owner fills it in.
#pragma once

#include <cstdint>

namespace tavik {

struct KeyState {};

}  // namespace tavik
