// Printing state: the printer file, opened on the first byte printed to the disk
// destination and kept open until closePrinterFile. (autoPrint, printerController and
// printingScreen are session flags.)
#pragma once

#include <cstdint>
#include <cstdio>

namespace pc {
class Machine;
}

namespace tavik {

struct PrintState {
    PrintState() = default;
    PrintState(const PrintState&) = delete;
    PrintState& operator=(const PrintState&) = delete;
    ~PrintState();                     // closes the file and takes back its exit hook (print.cpp)
    std::FILE* printerFile = nullptr;  // "tavik.prn" in the current directory, appended to
    // While the file is open, an exit hook of the machine closes it, so that what is still
    // buffered reaches the file on every way out (a signal ends the program without the
    // C library's own flush).
    pc::Machine* hookMachine = nullptr;
    int exitHook = -1;
};

inline constexpr const char* kPrinterFileName = "tavik.prn";

}  // namespace tavik
