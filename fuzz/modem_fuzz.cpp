// libFuzzer target for the virtual modem's command parser, phone book, dial strings and
// telnet filter: cmake -DTAVIK_BUILD_FUZZ=ON with clang, then build/fuzz/fuzz_modem.
#include "support/modem_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    support::modemParsersTakeAnyInput(data, size);
    return 0;
}
