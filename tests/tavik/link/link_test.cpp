// The port, tone and delay routines on a virtual PC, with real lines where bytes move.
#include "tavik/link/link.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/screen_model.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

using namespace tavik;

namespace {

struct LinkRig {
    pc::Machine m{pc::TimeMode::Virtual};
    Tavik t{m};
    int master = -1, slave = -1;
    LinkRig() {
        EXPECT_EQ(bringUpLink(t), 0);
        char name[128];
        EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        kits::serial::LineSetting s;
        s.kind = kits::serial::LineKind::Device;
        s.target = name;
        t.link.serial.setLineSetting(0, s);
        t.config.commPort = 0;
    }
    ~LinkRig() {
        t.link.serial.comm_release();
        close(master);
        close(slave);
    }
    std::string drain() {
        std::string got;
        pollfd p{master, POLLIN, 0};
        while (poll(&p, 1, 30) == 1) {
            char buf[256];
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
};

// A network send that records what it was given.
std::vector<std::string> gNetSends;
int recordNetSend(Tavik&, const uint8_t* bytes, int n) {
    gNetSends.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
    return n;
}

}  // namespace

TEST(LinkCodes, SpeedAndParityGiveTheLineCodes) {
    struct Case {
        int speed, sendParity;
        int speedCode, parity, dataCode;
    };
    const Case cases[] = {
        {0, 0, 4, 0, 1},  {1, 0, 5, 0, 1},     {2, 0, 6, 0, 1},  {3, 0, 7, 0, 1}, {4, 0, 8, 0, 1},
        {5, 0, 9, 0, 1},  {6, 0, 10, 0, 1},    {7, 0, 11, 0, 1}, {8, 0, 2, 0, 1}, {9, 0, 7, 0, 1},
        {-1, 0, 7, 0, 1}, {32767, 0, 7, 0, 1}, {3, 1, 7, 2, 0},  // even: 7 data bits
        {3, 2, 7, 1, 0},                                         // odd: 7 data bits
        {3, 3, 7, 0, 1},                                         // mark: 8 bits, no UART parity
        {3, 4, 7, 0, 1},                                         // space
        {3, 5, 7, 0, 1},  {3, -3, 7, 0, 1},
    };
    for (const auto& tc : cases) {
        LineCodes c = lineCodesFor(tc.speed, tc.sendParity);
        EXPECT_EQ(c.speedCode, tc.speedCode) << tc.speed << "/" << tc.sendParity;
        EXPECT_EQ(c.parity, tc.parity) << tc.speed << "/" << tc.sendParity;
        EXPECT_EQ(c.dataCode, tc.dataCode) << tc.speed << "/" << tc.sendParity;
    }
}

TEST(LinkPort, OpenAppliesTheSettingsAndMarkSpaceParityShowInTheBytes) {
    LinkRig r;
    r.t.config.speed = 7;
    r.t.config.flowControl = 2;
    ASSERT_EQ(openCommPort(r.t), 0);
    EXPECT_EQ(r.t.link.openPort, 0);
    termios tio{};
    ASSERT_EQ(tcgetattr(r.slave, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), B115200);
    EXPECT_TRUE(tio.c_cflag & CRTSCTS);

    struct Case {
        int sendParity;
        const char* sent;
        const char* want;
    };
    const Case cases[] = {
        {0, "A\xC1", "A\xC1"},
        {3, "A\xC1", "\xC1\xC1"},  // mark: bit 7 set
        {4, "A\xC1", "AA"},        // space: bit 7 cleared
        {1, "A\xC1", "AA"},        // even: 7 data bits
    };
    for (const auto& tc : cases) {
        r.t.config.sendParity = static_cast<int16_t>(tc.sendParity);
        openCommPort(r.t);
        EXPECT_EQ(sendString(r.t, tc.sent), 0);
        EXPECT_EQ(r.drain(), tc.want) << tc.sendParity;
    }
    EXPECT_EQ(sendString(r.t, ""), 0);

    // The network: the serial port is closed and none is open.
    r.t.config.commPort = 4;
    openCommPort(r.t);
    EXPECT_EQ(r.t.link.openPort, -1);
    EXPECT_FALSE(r.t.link.serial.port_is_open(0));
    EXPECT_EQ(r.t.session.diag[2], 0);
}

TEST(LinkPort, FailuresSetTheirDiagnosticBits) {
    pc::Machine m(pc::TimeMode::Virtual);
    Tavik t(m);
    ASSERT_EQ(bringUpLink(t), 0);
    kits::serial::LineSetting none;
    t.link.serial.setLineSetting(1, none);
    t.config.commPort = 1;
    openCommPort(t);
    EXPECT_EQ(t.link.openPort, 1);  // recorded all the same
    EXPECT_EQ(t.session.diag[2] & 0x04, 0x04);
    EXPECT_NE(sendByte(t, 'x'), 0);
    EXPECT_EQ(t.session.diag[2] & 0x10, 0x10);
    // A negative port opens nothing.
    t.config.commPort = -1;
    openCommPort(t);
    EXPECT_EQ(t.link.openPort, -1);
}

TEST(LinkNetwork, StringsGoInOneSendWithoutEchoOrParity) {
    pc::Machine m(pc::TimeMode::Virtual);
    Tavik t(m);
    t.config.commPort = 4;
    t.config.sendParity = 3;
    EXPECT_NE(sendString(t, "abc"), 0);  // no connection layer: nothing sent, failure
    t.link.netSend = recordNetSend;
    gNetSends.clear();
    EXPECT_EQ(sendString(t, "abc\x81"), 0);
    EXPECT_EQ(sendByte(t, 'z'), 0);
    ASSERT_EQ(gNetSends.size(), 2u);
    EXPECT_EQ(gNetSends[0], "abc\x81");
    EXPECT_EQ(gNetSends[1], "z");
}

TEST(LinkTone, TonesClicksAndTheWarningTable) {
    pc::Machine m(pc::TimeMode::Virtual);
    Tavik t(m);
    ASSERT_EQ(bringUpLink(t), 0);
    const auto& log = m.speaker.log();

    tone(t, 880, 3);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].divisor, 1193280 / 880);
    EXPECT_EQ(log[0].length_ticks, 3u);
    EXPECT_FALSE(m.speaker.sounding());

