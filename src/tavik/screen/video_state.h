// Owner: screen (screen/video). Stub created with the project skeleton; the owner fills it in.
#pragma once

#include <cstdint>

namespace tavik {

struct VideoState {};

}  // namespace tavik
