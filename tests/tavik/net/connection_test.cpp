// The host connection against real servers on loopback: telnetd, rlogind, refused and
// silent hosts, the close paths and the -x exit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tavik/net/host_connection.h"
#include "tavik/net/net_session.h"
#include "tavik/screen/status_line.h"

namespace tavik::test {
namespace {

// A login of our own in front of the shell: asks for the name, then shows what the
// server gave it.
constexpr const char* kLoginScript =
    "printf 'login: '; read u; echo \"welcome $u TERM=$TERM\"; exec /bin/sh";

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper
// function it would leave the helper and the test would carry on.
#define NEED_TELNETD()                                                                 \
    if (!programExists("/usr/sbin/telnetd") || !programExists("/usr/bin/socat"))        \
    GTEST_SKIP() << "needs inetutils telnetd and socat (scripts/packages.txt)"

// Each pair is the ASCII code, then the scan code.
const pc::KeyPair kEnter{13, 0x1C};
const pc::KeyPair kEsc{27, 0x01};

// These are the three tones of one attempt in the order they sound, as timer divisors, so they
// compare directly with what tones() recorded.
std::vector<int> attemptTones() {
    return {NetSession::divisorOf(880), NetSession::divisorOf(1760), NetSession::divisorOf(440)};
}
std::vector<int> repeated(const std::vector<int>& part, int times) {
    std::vector<int> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(TelnetSession, LogsInWithTheUserNameAndRunsACommand) {
    NEED_TELNETD();
    // Declared before the server, so it is destroyed after it and the login script outlives the
    // telnetd that runs it.
    ScriptFile login(kLoginScript);
    Server server = Server::telnetd(login.path);
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address(), "-u", "jsmith"});
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.t.session.netConnected);
    EXPECT_EQ(s.t.session.netHostName, server.address());
    // The server asked for the terminal type and gave the shell its lower-cased form.
    ASSERT_TRUE(s.waitFor("welcome jsmith TERM=615cmt-102k")) << s.screenText();
    // The terminal echo of this line shows the unexpanded $((6*7)), so "42done" can come only from
    // the shell having run the command.
    s.type("echo $((6*7))done\r");
    EXPECT_TRUE(s.waitFor("42done")) << s.screenText();
    EXPECT_TRUE(s.tones().empty());  // a first attempt that connects sounds nothing
}

TEST(TelnetSession, Byte255TravelsIntactBothWays) {
    NEED_TELNETD();
    ScriptFile login(kLoginScript);
    Server server = Server::telnetd(login.path);
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address(), "-u", "u"});
    ASSERT_TRUE(s.waitFor("welcome u")) << s.screenText();
    // From the host: a file holding 0xFF bytes, shown as cells of code 255.
    s.type("printf 'A\\377\\377B\\377C\\n' > /tmp/tavik-net-ff.$$; cat /tmp/tavik-net-ff.$$; rm /tmp/tavik-net-ff.$$\r");
    // The literal is split because B and C are hex digits: written in one piece, "\xffB" would be
    // read as a single, longer escape.
    ASSERT_TRUE(s.waitFor("A\xff\xff" "B\xff" "C")) << s.screenText();
    // To the host: typed 0xFF bytes reach the program as they were typed.
    s.type("stty raw -echo; od -An -tx1 -N5; stty sane\r");
    // A condition that is never true just runs the session for the given time. Here it gives stty
    // and od time to start, so the bytes below are not sent to a terminal still in line mode.
    s.runUntil([] { return false; }, 300);
    // 0xFF introduces a telnet command, so it must be doubled on the wire. Sent singly, ff fe 41
    // would be taken as a DONT request and od would never see its five bytes.
    s.type("\xff\x01\xff\xfe\x41");
    EXPECT_TRUE(s.waitFor("ff 01 ff fe 41")) << s.screenText();
}

