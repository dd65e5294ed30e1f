// What every engine does when the transfer cannot go on: the peer cancels, the user
// presses Ctrl-Break, the carrier drops, the peer stays silent; and a noisy line, which
// every protocol with error recovery survives and Ymodem-G does not.
#include <gtest/gtest.h>

#include <chrono>

#include "kits/protocols/zmodem_frames.h"
#include "rig.h"

using namespace kits::protocols;
using rig::Peer;
using rig::TempDir;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFlags = kWatchBreak | kWatchCarrier;

struct Engine {
    const char* name;
    std::function<int(Channel&, const TempDir& dir, const std::string& file)> run;
    int remoteCancel, userAbort, noCarrier, retries;
};

// Each engine in each direction; uploads send `file`, downloads write into `dir`.
std::vector<Engine> engines() {
    return {
        {"xmodem receive",
         [](Channel& ch, const TempDir& d, const std::string&) { return xmodemReceive(ch, d / "x", "", kFlags, 128, 0); },
         -3, -4, -8, -2},
        {"xmodem send",
         [](Channel& ch, const TempDir&, const std::string& f) { return xmodemSend(ch, f, "", kFlags, 1024, 0); },
         -3, -4, -8, -2},
        {"ymodem receive",
         [](Channel& ch, const TempDir& d, const std::string&) { return ymodemBatchReceive(ch, d.str(), 1, kFlags); },
         -3, -4, -8, -2},
        {"ymodem send",
         [](Channel& ch, const TempDir&, const std::string& f) { return ymodemBatchSend(ch, f, 1, kFlags); },
         -3, -4, -8, -2},
        {"ymodem-g receive",
         [](Channel& ch, const TempDir& d, const std::string&) { return ymodemGBatchReceive(ch, d.str(), 1, kFlags); },
         -3, -4, -8, -2},
        {"ymodem-g send",
         [](Channel& ch, const TempDir&, const std::string& f) { return ymodemGSend(ch, f, 1, kFlags); },
         -3, -4, -8, -2},
        {"zmodem receive",
         [](Channel& ch, const TempDir& d, const std::string&) { return zmodemReceive(ch, d.str(), 1, kFlags); },
         -16, -17, -18, -1},
        {"zmodem send",
         [](Channel& ch, const TempDir&, const std::string& f) { return zmodemSend(ch, f, 1, kFlags); },
         -16, -17, -18, -1},
        {"kermit receive",
         [](Channel& ch, const TempDir& d, const std::string&) { return kermitReceive(ch, d.str(), 1, kFlags); },
         -13, -4, -10, -2},
        {"kermit send",
         [](Channel& ch, const TempDir&, const std::string& f) { return kermitSend(ch, f, 1, kFlags); },
         -13, -4, -10, -2},
    };
}

// Runs `e` against the shell command `peer`; the result and the seconds it took.
std::pair<int, double> against(const Engine& e, const std::string& peer, double scale = 1.0,
                               std::function<void(FdChannel&)> during = {}) {
    TempDir dir;
    rig::writeFile(dir / "file", rig::randomBytes(5000, 1));
    Peer p(peer, dir.str());
    p.channel->timeoutScale = scale;
    std::thread t;
    if (during) t = std::thread([&] { during(*p.channel); });
    auto t0 = Clock::now();
    int r = e.run(*p.channel, dir, dir / "file");
    double secs = std::chrono::duration<double>(Clock::now() - t0).count();
    if (t.joinable()) t.join();
    p.hangUp();
    return {r, secs};
}

}  // namespace

TEST(EngineFailures, PeerCancelling) {
    // The peer answers the first bytes with a row of CAN, as every one of these protocols
    // takes for a cancel (Kermit's cancel is an error packet: "E" with a message).
    for (const auto& e : engines()) {
        std::string cancel = std::string(e.name).rfind("kermit", 0) == 0
                                 ? "printf '\\001, EcancelledL\\r'"
                                 : "printf '\\030\\030\\030\\030\\030\\030\\030\\030\\030\\030'";
        auto [r, secs] = against(e, "sleep 0.2; " + cancel + "; sleep 20", 0.2);
        EXPECT_EQ(r, e.remoteCancel) << e.name;
        EXPECT_LT(secs, 15) << e.name;
    }
}