    timer_set(t, 5, 77);
    tone(t, 440, 0);  // a click: no timer slot used
    EXPECT_EQ(log.back().divisor, 1193280 / 440);
    EXPECT_EQ(log.back().length_ticks, 0u);
    EXPECT_EQ(timer_read(t, 5), 77);
    tone(t, 440, -5);
    EXPECT_EQ(log.back().length_ticks, 0u);

    keyClickSound(t);
    EXPECT_EQ(log.back().divisor, 11932);
    EXPECT_EQ(log.back().length_ticks, 0u);

    tone(t, 0, 1);  // nothing to divide by: the lowest pitch, no crash
    EXPECT_EQ(log.back().divisor, 0xFFFF);

    struct Case {
        int volume;
        int ticks;  // -1: silent
    };
    const Case cases[] = {{-1, -1}, {0, -1}, {1, 0}, {2, 0},  {3, 1},     {4, 1},
                          {5, 2},   {6, 2},  {7, 2}, {8, -1}, {32767, -1}};
    for (const auto& tc : cases) {
        size_t before = log.size();
        t.config.volume = static_cast<int16_t>(tc.volume);
        warningTone(t);
        if (tc.ticks < 0) {
            EXPECT_EQ(log.size(), before) << tc.volume;
        } else {
            ASSERT_EQ(log.size(), before + 1) << tc.volume;
            EXPECT_EQ(log.back().divisor, 1193280 / 660);
            EXPECT_EQ(log.back().length_ticks, static_cast<uint64_t>(tc.ticks)) << tc.volume;
        }
    }
}

