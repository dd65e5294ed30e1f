// Owner: keys-status-print (print/). Stub created with the project skeleton; the owner fills it in.
#pragma once

#include <cstdint>

namespace tavik {

struct PrintState {};

}  // namespace tavik
