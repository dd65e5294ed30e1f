// Xmodem, Xmodem-1K, Ymodem batch and Ymodem-G against lrzsz's sx, rx, sb and rb on a
// pseudo-terminal, and Ymodem-G against itself.
#include <gtest/gtest.h>

#include "kits/protocols/xmodem_blocks.h"
#include "rig.h"

using namespace kits::protocols;
using rig::Peer;
using rig::TempDir;

namespace {

#define NEED(program) \
    if (!rig::havePeer(program)) GTEST_SKIP() << program << " (lrzsz) is not installed"

constexpr int kFlags = kWatchBreak | kWatchCarrier;

// Xmodem cannot carry a length: the file arrives padded with 0x1A to a whole block.
::testing::AssertionResult samePadded(const std::string& got, const std::string& sent) {
    if (got.size() < sent.size() || got.size() - sent.size() >= 1024 || got.size() % 128 != 0)
        return ::testing::AssertionFailure() << "size " << got.size() << " for " << sent.size();
    if (got.compare(0, sent.size(), sent) != 0) return ::testing::AssertionFailure() << "data differs";
    for (size_t i = sent.size(); i < got.size(); ++i)
        if (got[i] != 0x1A) return ::testing::AssertionFailure() << "padding differs at " << i;
    return ::testing::AssertionSuccess();
}

struct XCase {
    const char* name;
    size_t size;
};
const XCase kXCases[] = {{"one", 1}, {"block", 128}, {"block_plus_one", 129},
                         {"kblock", 1024}, {"kblock_plus_one", 1025}, {"some", 5000}};

}  // namespace

TEST(XmodemReceive, FromSxWithCrcAndOneKBlocks) {
    NEED("sx");
    for (const char* opt : {"", "-k"}) {
        for (const auto& c : kXCases) {
            TempDir src, dst;
            std::string data = rig::randomBytes(c.size, static_cast<uint32_t>(c.size));
            rig::writeFile(src / "f", data);
            Peer peer(std::string("exec sx -b ") + opt + " f", src.str());
            std::vector<std::string> lines;
            peer.channel->transferMessage = [&](const char* fmt, int a, int n, int t, int j) {
                char line[100];
                std::snprintf(line, sizeof line, fmt, a, n, t, j);
                lines.push_back(line);
            };
            EXPECT_EQ(xmodemReceive(*peer.channel, dst / "got", "Acks=%d Naks=%d Timeouts=%d Junk=%d",
                                    kFlags, *opt ? 1024 : 128, 0), 0)
                << opt << " " << c.name;
            peer.finish(10);
            EXPECT_TRUE(samePadded(support::readFile(dst / "got"), data)) << opt << " " << c.name;
            // The counter line: at the start and with the last counts at the end.
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines.front(), "Acks=0 Naks=0 Timeouts=0 Junk=0");
            size_t blocks = *opt && c.size > 896 ? (c.size + 1023) / 1024 : (c.size + 127) / 128;
            EXPECT_EQ(lines.back().rfind("Acks=", 0), 0u);
            EXPECT_GE(std::atoi(lines.back().c_str() + 5), static_cast<int>(blocks) / 2);
        }
    }
}

// rx takes about a second a file, so the sizes here are few.
void sendToRx(const char* opt) {
    const XCase cases[] = {{"one", 1}, {"block", 128}, {"kblock_plus_one", 1025}};
    for (int blockSize : {128, 1024}) {
        for (const auto& c : cases) {
            TempDir src, dst;
            std::string data = rig::randomBytes(c.size, static_cast<uint32_t>(c.size) + 9);
            rig::writeFile(src / "f", data);
            Peer peer(std::string("exec rx -b ") + opt + " got", dst.str());
            EXPECT_EQ(xmodemSend(*peer.channel, src / "f", "", kFlags, blockSize, 0), 0)
                << opt << " " << blockSize << " " << c.name;
            peer.finish(10);
            EXPECT_TRUE(samePadded(support::readFile(dst / "got"), data))
                << opt << " " << blockSize << " " << c.name;
        }
    }
}

TEST(XmodemSend, ToRxWithChecksum) {
    NEED("rx");
    sendToRx("");
}

TEST(XmodemSend, ToRxWithCrc) {
    NEED("rx");
    sendToRx("-c");
}

// A receiver like lrzsz's rx on a line without a baud rate: after each answer it is slow
// for a few milliseconds and then empties its input, so that whatever the sender sent in
// that time is lost; a block that does not come within a time-out draws a NAK. The
// blocks it took, in order, and how often it had to ask again.
struct Forgetful {
    std::string data;
    int losses = 0;
    bool ended = false;
};
Forgetful forgetfulReceiver(FdChannel& ch, int fd, int slow_ms) {
    using namespace kits::protocols::xm;
    Forgetful got;
    uint8_t answer = 'C';
    uint8_t expect = 1;
    for (int answers = 0; answers < 400; ++answers) {
        ch.write(&answer, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(slow_ms));
        ch.purgeInput();
        uint8_t block[3 + 1024 + 2];
        size_t have = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            ssize_t n = ::read(fd, block + have, have == 0 ? 1 : blockSize(block[0], true) - have);
            if (n <= 0) continue;
            have += static_cast<size_t>(n);
            if (block[0] == EOT || have == blockSize(block[0], true)) break;
        }
        if (have > 0 && block[0] == EOT) {
            answer = ACK;
            ch.write(&answer, 1);
            got.ended = true;
            return got;
        }
        uint8_t number = 0;
        int len = have > 0 ? checkBlock(block, have, true, number) : -1;
        if (len > 0 && number == expect) {
            got.data.append(reinterpret_cast<const char*>(block + 3), static_cast<size_t>(len));
            ++expect;
            answer = ACK;
        } else if (len > 0 && static_cast<uint8_t>(number + 1) == expect) {
            answer = ACK;  // a repeat
        } else {
            if (++got.losses > 50) return got;
            answer = expect == 1 ? 'C' : NAK;
        }
    }
    return got;
}