TEST(TelnetSession, TheHostNameIsOnTheStatusLineWhileConnected) {
    NEED_TELNETD();
    ScriptFile login(kLoginScript);
    Server server = Server::telnetd(login.path);
    ASSERT_TRUE(server.ready());
    NetSession s({"-v", "-h", server.address(), "-u", "x"}, nullptr, pc::AdapterKind::Vga);
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.t.session.netConnected);
    s.runUntil([] { return false; }, 300);
    drawIndicators(s.t);
    auto drawnText = [&](int row, int col, int n) {
        std::string text;
        for (int c = col; c < col + n; ++c)
            text.push_back(static_cast<char>(s.t.video.drawn[static_cast<size_t>(row)][static_cast<size_t>(c)].ch));
        return text;
    };
    // The row is used as an index into the drawn cells below, so the test stops here if the labels
    // are not on a screen tall enough to hold them.
    ASSERT_GE(labelRows(s.t)[2], 28);
    const int row = labelRows(s.t)[2];
    // "TCP->" takes 5 of the 20 columns, which leaves 15 for the address; the expected text is cut
    // to the same width.
    EXPECT_EQ(drawnText(row, 9, 20), ("TCP->" + server.address()).substr(0, 20));
    // The answer is queued before the shell is told to exit, because the closing box appears while
    // the session runs and waits for its key.
    s.answers = {{"Connection closed by the remote host.", kEnter}};
    s.type("exit\r");
    ASSERT_TRUE(s.runUntil([&] { return !s.t.session.netConnected; })) << s.screenText();
    drawIndicators(s.t);
    // One column more than was compared above, so no last character of the old name may stay
    // behind.
    EXPECT_EQ(drawnText(row, 9, 21), std::string(21, ' '));
    EXPECT_EQ(s.t.session.netHostName, "");
}

TEST(TelnetSession, HostThatClosesWithMinusXEndsTheProgramAfterTheBox) {
    NEED_TELNETD();
    Server server = Server::telnetd("/bin/sh");
    ASSERT_TRUE(server.ready());
    // No answer is queued for the closing box, so with -x0 the exit has to come without a key
    // press.
    NetSession s({"-h", server.address(), "-x0"});
    ASSERT_TRUE(s.t.session.netConnected);
    s.runUntil([] { return false; }, 200);
    s.type("exit\r");
    EXPECT_TRUE(s.runUntil([&] { return s.t.session.exitRequested; }));
    EXPECT_FALSE(s.t.session.netConnected);
    EXPECT_NE(s.screenText().find("Press Alt-D to make a connection with a host on"), std::string::npos);
}

TEST(Connect, RefusedPortGetsSixAttemptsThenTheBoxWith61) {
    // Nothing listens on this port, so loopback refuses each attempt at once instead of letting it
    // time out.
    const int port = freePort();
    NetSession s({"-h", "127.0.0.1:" + std::to_string(port)},
                 [](NetSession& n) { n.answers = {{"Please press a key", kEnter}}; });
    ASSERT_TRUE(s.started);
    EXPECT_FALSE(s.t.session.netConnected);
    // Seven groups of three make 21 tones: one group for each of the six attempts and one more for
    // the failure.
    std::vector<int> want = repeated(attemptTones(), 7);  // six attempts, then the failure
    EXPECT_EQ(s.tones(), want);
    const std::string box = s.screenWith("Unable to establish a connection with the host");
    EXPECT_NE(box.find("check you HOSTS and NETWORK files."), std::string::npos) << box;
    // The box uses the BSD error numbers, where 61 is "connection refused"; the Linux value for
    // the same error is 111.
    EXPECT_NE(box.find("[ 61]"), std::string::npos) << box;
    // The Enter must be used up by the box; left in the buffer, it would act as input to whatever
    // comes next.
    EXPECT_FALSE(s.machine.keyboard.hasKey());
    // Afterwards the idle message.
    s.runUntil([] { return false; }, 50);
    EXPECT_NE(s.screenText().find("Press Alt-D to make a connection with a host on"), std::string::npos);
}

TEST(Connect, SilentHostIsTriedSevenTimesThenTheBoxWith0) {
    // A listener whose queue is full never answers a new connection.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays 0 from the initializer, so the system picks a free one and getsockname reads
    // it back.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // With a backlog of 0 Linux still queues one connection. The filler below takes that place and
    // is never accepted, so later requests get neither an answer nor a refusal.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);

    NetSession s({"-h", "127.0.0.1:" + std::to_string(ntohs(a.sin_port)), "-x1"});
    EXPECT_FALSE(s.t.session.netConnected);
    // Seven attempts and the failure give eight groups, one more than for a refused port.
    EXPECT_EQ(s.tones(), repeated(attemptTones(), 8));
    const std::string box = s.screenWith("Unable to establish a connection with the host");
    // A timeout brings no error number back from the host, so the box shows 0, unlike the 61 of a
    // refusal.
    EXPECT_NE(box.find("[  0]"), std::string::npos) << box;
    EXPECT_TRUE(s.t.session.exitRequested);  // -x: a failed attempt ends the program too
    ::close(filler);
    ::close(listener);
}

