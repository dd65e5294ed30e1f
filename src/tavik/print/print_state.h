// Printing state: the printer file, opened on the first byte printed to the disk
// destination and kept open until closePrinterFile. (autoPrint, printerController and
// printingScreen are session flags.)
#pragma once

#include <cstdint>
#include <cstdio>

namespace tavik {

struct PrintState {
    PrintState() = default;
    PrintState(const PrintState&) = delete;
    PrintState& operator=(const PrintState&) = delete;
    ~PrintState() {
        if (printerFile) std::fclose(printerFile);
    }
    std::FILE* printerFile = nullptr;  // "tavik.prn" in the current directory, appended to
};

inline constexpr const char* kPrinterFileName = "tavik.prn";

}  // namespace tavik
