// The virtual modem: the phone book and dial strings, the telnet filter, and the modem as
// a line of the serial kit dialing real servers on loopback started here.
#include "kits/serial/modem.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "kits/serial/serial.h"
#include "pc/machine.h"

using namespace kits::serial;
using Clock = std::chrono::steady_clock;

namespace {

// ---- phone book and dial strings

TEST(PhoneBook, EntriesAndTheirOptions) {
    // Three of the six lines with text become entries: the comment, the line without a number and
    // the number without a target are dropped without failing the rest. Punctuation and spaces
    // inside a number go away, so "(555) 0101" is stored as 5550101.
    const auto book = parsePhoneBook(
        "# bulletin boards\n"
        "555-0100   bbs.example.org\n"
        "  (555) 0101  pace=2400 raw 10.0.0.1:2323  \n"
        "555.0102 pace exec:echo hello; exec cat\n"
        "\n"
        "no-digits host:1\n"
        "5550103\n");
    ASSERT_EQ(book.size(), 3u);
    EXPECT_EQ(book[0].digits, "5550100");
    EXPECT_EQ(book[0].target.kind, DialTarget::Kind::Tcp);
    // A host given without a port gets port 23, the telnet port, and telnet handling stays on
    // unless the entry says raw.
    EXPECT_EQ(book[0].target.target, "bbs.example.org:23");
    EXPECT_TRUE(book[0].target.telnet);
    EXPECT_FALSE(book[0].target.pace);
    EXPECT_EQ(book[1].digits, "5550101");
    EXPECT_EQ(book[1].target.target, "10.0.0.1:2323");
    EXPECT_FALSE(book[1].target.telnet);
    EXPECT_TRUE(book[1].target.pace);
    EXPECT_EQ(book[1].target.paceBps, 2400u);
    EXPECT_EQ(book[2].target.kind, DialTarget::Kind::Exec);
    // The target after exec: runs to the end of the line, spaces and semicolon included, so
    // options such as pace have to stand before it.
    EXPECT_EQ(book[2].target.target, "echo hello; exec cat");
    EXPECT_TRUE(book[2].target.pace);
}

TEST(PhoneBook, DialStringsResolve) {
    // The second number has spaces in it, so the number cannot simply end at the first blank.
    const auto book = parsePhoneBook("555-0100 a.example:1\n1 800 555 0199 exec:true\n");
    struct Case {
        const char* dial;
        DialTarget::Kind kind;
        const char* target;
    };
    using K = DialTarget::Kind;
    // Dial strings that come down to digits are looked up in the book, and give None when no entry
    // has them. Those that name a host or an address become a TCP target directly, with port 23
    // filled in if none is typed. The leading T or P is the dialing method and is taken off first,
    // which is why a host name that starts with t needs the quotes.
    const Case cases[] = {
        {"T555-0100", K::Tcp, "a.example:1"},
        {"T 555 0100;", K::Tcp, "a.example:1"},  // spaces, trailing ";"
        {"P(555)0100", K::Tcp, "a.example:1"},   // pulse, punctuation
        {"18005550199", K::Exec, "true"},
        {"T5550101", K::None, ""},  // not in the book
        {"", K::None, ""},
        {"T", K::None, ""},
        {"Tbbs.example.org", K::Tcp, "bbs.example.org:23"},
        {"Tbbs.example.org:2323", K::Tcp, "bbs.example.org:2323"},
        {"T127.0.0.1:6400", K::Tcp, "127.0.0.1:6400"},
        {"T[::1]:6400", K::Tcp, "[::1]:6400"},
        {"\"telehack.com\"", K::Tcp, "telehack.com:23"},  // quotes keep a leading t
        {"\"\"", K::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        DialTarget t = resolveDial(c.dial, book);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.target, c.target);
    }
}

TEST(PhoneBook, ModemSettingOptionsThenBook) {
    struct Case {
        const char* text;
        const char* book;
        bool pace;
        uint32_t bps;
    };
    // An option counts only as a whole word before the comma: "pace,/x/book" is pacing plus a
    // path, while "pacer,book" is a path as it stands.
    for (const Case c :
         {Case{"", "", false, 0}, Case{"~/bbs.book", "~/bbs.book", false, 0},
          Case{"pace", "", true, 0}, Case{"pace,/x/book", "/x/book", true, 0},
          Case{"pace=2400,book", "book", true, 2400}, Case{"pacer,book", "pacer,book", false, 0}}) {
        SCOPED_TRACE(c.text);
        ModemSetting m = parseModemSetting(c.text);
        EXPECT_EQ(m.bookPath, c.book);
        EXPECT_EQ(m.pace, c.pace);
        EXPECT_EQ(m.paceBps, c.bps);
    }
    // The line setting keeps everything after "modem:" as one unsplit target; taking "pace" and
    // the book path apart is left to parseModemSetting.
    LineSetting s = parseLineSetting(0, "modem:pace,book");
    EXPECT_EQ(s.kind, LineKind::Modem);
    EXPECT_EQ(s.target, "pace,book");
    EXPECT_EQ(parseLineSetting(0, "modem").kind, LineKind::Modem);

    // A book that cannot be read is reported when the terminal starts.
    const std::string book = std::filesystem::temp_directory_path() / "tavik-modem-setting.book";
    std::ofstream(book) << "555 host:23\n";
    // Having no book is allowed, so both forms without a path give an empty problem text. With
    // "pace," in front, the option must be split off before the file is tried, or the path would
    // not be found.
    EXPECT_EQ(lineSettingProblem("modem:"), "");
    EXPECT_EQ(lineSettingProblem("modem"), "");
    EXPECT_EQ(lineSettingProblem(("modem:pace," + book).c_str()), "");
    EXPECT_EQ(lineSettingProblem("modem:/nonexistent/phone.book"),
              "the phone book /nonexistent/phone.book cannot be read");
    std::filesystem::remove(book);
}

// ---- telnet

std::string bytes(std::initializer_list<int> b) {
    // Built byte by byte from ints, so a 0 in the middle is kept, where a string literal taken as
    // a C string would end, and values above 127 need no cast at the call.
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}
// Telnet command bytes as ints, to fit the lists given to bytes(). The option numbers used with
// them below are 1 echo, 3 suppress go-ahead, 24 terminal type and 31 window size.
constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;

// One filter goes through all the steps, so their order matters. The second DO 24 is silent
// because the first was already agreed to, and WONT 1 and DONT 24 get an answer because they
// change an option that an earlier step turned on.
TEST(TelnetFilter, AnswersNegotiationOnceAndKeepsData) {
    TelnetFilter f;
    struct Step {
        std::string host;
        std::string data;
        std::string reply;
    };
    // In the terminal type exchange the host's 1 asks for the name and the reply's 0 introduces
    // it. Agreeing to option 31 sends the size at once, and with no setWindow call that is 80
    // columns by 24 rows, each as two bytes with the high one first.
    const Step steps[] = {
        {bytes({IAC, DO, 24}), "", bytes({IAC, WILL, 24})},  // terminal type: yes
        {bytes({IAC, DO, 24}), "", ""},                      // already: no answer
        {bytes({IAC, SB, 24, 1, IAC, SE}), "",
         bytes({IAC, SB, 24, 0}) + "615cmt-102k" + bytes({IAC, SE})},
        {bytes({IAC, WILL, 1, IAC, WILL, 3}), "", bytes({IAC, DO, 1, IAC, DO, 3})},  // echo, SGA
        {bytes({IAC, DO, 31}), "", bytes({IAC, WILL, 31, IAC, SB, 31, 0, 80, 0, 24, IAC, SE})},
        {bytes({IAC, DO, 5}), "", bytes({IAC, WONT, 5})},      // status: refused
        {bytes({IAC, WILL, 39}), "", bytes({IAC, DONT, 39})},  // environment: refused
        {bytes({IAC, WONT, 1}), "", bytes({IAC, DONT, 1})},    // echo off again
        {bytes({IAC, DONT, 24}), "", bytes({IAC, WONT, 24})},
        {"ab" + bytes({IAC, IAC}) + "c", "ab" + bytes({IAC}) + "c", ""},  // doubled IAC is one
        {bytes({'x', 13, 0, 'y', 13, 10}), bytes({'x', 13, 'y', 13, 10}), ""},  // CR NUL is CR
        {bytes({IAC, 241, 'z'}), "z", ""},                                      // NOP
    };
    for (const Step& s : steps) {
        // fromHost appends to both strings, so they start empty in each step to hold that step's
        // output alone.
        std::string data, reply;
        f.fromHost(reinterpret_cast<const uint8_t*>(s.host.data()), s.host.size(), data, reply);
        EXPECT_EQ(data, s.data);
        EXPECT_EQ(reply, s.reply);
    }
}

TEST(TelnetFilter, SequencesSplitAcrossReadsAndTheTerminalSide) {
    TelnetFilter f;
    const std::string host = bytes({'a', IAC, DO, 3, 'b', IAC, IAC, 13, 0});
    std::string data, reply;
    // One byte per call is the worst split: the filter has to remember a pending IAC, the verb
    // after it and a CR between calls. Data and reply gather over the whole loop.
    for (char c : host) f.fromHost(reinterpret_cast<const uint8_t*>(&c), 1, data, reply);
    EXPECT_EQ(data, bytes({'a', 'b', IAC, 13}));
    EXPECT_EQ(reply, bytes({IAC, WILL, 3}));

    std::string wire;
    const std::string typed = bytes({'l', 's', 13, IAC, 0});
    f.toHost(reinterpret_cast<const uint8_t*>(typed.data()), typed.size(), wire);
    // Towards the host a bare CR becomes CR NUL and 255 is doubled, while a typed 0 goes through
    // unchanged.
    EXPECT_EQ(wire, bytes({'l', 's', 13, 0, IAC, IAC, 0}));
}

TEST(TelnetFilter, WindowSizeFollowsTheTerminal) {
    TelnetFilter f;
    std::string data, reply;
    // The call takes rows first and columns second, but the wire carries columns first: 28, 132
    // goes out as 0 132 0 28. A size set before the host asks is stored and sent with the WILL.
    f.setWindow(28, 132, reply);
    EXPECT_EQ(reply, "");  // not asked for yet
    const std::string doNaws = bytes({IAC, DO, 31});
    f.fromHost(reinterpret_cast<const uint8_t*>(doNaws.data()), doNaws.size(), data, reply);
    EXPECT_EQ(reply, bytes({IAC, WILL, 31, IAC, SB, 31, 0, 132, 0, 28, IAC, SE}));
    reply.clear();
    f.setWindow(28, 132, reply);
    EXPECT_EQ(reply, "");  // no change, nothing said
    f.setWindow(25, 255, reply);
    EXPECT_EQ(reply, bytes({IAC, SB, 31, 0, IAC, IAC, 0, 25, IAC, SE}));  // 255 doubled
}

// ---- the modem line through the serial kit

// A loopback server run by the test: accepts connections one at a time and gives each
// to `serve` on its own thread.
struct Server {
    int fd = -1;
    int port = 0;
    std::thread thread;
    // Set by the destructor on the test's thread and read by the accept loop on the server's,
    // hence atomic.
    std::atomic<bool> done{false};
    std::function<void(int)> serve;

