// Zmodem's receive side with any bytes from the sender: the frame decoder byte by byte
// and in runs (the same events either way), the ZFILE header parser on every good
// subpacket, then the whole receiving engine over the input, which writes only plain
// files inside its download directory, never more bytes than the input carried.
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/memory_channel.h"
#include "kits/protocols/common.h"
#include "kits/protocols/protocols.h"
#include "kits/protocols/zmodem_frames.h"

namespace {

namespace pr = kits::protocols;

struct Seen {
    int event;
    uint8_t type;
    std::vector<uint8_t> data;
};

// Whether subpackets follow this header (the receiver's decoder is told so).
bool carriesData(const pr::zm::Header& h) {
    return h.type == pr::zm::ZSINIT || h.type == pr::zm::ZFILE || h.type == pr::zm::ZDATA ||
           h.type == pr::zm::ZCOMMAND;
}

void record(pr::zm::Decoder& d, pr::zm::Decoder::Event e, std::vector<Seen>& seen) {
    if (e == pr::zm::Decoder::kNone) return;
    seen.push_back({e, d.header.type, e == pr::zm::Decoder::kData ? d.data : std::vector<uint8_t>{}});
    if (e == pr::zm::Decoder::kHeader && carriesData(d.header)) d.expectData(d.header.encoding == pr::zm::ZBIN32);
    if (e == pr::zm::Decoder::kData) {
        const pr::FileHeader fh = pr::parseFileHeader(d.data.data(), d.data.size());
        if (fh.size < -1 || fh.name.size() > d.data.size()) fuzz::finding("file header out of range");
        if (d.frameEnd != pr::zm::ZCRCG && d.frameEnd != pr::zm::ZCRCQ) d.hunt();
    }
    if (e == pr::zm::Decoder::kBadData) d.hunt();
}

int zmodemReceiveSide(const uint8_t* data, size_t size) {
    std::vector<Seen> oneByOne, inRuns;
    {
        pr::zm::Decoder d;
        for (size_t i = 0; i < size; ++i) record(d, d.feed(data[i]), oneByOne);
    }
    {
        pr::zm::Decoder d;
        for (size_t at = 0; at < size;) {
            size_t used = 0;
            const auto e = d.feed(data + at, size - at, used);
            if (used > size - at || (used == 0 && e == pr::zm::Decoder::kNone)) fuzz::finding("feed used a wrong count");
            at += used;
            record(d, e, inRuns);
        }
    }
    if (oneByOne.size() != inRuns.size()) fuzz::finding("byte and run decoding differ");
    for (size_t i = 0; i < oneByOne.size(); ++i)
        if (oneByOne[i].event != inRuns[i].event || oneByOne[i].data != inRuns[i].data)
            fuzz::finding("byte and run decoding differ");

    static fuzz::DownloadBox box;
    const std::string dir = box.fresh();
    fuzz::MemoryChannel ch(data, size);
    pr::zmodemSetOption(1, 1);
    const int rc = pr::zmodemReceive(ch, dir, 0, pr::kWatchCarrier);
    uintmax_t bytes = 0;
    box.check(bytes);
    if (bytes > size) fuzz::finding("more bytes received than the input carried");
    if (rc == 0 && size == 0) fuzz::finding("a transfer completed from no input");
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(zmodem, zmodemReceiveSide)
