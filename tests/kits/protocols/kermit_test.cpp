// Kermit against gkermit and C-Kermit on a pseudo-terminal, and against itself on a line
// that carries seven bits.
#include <gtest/gtest.h>

#include "kits/protocols/kermit_packets.h"
#include "rig.h"

using namespace kits::protocols;
using rig::Peer;
using rig::TempDir;

namespace {

constexpr int kFlags = kWatchBreak | kWatchCarrier;

std::vector<std::pair<std::string, std::string>> kermitFiles() {
    // The generator seeds are fixed, so the separate calls that write the files and later compare
    // them yield the same bytes. Names must stay distinct after the folding in received(), or one
    // file could be checked against another's data.
    return {{"empty", ""},
            {"one", "x"},
            {"with space", rig::randomBytes(9024, 1)},
            {"plus_one", rig::randomBytes(9025, 2)},
            {"all", rig::allByteValues(32)},
            {"big", rig::randomBytes(3 << 20, 3)}};
}

// The file that arrived for `name`: C-Kermit converts names (upper case one way, "_" for
// a space the other), so case and those two are not told apart.
std::string received(const TempDir& dir, const std::string& name) {
    // Both sides of the comparison are folded: "WITH_SPACE" and "with space" each become
    // "with_space". The cast to unsigned char matters because std::tolower is undefined for
    // negative values other than EOF.
    auto fold = [](std::string s) {
        for (auto& c : s) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (auto& f : rig::listDir(dir.str()))
        if (fold(f) == fold(name)) return support::readFile(dir / f);
    // A marker rather than an empty string, so that a lost "empty" file is not mistaken for one
    // that arrived with no bytes.
    return "<missing>";
}

// The peer runs in `dst`, and "*" reaches kermitSend unexpanded, since no shell sees that path.
// The program gets up to ten seconds to end before its files are read, as it may still be writing
// when our side returns.
void sendTo(const std::string& peerCommand) {
    TempDir src, dst;
    for (auto& [n, d] : kermitFiles()) rig::writeFile(src / n, d);
    Peer peer(peerCommand, dst.str());
    EXPECT_EQ(kermitSend(*peer.channel, src / "*", kShowStatus, kFlags), 0);
    peer.finish(10);
    for (auto& [n, d] : kermitFiles()) EXPECT_TRUE(received(dst, n) == d) << n;
}

void receiveFrom(const std::string& peerCommand) {
    TempDir src, dst;
    std::string cmd = peerCommand;
    for (auto& [n, d] : kermitFiles()) {
        rig::writeFile(src / n, d);
        // The command goes through /bin/sh -c, where an unquoted "with space" would split into two
        // names.
        cmd += " " + rig::shellQuote(n);
    }
    Peer peer(cmd, src.str());
    EXPECT_EQ(kermitReceive(*peer.channel, dst.str(), kShowStatus, kFlags), 0);
    peer.finish(10);
    // Opens the exact name, without the folding of received(), so a peer that changed the names
    // would not pass here.
    for (auto& [n, d] : kermitFiles()) EXPECT_TRUE(support::readFile(dst / n) == d) << n;
}

}  // namespace

TEST(KermitSend, ToGkermit) {
    // GTEST_SKIP returns only from the function it stands in, so it belongs in the test body;
    // inside sendTo it would not keep the rest of a test from running.
    if (!rig::havePeer("gkermit")) GTEST_SKIP() << "gkermit is not installed";
    sendTo("exec gkermit -i -P -w -r");
}

TEST(KermitReceive, FromGkermit) {
    if (!rig::havePeer("gkermit")) GTEST_SKIP() << "gkermit is not installed";
    receiveFrom("exec gkermit -i -P -s");
}

TEST(KermitSend, ToCKermitWithSlidingWindows) {
    if (!rig::havePeer("kermit")) GTEST_SKIP() << "C-Kermit is not installed";
    sendTo("exec kermit -Y -H -B -l /dev/tty -i -v 31 -r");
}

TEST(KermitReceive, FromCKermitWithSlidingWindows) {
    if (!rig::havePeer("kermit")) GTEST_SKIP() << "C-Kermit is not installed";
    TempDir src, dst;
    std::string cmd = "exec kermit -Y -H -B -l /dev/tty -i -v 31 -s";
    for (auto& [n, d] : kermitFiles()) {
        if (n.find(' ') != std::string::npos) continue;  // C-Kermit's -s takes one word a file
        rig::writeFile(src / n, d);
        cmd += " " + n;
    }
    Peer peer(cmd, src.str());
    std::string row5;
    // Each new text for row 5 replaces the last, so after the transfer `row5` holds the final one.
    peer.channel->status = [&](int row, const std::string& text) {
        if (row == 5) row5 = text;
    };
    EXPECT_EQ(kermitReceive(*peer.channel, dst.str(), kShowStatus, kFlags), 0);
    peer.finish(10);
    for (auto& [n, d] : kermitFiles())
        if (n.find(' ') == std::string::npos) {
            EXPECT_TRUE(received(dst, n) == d) << n;
        }
    // A clean line: C-Kermit's longest packets are taken without a single retry.
    EXPECT_NE(row5.find("Errors: 0 "), std::string::npos) << row5;
}

TEST(KermitPackets, QuotingRoundTripsEveryByteWithAndWithoutEightBitPrefix) {
    std::string all = rig::allByteValues(1);
    for (uint8_t qbin : {uint8_t(0), uint8_t('&')}) {
        kp::Quoting q;
        q.qbin = qbin;
        std::string enc, dec;
        // The limit of 100000 is far above the 256 input bytes, so encode has room to take them
        // all, which `used` confirms.
        size_t used = q.encode(reinterpret_cast<const uint8_t*>(all.data()), all.size(), 100000, enc);
        EXPECT_EQ(used, all.size());
        // Unsigned, because with a signed char the bytes from 128 up would be negative and fail
        // the lower bound.
        for (unsigned char c : enc) {
            EXPECT_GE(c, 32) << "a control byte in the packet";
            // With qbin 0 the bytes above 127 may pass as they are, so this bound holds only for
            // the '&' round.
            if (qbin) {
                EXPECT_LT(c, 128) << "bit 7 on a 7-bit line";
            }
        }
        ASSERT_TRUE(q.decode(enc, dec));
        EXPECT_EQ(dec, all);
    }
}

TEST(Kermit, OurSenderToOurReceiver) {
    TempDir src, dst;
    for (auto& [n, d] : kermitFiles()) rig::writeFile(src / n, d);
    // Default noise has every rate at 0, so the relay copies the bytes unchanged.
    rig::BackToBack line;
    auto [s, r] = line.run([&](FdChannel& ch) { return kermitSend(ch, src / "*", kShowStatus, kFlags); },
                           [&](FdChannel& ch) { return kermitReceive(ch, dst.str(), kShowStatus, kFlags); });
    EXPECT_EQ(s, 0);
    EXPECT_EQ(r, 0);
    for (auto& [n, d] : kermitFiles()) EXPECT_TRUE(support::readFile(dst / n) == d) << n;
}

namespace {

// A line of seven data bits: bit 7 is lost both ways.
class SevenBitChannel : public FdChannel {
  public:
    using FdChannel::FdChannel;
    int read(uint8_t* buf, int n, int timeout_ms) override {
        int got = FdChannel::read(buf, n, timeout_ms);
        // 0xE1 arrives as 0x61. When the base read returns zero or a negative result, the loop
        // does nothing and the result passes through.
        for (int i = 0; i < got; ++i) buf[i] &= 0x7F;
        return got;
    }
    bool write(const uint8_t* bytes, size_t n) override {
        // The masking works on a copy, since the caller's buffer is const and must keep its full
        // bytes.
        std::vector<uint8_t> v(bytes, bytes + n);
        for (auto& b : v) b &= 0x7F;
        return FdChannel::write(v.data(), v.size());
    }
    // Masking alone changes data silently; this is how the channel tells the engine that bit 7
    // does not survive.
    bool sevenBit() override { return true; }
};

}  // namespace

TEST(Kermit, EightBitPrefixingOnASevenBitLine) {
    TempDir src, dst;
    std::string data = rig::allByteValues(64) + rig::randomBytes(100000, 9);
    rig::writeFile(src / "f", data);
    rig::BackToBack line;
    auto [s, r] = line.run(
        [&](FdChannel& ch) {
            // Wraps the descriptor that `left` uses, fds[0]; the receiver takes fds[2], while the
            // relay holds fds[1] and fds[3]. `ch` stays idle, because two channels reading one
            // descriptor would take bytes from each other.
            SevenBitChannel seven(line.fds[0], line.fds[0]);
            (void)ch;
            return kermitSend(seven, src / "f", kShowStatus, kFlags);
        },
        [&](FdChannel& ch) {
            SevenBitChannel seven(line.fds[2], line.fds[2]);
            (void)ch;
            return kermitReceive(seven, dst.str(), kShowStatus, kFlags);
        });
    EXPECT_EQ(s, 0);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(support::readFile(dst / "f") == data);
}

TEST(Kermit, SevenBitLineToCKermitWithParity) {
    if (!rig::havePeer("kermit")) GTEST_SKIP() << "C-Kermit is not installed";
    TempDir src, dst;
    std::string data = rig::allByteValues(64);
    rig::writeFile(src / "f", data);
    // C-Kermit with even parity prefixes 8-bit bytes itself and asks for it.
    Peer peer("exec kermit -Y -H -B -l /dev/tty -p e -i -r", dst.str());
    // Used instead of peer.channel on the same master. The parity C-Kermit puts in bit 7 is
    // stripped by the masking in read().
    SevenBitChannel seven(peer.master(), peer.master());
    EXPECT_EQ(kermitSend(seven, src / "f", kShowStatus, kFlags), 0);
    peer.finish(10);
    EXPECT_TRUE(received(dst, "f") == data);
}

TEST(KermitReceive, TenMebibytesFromCKermitInItsLongestPackets) {
    if (!rig::havePeer("kermit")) GTEST_SKIP() << "C-Kermit is not installed";
    TempDir src, dst;
    std::string data = rig::randomBytes(10 << 20, 41);
    rig::writeFile(src / "big", data);
    Peer peer("exec kermit -Y -H -B -l /dev/tty -i -v 31 -s big", src.str());
    std::string row5;
    peer.channel->status = [&](int row, const std::string& text) {
        if (row == 5) row5 = text;
    };
    // The status callback must be set before this call, as the error count checked below comes
    // only from what is reported during the transfer.
    EXPECT_EQ(kermitReceive(*peer.channel, dst.str(), kShowStatus, kFlags), 0);
    peer.finish(10);
    EXPECT_TRUE(received(dst, "big") == data);
    EXPECT_NE(row5.find("Errors: 0 "), std::string::npos) << row5;
}