    explicit Server(std::function<void(int)> s) : serve(std::move(s)) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 4);
        // The port was left at 0, so the system picked a free one at bind; reading it back is the
        // way to learn which.
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        // Started last, when the socket already listens and the port is known. The thread uses
        // `this`, so the object must stay where it is until the join.
        thread = std::thread([this] {
            while (!done) {
                pollfd p{fd, POLLIN, 0};
                // A plain accept could block for good; waiting at most 50 ms lets the loop look at
                // `done` again.
                if (::poll(&p, 1, 50) != 1) continue;
                int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (c < 0) continue;
                // Runs on the accept thread itself, so a second caller waits until this one's
                // serve returns. Returning closes the connection, which the modem sees as the host
                // hanging up.
                serve(c);
                ::close(c);
            }
        });
    }
    ~Server() {
        // The join waits for a running serve, so serve must come to an end by itself or through a
        // flag such as `stop`. The listening socket is closed only after the join, as the loop
        // still polls it until then.
        done = true;
        thread.join();
        ::close(fd);
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port); }
};

// Echoes what it reads until the caller hangs up (or the test ends).
void echo(int c, std::atomic<bool>& stop) {
    char buf[512];
    while (!stop) {
        // The short wait keeps `stop` effective while the caller is silent; a blocking read would
        // hold up the server's join.
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 20) != 1) continue;
        ssize_t n = ::read(c, buf, sizeof buf);
        // Zero means the caller hung up and a negative value an error; either one ends the call.
        if (n <= 0) return;
        if (::write(c, buf, static_cast<size_t>(n)) != n) return;
    }
}