TEST(EngineFailures, CtrlBreak) {
    for (const auto& e : engines()) {
        auto [r, secs] = against(e, "exec sleep 30", 1.0, [](FdChannel& ch) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ch.breakRequest = true;
        });
        EXPECT_EQ(r, e.userAbort) << e.name;
        EXPECT_LT(secs, 5) << e.name;
    }
}

TEST(EngineFailures, CarrierDropped) {
    // The host program ends (an exec: line hanging up).
    for (const auto& e : engines()) {
        auto [r, secs] = against(e, "exec sleep 0.3");
        EXPECT_EQ(r, e.noCarrier) << e.name;
        EXPECT_LT(secs, 5) << e.name;
    }
}

TEST(EngineFailures, SilentPeerTimesOut) {
    // Time-outs shortened to a fiftieth: every engine gives up within bounded time.
    for (const auto& e : engines()) {
        auto [r, secs] = against(e, "exec sleep 60", 0.02);
        EXPECT_EQ(r, e.retries) << e.name;
        EXPECT_LT(secs, 20) << e.name;
    }
}

// ---------------------------------------------------------------------------------------
// A noisy line

namespace {

rig::Noise noise(uint32_t seed) {
    rig::Noise n;
    n.corruptRate = 1.0 / 30000;
    n.dropRate = 1.0 / 30000;
    n.dupRate = 1.0 / 30000;
    n.seed = seed;
    return n;
}

// Our sender to our receiver through the noise: both succeed and the file is exact, or
// (when `mayFail`) both fail and the receiver keeps nothing under the name.
void backToBack(const char* what, const std::function<int(Channel&, const std::string&)>& send,
                const std::function<int(Channel&, const std::string&)>& receive, size_t size,
                bool receiveIntoDirectory, uint32_t seed) {
    TempDir src, dst;
    std::string data = rig::randomBytes(size, seed);
    rig::writeFile(src / "f", data);
    rig::BackToBack line(noise(seed));
    std::string target = receiveIntoDirectory ? dst.str() : dst / "f";
    auto [s, r] = line.run([&](FdChannel& ch) { return send(ch, src / "f"); },
                           [&](FdChannel& ch) { return receive(ch, target); });
    EXPECT_GT(line.relay->spoiled.load(), 0) << what;
    EXPECT_EQ(r, 0) << what;
    EXPECT_EQ(s, 0) << what;
    EXPECT_TRUE(support::readFile(dst / "f") == data) << what;
}

}  // namespace

TEST(NoisyLine, ZmodemBothWays) {
    backToBack(
        "zmodem", [](Channel& ch, const std::string& f) { return zmodemSend(ch, f, 1, kFlags); },
        [](Channel& ch, const std::string& d) { return zmodemReceive(ch, d, 1, kFlags); }, 2 << 20,
        true, 11);
}

TEST(NoisyLine, ZmodemFromSzAndToRz) {
    if (!rig::havePeer("sz")) GTEST_SKIP() << "lrzsz is not installed";
    TempDir src, dst;
    std::string data = rig::randomBytes(1 << 20, 12);
    rig::writeFile(src / "f", data);
    {
        rig::NoisyPeer peer("exec sz -b f", src.str(), noise(12));
        EXPECT_EQ(zmodemReceive(*peer.channel, dst.str(), 1, kFlags), 0);
    }
    EXPECT_TRUE(support::readFile(dst / "f") == data);
    TempDir back;
    {
        rig::NoisyPeer peer("exec rz -b -y", back.str(), noise(13));
        EXPECT_EQ(zmodemSend(*peer.channel, src / "f", 1, kFlags), 0);
    }
    EXPECT_TRUE(support::readFile(back / "f") == data);
}

TEST(NoisyLine, XmodemAndYmodem) {
    backToBack(
        "xmodem-1k",
        [](Channel& ch, const std::string& f) { return xmodemSend(ch, f, "", kFlags, 1024, 0); },
        [](Channel& ch, const std::string& t) { return xmodemReceive(ch, t, "", kFlags, 1024, 0); },
        128 * 200, false, 14);
    backToBack(
        "ymodem", [](Channel& ch, const std::string& f) { return ymodemBatchSend(ch, f, 1, kFlags); },
        [](Channel& ch, const std::string& d) { return ymodemBatchReceive(ch, d, 1, kFlags); },
        100000, true, 15);
}

