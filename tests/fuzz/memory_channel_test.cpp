// The in-memory line of the engine targets carries a real transfer: each seed captured
// from lrzsz or gkermit delivers its file through the engine, so the fuzzer starts from
// inputs that reach the data phase, and a cut input completes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fuzz/memory_channel.h"
#include "kits/protocols/protocols.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
namespace pr = kits::protocols;

const fs::path kCorpus = fs::path(TAVIK_FUZZ_DIR) / "corpus";
const std::string kSent = "hello zmodem\nsecond line\n";

using Engine = std::function<int(pr::Channel&, const std::string& dir)>;

struct Case {
    const char* seed;
    size_t skip;  // the engine-choosing byte in front of the Xmodem/Ymodem seeds
    const char* file;
    bool exact;  // Xmodem pads the last block
    Engine run;
};

TEST(MemoryChannel, CapturedSeedsDeliverTheirFile) {
    const Case cases[] = {
        {"zmodem/sz_session", 0, "hello.txt", true,
         [](pr::Channel& ch, const std::string& d) { return pr::zmodemReceive(ch, d, 0, pr::kWatchCarrier); }},
        {"xmodem_ymodem/ymodem_batch", 1, "hello.txt", true,
         [](pr::Channel& ch, const std::string& d) { return pr::ymodemBatchReceive(ch, d, 0, pr::kWatchCarrier); }},
        {"xmodem_ymodem/xmodem_crc", 1, "got", false,
         [](pr::Channel& ch, const std::string& d) {
             return pr::xmodemReceive(ch, d + "/got", "", pr::kWatchCarrier, 128, 0);
         }},
        {"kermit/gkermit_send", 0, "hello.txt", true,
         [](pr::Channel& ch, const std::string& d) { return pr::kermitReceive(ch, d, 0, pr::kWatchCarrier); }},
    };
    fuzz::DownloadBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        const std::string bytes = support::readFile((kCorpus / c.seed).string());
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + c.skip;
        const std::string dir = box.fresh();
        pr::zmodemSetOption(1, 1);
        fuzz::MemoryChannel whole(p, bytes.size() - c.skip);
        EXPECT_EQ(c.run(whole, dir), 0);
        const std::string got = support::readFile(dir + "/" + c.file);
        if (c.exact) {
            EXPECT_EQ(got, kSent);
        } else {
            EXPECT_EQ(got.substr(0, kSent.size()), kSent);
        }

        // The same capture cut in the middle of the data: no success.
        const std::string cutDir = box.fresh();
        fuzz::MemoryChannel cut(p, (bytes.size() - c.skip) * 2 / 3);
        EXPECT_NE(c.run(cut, cutDir), 0);
    }
}

}  // namespace
