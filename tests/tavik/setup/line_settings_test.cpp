// Leaving setup changes the real line: the termios settings of a device (a pseudo-
// terminal standing in for one) follow the setup, and a host program on the line keeps
// running while the terminal changes its settings; only dropping DTR hangs it up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "setup_fixture.h"
#include "tavik/keys/serial_host.h"
#include "tavik/link/link.h"
#include "tavik/session/command_keys.h"
#include "tavik/setup/setup.h"

namespace tavik::test {
namespace {

const pc::KeyPair kDown = ext(kScanDown);

struct SerialFixture : SetupFixture {
    SerialFixture() {
        t.session.netConnected = false;
        t.link.netSend = nullptr;
        t.config.commPort = 0;
    }
    ~SerialFixture() { comm_release(t); }
};

// A pseudo-terminal whose slave side is COM1's device.
struct Pty {
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
    }
    ~Pty() {
        if (master >= 0) close(master);
    }
    termios settings() const {
        termios tio{};
        const int fd = open(slave.c_str(), O_RDWR | O_NOCTTY);
        if (fd >= 0) {
            tcgetattr(fd, &tio);
            close(fd);
        }
        return tio;
    }
    // The bytes that reached the far end so far.
    std::string drain(Tavik& t) const {
        std::string got;
        for (int i = 0; i < 200; ++i) {
            char buf[64];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                got.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (!got.empty()) break;
            t.pc.clock.idle();
            usleep(1000);
        }
        return got;
    }
    int master = -1;
    std::string slave;
};

TEST(LineSettings, LeavingSetupSetsTheDeviceToTheNewSettings) {
    Pty pty;
    ASSERT_FALSE(pty.slave.empty());
    SerialFixture f;
    f.t.link.serial.setLineSetting(0, {kits::serial::LineKind::Device, pty.slave, false});
    f.t.config.speed = 0;
    f.t.config.sendParity = 0;
    f.t.config.flowControl = 0;
    ASSERT_EQ(openCommPort(f.t), 0);
    termios tio = pty.settings();
    ASSERT_EQ(cfgetospeed(&tio), B1200);

    // Speed to 19200, parity even, flow control to RTS/CTS.
    f.feed.keys({kDown, fkey(3), fkey(3), fkey(3), fkey(3), kDown, fkey(3), kDown, kDown, kDown,
                 kDown, fkey(3), fkey(3), kAlt1});
    ASSERT_EQ(runSetup(f.t), 1);
    ASSERT_EQ(f.t.config.speed, 4);
    ASSERT_EQ(f.t.config.sendParity, 1);
    ASSERT_EQ(f.t.config.flowControl, 2);
    tio = pty.settings();
    EXPECT_EQ(cfgetospeed(&tio), B19200);
    EXPECT_EQ(cfgetispeed(&tio), B19200);
    EXPECT_NE(tio.c_cflag & CRTSCTS, 0u);
    // DC1/DC3 flow is the terminal's own, so the driver's stays off.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
    // Even parity sends 7 data bits. A pseudo-terminal keeps 8 bits without parity in its
    // settings, so the eighth bit is cleared on the way out.
    ASSERT_EQ(sendByte(f.t, 0xC1), 0);
    EXPECT_EQ(pty.drain(f.t), "\x41");

    // And back: 300 bit/s, no parity, no flow control.
    f.feed.keys({kDown, fkey(3), fkey(3), fkey(3), fkey(3), kDown, fkey(3), fkey(3), fkey(3),
                 fkey(3), kDown, kDown, kDown, kDown, fkey(3), fkey(3), kAlt1});
    ASSERT_EQ(runSetup(f.t), 1);
    ASSERT_EQ(f.t.config.speed, 8);
    ASSERT_EQ(f.t.config.sendParity, 0);
    ASSERT_EQ(f.t.config.flowControl, 0);
    tio = pty.settings();
    EXPECT_EQ(cfgetospeed(&tio), B300);
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    ASSERT_EQ(sendByte(f.t, 0xC1), 0);
    EXPECT_EQ(pty.drain(f.t), "\xC1");
}

TEST(LineSettings, AHostProgramOutlivesNewSettingsButNotADroppedDtr) {
    SerialFixture f;
    attachSerialHost(f.t, "echo pid=$$ up; exec cat");
    std::string got;
    ASSERT_TRUE(waitForHost(f.t, " up", &got)) << got;
    const size_t at = got.find("pid=");
    const pid_t pid = static_cast<pid_t>(std::atoi(got.c_str() + at + 4));
    ASSERT_GT(pid, 1);

    // New speed, parity and flow control, then leave: the same program answers.
    f.feed.keys(
        {kDown, fkey(3), kDown, fkey(3), fkey(3), kDown, kDown, kDown, kDown, fkey(3), kAlt1});
    ASSERT_EQ(runSetup(f.t), 1);
    EXPECT_EQ(f.t.config.speed, 1);
    EXPECT_EQ(kill(pid, 0), 0) << "the host program still runs";
    got.clear();
    sendString(f.t, "still here\n");
    EXPECT_TRUE(waitForHost(f.t, "still here", &got)) << got;
    EXPECT_EQ(got.find("pid="), std::string::npos) << "no new program was started";

    // Dropping DTR hangs the host up.
    dropDtr(f.t);
    EXPECT_TRUE(eventually([&] {
        f.t.pc.clock.idle();
        return kill(pid, 0) != 0;
    }));
}

}  // namespace
}  // namespace tavik::test
