// Owner: foundation. Stub created with the project skeleton; the owner fills it in.
#pragma once

namespace pc {

class Keyboard {};

}  // namespace pc
