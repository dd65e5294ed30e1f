// The dialing directory in memory: eight hosts with their line settings, the four modem
// command strings, and whether the modem has been initialised in this run.
#pragma once

#include <array>
#include <cstdint>

namespace tavik {

// One host of the directory (F1 to F8). An entry whose name and number are both empty is
// unused; there is no other marker.
struct DialEntry {
    static constexpr int kTextChars = 16;
    char systemName[kTextChars + 1] = {};
    char phoneNumber[kTextChars + 1] = {};
    int16_t speed = 0;       // index into the speed labels (0 = 1200 ... 8 = 300)
    int16_t sendParity = 0;  // 0 none, 1 even, 2 odd, 3 mark, 4 space
    int16_t localEcho = 0;   // 0 off, 1 on
};

// The four modem command strings, up to 20 characters each.
struct ModemStrings {
    static constexpr int kChars = 20;
    static constexpr int kCount = 4;
    char initString[kChars + 1] = {};
    char dialPrefix[kChars + 1] = {};
    char dialPostfix[kChars + 1] = {};
    char hangupString[kChars + 1] = {};

    // String k (0 init, 1 prefix, 2 postfix, 3 hang-up) and its caption on AUTODIAL SETUP.
    char* string(int k);
    const char* string(int k) const { return const_cast<ModemStrings*>(this)->string(k); }
    static const char* caption(int k);
};

constexpr int kDialEntries = 8;

struct DialState {
    std::array<DialEntry, kDialEntries> entries{};
    ModemStrings modem;
    bool modemInitialised = false;  // initString has been sent once in this run
};

}  // namespace tavik
