// The socket kit over the Linux network: names, services, error numbers, and the connect
// calls a terminal repeats on one descriptor.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kits/sockets/sockets.h"
#include "pc/machine.h"

namespace {

using kits::sockets::Address;
using kits::sockets::bsdError;
using kits::sockets::kAfInet;
using kits::sockets::kAfInet6;
using kits::sockets::kErrNoKernel;
using kits::sockets::kErrRefused;
using kits::sockets::kErrWouldBlock;
using kits::sockets::kFcntlNoDelay;
using kits::sockets::kFcntlSetFlags;
using kits::sockets::kSockStream;
using kits::sockets::Stack;

// gtest builds a new fixture for each TEST_F, so descriptors and `stack.error` never carry over
// from one test to the next.
struct Kit : ::testing::Test {
    pc::Machine machine{pc::TimeMode::Virtual};
    Stack stack;
    Kit() {
        machine.dos.captureConsole(true);
        // EXPECT because a fatal assertion cannot be used in a constructor; after a failed probe
        // the test body still runs.
        EXPECT_EQ(stack.probeKernel(machine), 0);
    }
};

// A loopback listener; `fill` makes its queue full so that new connections get no answer.
struct Listener {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int filler = -1;
    uint16_t port = 0;
    explicit Listener(bool fill = false) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, fill ? 0 : 4);
        // The bind asked for port 0, so the kernel chose a free one; reading it back into `a` also
        // gives the filler below its target.
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        // On Linux a backlog of 0 still admits one connection. The filler takes that place and
        // nobody accepts it, so later connects stay pending instead of being refused.
        if (fill) {
            filler = ::socket(AF_INET, SOCK_STREAM, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
    }
    ~Listener() {
        if (filler >= 0) ::close(filler);
        ::close(fd);
    }
};

// Both values are in host byte order: no htonl here, and Listener already passed its port through
// ntohs.
Address loopback(uint16_t port) {
    return Address::ipv4(INADDR_LOOPBACK, port);
}

TEST(SocketErrors, LinuxNumbersBecomeTheBsdOnes) {
    // Three Linux numbers share 35: no data yet (EAGAIN), a connect just begun (EINPROGRESS) and
    // one still pending (EALREADY). A caller that polls needs to test only one value.
    const std::pair<int, int> cases[] = {{EAGAIN, 35},       {EINPROGRESS, 35},  {EALREADY, 35},
                                         {ECONNREFUSED, 61}, {ENETUNREACH, 51},  {EHOSTUNREACH, 65},
                                         {ETIMEDOUT, 60},    {ECONNRESET, 54},   {EADDRINUSE, 48},
                                         {EACCES, 13},       {EPERM, 1}};
    for (auto [linuxErrno, bsd] : cases) EXPECT_EQ(bsdError(linuxErrno), bsd) << linuxErrno;
}

TEST_F(Kit, NamesResolveToAddressesOfBothFamilies) {
    struct Case {
        const char* name;
        int family;  // 0: no entry
        const char* text;
    };
    // 300 does not fit in an octet and "10..3" lacks one, so neither may yield an entry. The
    // .invalid domain is reserved and never resolves.
    const Case cases[] = {
        {"127.0.0.1", kAfInet, "127.0.0.1"}, {"10.1.2.300", 0, ""},   {"10..3", 0, ""},
        {"::1", kAfInet6, "::1"},            {"[::1]", kAfInet6, "::1"},
        {"", 0, ""},                         {"no-such-host.invalid", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = stack.gethostbyname(c.name);
        // Fatal, because the lines below dereference `e`.
        ASSERT_EQ(e.has_value(), c.family != 0);
        if (!e) continue;
        EXPECT_EQ(e->addresses.front().family(), c.family);
        EXPECT_EQ(e->addresses.front().text(), c.text);
    }
    auto local = stack.gethostbyname("localhost");
    ASSERT_TRUE(local.has_value());
    EXPECT_FALSE(local->addresses.empty());
}

TEST_F(Kit, ServicesComeFromTheServicesFile) {
    // The port is expected in host byte order, unlike the s_port of the C library's getservbyname.
    EXPECT_EQ(stack.getservbyname("telnet", "tcp"), std::optional<uint16_t>(23));
    EXPECT_EQ(stack.getservbyname("login", "tcp"), std::optional<uint16_t>(513));
    EXPECT_EQ(stack.getservbyname("no-such-service", "tcp"), std::nullopt);
}

TEST_F(Kit, RefusedThenConnectedOnTheSameDescriptor) {
    const int s = stack.socket(kAfInet, kSockStream, 0);
    ASSERT_GE(s, 0);
    ASSERT_EQ(stack.fcntl(s, kFcntlSetFlags, kFcntlNoDelay), 0);
    Listener closed;
    const uint16_t nobody = closed.port;
    ::close(closed.fd);
    // The new descriptor also gives ~Listener something of its own to close; the old number could
    // by then belong to another socket.
    closed.fd = ::socket(AF_INET, SOCK_STREAM, 0);  // the port now has no listener
    EXPECT_EQ(stack.connect(s, loopback(nobody)), -1);
    EXPECT_EQ(stack.error, kErrRefused);
    // The descriptor stays usable: the next attempt reaches a server.
    Listener server;
    EXPECT_EQ(stack.connect(s, loopback(server.port)), 0);
    int peer = ::accept(server.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    uint8_t buf[8];
    // Nothing is written yet, so a non-blocking read must give -1 with an error; 0 is kept for a
    // closed peer, as checked at the end.
    EXPECT_EQ(stack.recv(s, buf, sizeof buf), -1);
    EXPECT_EQ(stack.error, kErrWouldBlock);
    ASSERT_EQ(::write(peer, "hi", 2), 2);
    EXPECT_EQ(stack.recv(s, buf, sizeof buf), 2);
    ::close(peer);
    EXPECT_EQ(stack.recv(s, buf, sizeof buf), 0);  // the peer closed
    EXPECT_EQ(stack.close(s), 0);
}

TEST_F(Kit, AConnectWithoutAnswerStaysInProgressAndKeepsItsPort) {
    Listener silent(true);
    const int s = stack.socket(kAfInet, kSockStream, 0);
    ASSERT_EQ(stack.fcntl(s, kFcntlSetFlags, kFcntlNoDelay), 0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Linux itself rejects a second bind of a bound socket with EINVAL, yet the kit must
        // answer 0 on every round.
        EXPECT_EQ(stack.bind(s, Address::any(kAfInet, 0)), 0) << attempt;
        EXPECT_EQ(stack.connect(s, loopback(silent.port)), -1);
        EXPECT_EQ(stack.error, kErrWouldBlock) << attempt;
    }
    stack.close(s);
}

// Uses no Kit fixture, since that constructor expects the probe to succeed.
TEST(KitWithoutNetwork, EveryOperationFailsWith19) {
    pc::Machine machine{pc::TimeMode::Virtual};
    machine.dos.captureConsole(true);
    Stack stack;
    // Must be set before the probe and is removed right after it, so that other tests in this
    // process still find the network.
    setenv("TAVIK_NETWORK", "off", 1);
    EXPECT_EQ(stack.probeKernel(machine), -1);
    unsetenv("TAVIK_NETWORK");
    EXPECT_FALSE(stack.available());
    EXPECT_NE(machine.dos.captured.find("TCP/IP kernel not present"), std::string::npos);
    EXPECT_EQ(stack.gethostbyname("127.0.0.1"), std::nullopt);
    EXPECT_EQ(stack.error, kErrNoKernel);
    // Cleared so that the last check proves socket() sets the error itself, rather than seeing the
    // one left by gethostbyname.
    stack.error = 0;
    EXPECT_EQ(stack.socket(kAfInet, kSockStream, 0), -1);
    EXPECT_EQ(stack.error, kErrNoKernel);
}

}  // namespace
