// Owner: foundation (session/startup). Stub created with the project skeleton; the owner fills it in.
#pragma once

#include <cstdint>

namespace tavik {

struct StartOptions {};

}  // namespace tavik
