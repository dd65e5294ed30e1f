// The hang-up key on TCP/IP closes the connection, with the local-closed box.
#include <gtest/gtest.h>

#include "tavik/net/net_session.h"

namespace tavik::test {
namespace {

TEST(HangUpNetwork, ClosesTheConnectionWithTheLocalClosedBox) {
    Server server = Server::shell("echo ready; cat");
    ASSERT_TRUE(server.ready());
    NetSession s({"-h", server.address()});
    ASSERT_TRUE(s.waitFor("ready")) << s.screenText();
    const size_t tonesBefore = s.tones().size();
    s.answers = {{"Host connection closed by local host.", pc::KeyPair{13, 0x1C}}};
    s.machine.keyboard.push(pc::KeyPair{0, 0x23});  // Alt-H
    s.runUntil([&] { return s.answers.empty() && !s.t.session.netConnected; }, 3000);
    EXPECT_FALSE(s.t.session.netConnected);
    EXPECT_NE(s.screenWith("Host connection closed by local host."), "");
    const std::vector<int> tones = s.tones();
    ASSERT_EQ(tones.size(), tonesBefore + 2);
    EXPECT_EQ(tones[tonesBefore], NetSession::divisorOf(440));      // before the close
    EXPECT_EQ(tones[tonesBefore + 1], NetSession::divisorOf(880));  // after the key
}

}  // namespace
}  // namespace tavik::test
