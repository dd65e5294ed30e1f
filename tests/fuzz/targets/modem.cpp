// The virtual modem's parsers: the bytes as Hayes commands typed in command mode, as a
// phone book, as a dial string and as what a telnet host sends (support/modem_fuzz.h,
// shared with the random-input test of the modem).
#include "fuzz/fuzz_target.h"
#include "support/modem_fuzz.h"

namespace {

int modemParsers(const uint8_t* data, size_t size) {
    support::modemParsersTakeAnyInput(data, size);
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(modem, modemParsers)
