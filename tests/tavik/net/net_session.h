// Real servers on loopback for the network tests, and the whole terminal started with a
// command line as a user starts it (the configuration's port set to TCP/IP), run pass by
// pass until the screen shows what a test waits for.
//
//   Server telnetd = Server::telnetd(script);
//   NetSession s({"-h", telnetd.address(), "-u", "jsmith"});
//   ASSERT_TRUE(s.waitFor("welcome jsmith"));
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/displayed_text.h"
#include "support/loopback.h"
#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/screen/video.h"
#include "tavik/session/main_loop.h"
#include "tavik/session/startup.h"
#include "tavik/dial/directory.h"
#include "tavik/tavik.h"

namespace tavik::test {

using support::freePort;

inline bool programExists(const char* path) {
    return ::access(path, X_OK) == 0;
}

inline std::string tempDir(const char* stem) {
    std::string tmpl = std::string("/tmp/") + stem + "-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* d = mkdtemp(buf.data());
    return d ? d : "/tmp";
}

// A server run by socat on a loopback port, one process per connection; killed with its
// process group at the end.
class Server {
  public:
    // inetutils telnetd running `program` (no login) for each connection.
    static Server telnetd(const std::string& program) {
        return Server("EXEC:\"/usr/sbin/telnetd -h -E " + program + "\",nofork");
    }
    // rsh-redone's rlogin server.
    static Server rlogind() { return Server("EXEC:/usr/sbin/in.rlogind,nofork"); }
    // A plain TCP server running a shell command per connection (stdin/stdout = socket).
    static Server shell(const std::string& command) {
        return Server("SYSTEM:'" + command + "'");
    }

    explicit Server(const std::string& target) : port_(freePort()) {
        const std::string listen =
            "TCP-LISTEN:" + std::to_string(port_) + ",bind=127.0.0.1,reuseaddr,fork";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, STDERR_FILENO);
            ::execlp("socat", "socat", listen.c_str(), target.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(pid_, pid_);
        // Listening once a connection is accepted (the probe's server run ends at once).
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (support::accepting(port_)) {
                ready_ = true;
                break;
            }
            ::poll(nullptr, 0, 20);
        }
    }
    ~Server() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Server(Server&& o) noexcept : port_(o.port_), pid_(o.pid_), ready_(o.ready_) { o.pid_ = -1; }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool ready() const { return ready_; }
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    int port_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// A script file in a temporary directory (removed with the object).
struct ScriptFile {
    explicit ScriptFile(const std::string& body) : dir(tempDir("tavik-net-script")) {
        path = dir + "/run.sh";
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }
    ~ScriptFile() {
        if (dir.rfind("/tmp/tavik-net-script-", 0) == 0) (void)std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string dir;
    std::string path;
};

class NetSession {
  public:
    // Start-up with `args` (after the program name), on a colour text display, with the
    // configuration's port set to TCP/IP; `keys` wait in the keyboard before start-up.
    explicit NetSession(std::initializer_list<std::string> args,
                        const std::function<void(NetSession&)>& before = nullptr,
                        pc::AdapterKind adapter = pc::AdapterKind::Cga)
        : machine(pc::TimeMode::Virtual), t(machine), configDir(tempDir("tavik-net")) {
        machine.clock.virtualSettle_ms = 1;
        machine.dos.captureConsole(true);
        machine.video.setKind(adapter);
        ConfigRecord c;
        applyFactoryDefaults(c);
        c.commPort = 4;
        saveConfig(c, configDir + "/tavik.def");
        DialState directory;  // a whole dialing directory: start-up sounds no warning
        applyDirectoryDefaults(directory);
        writeDirectoryFile(directory, configDir + "/tavik.dir");
        ::setenv("TAVIKDIR", configDir.c_str(), 1);
        std::vector<std::string> all = {"tavik", "-c"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (before) before(*this);
        // Every distinct screen an idle wait shows (boxes that wait for a key or a delay),
        // and the keys that answer a screen once it shows their text.
        const auto watchdog = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        machine.clock.addIdleCallback([this, watchdog] {
            // A box nobody answers would wait for ever: past the watchdog every wait gets
            // ENTER and ESC, and the test fails on what it then finds.
            if (std::chrono::steady_clock::now() > watchdog && !machine.keyboard.hasKey()) {
                machine.keyboard.push(pc::KeyPair{13, 0x1C});
                machine.keyboard.push(pc::KeyPair{27, 0x01});
                t.session.exitRequested = true;
                watchdogFired = true;
            }
            std::string now = screenText();
            if (screens.empty() || screens.back() != now) screens.push_back(now);
            if (!answers.empty() && now.find(answers.front().first) != std::string::npos) {
                machine.keyboard.push(answers.front().second);
                answers.erase(answers.begin());
            }
        });
        started = startup(t, static_cast<int>(all.size()), argv.data()) == 0;
        ::unsetenv("TAVIKDIR");
    }
    ~NetSession() {
        EXPECT_FALSE(watchdogFired) << "a wait went on for 30 s: a box nobody answered?";
        shutdown(t);
        if (configDir.rfind("/tmp/tavik-net-", 0) == 0) (void)std::system(("rm -rf '" + configDir + "'").c_str());
    }
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;

    // Main-loop passes until `done` holds (checked whenever nothing arrived), the loop is
    // asked to end, or timeout_ms of real time pass. Idle passes move virtual time on by a
    // tick each, as the program's own loop does.
    bool runUntil(const std::function<bool()>& done, int timeout_ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < end && !t.session.exitRequested) {
            if (mainLoopPass(t) > 0) continue;
            refreshView(t, true);
            if (done()) return true;
            t.pc.clock.idle();  // the keyboard and tick timers move on; the peers get a moment
        }
        refreshView(t, true);
        return done();
    }
    bool waitFor(std::string_view text, int timeout_ms = 10000) {
        return runUntil([&] { return screenText().find(text) != std::string::npos; }, timeout_ms);
    }
    void type(const std::string& bytes) { sendString(t, bytes.c_str()); }

    // A row as the user sees it: the text memory, or the characters the graphics view drew.
    std::string screenRow(int row) const {
        if (t.video.displayMode != kModeGraphics) return e2e::displayedRow(machine, row);
        std::string s;
        if (row < 0 || row >= kDrawnRows) return s;
        for (int c = 0; c < kDrawnCols; ++c)
            s.push_back(static_cast<char>(t.video.drawn[static_cast<size_t>(row)][static_cast<size_t>(c)].ch));
        return s;
    }
    std::string screenText(int rows = 25) const {
        std::string s;
        for (int r = 0; r < rows; ++r) {
            std::string line = screenRow(r);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            s += line + "\n";
        }
        return s;
    }

    // The first screen seen during a wait that shows `text`, or "".
    std::string screenWith(std::string_view text) const {
        for (const std::string& s : screens)
            if (s.find(text) != std::string::npos) return s;
        return "";
    }
    // The timer divisors of the tones sounded so far (divisorOf gives a frequency's).
    std::vector<int> tones() const {
        std::vector<int> d;
        for (const pc::Tone& tone : machine.speaker.log()) d.push_back(tone.divisor);
        return d;
    }
    static int divisorOf(int frequency_hz) { return 1193280 / frequency_hz; }

    pc::Machine machine;
    Tavik t;
    std::string configDir;
    bool started = false;
    std::vector<std::string> screens;
    std::vector<std::pair<std::string, pc::KeyPair>> answers;  // (text shown, key), in order
    bool watchdogFired = false;
};

}  // namespace tavik::test
