// A terminal whose COM1 is a pseudo-terminal the test holds the far end of: every byte the
// terminal sends is recorded with the virtual clock tick at which it arrived, read in the
// clock's idle hook (every wait of the terminal passes through it).
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kits/serial/serial.h"
#include "tavik/dial/dialing.h"
#include "tavik/dial/directory.h"
#include "tavik/keys/keys_fixture.h"
#include "tavik/link/link.h"

namespace tavik::test {

struct Arrival {
    uint8_t byte;
    uint64_t tick;
};

struct DialFixture : KeysFixture {
    int master = -1;
    std::string slaveName;
    std::vector<Arrival> arrivals;

    DialFixture() {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            slaveName = name;
            // The terminal opens the slave by name; ours stays open so that the far end
            // keeps its line while the terminal reopens the port.
            keepSlave = slave;
            ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        }
        applyDirectoryDefaults(t.dial);
        t.config.commPort = 0;
        t.config.localEcho = 0;
        t.link.serial.setLineSetting(0, {kits::serial::LineKind::Device, slaveName});
        openCommPort(t);
        machine.clock.addIdleCallback([this] { drain(); });
    }
    ~DialFixture() {
        port_close(t, 0);
        if (master >= 0) ::close(master);
        if (keepSlave >= 0) ::close(keepSlave);
    }

    void drain() {
        uint8_t buf[256];
        ssize_t n;
        while ((n = ::read(master, buf, sizeof buf)) > 0)
            for (ssize_t i = 0; i < n; ++i) arrivals.push_back({buf[i], machine.clock.ticks()});
    }

    // Everything the far end received so far.
    std::string received() {
        // One more wait, so that the last byte is seen at the same point of a wait as the
        // others (their ticks then differ by exactly the terminal's pauses).
        machine.clock.idle();
        std::string s;
        for (const Arrival& a : arrivals) s.push_back(static_cast<char>(a.byte));
        return s;
    }

    // The line speed the terminal last set on the slave.
    speed_t lineSpeed() const {
        termios tio{};
        ::tcgetattr(keepSlave, &tio);
        return ::cfgetospeed(&tio);
    }
    void setLineSpeed(speed_t s) {
        termios tio{};
        ::tcgetattr(keepSlave, &tio);
        ::cfsetospeed(&tio, s);
        ::cfsetispeed(&tio, s);
        ::tcsetattr(keepSlave, TCSANOW, &tio);
    }

    void setEntry(int k, const char* name, const char* number, int speed = 0, int parity = 0,
                  int echo = 0) {
        DialEntry& e = t.dial.entries[static_cast<size_t>(k)];
        std::snprintf(e.systemName, sizeof e.systemName, "%s", name);
        std::snprintf(e.phoneNumber, sizeof e.phoneNumber, "%s", number);
        e.speed = static_cast<int16_t>(speed);
        e.sendParity = static_cast<int16_t>(parity);
        e.localEcho = static_cast<int16_t>(echo);
    }

    int keepSlave = -1;
};

}  // namespace tavik::test