struct ModemRig {
    pc::Machine m{pc::TimeMode::Virtual};
    Engine e;
    std::string pending;

    // The line has to be set to the modem before the port is checked and opened. Going by the
    // CONNECT texts below, speed code 7 is 9600, 5 is 2400 and 2 is 300 bit/s. DTR is raised last
    // and must stay up, since dropping it ends a call.
    explicit ModemRig(const std::string& setting, int speedCode = 7) {
        EXPECT_EQ(e.comm_init(m, 16), 0);
        m.clock.virtualSettle_ms = 2;
        e.setLineSetting(0, {LineKind::Modem, setting});
        EXPECT_EQ(e.port_check(0), 0);
        EXPECT_EQ(e.port_open(0, 0), 0);
        e.port_set_line(0, speedCode, 0, 1, 0);
        e.port_set_dtr(0, 1);
    }
    void send(const std::string& s) {
        // A failure here leaves only send(); the test that called it goes on.
        ASSERT_EQ(e.port_send(0, reinterpret_cast<const uint8_t*>(s.data()), s.size()), 0);
    }
    // Reads until `marker` arrived (at most ten seconds); returns what came up to and
    // with the marker, keeping the rest for the next call.
    std::string until(const std::string& marker, double seconds = 10) {
        // The deadline runs on the real clock although the machine keeps virtual time, because the
        // servers and programs at the other end answer in real time.
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        for (;;) {
            // Searched before anything is read, so a marker left over from an earlier read is
            // found at once. With "AT\r\r\nOK\r\nbye" pending and "OK\r\n" as marker, the first
            // nine bytes are returned and "bye" stays.
            size_t at = pending.find(marker);
            if (at != std::string::npos) {
                std::string got = pending.substr(0, at + marker.size());
                pending.erase(0, at + marker.size());
                return got;
            }
            // The prefix makes an exact comparison fail and shows what did arrive; the pending
            // bytes are not removed.
            if (Clock::now() >= end) return "(timed out) " + pending;
            uint8_t buf[512];
            int n = e.port_rx_count(0) > 0 ? 512 : 0;
            if (n) {
                e.port_read(0, buf, n);
                pending.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
            } else {
                m.clock.idle();
            }
        }
    }
    // Polls without reading, so received bytes stay queued for until(). Waiting for false succeeds
    // at once if no call was ever up, so callers wait for CONNECT first.
    bool carrierSoon(bool want) {
        auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end) {
            if ((e.port_carrier(0) == 1) == want) return true;
            m.clock.idle();
        }
        return false;
    }
};

