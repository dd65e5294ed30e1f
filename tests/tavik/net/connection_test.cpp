// The host connection against real servers on loopback: telnetd, rlogind, refused and
// unreachable hosts, the close paths and the -x exit.
#include <gtest/gtest.h>

#include "tavik/net/host_connection.h"
#include "tavik/net/net_session.h"

namespace tavik::test {
namespace {

// A login of our own in front of the shell: asks for the name, then shows what the
// server gave it.
constexpr const char* kLoginScript =
    "printf 'login: '; read u; echo \"welcome $u TERM=$TERM\"; exec /bin/sh";

TEST(TelnetSession, LogsInWithTheUserNameAndRunsACommand) {
    if (!programExists("/usr/sbin/telnetd")) GTEST_SKIP() << "inetutils telnetd is not installed";
    ScriptFile login(kLoginScript);
    Server server = Server::telnetd(login.path);
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address(), "-u", "jsmith"});
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.t.session.netConnected);
    ASSERT_TRUE(s.waitFor("welcome jsmith TERM=615cmt-102k")) << s.screenText();
    s.type("echo $((6*7))done\r");
    EXPECT_TRUE(s.waitFor("42done")) << s.screenText();
}

}  // namespace
}  // namespace tavik::test