TEST(LinkTimers, StartValuesAndTheSecondAllocationOfASlot) {
    pc::Machine m(pc::TimeMode::Virtual);
    Tavik t(m);
    ASSERT_EQ(bringUpLink(t), 0);
    const long want[12] = {9, 9, 18, 1, 1, 1, 1, 1, 1, 6, 9, 0};
    for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(timer_read(t, slot), want[slot]) << slot;
    EXPECT_EQ(timer_set(t, 11, 540), 0);  // allocated, though not set
    EXPECT_EQ(t.session.diag[3], 0);
    m.clock.advanceTicks(1);
    EXPECT_EQ(timer_read(t, 2), 17);
    EXPECT_EQ(timer_read(t, 3), 0);
    // A second arming finds every slot taken: noted, and the values set again.
    armStartTimers(t);
    EXPECT_EQ(t.session.diag[3], 0x02);
    EXPECT_EQ(timer_read(t, 2), 18);
}

TEST(LinkDelay, DelaysCountTicksAndAKeyEndsTheKeyDelay) {
    pc::Machine m(pc::TimeMode::Virtual);
    Tavik t(m);
    ASSERT_EQ(bringUpLink(t), 0);
    uint64_t t0 = m.clock.ticks();
    delayTicks(t, 0);
    EXPECT_EQ(m.clock.ticks(), t0);
    delayTicks(t, 45);
    EXPECT_EQ(m.clock.ticks(), t0 + 45);

    m.keyboard.push('k', 0x25);
    t0 = m.clock.ticks();
    delayTicksOrKey(t, 100);
    EXPECT_EQ(m.clock.ticks(), t0);    // at once
    EXPECT_TRUE(m.keyboard.hasKey());  // left for the caller
    m.keyboard.clear();

    int idles = 0;
    int id = m.clock.addIdleCallback([&] {
        if (++idles == 7) m.keyboard.push('k', 0x25);
    });
    t0 = m.clock.ticks();
    delayTicksOrKey(t, 100);
    EXPECT_EQ(m.clock.ticks(), t0 + 7);
    m.clock.removeIdleCallback(id);
    m.keyboard.clear();
    delayTicksOrKey(t, 20);
    EXPECT_EQ(m.clock.ticks(), t0 + 27);

    // Without the timers (the link not brought up) a delay cannot wait: it ends at once
    // and the failure is noted.
    pc::Machine m2(pc::TimeMode::Virtual);
    Tavik t2(m2);
    delayTicks(t2, 10);
    EXPECT_EQ(t2.session.diag[3] & 0x08, 0x08);
}

TEST(LinkBell, BellsDoNotWaitAndOneThatComesWhileABellSoundsIsMerged) {
    pc::Machine m(pc::TimeMode::Virtual);
    Tavik t(m);
    ASSERT_EQ(bringUpLink(t), 0);
    applyFactoryDefaults(t.config);
    initModel(t);
    t.config.volume = 7;  // the longest bell: 2 ticks
    const auto& log = m.speaker.log();
    const uint64_t start = m.clock.ticks();
    const std::string bells(200, '\a');
    interpretBlock(t, reinterpret_cast<const uint8_t*>(bells.data()), bells.size());
    // No time passed, one tone sounds for all of them.
    EXPECT_EQ(m.clock.ticks(), start);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].divisor, 1193280 / 660);
    EXPECT_TRUE(m.speaker.sounding());
    // It ends by itself after its ticks, while the program goes on waiting.
    for (int i = 0; i < 3; ++i) m.clock.idle();
    EXPECT_FALSE(m.speaker.sounding());
    EXPECT_EQ(log[0].length_ticks, 2u);
    // A bell after it has ended is a new one; a silent volume rings nothing.
    interpretByte(t, '\a');
    EXPECT_EQ(log.size(), 2u);
    for (int i = 0; i < 3; ++i) m.clock.idle();
    t.config.volume = 8;
    ringBell(t);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(m.speaker.sounding());
    // A tone of a local command cancels the bell's gate and plays its own length.
    t.config.volume = 7;
    ringBell(t);
    tone(t, 880, 3);
    EXPECT_EQ(log.back().length_ticks, 3u);
    EXPECT_FALSE(m.speaker.sounding());
}
