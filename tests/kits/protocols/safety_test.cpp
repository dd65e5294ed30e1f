// What a sender's data may not decide: where a received file goes, what it overwrites, and
// which partial files stay behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "rig.h"

using namespace kits::protocols;
using rig::Peer;
using rig::TempDir;
namespace fs = std::filesystem;

namespace {

// The break watch matters to the interrupted transfers below: they are stopped by breakRequest, so
// without kWatchBreak they would not test a user's break.
constexpr int kFlags = kWatchBreak | kWatchCarrier;

// A macro, not a function, because GTEST_SKIP returns from the function it stands in; use it
// directly in a test body, before any set-up.
#define NEED(program) \
    if (!rig::havePeer(program)) GTEST_SKIP() << program << " (lrzsz) is not installed"

// The args are pasted into the command line as they are, so a caller quotes whatever the shell
// could split or expand. Names in them are relative to cwd. The result is our receiver's; how sz
// itself ended is not looked at.
int receiveFromSz(const std::string& cwd, const std::string& args, const TempDir& dst) {
    Peer peer("exec sz -b " + args, cwd);
    int r = zmodemReceive(*peer.channel, dst.str(), kShowStatus, kFlags);
    peer.finish(10);
    return r;
}

}  // namespace

TEST(ReceivedNames, ReducedToTheLastPlainComponentOrRefused) {
    struct {
        const char* sent;
        // Empty means the name is refused. So "dir/" is refused, since nothing follows its last
        // slash, rather than stored as "dir".
        const char* stored;
    } cases[] = {
        {"plain.txt", "plain.txt"},      {"/etc/passwd", "passwd"},   {"../../x", "x"},
        {"a\\b\\c.txt", "c.txt"},        {"dir/", ""},                {"..", ""},
        {".", ""},                       {"", ""},                    {"bad\x01name", ""},
        {"tab\tname", ""},               {"with space", "with space"}, {"del\x7f", ""},
    };
    for (auto& c : cases) EXPECT_EQ(safeReceivedName(c.sent), c.stored) << c.sent;
    // 255 bytes is the longest file name Linux file systems usually take; a longer one is refused,
    // not cut short.
    EXPECT_EQ(safeReceivedName(std::string(256, 'a')), "");
    EXPECT_EQ(safeReceivedName(std::string(255, 'a')), std::string(255, 'a'));
}

TEST(ZmodemSafety, FullPathsFromTheSenderStayInTheDirectory) {
    NEED("sz");
    TempDir src, dst;
    rig::writeFile(src / "abs", "absolute");
    // Stays empty: sz only runs in it, so that "../rel" names the file one level up.
    fs::create_directories(src / "sub");
    rig::writeFile(src / "rel", "relative");
    // -f sends the path as given: one absolute, one climbing out with "..".
    ASSERT_EQ(receiveFromSz((src / "sub"), "-f " + rig::shellQuote(src / "abs") + " ../rel", dst), 0);
    // The whole listing is compared, so a directory made from the sender's path would fail here
    // too.
    EXPECT_EQ(rig::listDir(dst.str()), (std::vector<std::string>{"abs", "rel"}));
    EXPECT_EQ(support::readFile(dst / "abs"), "absolute");
    EXPECT_EQ(support::readFile(dst / "rel"), "relative");
}

TEST(ZmodemSafety, ExistingFilesAndSymbolicLinksAreNeverWrittenThrough) {
    NEED("sz");
    // With 1 a taken name leads to a new one, with 0 an ordinary file is replaced. The link must
    // be left alone in both cases.
    for (int option : {1, 0}) {
        TempDir src, dst, outside;
        rig::writeFile(src / "f", "new");
        rig::writeFile(src / "link", "new");
        rig::writeFile(dst / "f", "old");
        rig::writeFile(outside / "target", "precious");
        // The target exists and is writable, so a receiver that followed the link would replace
        // "precious".
        ASSERT_EQ(::symlink((outside / "target").c_str(), (dst / "link").c_str()), 0);
        // The option is kept between calls and not passed to zmodemReceive, so it must be set
        // before each round and put back after the loop.
        zmodemSetOption(1, option);
        ASSERT_EQ(receiveFromSz(src.str(), "f link", dst), 0) << option;
        EXPECT_EQ(support::readFile(outside / "target"), "precious") << option;
        EXPECT_EQ(support::readFile(dst / "link.1"), "new") << option;
        if (option == 1) {
            // Never overwritten: a new name each time.
            EXPECT_EQ(support::readFile(dst / "f"), "old");
            EXPECT_EQ(support::readFile(dst / "f.1"), "new");
            // "f" and "f.1" are both taken by now, so the search for a free name has to go on to
            // "f.2".
            ASSERT_EQ(receiveFromSz(src.str(), "f", dst), 0);
            EXPECT_EQ(support::readFile(dst / "f.2"), "new");
        } else {
            EXPECT_EQ(support::readFile(dst / "f"), "new");
        }
    }
    zmodemSetOption(1, 1);
}

