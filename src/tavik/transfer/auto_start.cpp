// The automatic start: a host that runs sz sends a ZRQINIT header first, one that runs rz
// a ZRINIT header. When either arrives on a serial line the dialogue opens by itself at
// the Zmodem prompt of that direction.
#include <cstdlib>
#include <cstring>

#include "pc/machine.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/tavik.h"
#include "tavik/transfer/transfer.h"

namespace tavik {

namespace {

// "**", ZDLE, "B" (a hex header), "0", then the second digit of the type: 0 ZRQINIT (the
// host sends), 1 ZRINIT (the host receives).
constexpr char kHeaderStart[] = "**\x18" "B0";
constexpr int kStartLength = 5;

}  // namespace

size_t zmodemAutoStart(Tavik& t, const uint8_t* data, size_t n) {
    TransferState& s = t.transfer;
    if (!s.autoStartOn || t.config.commPort < 0 || t.config.commPort > 3) return n;
    for (size_t i = 0; i < n; ++i) {
        if (s.autoMatch == 0) {
            // Nothing of a header begun: on to the next "*".
            const void* star = std::memchr(data + i, '*', n - i);
            if (!star) return n;
            i = static_cast<size_t>(static_cast<const uint8_t*>(star) - data);
        }
        const char c = static_cast<char>(data[i]);
        if (s.autoMatch < kStartLength) {
            if (c == kHeaderStart[s.autoMatch]) ++s.autoMatch;
            else s.autoMatch = c == '*' ? 1 : 0;
            continue;
        }
        s.autoMatch = 0;
        if (c != '0' && c != '1') continue;
        // The bytes before the header are the host's screen; those of the header are the
        // transfer's, and the engine finds the host's next one.
        const size_t header = i >= kStartLength ? i - kStartLength : 0;
        if (header > 0) interpretBlock(t, data, header);
        transferDialog(t, 'Z', c == '0' ? 'D' : 'U');
        return 0;
    }
    return n;
}

void installTransfer(Tavik& t) {
    t.keys.commands.fileTransfer = &fileTransferCommand;
    const char* v = std::getenv("TAVIK_ZMODEM_AUTO");
    t.transfer.autoStartOn = !(v && std::strcmp(v, "0") == 0);
}

}  // namespace tavik
