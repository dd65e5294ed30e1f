// The whole program's start-up and main loop with a real program on the COM1 exec: line:
// start-up as the program entry runs it (CGA colour text, a private configuration
// directory), then main-loop passes until what a test waits for is on the display. Keys
// the user would type go to the host through the link. The screen is read back from the
// adapter's text memory.
#pragma once

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "kits/serial/serial.h"
#include "displayed_text.h"
#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/session/main_loop.h"
#include "tavik/session/startup.h"
#include "tavik/tavik.h"

namespace e2e {

class ExecSession {
public:
    // `command` runs under /bin/sh -c in the C locale (or in the locale the line gives it
    // when `cLocale` is false), in `workDir` when given.
    explicit ExecSession(const std::string& command, const std::string& workDir = "", bool cLocale = true)
        : machine(pc::TimeMode::Virtual), t(machine) {
        char tmpl[] = "/tmp/tavik-exec-XXXXXX";
        const char* d = mkdtemp(tmpl);
        configDir = d ? d : "/tmp";
        std::string full = cLocale ? "LANG=C LC_ALL=C; export LANG LC_ALL; " : "";
        if (!workDir.empty()) full += "cd '" + workDir + "' && ";
        full += command;
        machine.dos.captureConsole(true);
        machine.video.setKind(pc::AdapterKind::Cga);
        setenv("TAVIKDIR", configDir.c_str(), 1);
        char arg0[] = "tavik", arg1[] = "-c", arg2[] = "-q";
        char* argv[] = {arg0, arg1, arg2, nullptr};
        started = tavik::startup(t, 3, argv, [&] {
                      t.link.serial.setLineSetting(0, {kits::serial::LineKind::Exec, full, false});
                  }) == 0;
    }
    ~ExecSession() {
        tavik::shutdown(t);
        if (configDir.rfind("/tmp/tavik-exec-", 0) == 0) {
            std::string cmd = "rm -rf '" + configDir + "'";
            (void)std::system(cmd.c_str());
        }
    }
    ExecSession(const ExecSession&) = delete;
    ExecSession& operator=(const ExecSession&) = delete;

    // Main-loop passes until `done` holds on a quiet line (checked after the display has
    // caught up), or timeout_ms of real time pass. True when `done` held.
    bool runUntil(const std::function<bool()>& done, int timeout_ms = 8000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        int quiet = 0;
        while (std::chrono::steady_clock::now() < end) {
            const int n = tavik::mainLoopPass(t);
            if (n > 0) {
                quiet = 0;
                continue;
            }
            if (++quiet >= 2) {
                tavik::refreshView(t, true);
                if (done()) return true;
            }
            poll(nullptr, 0, 5);  // the far side runs in real time
        }
        tavik::refreshView(t, true);
        return done();
    }
    // Waits until the line has been quiet for quiet_ms.
    void settle(int quiet_ms = 300) {
        auto last = std::chrono::steady_clock::now();
        const auto end = last + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (tavik::mainLoopPass(t) > 0) last = std::chrono::steady_clock::now();
            else if (std::chrono::steady_clock::now() - last > std::chrono::milliseconds(quiet_ms)) break;
            else poll(nullptr, 0, 5);
        }
        tavik::refreshView(t, true);
    }
    // Waits until `text` shows anywhere on the display.
    bool waitFor(std::string_view text, int timeout_ms = 8000) {
        return runUntil([&] { return screenText().find(text) != std::string::npos; }, timeout_ms);
    }

    // What the user types: the bytes go to the host as the keyboard sends them.
    void type(const std::string& bytes) { tavik::sendString(t, bytes.c_str()); }

    std::string screenRow(int row) const { return e2e::displayedRow(machine, row); }
    uint8_t screenAttr(int row, int col) const { return e2e::displayedAttr(machine, row, col); }
    // The host's 24 rows as lines without trailing spaces.
    std::string screenText(int rows = 24) const {
        std::string s;
        for (int r = 0; r < rows; ++r) {
            std::string line = screenRow(r);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            s += line + "\n";
        }
        return s;
    }
    // Row r without trailing spaces.
    std::string line(int r) const {
        std::string s = screenRow(r);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    // The row that holds `text`, or -1.
    int rowOf(std::string_view text) const {
        for (int r = 0; r < 24; ++r)
            if (screenRow(r).find(text) != std::string::npos) return r;
        return -1;
    }

    pc::Machine machine;
    tavik::Tavik t;
    std::string configDir;
    bool started = false;
};

}  // namespace e2e
