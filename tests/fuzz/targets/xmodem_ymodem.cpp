// Xmodem and Ymodem's receive side with any bytes from the sender. Every window of the
// input that starts like a block goes through the block check and, when good, the block 0
// parser; then the first byte picks an engine (Xmodem, Xmodem-1K, Ymodem batch, Ymodem-G
// batch) that receives the rest. A good block has the length its header says, a file
// header's name fits in its block (up to the first NUL), and the engines write only plain files inside their
// download directory, never more bytes than the input carried.
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/memory_channel.h"
#include "kits/protocols/common.h"
#include "kits/protocols/protocols.h"
#include "kits/protocols/xmodem_blocks.h"

namespace {

namespace pr = kits::protocols;

void checkBlocks(const uint8_t* data, size_t size) {
    for (size_t at = 0; at < size; ++at) {
        for (bool crc : {false, true}) {
            const size_t whole = pr::xm::blockSize(data[at], crc);
            if (whole == 0 || whole > size - at) continue;
            uint8_t number = 0;
            const int len = pr::xm::checkBlock(data + at, whole, crc, number);
            if (len == -1) continue;
            if (len != (data[at] == pr::xm::STX ? 1024 : 128)) fuzz::finding("a good block of the wrong length");
            if (number != data[at + 1]) fuzz::finding("a good block with another number");
            pr::FileHeader fh;
            if (number == 0 && pr::xm::parseBlockZero(data + at + 3, static_cast<size_t>(len), fh) &&
                (fh.name.empty() || fh.name.size() > static_cast<size_t>(len)))
                fuzz::finding("block 0 with a name that does not fit");
        }
    }
}

int xmodemYmodemReceive(const uint8_t* data, size_t size) {
    checkBlocks(data, size);
    if (size == 0) return 0;
    static fuzz::DownloadBox box;
    const std::string dir = box.fresh();
    fuzz::MemoryChannel ch(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: pr::xmodemReceive(ch, dir + "/got", "", pr::kWatchCarrier, 128, 0); break;
        case 1: pr::xmodemReceive(ch, dir + "/got", "", pr::kWatchCarrier, 1024, 0); break;
        case 2: pr::ymodemBatchReceive(ch, dir, 0, pr::kWatchCarrier); break;
        default: pr::ymodemGBatchReceive(ch, dir, 0, pr::kWatchCarrier); break;
    }
    uintmax_t bytes = 0;
    box.check(bytes);
    if (bytes > size) fuzz::finding("more bytes received than the input carried");
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(xmodem_ymodem, xmodemYmodemReceive)
