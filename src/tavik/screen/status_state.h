// The bottom lines' state: whether the bottom row shows the host's status line or the
// labels, the connection clock, and the last on-line state found.
#pragma once

#include <cstdint>

namespace tavik {

struct StatusState {
    bool statusShowsHost = false;  // the bottom row shows the host's status line (model row 24)
    bool statusRedraw = false;     // the host's status line must be copied again
    bool onLine = false;           // last on-line state found by drawIndicators
    uint32_t connectStart_ms = 0;  // millisecond clock when the connection time starts
};

}  // namespace tavik
