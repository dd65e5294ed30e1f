// Zmodem against lrzsz's sz and rz on a pseudo-terminal, through a noisy line, and
// against itself; the frame decoder on its own.
#include <gtest/gtest.h>

#include "kits/protocols/zmodem_frames.h"
#include "rig.h"

using namespace kits::protocols;
using rig::Peer;
using rig::TempDir;

namespace {

struct Case {
    const char* name;
    std::string data;
};

std::vector<Case> smallCases() {
    return {{"empty", ""},
            {"one", "x"},
            {"block", rig::randomBytes(1024, 1)},
            {"block_plus_one", rig::randomBytes(1025, 2)},
            {"big_block", rig::randomBytes(8192, 3)},
            {"big_block_plus_one", rig::randomBytes(8193, 4)},
            {"all bytes", rig::allByteValues(16)}};
}

#define NEED(program)                                                              \
    if (!rig::havePeer(program)) GTEST_SKIP() << program << " (lrzsz) is not installed"

// sz sends every file of `files` (in `src`); our receiver stores them in `dst`.
int receiveFromSz(const TempDir& src, const TempDir& dst, const std::string& options,
                  const std::vector<std::string>& files) {
    std::string cmd = "exec sz -b " + options;
    for (auto& f : files) cmd += " " + rig::shellQuote(f);
    Peer peer(cmd, src.str());
    EXPECT_TRUE(peer.started());
    int r = zmodemReceive(*peer.channel, dst.str(), kShowStatus, kWatchBreak | kWatchCarrier);
    peer.finish(10);
    return r;
}

int sendToRz(const TempDir& dst, const std::string& pattern, const std::string& options = "") {
    Peer peer("exec rz -b -y " + options, dst.str());
    EXPECT_TRUE(peer.started());
    int r = zmodemSend(*peer.channel, pattern, kShowStatus, kWatchBreak | kWatchCarrier);
    peer.finish(10);
    return r;
}

}  // namespace

TEST(ZmodemReceive, FromSzEverySizeAndByteValue) {
    NEED("sz");
    zmodemSetOption(1, 1);
    TempDir src, dst;
    std::vector<std::string> names;
    for (auto& c : smallCases()) {
        rig::writeFile(src / c.name, c.data);
        names.push_back(c.name);
    }
    ASSERT_EQ(receiveFromSz(src, dst, "", names), 0);
    for (auto& c : smallCases()) EXPECT_EQ(support::readFile(dst / c.name), c.data) << c.name;
}

TEST(ZmodemReceive, FromSzWithEveryControlEscaped) {
    NEED("sz");
    TempDir src, dst;
    std::string data = rig::allByteValues(64);
    rig::writeFile(src / "ctl", data);
    ASSERT_EQ(receiveFromSz(src, dst, "-e", {"ctl"}), 0);
    EXPECT_EQ(support::readFile(dst / "ctl"), data);
}

TEST(ZmodemReceive, TenMebibytesFromSz) {
    NEED("sz");
    TempDir src, dst;
    std::string data = rig::randomBytes(10 << 20, 7);
    rig::writeFile(src / "big", data);
    ASSERT_EQ(receiveFromSz(src, dst, "", {"big"}), 0);
    EXPECT_TRUE(support::readFile(dst / "big") == data);
}

TEST(ZmodemSend, ToRzEverySizeAndByteValue) {
    NEED("rz");
    TempDir src, dst;
    for (auto& c : smallCases()) rig::writeFile(src / c.name, c.data);
    ASSERT_EQ(sendToRz(dst, src / "*"), 0);
    for (auto& c : smallCases()) EXPECT_EQ(support::readFile(dst / c.name), c.data) << c.name;
}

TEST(ZmodemSend, ToRzAskingForEscapedControls) {
    NEED("rz");
    TempDir src, dst;
    std::string data = rig::allByteValues(64);
    rig::writeFile(src / "ctl", data);
    ASSERT_EQ(sendToRz(dst, src / "ctl", "-e"), 0);
    EXPECT_EQ(support::readFile(dst / "ctl"), data);
}

TEST(ZmodemSend, TenMebibytesToRz) {
    NEED("rz");
    TempDir src, dst;
    std::string data = rig::randomBytes(10 << 20, 8);
    rig::writeFile(src / "big", data);
    ASSERT_EQ(sendToRz(dst, src / "big"), 0);
    EXPECT_TRUE(support::readFile(dst / "big") == data);
}
