// One input for the virtual modem's parsers: the bytes as typed in command mode, as a
// phone book, as a dial string and as what a telnet host sends. Shared by the fuzz target
// and the random-input test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kits/serial/hayes.h"
#include "kits/serial/modem.h"

namespace support {

inline void modemParsersTakeAnyInput(const uint8_t* data, size_t size) {
    kits::serial::HayesCommands hayes;
    std::string out;
    size_t at = 0;
    while (at < size) {
        kits::serial::HayesCommand cmd;
        size_t used = hayes.feed(data + at, size - at, out, cmd);
        if (used == 0) __builtin_trap();  // feed always makes progress
        at += used;
        if (out.size() > (1u << 20)) out.clear();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto book = kits::serial::parsePhoneBook(text);
    kits::serial::resolveDial(text, book);
    kits::serial::parseModemSetting(text);
    kits::serial::TelnetFilter telnet;
    std::string fromHost, reply, wire;
    telnet.fromHost(data, size, fromHost, reply);
    telnet.toHost(data, size, wire);
}

}  // namespace support
