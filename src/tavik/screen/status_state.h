// The bottom lines' state: whether the bottom row shows the host's status line or the
// labels, the connection clock, and the last on-line state found.
#pragma once

#include <array>
#include <cstdint>

namespace tavik {

struct StatusState {
    bool statusShowsHost = false;  // the bottom row shows the host's status line (model row 24)
    bool statusRedraw = false;     // the host's status line must be copied again
    bool onLine = false;           // last on-line state found by drawIndicators
    uint32_t connectStart_ms = 0;  // millisecond clock when the connection time starts

    // The label area as last drawn: what it was drawn from and the adapter's change count
    // right after, so that drawing it again from the same inputs onto an untouched display
    // can be left out (it would write the same bytes again).
    static constexpr size_t kLabelKeyBytes = 32;
    bool labelsDrawnValid = false;
    uint64_t labelsDrawnChanges = 0;
    std::array<uint8_t, kLabelKeyBytes> labelsDrawnKey{};
    std::array<std::array<char, 16>, 8> labelsDrawnText{};
    int labelsDrawnScreenRow = 0, labelsDrawnScreenCol = 0;
};

}  // namespace tavik