TEST(Connect, UnknownHostShowsTheHostUnknownBoxWithTheName) {
    // The names fail at different steps: two do not resolve, one has an unknown service after the
    // colon, and the last two are malformed and rejected when host and port are split.
    for (const char* name : {"a.b", "no-such-host.invalid", "127.0.0.1:nosuchservice", "[::1", "host:"}) {
        SCOPED_TRACE(name);
        NetSession s({"-h", name}, [](NetSession& n) { n.answers = {{"Press a key to continue", kEnter}}; });
        EXPECT_FALSE(s.t.session.netConnected);
        const std::string box = s.screenWith("Host unknown. Check your HOSTS file and try again,");
        EXPECT_NE(box.find(std::string("or try a different host. [") + name + "]"), std::string::npos) << box;
        // Silence shows that the name was turned down before any connection attempt, since
        // attempts sound tones.
        EXPECT_TRUE(s.tones().empty());
    }
}

TEST(Connect, IPv6LiteralWithPortReachesTheServer) {
    // A plain server on ::1 that says hello.
    int listener = ::socket(AF_INET6, SOCK_STREAM, 0);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    // The bind doubles as the probe for IPv6: where ::1 is missing the test is skipped, not
    // failed.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(listener);
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    }
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    // The brackets are needed here, as the colon before the port could not be told from those
    // inside the address.
    NetSession s({"-h", "[::1]:" + std::to_string(ntohs(a.sin6_port))});
    // The connection is up before accept is called, because the system completes the handshake for
    // a listening socket by itself.
    ASSERT_TRUE(s.t.session.netConnected);
    int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ASSERT_EQ(::write(peer, "hello over six", 14), 14);
    EXPECT_TRUE(s.waitFor("hello over six")) << s.screenText();
    ::close(peer);
    ::close(listener);
}

TEST(HostNames, HostPortFormsAreSplit) {
    struct Case {
        const char* name;
        const char* host;
        const char* port;
        bool valid;
    };
    // One colon separates a port, while two or more without brackets make the whole name an IPv6
    // address: "host:2323" is split, "fe80::1:2" is not. A colon or bracket pair with nothing in
    // it makes the name invalid.
    const Case cases[] = {
        {"unix.example.org", "unix.example.org", "", true},
        {"host:2323", "host", "2323", true},
        {"10.1.2.3:telnet", "10.1.2.3", "telnet", true},
        {"::1", "::1", "", true},
        {"fe80::1:2", "fe80::1:2", "", true},
        {"[::1]", "::1", "", true},
        {"[2001:db8::5]:23", "2001:db8::5", "23", true},
        {"[::1", "", "", false},
        {"[::1]x", "::1", "", false},
        {"[]:23", "", "23", false},
        {"host:", "host", "", false},
        {":23", "", "23", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostAndPort hp = splitHostName(c.name);
        EXPECT_EQ(hp.valid, c.valid);
        // A rejected name promises nothing about its parts, so host and port are compared for
        // valid names only.
        if (c.valid) {
            EXPECT_EQ(hp.host, c.host);
            EXPECT_EQ(hp.port, c.port);
        }
    }
}

TEST(HostNames, DottedNumbersBuildTheAddressFieldByField) {
    struct Case {
        // The optional keeps "not a dotted number" apart from the address 0, which the empty name
        // yields.
        const char* name;
        std::optional<uint32_t> address;
    };
    const Case cases[] = {
        {"10.1.2.3", 0x0A010203},
        {"10.1.2.300", 0x0A01022C},  // 300 mod 256 = 44
        {"10..3", 0x0A000300},
        {"10.3", 0x0A030000},
        {"", 0},
        {"1234567890.1", (1234567u % 256u) << 24 | 1u << 16},  // up to seven digits a field
        {"1.2.3.4.5", std::nullopt},
        {"a.b", std::nullopt},
        {"10.1.2.3x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dottedNumber(c.name), c.address);
    }
}

TEST(Connect, DottedNumberUnknownToTheResolverConnectsToItsAddress) {
    // 127.0.0.257 is no address to the resolver; its last field gives 1.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    NetSession s({"-h", "127.0.0.257:" + std::to_string(ntohs(a.sin_port))});
    EXPECT_TRUE(s.t.session.netConnected);
    ::close(listener);
}

}  // namespace
}  // namespace tavik::test