TEST(NoisyLine, KermitBothWays) {
    backToBack(
        "kermit", [](Channel& ch, const std::string& f) { return kermitSend(ch, f, 1, kFlags); },
        [](Channel& ch, const std::string& d) { return kermitReceive(ch, d, 1, kFlags); }, 1 << 20,
        true, 16);
}

TEST(NoisyLine, YmodemGFailsWithItsCode) {
    TempDir src, dst;
    rig::writeFile(src / "f", rig::randomBytes(2 << 20, 17));
    rig::BackToBack line(noise(17));
    auto [s, r] = line.run([&](FdChannel& ch) { return ymodemGSend(ch, src / "f", 1, kFlags); },
                           [&](FdChannel& ch) { return ymodemGBatchReceive(ch, dst.str(), 1, kFlags); });
    EXPECT_EQ(r, ymodem_code::kRetries);
    EXPECT_LT(s, 0);
    // Nothing half-received stays under the file's name.
    EXPECT_TRUE(rig::listDir(dst.str()).empty());
}

// ---------------------------------------------------------------------------------------
// The decoders take any bytes

TEST(ZmodemDecoder, RandomBytesNeverOverrunAndRealFramesStillDecode) {
    zm::Decoder dec;
    std::string junk = rig::randomBytes(1 << 20, 18);
    for (size_t i = 0; i < junk.size(); ++i) {
        if (i % 5000 == 0) dec.expectData(i % 10000 == 0);
        dec.feed(static_cast<uint8_t>(junk[i]));
        ASSERT_LE(dec.data.size(), zm::kMaxSubpacket);
    }
    dec.hunt();
    zm::Encoder enc(true);
    std::string out;
    enc.binHeader(zm::Header::at(zm::ZDATA, 123456), true, out);
    std::string payload = rig::allByteValues(2);
    enc.subpacket(reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), zm::ZCRCW, true, out);
    std::vector<int> events;
    for (char c : out) {
        auto e = dec.feed(static_cast<uint8_t>(c));
        if (e == zm::Decoder::kHeader) dec.expectData(true);
        if (e != zm::Decoder::kNone) events.push_back(e);
    }
    ASSERT_EQ(events, (std::vector<int>{zm::Decoder::kHeader, zm::Decoder::kData}));
    EXPECT_EQ(dec.header.pos(), 123456u);
    EXPECT_EQ(std::string(dec.data.begin(), dec.data.end()), payload);
    // One bit changed anywhere in a subpacket is caught by its CRC.
    std::string bad = out;
    bad[out.size() - 30] ^= 0x04;
    events.clear();
    dec.hunt();
    for (char c : bad) {
        auto e = dec.feed(static_cast<uint8_t>(c));
        if (e == zm::Decoder::kHeader) dec.expectData(true);
        if (e != zm::Decoder::kNone) events.push_back(e);
    }
    EXPECT_EQ(events, (std::vector<int>{zm::Decoder::kHeader, zm::Decoder::kBadData}));
}

TEST(NoisyLine, KermitWithCKermitsSlidingWindows) {
    if (!rig::havePeer("kermit")) GTEST_SKIP() << "C-Kermit is not installed";
    TempDir src, dst, back;
    // C-Kermit waits seconds before it asks again for a packet it never saw: a quarter
    // megabyte and a third of the error rate keep this short.
    std::string data = rig::randomBytes(256 << 10, 19);
    auto gentle = [](uint32_t seed) {
        rig::Noise n = noise(seed);
        n.corruptRate /= 3;
        n.dropRate /= 3;
        n.dupRate /= 3;
        return n;
    };
    rig::writeFile(src / "f", data);
    const std::string ck = "exec kermit -Y -H -B -l /dev/tty -i -v 31 ";
    {
        rig::NoisyPeer peer(ck + "-s f", src.str(), gentle(19));
        EXPECT_EQ(kermitReceive(*peer.channel, dst.str(), 1, kFlags), 0);
    }
    EXPECT_TRUE(support::readFile(dst / "F") == data);  // C-Kermit sends the name upper-cased
    {
        rig::NoisyPeer peer(ck + "-r", back.str(), gentle(20));
        EXPECT_EQ(kermitSend(*peer.channel, src / "f", 1, kFlags), 0);
    }
    EXPECT_TRUE(support::readFile(back / "f") == data);
}
