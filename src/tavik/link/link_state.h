// Owner: foundation (link/). Stub created with the project skeleton; the owner fills it in.
#pragma once

#include <cstdint>

namespace tavik {

struct LinkState {};

}  // namespace tavik