// Process id and counter keep the names apart between test processes and within one. The unnamed
// stream is closed at the end of its statement, so the text is on file before the path is
// returned. Removing the file is up to the caller.
std::string writeBook(const std::string& text) {
    static int n = 0;
    std::string path = std::filesystem::temp_directory_path() /
                       ("tavik-book-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::ofstream(path) << text;
    return path;
}

TEST(ModemLine, AnswersCommandsWithoutACall) {
    ModemRig r("");
    r.send("AT\r");
    EXPECT_EQ(r.until("OK\r\n"), "AT\r\r\nOK\r\n");
    EXPECT_EQ(r.e.port_carrier(0), 0);
    EXPECT_EQ(r.e.port_dsr(0), 0);  // DSR follows the call
    r.send("ATO\r");
    EXPECT_EQ(r.until("NO CARRIER\r\n"), "ATO\r\r\nNO CARRIER\r\n");  // no call to go back to
    r.send("ATDT5551234\r");                                          // no book: nobody there
    EXPECT_NE(r.until("NO CARRIER\r\n").find("ATDT5551234\r"), std::string::npos);
}

TEST(ModemLine, DialsThroughTheBookAndCarrierFollowsTheCall) {
    // Declared before the server, whose thread uses it through the lambda, so it is still there
    // when the server's destructor joins.
    std::atomic<bool> stop{false};
    Server server([&](int c) { echo(c, stop); });
    const std::string book = writeBook("555-0100 raw " + server.address() + "\n");
    ModemRig r(book);
    r.send("ATDT 555-0100\r");
    EXPECT_NE(r.until("CONNECT 9600\r\n").find("\r\nCONNECT 9600\r\n"), std::string::npos);
    EXPECT_EQ(r.e.port_carrier(0), 1);
    // DSR reads as -1 when on, whereas carrier reads as 1.
    EXPECT_EQ(r.e.port_dsr(0), -1);
    r.send("hello, host\r");
    // Exactly one copy comes back: the host's echo. The modem's own command echo must be silent
    // during a call.
    EXPECT_EQ(r.until("host\r"), "hello, host\r");

    // The escape: a second of quiet, +++, quiet again: the modem answers, the call stays.
    r.send("ATS12=5\r");  // not a command while on line: goes to the host
    // The echo is awaited before the pause, so that no traffic falls into the quiet time. 1100 ms
    // is just over the default guard time of 50 fiftieths, one second; the ATS12=5 above did not
    // shorten it, having gone to the host.
    r.until("ATS12=5\r");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    r.send("+++");
    r.until("+++");  // echoed by the host
    EXPECT_EQ(r.until("OK\r\n"), "\r\nOK\r\n");
    EXPECT_EQ(r.e.port_carrier(0), 1);
    r.send("ATO\r");
    EXPECT_NE(r.until("CONNECT 9600\r\n").find("CONNECT"), std::string::npos);
    r.send("again\r");
    EXPECT_EQ(r.until("again\r"), "again\r");

    // Dropping DTR hangs up.
    r.e.port_set_dtr(0, 0);
    EXPECT_EQ(r.until("NO CARRIER\r\n"), "\r\nNO CARRIER\r\n");
    EXPECT_EQ(r.e.port_carrier(0), 0);
    r.e.port_set_dtr(0, 1);
    r.send("AT\r");
    EXPECT_EQ(r.until("OK\r\n"), "AT\r\r\nOK\r\n");
    stop = true;
    std::filesystem::remove(book);
}

TEST(ModemLine, EscapeNeedsTheGuardTime) {
    std::atomic<bool> stop{false};
    Server server([&](int c) { echo(c, stop); });
    ModemRig r("");
    // Settings and dialing share one line: S12 is set first, then D takes the rest of the line as
    // its dial string.
    r.send("ATS12=10DT" + server.address() + "\r");  // guard time 0.2 s
    r.until("CONNECT 9600\r\n");
    // "+++" straight after other data, or followed by more data, is just data.
    r.send("x+++");
    r.until("x+++");
    r.send("y");
    // These 300 ms exceed the 0.2 s guard, so the quiet before the next +++ is long enough and the
    // z right behind it is what makes it data.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    r.send("+++z");
    EXPECT_EQ(r.until("+++z"), "y+++z");
    // Gives a wrongly accepted escape time to send its OK, which would then show up in front of
    // "ping".
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    r.send("ping\r");
    EXPECT_EQ(r.until("ping\r"), "ping\r");  // still on line: no OK came between
    stop = true;
}

TEST(ModemLine, HostHangingUpGivesNoCarrier) {
    Server server([](int c) {
        const char bye[] = "bye\r\n";
        // Serve returns straight after the write, so the connection closes while a paced line
        // still has most of the text to deliver: five bytes at 30 a second take about 0.17 s.
        ssize_t w = ::write(c, bye, sizeof bye - 1);
        (void)w;
    });
    for (const char* setting : {"", "pace"}) {  // paced, the end still comes after the data
        SCOPED_TRACE(setting);
        ModemRig r(setting, 2);
        r.send("ATDT" + server.address() + "\r");
        EXPECT_NE(r.until("bye\r\n").find("CONNECT 300"), std::string::npos);
        // The exact match shows that nothing comes between the host's last byte and the result.
        EXPECT_EQ(r.until("NO CARRIER\r\n"), "\r\nNO CARRIER\r\n");
        EXPECT_TRUE(r.carrierSoon(false));
    }
}

TEST(ModemLine, RefusedIsBusyAndNumberFormResults) {
    int port = 0;
    {
        // Borrows a free port and gives it up again when the block ends, so that the dial below is
        // refused, which in number form is 7, busy.
        Server gone([](int) {});
        port = gone.port;
    }  // closed: nobody listens there any more
    ModemRig r("");
    r.send("ATV0E0\r");
    EXPECT_EQ(r.until("E0\r0\r"), "ATV0E0\r0\r");  // echoed as typed, before E0 took effect
    r.send("ATDT127.0.0.1:" + std::to_string(port) + "\r");
    EXPECT_EQ(r.until("\r"), "7\r");
    r.send("ATS7?\r");
    // The marker ends in CR so that it cannot match inside the register text: "\n050" does not
    // contain "\n0\r". The missing command echo shows that E0 holds.
    EXPECT_EQ(r.until("\n0\r"), "\r\n050\r\n0\r");
}

TEST(ModemLine, ExecEntryRunsTheCommandOnAPseudoTerminal) {
    // Raw mode without echo keeps the pseudo terminal from turning LF into CR LF and from echoing
    // input next to cat's copy. READY is printed after stty, so once it has been read the mode is
    // in force.
    const std::string book = writeBook("555 exec:stty raw -echo; echo READY; exec cat\n");
    ModemRig r(book, 5);  // 2400 bit/s
    r.send("ATDT555\r");
    EXPECT_NE(r.until("READY\n").find("CONNECT 2400"), std::string::npos);
    EXPECT_EQ(r.e.port_carrier(0), 1);
    r.send("typed");
    EXPECT_EQ(r.until("typed"), "typed");
    r.e.port_set_dtr(0, 0);
    EXPECT_EQ(r.until("NO CARRIER\r\n"), "\r\nNO CARRIER\r\n");
    std::filesystem::remove(book);
}

TEST(ModemLine, CalledProgramGetsTheTerminalsWindow) {
    const std::string book = writeBook("555 exec:stty size; exec cat\n");
    ModemRig r(book);
    // Set before dialing, because stty size runs once at the start of the call. It prints rows
    // before columns, hence "28 132".
    r.e.port_set_host_terminal(0, 8, 28, 132);
    r.send("ATDT555\r");
    EXPECT_NE(r.until("28 132").find("CONNECT"), std::string::npos);
    r.e.port_set_dtr(0, 0);
    EXPECT_NE(r.until("NO CARRIER\r\n").find("NO CARRIER"), std::string::npos);
    std::filesystem::remove(book);
}

TEST(ModemLine, TelnetHostNegotiatesAndIacIsDoubled) {
    std::atomic<bool> stop{false};
    // Filled on the server's thread and compared on the test's, which waits for the carrier to
    // drop first; by then the loop that appends has ended.
    std::string hostGot;
    Server server([&](int c) {
        const std::string hello =
            bytes({IAC, DO, 24, IAC, WILL, 1}) + "login: " + bytes({IAC, IAC});
        ssize_t w = ::write(c, hello.data(), hello.size());
        (void)w;
        char buf[256];
        auto end = Clock::now() + std::chrono::seconds(10);
        // Ends at the first doubled IAC. The negotiation replies cannot end it early, as each IAC
        // in them is followed by a verb. The ten seconds keep a failed exchange from blocking the
        // server's join.
        while (!stop && Clock::now() < end &&
               hostGot.find(bytes({IAC, IAC})) == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 20) != 1) continue;
            ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            hostGot.append(buf, static_cast<size_t>(n));
        }
    });
    ModemRig r("");
    r.send("ATDT" + server.address() + "\r");
    r.until("CONNECT 9600\r\n");
    EXPECT_EQ(r.until(bytes({IAC})), "login: " + bytes({IAC}));
    r.send("me\r" + bytes({IAC}));
    EXPECT_TRUE(r.carrierSoon(false));  // the host ends after the doubled IAC
    stop = true;
    // The answers to DO 24 and WILL 1 come first, in the order asked, then the typed text with CR
    // sent as CR NUL and 255 doubled.
    EXPECT_EQ(hostGot, bytes({IAC, WILL, 24, IAC, DO, 1}) + "me" + bytes({13, 0, IAC, IAC}));
}

TEST(ModemLine, PacedCallMovesAtTheLineSpeed) {
    std::atomic<bool> stop{false};
    Server server([&](int c) { echo(c, stop); });
    const std::string line(45, 'p');
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced);
        // Made anew for each round; the server takes the second call only after the first has
        // ended.
        ModemRig r(paced ? "pace" : "", 2);  // 300 bit/s: 30 bytes a second
        r.send("ATDT" + server.address() + "\r");
        EXPECT_NE(r.until("CONNECT 300\r\n").find("CONNECT 300"), std::string::npos);
        const auto start = Clock::now();
        r.send(line);
        // Allows 30 seconds instead of ten because of the slow line. Without pacing, the same
        // bytes cross loopback at full speed even though CONNECT says 300.
        EXPECT_EQ(r.until(line, 30), line);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // 45 bytes at 30 a second take a second and a half, each way at once.
        if (paced)
            EXPECT_GT(seconds, 1.4);
        else
            EXPECT_LT(seconds, 1.4);
    }
    stop = true;
}

}  // namespace
