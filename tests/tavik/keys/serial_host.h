// COM1 as a pseudo-terminal line with a program as the host at the far end. The program
// puts its line in raw mode without echo and then says READY, so that every byte the
// terminal sends after that reaches it unchanged.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "kits/serial/serial.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/tavik.h"

namespace tavik::test {

inline void attachSerialHost(Tavik& t, const std::string& command) {
    t.config.commPort = 0;
    t.session.netConnected = false;
    t.link.serial.setLineSetting(
        0, {kits::serial::LineKind::Exec, "stty raw -echo; echo READY; " + command});
    t.pc.clock.virtualSettle_ms = 5;
    openCommPort(t);
}

// Reads what the host sent until `marker` has arrived (or about ten seconds passed); what
// was read is appended to `received` when one is given.
inline bool waitForHost(Tavik& t, const std::string& marker, std::string* received = nullptr) {
    std::string local;
    std::string& got = received ? *received : local;
    const size_t from = got.size();
    for (int i = 0; i < 2000; ++i) {
        uint8_t buffer[512];
        int n = static_cast<int>(port_rx_count(t, 0));
        if (n > 0) {
            if (n > 512) n = 512;
            port_read(t, 0, buffer, n);
            got.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
            if (got.find(marker, from) != std::string::npos) return true;
        }
        t.pc.clock.idle();
    }
    return false;
}

// Waits in real time until `done` holds, at most about five seconds.
template <typename F>
bool eventually(F done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace tavik::test
