// Dialing a directory entry through the virtual modem to a real telnet server on
// loopback (inetutils telnetd behind socat), the host's output on the screen, and the
// hang-up key dropping DTR so that the modem answers NO CARRIER.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "e2e/exec_session.h"
#include "support/loopback.h"
#include "tavik/dial/dialing.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/status_line.h"
#include "tavik/session/command_keys.h"

extern char** environ;

namespace {

// A port nobody listens on just now.
using support::accepting;
using support::freePort;

struct TelnetServer {
    pid_t pid = -1;
    int port = freePort();
    TelnetServer() {
        if (::access("/usr/sbin/telnetd", X_OK) != 0 || ::access("/usr/bin/socat", X_OK) != 0)
            return;
        const std::string listen =
            "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork";
        const std::string exec = "EXEC:/usr/sbin/telnetd -h -E /bin/sh,nofork";
        const char* argv[] = {"socat", listen.c_str(), exec.c_str(), nullptr};
        if (::posix_spawn(&pid, "/usr/bin/socat", nullptr, nullptr, const_cast<char**>(argv),
                          environ) != 0)
            pid = -1;
        for (int i = 0; i < 500 && pid > 0 && !accepting(port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TelnetServer() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    bool running() const { return pid > 0 && accepting(port); }
};

TEST(DialThroughModem, DirectoryEntryReachesATelnetHostAndHangsUp) {
    TelnetServer server;
    if (!server.running()) GTEST_SKIP() << "inetutils telnetd or socat is not installed";

    e2e::ExecSession s("exec sleep 0");
    ASSERT_TRUE(s.started);
    const std::string book = s.configDir + "/phone.book";
    std::ofstream(book) << "# the test's own host\n555-0100 127.0.0.1:" << server.port << "\n";
    // COM1 becomes the modem: the start-up's line is closed, the modem's opened.
    s.t.link.serial.setLineSetting(0, {kits::serial::LineKind::Modem, book});
    tavik::port_close(s.t, 0);
    s.t.link.openPort = -1;
    tavik::openCommPort(s.t);

    std::strcpy(s.t.dial.entries[0].systemName, "Loopback");
    std::strcpy(s.t.dial.entries[0].phoneNumber, "555-0100");
    std::strcpy(s.t.dial.modem.initString, "ATZ");
    // The dial key, then F1: the terminal sends ATZ, ATDT555-0100 and waits for nothing.
    s.machine.keyboard.push({0, 32});
    s.machine.keyboard.push({0, 59});
    tavik::dispatchKey(s.t);
    ASSERT_TRUE(s.waitFor("CONNECT 1200")) << s.screenText();
    EXPECT_NE(s.screenText().find("ATZ"), std::string::npos);
    EXPECT_EQ(s.t.link.serial.port_carrier(0), 1);
    tavik::drawIndicators(s.t);
    EXPECT_EQ(s.screenRow(24).substr(39, 2), "on");

    // The shell on the far side learnt the terminal type from the modem's answer.
    s.type("echo \"term=$TERM sum=$((6*7))\"\r");
    ASSERT_TRUE(s.waitFor("term=615cmt-102k sum=42")) << s.screenText();

    // Alt-H with the factory hang-up string "DTR": the modem hangs up.
    s.machine.keyboard.push({0, 35});
    tavik::dispatchKey(s.t);
    ASSERT_TRUE(s.waitFor("NO CARRIER")) << s.screenText();
    EXPECT_EQ(s.t.link.serial.port_carrier(0), 0);
    tavik::drawIndicators(s.t);
    EXPECT_EQ(s.screenRow(24).substr(39, 2), "  ");
}

}  // namespace
