// Owner: keys-status-print (screen/status). Stub created with the project skeleton; the owner fills it in.
#pragma once

#include <cstdint>

namespace tavik {

struct StatusState {};

}  // namespace tavik
