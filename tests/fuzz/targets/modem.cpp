// The virtual modem's parsers with any input: the bytes typed in command mode, and the
// same bytes as a phone book, a dial string, a modem setting and what a telnet host sends.
// The parser must always make progress; nothing may read or write out of bounds.
#include "fuzz/fuzz_target.h"
#include "support/modem_fuzz.h"

namespace {

int modemInput(const uint8_t* data, size_t size) {
    support::modemParsersTakeAnyInput(data, size);
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(modem, modemInput)