namespace tavik::test {
namespace {

TEST(RloginSession, StartsFromAPrivilegedPortAndTheServerAnswers) {
    if (!programExists("/usr/sbin/in.rlogind") || !programExists("/usr/bin/socat"))
        GTEST_SKIP() << "needs rsh-redone-server and socat (scripts/packages.txt)";
    // Binding a port below 1024 normally needs root, and rlogin servers expect the client to come
    // from such a port.
    if (::geteuid() != 0) GTEST_SKIP() << "rlogin needs a source port below 1024: run as root";
    Server server = Server::rlogind();
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address(), "-u", "nobody", "-r"});
    ASSERT_TRUE(s.t.session.netConnected);
    EXPECT_TRUE(s.t.net.rlogin);
    EXPECT_FALSE(s.t.options.useRlogin);  // later connections use telnet
    // The first letter is left out so that both "Password" and "password" match.
    EXPECT_TRUE(s.runUntil([&] { return s.screenText().find("assword") != std::string::npos; }))
        << s.screenText();
}

}  // namespace
}  // namespace tavik::test

namespace tavik::test {
namespace {

TEST(RloginSession, ASourcePortThatCannotBeBoundGivesTheConnectFailedBoxWithTheReason) {
    // The local port is held by a listener, so the bind fails (as it does without root).
    int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Held on all local addresses, so the session's bind to this port collides whichever local
    // address it uses.
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&a), &len);
    const int held = ntohs(a.sin_port);
    // The server is really there and ready, so the held local port is the one thing that can make
    // the connection fail.
    Server server = Server::shell("cat");
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address(), "-u", "jsmith", "-r", "-f" + std::to_string(held)},
                 [](NetSession& n) { n.answers = {{"Please press a key", kEnter}}; });
    EXPECT_FALSE(s.t.session.netConnected);
    const std::string box = s.screenWith("Unable to establish a connection with the host");
    // Again the BSD number: 48 here is 98 on Linux.
    EXPECT_NE(box.find("[ 48]"), std::string::npos) << box;  // address in use
    EXPECT_NE(box.find("Local port " + std::to_string(held) + ":"), std::string::npos) << box;
    EXPECT_EQ(s.tones(), attemptTones());  // no attempt was made: only the failure tones
    ::close(holder);
}

}  // namespace
}  // namespace tavik::test

namespace tavik::test {
namespace {

// An ASCII code of 0 marks a key without a character, which is told apart by its scan code alone.
const pc::KeyPair kAltD{0, 0x20};
const pc::KeyPair kCtrlPgUp{0, 0x84};

TEST(ConnectKey, WhileConnectedEnterKeepsTheSessionAndEscClosesIt) {
    Server server = Server::shell("echo peer $SOCAT_PEERPORT; cat");
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address()});
    ASSERT_TRUE(s.waitFor("peer ")) << s.screenText();
    // Each answer pairs a text to wait for on the screen with the key to press once it shows. The
    // list shrinks as answers are used, so an empty list means every expected box came up.
    s.answers = {{"You are currently connected to a host. Press ESC", kEnter}};
    s.machine.keyboard.push(kAltD);
    s.runUntil([] { return false; }, 200);
    EXPECT_TRUE(s.t.session.netConnected);
    EXPECT_NE(s.screenWith("to drop the connection or ENTER to return to the"), "");
    // cat sends the line back, so seeing it proves that the kept connection still carries data.
    s.type("still here\r");
    EXPECT_TRUE(s.waitFor("still here")) << s.screenText();

    // Esc on the first box drops the connection and leads straight to the host prompt, which needs
    // an Esc of its own to reach the idle message.
    s.answers = {{"You are currently connected to a host. Press ESC", kEsc}, {"Enter Host -> ", kEsc}};
    s.machine.keyboard.push(kAltD);
    // Both conditions are needed: the connection is already down while the prompt is still waiting
    // for its key.
    EXPECT_TRUE(s.runUntil([&] { return !s.t.session.netConnected && s.answers.empty(); }, 5000));
    EXPECT_EQ(s.t.session.netHostName, "");
    EXPECT_TRUE(s.waitFor("Press Alt-D to make a connection with a host on")) << s.screenText();
}

