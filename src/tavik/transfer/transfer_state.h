// The file-transfer dialogue's record: the path of the last prompt (kept for the whole
// run), and the line settings put aside while a transfer runs at 8 bits without parity.
//
// Owner: transfer/.
#pragma once

#include <string>

namespace tavik {

inline constexpr size_t kTransferPathBytes = 260;

struct TransferState {
    std::string transferPath;  // at most kTransferPathBytes - 1 characters
    bool portSwitched = false;
    int savedSpeedCode = 0, savedParity = 0, savedDataCode = 1;
    // The host started a Zmodem transfer (its first header arrived): the dialogue opens
    // by itself. Matched bytes of "**" ZDLE "B0" and the header type so far.
    int autoMatch = 0;
    bool autoStartOn = true;  // TAVIK_ZMODEM_AUTO, read at start-up
};

}  // namespace tavik
