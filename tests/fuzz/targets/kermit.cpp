// Kermit's receive side with any bytes from the sender: the packet parser under each of
// the three block checks, the data-field decoding of every good packet with and without
// 8-bit prefixing, then the whole receiving engine over the input, which writes only plain
// files inside its download directory. (Repeat counts let a file outgrow the input, so
// its size is not bounded here.)
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/memory_channel.h"
#include "kits/protocols/kermit_packets.h"
#include "kits/protocols/protocols.h"

namespace {

namespace pr = kits::protocols;

void parsePackets(const uint8_t* data, size_t size) {
    for (int check = 1; check <= 3; ++check) {
        pr::kp::Parser parser;
        parser.checkType = check;
        for (size_t i = 0; i < size; ++i) {
            if (parser.feed(data[i]) != pr::kp::Parser::kPacket) continue;
            const pr::kp::Packet& p = parser.packet;
            if (p.seq < 0 || p.seq > 63) fuzz::finding("a packet number out of range");
            if (p.data.size() > size) fuzz::finding("a packet longer than its input");
            for (uint8_t qbin : {uint8_t(0), uint8_t('&')}) {
                pr::kp::Quoting q;
                q.qbin = qbin;
                std::string out;
                // Every prefix takes at least one byte of the field; a repeat up to 94.
                if (q.decode(p.data, out) && out.size() > p.data.size() * 94) fuzz::finding("decoding grew too much");
            }
        }
    }
}

int kermitReceiveSide(const uint8_t* data, size_t size) {
    parsePackets(data, size);
    static fuzz::DownloadBox box;
    const std::string dir = box.fresh();
    fuzz::MemoryChannel ch(data, size);
    pr::kermitReceive(ch, dir, 0, pr::kWatchCarrier);
    uintmax_t bytes = 0;
    box.check(bytes);
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(kermit, kermitReceiveSide)