TEST(ConnectKey, CtrlPgUpClosesTheConnectionLocallyAndMinusXEndsTheProgram) {
    Server server = Server::shell("echo ready; cat");
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address(), "-x1"});
    ASSERT_TRUE(s.waitFor("ready")) << s.screenText();
    s.answers = {{"Host connection closed by local host.", kEnter}};
    s.machine.keyboard.push(kCtrlPgUp);
    s.runUntil([&] { return s.answers.empty(); }, 3000);
    EXPECT_FALSE(s.t.session.netConnected);
    EXPECT_TRUE(s.t.session.exitRequested);
    // The closing box stays for the -x delay, in the host's picture.
    EXPECT_NE(s.screenWith("Please wait while the current connection is closed"), "");
    EXPECT_NE(s.screenWith("Press any key to continue."), "");
}

TEST(ConnectKey, LocalPortOptionBindsTheFirstConnectionOnly) {
    const int local = freePort();
    Server server = Server::shell("echo peer=$SOCAT_PEERPORT; cat");
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address(), "-f" + std::to_string(local)});
    ASSERT_TRUE(s.waitFor("peer=")) << s.screenText();
    // The port comes from the server's side, as socat reports it for its peer, so it shows what
    // was really bound and not just what was asked for.
    EXPECT_TRUE(s.waitFor("peer=" + std::to_string(local))) << s.screenText();
    // Back to 0, so a later connection is not tied to the same local port.
    EXPECT_EQ(s.t.options.localPort, 0);
}

TEST(ConnectKey, KeepAliveOptionsSetTheSocketsKeepAlive) {
    Server server = Server::shell("cat");
    ASSERT_TRUE(server.ready());
    for (const char* option : {"-4", "-5"}) {
        SCOPED_TRACE(option);
        NetSession s({"-h", server.address(), option});
        ASSERT_TRUE(s.t.session.netConnected);
        int on = -1;
        socklen_t len = sizeof on;
        ASSERT_EQ(::getsockopt(s.t.net.stack.nativeHandle(s.t.net.netSocket), SOL_SOCKET, SO_KEEPALIVE, &on, &len), 0);
        // Any nonzero value means on, so the test compares on or off: -5 must switch keep-alive on
        // and -4 must leave it off.
        EXPECT_EQ(on != 0, std::string(option) == "-5");
    }
}

TEST(ConnectKey, WithoutTheNetworkTheNoTcpIpBoxWaitsForEnter) {
    NetSession s({});
    // Cleared after the session has been built, so it starts normally and meets the missing
    // network only when Alt-D is pressed.
    s.t.session.kernelAvailable = false;
    // The x must not close the box: the second answer waits for the same text, so it is used only
    // if the box is still up after the first key.
    s.answers = {{"TCP/IP not available. Please exit and", {'x', 0x2D}},
                 {"TCP/IP not available. Please exit and", kEnter}};
    s.machine.keyboard.push(kAltD);
    s.runUntil([&] { return s.answers.empty(); }, 2000);
    // The list is empty as soon as Enter is handed over; this extra run lets the program take the
    // box off the screen before it is checked.
    s.runUntil([] { return false; }, 100);
    EXPECT_TRUE(s.answers.empty());
    EXPECT_FALSE(s.machine.keyboard.hasKey());
    EXPECT_EQ(s.screenText().find("TCP/IP not available"), std::string::npos) << s.screenText();
}

}  // namespace
}  // namespace tavik::test

