// Owner: foundation (config/). Stub created with the project skeleton; the owner fills it in.
#pragma once

#include <cstdint>

namespace tavik {

struct ConfigRecord {};

}  // namespace tavik
namespace tavik { struct ConfigPaths {}; }
