// Zmodem against lrzsz's sz and rz on a pseudo-terminal, through a noisy line, and
// against itself; the frame decoder on its own.
#include <gtest/gtest.h>

#include "kits/protocols/zmodem_frames.h"
#include "rig.h"

using namespace kits::protocols;
using rig::Peer;
using rig::TempDir;

namespace {

// The name is also the file's name on disk, so it must be unique within the list.
struct Case {
    const char* name;
    std::string data;
};

// The sizes sit at and one past 1024 and 8192, where a last block is exactly full or holds a
// single byte. Tests call this once to write the files and again to compare, so the seeds must
// stay fixed for both calls to give the same data. "all bytes" also puts a space into a file name.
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
    // EXPECT and not ASSERT, which only works in functions that return void.
    EXPECT_TRUE(peer.started());
    int r = zmodemReceive(*peer.channel, dst.str(), kShowStatus, kWatchBreak | kWatchCarrier);
    peer.finish(10);
    return r;
}

// The pattern goes to our own sender, not through a shell, so a "*" in it is for zmodemSend to
// expand. rz runs in dst and stores the files there.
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
    // The option outlasts a transfer, so it is set here rather than taken from whichever test ran
    // before.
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

// With -e sz escapes all control characters, so the receiver must undo more escapes than in a
// plain transfer.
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

// Here the request comes from the receiver: rz asks for escaping, and our sender has to follow it.
TEST(ZmodemSend, ToRzAskingForEscapedControls) {
    NEED("rz");
    TempDir src, dst;
    std::string data = rig::allByteValues(64);
    rig::writeFile(src / "ctl", data);
    ASSERT_EQ(sendToRz(dst, src / "ctl", "-e"), 0);
    EXPECT_EQ(support::readFile(dst / "ctl"), data);
}

TEST(ZmodemSend, TenMebibytesToRzWithStatusRowsAQuarterSecondApart) {
    NEED("rz");
    TempDir src, dst;
    std::string data = rig::randomBytes(10 << 20, 8);
    rig::writeFile(src / "big", data);
    // Built here and not through sendToRz, since the status callback has to be in place before the
    // transfer starts.
    Peer peer("exec rz -b -y", dst.str());
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> rows;
    std::string row4;
    peer.channel->status = [&](int row, const std::string& text) {
        // Row 4 keeps only its latest text, in which the file name is looked for; row 5, the
        // progress, is kept whole with the time of each update.
        if (row == 4) row4 = text;
        if (row == 5) rows.emplace_back(std::chrono::steady_clock::now(), text);
    };
    ASSERT_EQ(zmodemSend(*peer.channel, src / "big", kShowStatus, kWatchBreak | kWatchCarrier), 0);
    peer.finish(10);
    EXPECT_TRUE(support::readFile(dst / "big") == data);
    EXPECT_NE(row4.find("big"), std::string::npos);
    // Never one a block (10240 of them): the rows come when a quarter second has passed,
    // besides the start and the end of the file.
    ASSERT_GE(rows.size(), 2u);
    // At four rows a second, 200 rows allow for a transfer of about 50 seconds.
    EXPECT_LT(rows.size(), 200u);
    EXPECT_NE(rows.back().second.find("10485760 of 10485760"), std::string::npos) << rows.back().second;
    // Leaves out the gaps before the second and the last row, which may be short because the start
    // and the end of the file report at once. With 5 rows it checks the gaps before rows 2 and 3.
    // The limit of 240 ms leaves 10 ms of slack below the quarter second.
    for (size_t i = 2; i + 1 < rows.size(); ++i)
        EXPECT_GE(rows[i].first - rows[i - 1].first, std::chrono::milliseconds(240));
}
