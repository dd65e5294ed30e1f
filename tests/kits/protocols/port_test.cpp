// The engines on a port of the serial kit: an exec: line runs the peer program on a
// pseudo-terminal as the host; Ctrl-Break comes from the virtual PC's keyboard; the host
// hanging up drops the carrier.
#include <gtest/gtest.h>

#include "kits/serial/serial.h"
#include "pc/machine.h"
#include "rig.h"

using namespace kits::protocols;
using kits::serial::LineKind;
using kits::serial::LineSetting;
using rig::TempDir;

namespace {

constexpr int kFlags = kWatchBreak | kWatchCarrier;

// Holds port 0 open on `command` for the life of the object. `m` is declared before `e`, so the
// engine is destroyed first. The checks in the constructor are EXPECT because gtest's ASSERT
// macros cannot be used in one.
struct PortRig {
    pc::Machine m{pc::TimeMode::Real};
    kits::serial::Engine e;
    explicit PortRig(const std::string& command) {
        EXPECT_EQ(e.comm_init(m, 16), 0);
        e.xck_link();
        LineSetting s;
        s.kind = LineKind::Exec;
        s.target = command;
        // The setting has to be in place before port_open, which takes only numbers and no
        // command.
        e.setLineSetting(0, s);
        EXPECT_EQ(e.port_open(0, 0), 0);
    }
    // Undoes the constructor's steps in reverse order.
    ~PortRig() {
        e.port_close(0);
        e.xck_unlink();
        e.comm_release();
    }
};

}  // namespace

TEST(PortChannel, ZmodemBothWaysOverAnExecLine) {
    if (!rig::havePeer("sz")) GTEST_SKIP() << "lrzsz is not installed";
    TempDir src, dst;
    std::string data = rig::randomBytes(3 << 20, 31);
    rig::writeFile(src / "f", data);
    {
        // The rig takes no working directory, so the command changes to it; "&&" keeps sz from
        // running elsewhere if that fails. The block closes the port before the file is compared.
        PortRig r("cd " + rig::shellQuote(src.str()) + " && exec sz -b f");
        PortChannel ch(r.e, r.m, 0);
        EXPECT_EQ(zmodemReceive(ch, dst.str(), kShowStatus, kFlags), 0);
    }
    EXPECT_TRUE(support::readFile(dst / "f") == data);
    TempDir back;
    {
        PortRig r("cd " + rig::shellQuote(back.str()) + " && exec rz -b -y");
        PortChannel ch(r.e, r.m, 0);
        // Sends the file received above, yet the result is compared with the original `data`.
        EXPECT_EQ(zmodemSend(ch, dst / "f", kShowStatus, kFlags), 0);
    }
    EXPECT_TRUE(support::readFile(back / "f") == data);
}

TEST(PortChannel, CtrlBreakFromTheKeyboardAndTheHostHangingUp) {
    TempDir dir;
    {
        PortRig r("exec sleep 30");
        PortChannel ch(r.e, r.m, 0);
        // Pressed before the receive starts, so the request must still be pending when the engine
        // looks for it. The host stays silent for 30 seconds.
        r.m.keyboard.pressCtrlBreak();
        EXPECT_EQ(zmodemReceive(ch, dir.str(), kShowStatus, kFlags), zmodem_code::kUserAbort);
    }
    {
        PortRig r("exec sleep 0.3");
        PortChannel ch(r.e, r.m, 0);
        EXPECT_EQ(kermitReceive(ch, dir.str(), kShowStatus, kFlags), kermit_code::kNoCarrier);
    }
}
