// The telnet and rlogin stream on one end of a socketpair, the test holding the host's end:
// commands taken out of the data, negotiation answers, the send paths, the rlogin start-up
// and a host that closes.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tavik/keys/keys_fixture.h"
#include "tavik/link/link.h"
#include "tavik/net/host_connection.h"
#include "tavik/net/stream.h"

namespace tavik::test {
namespace {

// A terminal with an open connection whose far end the test holds.
struct Connected : KeysFixture {
    int host = -1;  // the host's end

    // Sets up what a finished dial would leave behind: the stack owns one end of the pair, and the
    // link's send and receive point at the network functions, so dispatchKey, sendString and
    // sendByte all come out at the host's end.
    Connected() {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        host = fds[1];
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        t.net.netSocket = static_cast<int16_t>(t.net.stack.adopt(fds[0]));
        t.net.telnet = TelnetState{};
        t.session.netConnected = true;
        t.link.netSend = &netSendBytes;
        t.link.netReceive = &netReceive;
    }
    ~Connected() {
        // A test that closes the host's end itself sets host to -1, so that the same descriptor
        // number is not closed a second time here.
        if (host >= 0) ::close(host);
    }

    // This end blocks, and the same thread does the receiving, so a string larger than the
    // socket's buffer would hang here. The long tests therefore send pieces of at most 65536 bytes
    // and receive after each one.
    void hostSends(const std::string& bytes) {
        ASSERT_EQ(::write(host, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the terminal's receives give, until its socket holds nothing more (a receive
    // of commands only gives no data).
    std::string receive() {
        std::string data;
        for (;;) {
            pollfd p{t.net.stack.nativeHandle(t.net.netSocket), POLLIN, 0};
            // A closed host also makes poll report the socket, so netReceive runs once more and
            // finds the close. It then clears netConnected, which ends the loop.
            if (!t.session.netConnected || ::poll(&p, 1, 0) <= 0) break;
            int n = netReceive(t, t.link.receive.data(), static_cast<int>(t.link.receive.size()));
            EXPECT_LE(n, kSocketInputBytes);
            data.append(reinterpret_cast<const char*>(t.link.receive.data()), static_cast<size_t>(n));
        }
        return data;
    }
    // What reached the host's end so far.
    std::string hostReads() {
        std::string got;
        char buf[4096];
        pollfd p{host, POLLIN, 0};
        // With a timeout of 0 this takes what has already been sent and does not wait. Reading
        // empties the socket, so each check in a test sees just the bytes sent since the one
        // before.
        while (::poll(&p, 1, 0) > 0) {
            ssize_t n = ::read(host, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
};

// Connected is not itself a test class, so a test can also create more of them in its body when it
// needs a fresh connection for each case.
struct Stream : ::testing::Test, Connected {};

// Takes ints so that telnet codes can be written in decimal and a 0 stays in the string, where a C
// literal would end at it.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// IAC SB 24 IS, the 11 characters of the name, a zero byte, then IAC SE: 4 + 11 + 3 = 18 bytes.
const std::string kTerminalTypeReply =
    bytes({255, 250, 24, 0}) + "615CMT-102k" + bytes({0, 255, 240});

TEST_F(Stream, CommandsAreTakenOutAndAnswered) {
    struct Case {
        const char* what;
        std::string in;
        std::string data;
        std::string reply;
    };
    // clang-format off
    const Case cases[] = {
        {"IAC IAC is one data byte", "a" + bytes({255, 255}) + "b", "a\xff" "b", ""},
        {"WILL o gets DO o", bytes({255, 251, 1}) + "x", "x", bytes({255, 253, 1})},
        {"DO o gets WONT o", bytes({255, 253, 1}), "", bytes({255, 252, 1})},
        {"DO 24 gets WILL 24", bytes({255, 253, 24}), "", bytes({255, 251, 24})},
        {"WONT and DONT get no answer", bytes({255, 252, 3, 255, 254, 3}) + "y", "y", ""},
        {"SB 24 SEND gets the 18-byte terminal type", "p" + bytes({255, 250, 24, 1, 255, 240}) + "q",
         "pq", kTerminalTypeReply},
        {"a subnegotiation keeps nothing, IAC IAC inside included",
         bytes({255, 250, 24, 1, 'z', 255, 255, 'z', 255, 240}) + "r", "r", kTerminalTypeReply},
        {"a repeated request is answered once", bytes({255, 251, 3, 255, 251, 3, 255, 253, 5, 255, 253, 5}),
         "", bytes({255, 253, 3, 255, 252, 5})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Options already answered are remembered and not answered again, so each case needs a
        // fresh state to be independent of the ones before it.
        t.net.telnet = TelnetState{};
        hostSends(c.in);
        EXPECT_EQ(receive(), c.data);
        EXPECT_EQ(hostReads(), c.reply);
        // A case must end outside any command; otherwise the first bytes of later data would be
        // taken as the rest of it.
        EXPECT_EQ(t.net.telnet.phase, TelnetPhase::Data);
    }
}

TEST_F(Stream, AnOptionAgreedAgainAfterItWasDroppedIsAnsweredAgain) {
    // DO 24, DONT 24, DO 24, then WILL 1, WONT 1, WILL 1. The DONT and the WONT get no answer but
    // clear what was agreed, so six commands bring four replies: WILL 24 twice, then DO 1 twice.
    hostSends(bytes({255, 253, 24, 255, 254, 24, 255, 253, 24, 255, 251, 1, 255, 252, 1, 255, 251, 1}));
    EXPECT_EQ(receive(), "");
    EXPECT_EQ(hostReads(), bytes({255, 251, 24, 255, 251, 24, 255, 253, 1, 255, 253, 1}));
}

TEST_F(Stream, UnknownCommandIsReportedAndTheNextByteIsData) {
    // Just the two bytes 255 and 249 are taken out. The report goes to the console, and the host
    // gets no answer.
    hostSends(bytes({255, 249}) + "z");
    EXPECT_EQ(receive(), "z");
    EXPECT_EQ(takeConsole(), "unknown command 249\n");
    EXPECT_EQ(hostReads(), "");
}

TEST_F(Stream, NegotiationSplitAcrossReceivesIsAnsweredAsIfWhole) {
    const std::string whole = "ab" + bytes({255, 253, 24, 255, 250, 24, 1, 255, 240, 255, 255}) + "cd";
    // The string is 15 bytes long, so the cuts at 1 to 14 fall in every gap between two bytes. A
    // cut at 3, for example, leaves IAC at the end of the first receive and DO at the start of the
    // second, so the parser's state has to last from one receive to the next.
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        t.net.telnet = TelnetState{};
        hostSends(whole.substr(0, cut));
        std::string data = receive();
        hostSends(whole.substr(cut));
        data += receive();
        // The literal is in two parts because c and d are hex digits and would otherwise be read
        // as part of the \xff escape.
        EXPECT_EQ(data, "ab\xff" "cd");
        EXPECT_EQ(hostReads(), bytes({255, 251, 24}) + kTerminalTypeReply);
    }
}

TEST_F(Stream, DataWithManyIacBytesArrivesIntactThroughSmallReceives) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string data(200000, '\0');
    for (char& c : data) c = static_cast<char>(rng() % 4 == 0 ? 255 : rng() & 0xFF);
    std::string wire;
    for (char c : data) {
        wire.push_back(c);
        // A data byte 255 travels as two. The pieces of 1000 bytes below pay no heed to the pairs,
        // so a pair can be split between two receives.
        if (static_cast<uint8_t>(c) == 255) wire.push_back(c);
    }
    std::string got;
    for (size_t at = 0; at < wire.size(); at += 1000) {
        hostSends(wire.substr(at, 1000));
        got += receive();
    }
    EXPECT_EQ(got.size(), data.size());
    // Compared as a bool so that a failure does not print two strings of 200000 bytes.
    EXPECT_TRUE(got == data);
    EXPECT_EQ(hostReads(), "");
}

TEST_F(Stream, FloodsCostNoRepliesAndNoMemoryAndDataFollows) {
    // A subnegotiation that goes on for a megabyte, then ends; a flood of the same request.
    std::string sb = bytes({255, 250, 24, 1}) + std::string(1 << 20, 'x') + bytes({255, 240}) + "after";
    std::string flood;
    // Answering each DO 31 would send 50000 × 3 = 150000 bytes to a host that reads nothing until
    // the end. Just the first one gets its WONT 31.
    for (int i = 0; i < 50000; ++i) flood += bytes({255, 253, 31});
    flood += "end";
    std::string got;
    for (const std::string* part : {&sb, &flood})
        for (size_t at = 0; at < part->size(); at += 65536) {
            hostSends(part->substr(at, 65536));
            got += receive();
        }
    EXPECT_EQ(got, "afterend");
    EXPECT_EQ(hostReads(), kTerminalTypeReply + bytes({255, 252, 31}));
}

TEST_F(Stream, TelnetDoublesDataByte255AndSendsCrAlone) {
    machine.keyboard.push(0xFF, 0);  // a character key with code 255
    dispatchKey(t);
    EXPECT_EQ(hostReads(), "\xff\xff");
    // The result counts the caller's bytes, not those on the wire: 4 are given and 4 reported,
    // although the doubled 255 makes 5 go out. The CR gets neither a LF nor a zero byte after it.
    EXPECT_EQ(netSendBytes(t, reinterpret_cast<const uint8_t*>("a\xff\rb"), 4), 4);
    EXPECT_EQ(hostReads(), "a\xff\xff\rb");
    EXPECT_EQ(sendString(t, "\r"), 0);
    EXPECT_EQ(hostReads(), "\r");
    EXPECT_EQ(sendByte(t, 255), 0);
    EXPECT_EQ(hostReads(), "\xff\xff");
}

TEST_F(Stream, RloginSendsAndReceivesBytesAsTheyAre) {
    t.net.rlogin = true;
    // On telnet these bytes would be IAC DO 24. With rlogin set, the 255 is neither doubled on the
    // way out nor taken as a command on the way in, not even as the last byte received.
    EXPECT_EQ(sendString(t, "\xff\xfd\x18"), 0);
    EXPECT_EQ(hostReads(), "\xff\xfd\x18");
    hostSends(bytes({255, 253, 24, 255}));
    EXPECT_EQ(receive(), bytes({255, 253, 24, 255}));
    EXPECT_EQ(hostReads(), "");
}

TEST_F(Stream, RloginStartUpIsAZeroByteThenUserUserAndTerminal) {
    t.options.userName = "jsmith";
    sendRloginStartup(t);
    const std::string got = hostReads();
    // The length is given because the string holds zero bytes: 1 + 7 + 7 + 17 = 32. The literal is
    // split before 615 because \0 followed by 6 and 1 would be read as one octal escape.
    EXPECT_EQ(got, std::string("\0jsmith\0jsmith\0" "615cmt-102k/2400\0", 32));
    EXPECT_EQ(got.size(), 1u + 31u);
}

TEST_F(Stream, NothingIsSentOrReceivedWithoutAConnection) {
    t.session.netConnected = false;
    // Data is waiting in the socket, so the 0 below comes from netConnected being false and not
    // from an empty socket.
    hostSends("data");
    EXPECT_EQ(netReceive(t, t.link.receive.data(), 512), 0);
    EXPECT_EQ(netSendByte(t, 'x'), -1);
    EXPECT_EQ(hostReads(), "");
}

TEST_F(Stream, AHostThatClosesEndsTheSessionWithMinusX) {
    t.options.exitAfterClose = true;
    t.options.exitDelaySeconds = 0;
    hostSends("last words");
    ::close(host);
    host = -1;
    // What the host sent before closing is delivered first; the close is found by the receive
    // after it.
    EXPECT_EQ(receive(), "last words");
    EXPECT_FALSE(t.session.netConnected);
    EXPECT_TRUE(t.session.exitRequested);
    EXPECT_EQ(t.net.netSocket, -1);
    EXPECT_EQ(row(9).substr(16, 47), "Press Alt-D to make a connection with a host on");
}

TEST_F(Stream, RemoteCloseBoxWaitsAtMostTheExitDelayAndShowsThePlaceWithDiagnostics) {
    t.options.exitAfterClose = true;
    t.options.exitDelaySeconds = 3;
    t.options.diagnostics = true;
    std::string shown;
    machine.clock.addIdleCallback([&] {
        // The box waits inside receive(), which returns after the box is done, so its text has to
        // be copied from an idle callback, here at the first idle.
        if (shown.empty()) shown = screenText(9, 18, 42);
    });
    ::close(host);
    host = -1;
    const uint64_t before = machine.clock.ticks();
    EXPECT_EQ(receive(), "");
    // Three seconds at 18 whole ticks a second are 54 ticks. The upper bound leaves 6 ticks for
    // the rest of the work.
    EXPECT_GE(machine.clock.ticks() - before, 54u);
    EXPECT_LE(machine.clock.ticks() - before, 60u);
    EXPECT_NE(shown.find("[464,0,0,0]"), std::string::npos) << shown;
    EXPECT_TRUE(t.session.exitRequested);
}

TEST_F(Stream, EnterEndsTheRemoteCloseBoxBeforeTheDelay) {
    t.options.exitAfterClose = true;
    t.options.exitDelaySeconds = 30;
    machine.keyboard.push('a', 0x1E);  // read and passed over
    machine.keyboard.push(13, 0x1C);
    ::close(host);
    host = -1;
    const uint64_t before = machine.clock.ticks();
    EXPECT_EQ(receive(), "");
    // The full delay would be 30 × 18 = 540 ticks, so a wait below 18 shows that ENTER ended it.
    // The empty keyboard shows that the 'a' was read as well.
    EXPECT_LT(machine.clock.ticks() - before, 18u);
    EXPECT_FALSE(machine.keyboard.hasKey());
    EXPECT_TRUE(t.session.exitRequested);
}

}  // namespace
}  // namespace tavik::test

namespace tavik::test {
namespace {

TEST_F(Stream, AReplyThatCannotGoOutWholeEndsTheConnectionAndKeepsTheDataBeforeIt) {
    struct Case {
        std::string request;
        const char* place;
    };
    const Case cases[] = {
        {bytes({255, 251, 1}), "[522,0,3,0]"},
        {bytes({255, 253, 1}), "[541,0,3,0]"},
        {bytes({255, 250, 24, 1, 255, 240}), "[512,0,18,0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // Each case ends its connection and leaves its socket full, so nothing of it can serve the
        // next one.
        Connected s;  // a fresh pair each time
        s.t.options.exitAfterClose = true;
        s.t.options.exitDelaySeconds = 1;
        s.t.options.diagnostics = true;
        std::string shown;
        s.machine.clock.addIdleCallback([&] {
            if (shown.empty()) shown = s.screenText(9, 18, 42);
        });
        // The host reads nothing: the terminal's side fills up.
        const int fd = s.t.net.stack.nativeHandle(s.t.net.netSocket);
        char junk[4096] = {};
        // Fills the direction from terminal to host until a send would block, so that the next
        // reply cannot go out whole.
        while (::send(fd, junk, sizeof junk, MSG_DONTWAIT) > 0) {
        }
        // The other direction has its own buffer and is still free, so this write does not block.
        // Of these bytes just "ok", which stands before the request, is delivered; what follows
        // the request is dropped with the connection.
        s.hostSends("ok" + c.request + "lost");
        EXPECT_EQ(netReceive(s.t, s.t.link.receive.data(), 512), 2);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.t.link.receive.data()), 2), "ok");
        EXPECT_FALSE(s.t.session.netConnected);
        EXPECT_NE(shown.find(c.place), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace tavik::test