// The sender waits a little after each answer, longer once a block has gone astray, so
// that such a receiver gets the blocks after its first few losses, not after each one.
TEST(XmodemSend, ToAReceiverThatEmptiesItsInputAfterAnswering) {
    for (int blockSize : {128, 1024}) {
        TempDir src;
        const std::string data = rig::randomBytes(blockSize * 40, 11);
        rig::writeFile(src / "f", data);
        int sv[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
        for (int fd : sv) ::fcntl(fd, F_SETFL, O_NONBLOCK);
        FdChannel ours(sv[0], sv[0]), theirs(sv[1], sv[1]);
        int result = 1;
        std::thread sender([&] { result = xmodemSend(ours, src / "f", "", kFlags, blockSize, 0); });
        const Forgetful got = forgetfulReceiver(theirs, sv[1], 5);
        sender.join();
        ::close(sv[0]);
        ::close(sv[1]);
        EXPECT_EQ(result, 0) << blockSize;
        EXPECT_TRUE(got.ended) << blockSize;
        EXPECT_TRUE(got.data == data) << blockSize << ": " << got.data.size() << " bytes";
        EXPECT_LE(got.losses, 10) << blockSize << ": the pause does not keep up with the receiver";
    }
}

TEST(YmodemReceive, BatchFromSbKeepsNamesLengthsAndTimes) {
    NEED("sb");
    TempDir src, dst;
    std::vector<std::pair<std::string, std::string>> files = {
        {"empty", ""}, {"one", "1"}, {"with space.txt", rig::randomBytes(1024, 3)},
        {"kplus", rig::randomBytes(1025, 4)}, {"all", rig::allByteValues(8)}};
    std::string cmd = "exec sb -b -k";
    for (auto& [n, d] : files) {
        rig::writeFile(src / n, d);
        cmd += " " + rig::shellQuote(n);
    }
    // An existing file of the same name is kept; the new one goes beside it.
    rig::writeFile(dst / "one", "old");
    ::utimensat(AT_FDCWD, (src / "kplus").c_str(), std::array<timespec, 2>{{{1000000000, 0}, {1000000000, 0}}}.data(), 0);
    Peer peer(cmd, src.str());
    EXPECT_EQ(ymodemBatchReceive(*peer.channel, dst.str(), kShowStatus, kFlags), 0);
    peer.finish(10);
    for (auto& [n, d] : files)
        if (n != "one") {
            EXPECT_EQ(support::readFile(dst / n), d) << n;
        }
    EXPECT_EQ(support::readFile(dst / "one"), "old");
    EXPECT_EQ(support::readFile(dst / "one.1"), "1");
    struct stat st{};
    ASSERT_EQ(::stat((dst / "kplus").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1000000000);
}

TEST(YmodemSend, BatchToRb) {
    NEED("rb");
    TempDir src, dst;
    std::string a = rig::randomBytes(3000, 5), b = rig::allByteValues(4);
    rig::writeFile(src / "a b", a);
    rig::writeFile(src / "c", b);
    Peer peer("exec rb -b -y", dst.str());
    EXPECT_EQ(ymodemBatchSend(*peer.channel, src / "*", kShowStatus, kFlags), 0);
    peer.finish(10);
    EXPECT_EQ(support::readFile(dst / "a b"), a);
    EXPECT_EQ(support::readFile(dst / "c"), b);
}

TEST(YmodemGReceive, StreamedBySb) {
    NEED("sb");
    TempDir src, dst;
    std::string big = rig::randomBytes(300000, 6), small = rig::randomBytes(1, 7);
    rig::writeFile(src / "big", big);
    rig::writeFile(src / "small", small);
    {
        Peer peer("exec sb -b -k big small", src.str());
        EXPECT_EQ(ymodemGBatchReceive(*peer.channel, dst.str(), kShowStatus, kFlags), 0);
        peer.finish(10);
        EXPECT_TRUE(support::readFile(dst / "big") == big);
        EXPECT_EQ(support::readFile(dst / "small"), small);
    }
    // One file under the name the user gave.
    Peer peer("exec sb -b -k big", src.str());
    EXPECT_EQ(ymodemGReceive(*peer.channel, dst / "mine", kShowStatus, kFlags), 0);
    peer.finish(10);
    EXPECT_TRUE(support::readFile(dst / "mine") == big);
}

TEST(YmodemG, OurSenderToOurReceiver) {
    TempDir src, dst;
    std::string data = rig::randomBytes(2 << 20, 8);
    rig::writeFile(src / "f", data);
    rig::writeFile(src / "g", "");
    rig::BackToBack line;
    auto [s, r] = line.run([&](FdChannel& ch) { return ymodemGBatchSend(ch, src / "*", kShowStatus, kFlags); },
                           [&](FdChannel& ch) { return ymodemGBatchReceive(ch, dst.str(), kShowStatus, kFlags); });
    EXPECT_EQ(s, 0);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(support::readFile(dst / "f") == data);
    EXPECT_EQ(support::readFile(dst / "g"), "");
}