namespace tavik::test {
namespace {

// Keys that type `text` into a prompt that shows `prompt`, then `last`.
std::vector<std::pair<std::string, pc::KeyPair>> typeInto(const std::string& prompt, const std::string& text,
                                                        pc::KeyPair last) {
    std::vector<std::pair<std::string, pc::KeyPair>> keys;
    // Every character waits for the prompt to be on the screen, so nothing is typed before it
    // opens. Characters carry scan code 0, as the prompt goes by their ASCII code.
    for (char c : text) keys.push_back({prompt, pc::KeyPair{static_cast<uint8_t>(c), 0}});
    keys.push_back({prompt, last});
    return keys;
}

TEST(HostPrompt, AltDAsksForTheHostAndConnects) {
    Server server = Server::shell("echo connected by prompt; cat");
    ASSERT_TRUE(server.ready());
    NetSession s({});
    ASSERT_TRUE(s.waitFor("Press Alt-D to make a connection with a host on")) << s.screenText();
    s.answers = typeInto("Enter Host -> ", server.address(), kEnter);
    s.machine.keyboard.push(kAltD);
    ASSERT_TRUE(s.waitFor("connected by prompt")) << s.screenText();
    EXPECT_TRUE(s.t.session.netConnected);
    EXPECT_EQ(s.t.session.netHostName, server.address());
    const std::string prompt = s.screenWith("Enter Host -> ");
    EXPECT_NE(prompt.find("Enter HOST name/number or ESC to exit"), std::string::npos) << prompt;
}

TEST(HostPrompt, EscOrAnEmptyNameLeavesTheIdleMessage) {
    // Enter is pressed here with nothing typed, so it stands for the empty name.
    for (pc::KeyPair end : {kEsc, kEnter}) {
        SCOPED_TRACE(end.ascii);
        NetSession s({});
        s.answers = {{"Enter Host -> ", end}};
        s.machine.keyboard.push(kAltD);
        s.runUntil([&] { return s.answers.empty(); }, 3000);
        EXPECT_TRUE(s.waitFor("Press Alt-D to make a connection with a host on")) << s.screenText();
        EXPECT_FALSE(s.t.session.netConnected);
        EXPECT_TRUE(s.tones().empty());
    }
}

TEST(HostPrompt, EscOnTheConnectedBoxClosesAndAsksForTheNextHost) {
    Server first = Server::shell("echo first host; cat");
    Server second = Server::shell("echo second host; cat");
    ASSERT_TRUE(first.ready() && second.ready());
    NetSession s({"-h", first.address()});
    ASSERT_TRUE(s.waitFor("first host")) << s.screenText();
    s.answers = {{"You are currently connected to a host. Press ESC", kEsc}};
    // Appended after the Esc, so the second address is typed only once the first connection's box
    // has been answered.
    for (auto& k : typeInto("Enter Host -> ", second.address(), kEnter)) s.answers.push_back(k);
    s.machine.keyboard.push(kAltD);
    ASSERT_TRUE(s.waitFor("second host")) << s.screenText();
    EXPECT_EQ(s.t.session.netHostName, second.address());
}

}  // namespace
}  // namespace tavik::test

#include <sys/resource.h>

namespace tavik::test {
namespace {

// No descriptor can be opened while it lives: the services file cannot be read and no
// socket can be made.
struct NoDescriptors {
    rlimit saved{};
    NoDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &saved);
        // dup returns the lowest free number, which then becomes the limit. With 0 to 6 open it
        // gives 7, and a limit of 7 allows numbers up to 6, so the next open fails.
        int lowest = ::dup(0);
        ::close(lowest);
        rlimit none = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        none.rlim_cur = static_cast<rlim_t>(lowest);
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved); }
};

TEST(Connect, NoServiceBoxThenNoInterfaceBoxAndEscEndsTheProgram) {
    {
        // The session is built before the limit applies, so its own files and sockets can still be
        // opened.
        NetSession s({});
        s.answers = {{"number 23/tcp or ESC to exit and fix it.", kEnter},
                     {"Unable to open the network interface for a host", kEnter}};
        // Starts as true, so the false checked below can only come from the call.
        bool connected = true;
        {
            NoDescriptors limit;
            // Enter on the first box goes on with the connection despite the missing service
            // entry, which leads to the second failure, the socket that cannot be made.
            connected = openConnection(s.t, "127.0.0.1");
        }
        EXPECT_FALSE(connected);
        EXPECT_TRUE(s.answers.empty());
        EXPECT_NE(s.screenWith("have a valid SERVICES file in your Pathway"), "");
        const std::string box = s.screenWith("drivers are loaded and configured properly");
        EXPECT_NE(box.find("[ -1]"), std::string::npos) << box;
        EXPECT_FALSE(s.t.session.exitRequested);
    }
    {
        NetSession s({});
        // Only one answer is queued: Esc must end the attempt at the first box, so the interface
        // box never appears.
        s.answers = {{"number 23/tcp or ESC to exit and fix it.", kEsc}};
        bool connected = true;
        {
            NoDescriptors limit;
            connected = openConnection(s.t, "127.0.0.1");
        }
        EXPECT_FALSE(connected);
        EXPECT_TRUE(s.t.session.exitRequested);
        EXPECT_EQ(s.screenWith("Unable to open the network interface"), "");
    }
}

}  // namespace
}  // namespace tavik::test