TEST(ZmodemSafety, ResumeContinuesAPartialFileWhereItStopped) {
    NEED("sz");
    zmodemSetOption(1, 1);
    TempDir src, dst;
    std::string data = rig::randomBytes(300000, 21);
    rig::writeFile(src / "f", data);
    // What is already here is kept as it is: a marker instead of the sender's first bytes
    // shows that only the rest was sent.
    std::string partial(100000, 'M');
    rig::writeFile(dst / "f", partial);
    ASSERT_EQ(receiveFromSz(src.str(), "-r f", dst), 0);
    // Expected are 100000 markers and then bytes 100000 to 299999 of the source. A restart from
    // zero would lose the markers. EXPECT_TRUE keeps a failure from printing 300000 bytes.
    EXPECT_TRUE(support::readFile(dst / "f") == partial + data.substr(100000));
    // With option 1 a transfer that did not resume would have made "f.1".
    EXPECT_EQ(rig::listDir(dst.str()), std::vector<std::string>{"f"});
    // A file already complete is skipped.
    rig::writeFile(dst / "g", data);
    rig::writeFile(src / "g", data);
    ASSERT_EQ(receiveFromSz(src.str(), "-r g", dst), 0);
    EXPECT_EQ(rig::listDir(dst.str()), (std::vector<std::string>{"f", "g"}));
}

namespace {

// The user presses Ctrl-Break once `after` bytes went out; from then on the line slows
// down, so the engine sees the key before the file is through.
class BreakAfter : public FdChannel {
  public:
    BreakAfter(int fd, size_t after) : FdChannel(fd, fd), after_(after) {}
    // Counts the bytes offered, before they are passed on. Each write past the limit sets the
    // request again and costs 2 ms.
    bool write(const uint8_t* bytes, size_t n) override {
        sent_ += n;
        if (sent_ > after_) {
            breakRequest = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return FdChannel::write(bytes, n);
    }

  private:
    size_t after_, sent_ = 0;
};

}  // namespace

TEST(PartialFiles, KeptOnlyWhereTheProtocolCanResume) {
    // The sender is interrupted (Ctrl-Break) after a megabyte: Zmodem keeps what arrived,
    // a prefix of the file; Ymodem and Kermit leave nothing.
    struct {
        const char* name;
        // Both ends behind one signature, so that the same body runs all three protocols; the
        // string is the file for send and the directory for receive.
        std::function<int(Channel&, const std::string&)> send, receive;
        bool kept;
    } cases[] = {
        {"zmodem", [](Channel& c, const std::string& f) { return zmodemSend(c, f, 1, kFlags); },
         [](Channel& c, const std::string& d) { return zmodemReceive(c, d, 1, kFlags); }, true},
        {"ymodem", [](Channel& c, const std::string& f) { return ymodemBatchSend(c, f, 1, kFlags); },
         [](Channel& c, const std::string& d) { return ymodemBatchReceive(c, d, 1, kFlags); }, false},
        {"kermit", [](Channel& c, const std::string& f) { return kermitSend(c, f, 1, kFlags); },
         [](Channel& c, const std::string& d) { return kermitReceive(c, d, 1, kFlags); }, false},
    };
    for (auto& c : cases) {
        TempDir src, dst;
        // 8388608 bytes against a break after 1048576: about seven eighths are still to go when
        // the key is pressed.
        std::string data = rig::randomBytes(8 << 20, 22);
        rig::writeFile(src / "f", data);
        rig::BackToBack line;
        line.right->timeoutScale = 0.1;
        // The sender leaves the channel it is handed unused and puts a BreakAfter on fds[0]
        // instead, because the break is raised from inside write.
        auto [s, r] = line.run([&](FdChannel&) {
                                   BreakAfter ch(line.fds[0], 1 << 20);
                                   return c.send(ch, src / "f");
                               },
                               [&](FdChannel& ch) { return c.receive(ch, dst.str()); });
        EXPECT_LT(s, 0) << c.name;
        EXPECT_LT(r, 0) << c.name;
        if (c.kept) {
            ASSERT_EQ(rig::listDir(dst.str()), std::vector<std::string>{"f"}) << c.name;
            std::string got = support::readFile(dst / "f");
            // Strictly shorter, or the break came too late and the test showed nothing.
            EXPECT_LT(got.size(), data.size()) << c.name;
            EXPECT_TRUE(data.compare(0, got.size(), got) == 0) << c.name;
        } else {
            EXPECT_TRUE(rig::listDir(dst.str()).empty()) << c.name;
        }
    }
}

// Opening a FIFO for writing normally blocks until somebody reads it, and nobody does here: a
// receiver that simply opened its target would hang. Nothing is sent from the other end of the
// line either.
TEST(DownloadTargets, DevicesAndFifosAreRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    rig::BackToBack line;
    EXPECT_EQ(xmodemReceive(*line.right, dir / "fifo", "", kFlags, 128, 0), xmodem_code::kCreateFile);
    EXPECT_EQ(xmodemReceive(*line.right, "/dev/null", "", kFlags, 128, 0), xmodem_code::kCreateFile);
    EXPECT_EQ(ymodemGReceive(*line.right, dir / "fifo", 1, kFlags), ymodem_code::kWriteFile);
    // A download directory that is not one.
    EXPECT_EQ(zmodemReceive(*line.right, dir / "missing", 1, kFlags), zmodem_code::kWriteFile);
    // "missing" was never created, and the receivers must report that instead of making it.
    EXPECT_EQ(kermitReceive(*line.right, dir / "missing", 1, kFlags), kermit_code::kWriteFile);
    EXPECT_EQ(ymodemBatchReceive(*line.right, dir / "missing", 1, kFlags), ymodem_code::kWriteFile);
}
