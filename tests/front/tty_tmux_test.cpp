// The terminal presenter in a real terminal: this test program runs itself as a child
// presenter inside tmux (child_program.cpp); capture-pane shows its text and colours,
// send-keys types through the decoder into the BIOS keyboard, and every way out puts the
// terminal back (cooked mode, main screen).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "support/files.h"
#include "front/bios_keys.h"
#include "front/cp437.h"
#include "tavik/config/config_file.h"

namespace {

std::string run(const std::string& cmd) { return support::commandOutput(cmd); }

bool haveProgram(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

using support::readFile;

bool waitForFile(const std::string& path, int timeout_ms = 10000) {
    for (int waited = 0; waited < timeout_ms; waited += 20) {
        if (::access(path.c_str(), F_OK) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string selfPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// One cell of a captured pane: its glyph and the SGR colours tmux reports for it.
struct PaneCell {
    char32_t ch = U' ';
    int fg = 39, bg = 49;
    bool blink = false;
    bool underline = false;
};

// Parses capture-pane -p -e output: SGR state carries from line to line.
std::vector<std::vector<PaneCell>> parsePane(const std::string& text) {
    std::vector<std::vector<PaneCell>> rows(1);
    PaneCell state;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            size_t j = i + 2;
            while (j < text.size() && text[j] != 'm') ++j;
            std::stringstream params(text.substr(i + 2, j - i - 2));
            std::vector<int> ps;
            for (std::string p; std::getline(params, p, ';');)
                ps.push_back(p.empty() ? 0 : std::stoi(p));
            if (ps.empty()) ps.push_back(0);
            for (int p : ps) {
                if (p == 0)
                    state = PaneCell{};
                else if (p == 4)
                    state.underline = true;
                else if (p == 24)
                    state.underline = false;
                else if (p == 5)
                    state.blink = true;
                else if (p == 25)
                    state.blink = false;
                else if ((p >= 30 && p <= 39) || (p >= 90 && p <= 97))
                    state.fg = p;
                else if ((p >= 40 && p <= 49) || (p >= 100 && p <= 107))
                    state.bg = p;
            }
            i = j + 1;
            continue;
        }
        const long c = front::decodeUtf8(text, i);
        if (c < 0) break;
        PaneCell cell = state;
        cell.ch = static_cast<char32_t>(c);
        rows.back().push_back(cell);
    }
    return rows;
}

class TmuxSession {
  public:
    explicit TmuxSession(const std::string& tag)
        : socket_("tavik-front-" + std::to_string(getpid()) + "-" + tag),
          dir_(::testing::TempDir() + socket_ + "/") {
        run("rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'");
    }
    ~TmuxSession() {
        run("tmux -L " + socket_ + " kill-server 2>/dev/null");
        run("rm -rf '" + dir_ + "'");
    }
    std::string file(const char* name) const { return dir_ + name; }

    // Starts the child presenter; afterwards the pane runs stty -a into "stty".
    bool start(const std::string& extraEnv = "", const std::string& input = "",
               const std::string& size = "-x 132 -y 30") {
        const std::string child = input +
                                  "env TAVIK_FRONT_CHILD=tty TAVIK_FRONT_READY=" + file("ready") +
                                  " TAVIK_FRONT_KEYLOG=" + file("keys") + " " + extraEnv + " '" +
                                  selfPath() + "' 2>" + file("stderr");
        const std::string pane = child + "; stty -a > " + file("stty.tmp") + "; mv " +
                                 file("stty.tmp") + " " + file("stty") + "; sleep 60";
        run("tmux -L " + socket_ + " -f /dev/null new-session -d -s t " + size + " \"" + pane +
            "\"");
        if (!waitForFile(file("ready"))) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the first frame
        return true;
    }
    // Starts the terminal itself in the pane, presenting on the pane's terminal, with `env`
    // before it, `host` run on COM1 and `args` after it; its error output goes to "stderr"
    // and the pane stays 30 s after it ends.
    void startProgram(const std::string& env, const std::string& host, const std::string& args,
                      const std::string& size) const {
        run("tmux -L " + socket_ + " -f /dev/null new-session -d -s t " + size + " \"" + env +
            " TAVIK_DISPLAY=tty TAVIK_COM1=\\\"exec:" + host + "\\\" '" TAVIK_BINARY_DIR "/src/tavik' " +
            args + " 2>" + file("stderr") + "; sleep 30\"");
    }
    int childPid() const { return std::atoi(readFile(file("ready")).c_str()); }
    std::string capture() const { return run("tmux -L " + socket_ + " capture-pane -t t -p -e"); }
    bool alternateScreen() const {
        return run("tmux -L " + socket_ + " display -p -t t '#{alternate_on}'").rfind("1", 0) == 0;
    }
    void sendKeys(const std::string& keys) const {
        run("tmux -L " + socket_ + " send-keys -t t " + keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }
    std::string keyLog() const { return readFile(file("keys")); }

  private:
    std::string socket_;
    std::string dir_;
};

#define NEED_TMUX() \
    if (!haveProgram("tmux")) GTEST_SKIP() << "tmux is not installed (scripts/packages.txt)"

std::string glyphs(const std::vector<PaneCell>& row, size_t from, size_t n) {
    std::string out;
    for (size_t i = from; i < from + n && i < row.size(); ++i) front::appendUtf8(out, row[i].ch);
    return out;
}

TEST(TtyInTmux, ShowsTheTextAndColoursOfTheAdapter) {
    NEED_TMUX();
    TmuxSession s("screen");
    ASSERT_TRUE(s.start()) << readFile(s.file("stderr"));
    EXPECT_TRUE(s.alternateScreen());
    const auto rows = parsePane(s.capture());
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(glyphs(rows[0], 0, 17), "TAVIK-G presenter");
    EXPECT_EQ(rows[0][0].fg, 93);  // yellow
    EXPECT_EQ(rows[0][0].bg, 44);  // on blue
    EXPECT_EQ(glyphs(rows[1], 0, 32), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂");
    EXPECT_EQ(glyphs(rows[2], 0, 8), "╔══╗ │─┼");
    EXPECT_EQ(rows[2][0].fg, 97);  // white
    EXPECT_EQ(rows[2][0].bg, 41);  // on red
    EXPECT_EQ(glyphs(rows[3], 4, 5), "green");
    EXPECT_EQ(rows[3][4].fg, 32);
    EXPECT_EQ(rows[3][10].fg, 97);
    EXPECT_EQ(glyphs(rows[4], 0, 8), "blinking");
    EXPECT_TRUE(rows[4][0].blink);
    EXPECT_EQ(rows[4][0].fg, 92);
    // The cursor where the adapter has it.
    EXPECT_EQ(run("tmux -L tavik-front-" + std::to_string(getpid()) +
                  "-screen display -p -t t '#{cursor_y} #{cursor_x} #{cursor_flag}'"),
              "5 10 1\n");
    s.sendKeys("M-x");
}

TEST(TtyInTmux, KeysReachTheKeyboardAsBiosPairs) {
    NEED_TMUX();
    TmuxSession s("keys");
    ASSERT_TRUE(s.start()) << readFile(s.file("stderr"));
    s.sendKeys("a A F1 S-F3 F12 C-Up Home DC NPage BTab Enter KPEnter C-c");
    s.sendKeys("Escape");               // alone: decided by its timing
    s.sendKeys("C-^ b C-^ DC C-^ F1");  // chords: Ctrl-Break, keypad Del, F11
    s.sendKeys("M-x");
    ASSERT_TRUE(waitForFile(s.file("stty")));
    EXPECT_EQ(s.keyLog(),
              "1E61\n1E41\n3B00\n5600\n8600\n8DE0\n47E0\n53E0\n51E0\n0F00\n1C0D\nE00D\n2E03\n"
              "011B\nBREAK\n5300\n8500\n2D00\n");
}

TEST(TtyInTmux, APasteLongerThanTheKeyboardQueueArrivesWhole) {
    NEED_TMUX();
    TmuxSession s("paste");
    ASSERT_TRUE(s.start()) << readFile(s.file("stderr"));
    // One write of 300 characters: far more than the BIOS queue holds at once.
    std::string text, expected;
    for (int i = 0; i < 300; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        text += c;
        char pair[8];
        std::snprintf(pair, sizeof pair, "%02X%02X\n",
                      front::biosPair(*front::strokeForAscii(static_cast<uint8_t>(c)))->scan,
                      static_cast<unsigned>(c));
        expected += pair;
    }
    s.sendKeys("-l " + text);
    s.sendKeys("M-x");
    ASSERT_TRUE(waitForFile(s.file("stty")));
    EXPECT_EQ(s.keyLog(), expected + "2D00\n");
}

TEST(TtyInTmux, KeysComeFromAScriptWhenStandardInputIsNotTheTerminal) {
    NEED_TMUX();
    TmuxSession s("script");
    ASSERT_TRUE(s.start("", "printf 'F1\\\\nwait 2\\\\nKeypad-Enter\\\\nAlt-X\\\\n' | "))
        << readFile(s.file("stderr"));
    ASSERT_TRUE(waitForFile(s.file("stty")));
    EXPECT_EQ(s.keyLog(), "3B00\nE00D\n2D00\n");
}

// Too small a terminal shows the top left of the screen and, when it is given back, says
// once what size the screen needs; a terminal large enough hears nothing.
TEST(TtyInTmux, ATerminalTooSmallIsToldTheSizeNeeded) {
    NEED_TMUX();
    for (const char* size : {"-x 80 -y 24", "-x 80 -y 25"}) {
        TmuxSession s(size[3] == '8' && size[9] == '4' ? "small" : "fits");
        ASSERT_TRUE(s.start("", "", size)) << readFile(s.file("stderr"));
        s.sendKeys("M-x");
        ASSERT_TRUE(waitForFile(s.file("stty"))) << size;
        const std::string told = readFile(s.file("stderr"));
        if (std::string(size).ends_with("24")) {
            EXPECT_NE(told.find("the terminal was 80 x 24; the screen needs 80 x 25"),
                      std::string::npos)
                << told;
            EXPECT_EQ(told.find("needs"), told.rfind("needs")) << "said more than once: " << told;
        } else {
            EXPECT_EQ(told.find("needs"), std::string::npos) << told;
        }
    }
}

// No display, standard input the terminal: keys are read from it as the terminal
// presenter reads them, and the terminal's modes come back at the end.
TEST(TtyInTmux, NoDisplayReadsKeysFromTheTerminal) {
    NEED_TMUX();
    TmuxSession s("none");
    ASSERT_TRUE(s.start("TAVIK_FRONT_CHILD=none")) << readFile(s.file("stderr"));
    s.sendKeys("a F1");
    s.sendKeys("C-^ b");
    s.sendKeys("M-x");
    ASSERT_TRUE(waitForFile(s.file("stty"))) << readFile(s.file("stderr"));
    EXPECT_EQ(s.keyLog(), "1E61\n3B00\nBREAK\n2D00\n");
    const std::string stty = readFile(s.file("stty"));
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_EQ(stty.find("-icanon"), std::string::npos) << stty;
}

// The program itself in its VGA graphics view, shown in the terminal: the characters
// the view drew, with their underline, and after smooth scrolls the rows where the pixels
// went. The host prints 29 lines, so the first five have scrolled away.
TEST(TtyInTmux, TheProgramShowsItsGraphicsViewAsItDrewIt) {
    NEED_TMUX();
    TmuxSession s("program");
    tavik::ConfigRecord config;
    tavik::applyFactoryDefaults(config);
    config.scrolling = 0;  // smooth
    config.scrollSpeed = 0;
    ASSERT_EQ(tavik::saveConfig(config, s.file("smooth.def")), 0);
    const std::string host =
        "printf 'top\\n'; seq 1 26; printf '\\033[4mUL\\033[24m ok\\n'; sleep 30";
    s.startProgram("TAVIK_ADAPTER=vga", host, "-q -s" + s.file("smooth.def"), "-x 132 -y 32");
    std::vector<std::vector<PaneCell>> rows;
    for (int waited = 0; waited < 10000; waited += 100) {
        rows = parsePane(s.capture());
        if (rows.size() > 22 && glyphs(rows[22], 0, 5) == "UL ok") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_GT(rows.size(), 22u) << readFile(s.file("stderr"));
    EXPECT_EQ(glyphs(rows[22], 0, 5), "UL ok") << readFile(s.file("stderr"));
    auto leading = [](const std::vector<PaneCell>& row) {  // up to the first space
        std::string out = glyphs(row, 0, 3);
        return out.substr(0, out.find(' '));
    };
    EXPECT_EQ(leading(rows[0]), "5");
    EXPECT_EQ(leading(rows[21]), "26");
    EXPECT_TRUE(rows[22][0].underline);
    EXPECT_TRUE(rows[22][1].underline);
    EXPECT_FALSE(rows[22][2].underline);
    EXPECT_FALSE(rows[22][3].underline);
    s.sendKeys("M-x");
}

// During a flood the terminal gets fewer frames; the screen at rest is the host's, row for
// row.
TEST(TtyInTmux, AfterAFloodTheScreenAtRestIsExact) {
    NEED_TMUX();
    TmuxSession s("flood");
    const std::string host = "seq 1 300000; printf end; sleep 30";
    s.startProgram("TAVIK_ADAPTER=vga TAVIKDIR=" + s.file(""), host, "-q", "-x 132 -y 32");
    std::vector<std::vector<PaneCell>> rows;
    for (int waited = 0; waited < 30000; waited += 100) {
        rows = parsePane(s.capture());
        if (rows.size() > 23 && glyphs(rows[23], 0, 3) == "end") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_GT(rows.size(), 23u) << readFile(s.file("stderr"));
    auto text = [&](int r) {  // the row without the blanks that end it
        std::string t = glyphs(rows[static_cast<size_t>(r)], 0, 132);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(text(23), "end") << readFile(s.file("stderr"));
    for (int r = 0; r < 23; ++r) EXPECT_EQ(text(r), std::to_string(300000 - 22 + r)) << r;
    s.sendKeys("M-x");
}

// Alt-G hands the user's terminal to a shell (its own modes, the normal screen), and the
// terminal comes back with the host's screen when the shell ends.
TEST(TtyInTmux, TheCommandShellTakesTheTerminalAndGivesItBack) {
    NEED_TMUX();
    TmuxSession s("shell");
    s.startProgram("SHELL=/bin/sh PS1=ready: TAVIK_ADAPTER=cga", "printf HOST-SCREEN; sleep 60", "-q",
                   "-x 100 -y 30");
    auto waitFor = [&](const std::string& text) {
        for (int waited = 0; waited < 10000; waited += 100) {
            if (s.capture().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    ASSERT_TRUE(waitFor("HOST-SCREEN")) << s.capture() << readFile(s.file("stderr"));
    s.sendKeys("M-g");
    ASSERT_TRUE(waitFor("ready:")) << s.capture();
    EXPECT_FALSE(s.alternateScreen());
    s.sendKeys("'echo shell-$((6*7))' Enter");
    EXPECT_TRUE(waitFor("shell-42")) << s.capture();
    s.sendKeys("exit Enter");
    ASSERT_TRUE(waitFor("HOST-SCREEN")) << s.capture();
    EXPECT_TRUE(s.alternateScreen());
    EXPECT_EQ(s.capture().find("shell-42"), std::string::npos);
    s.sendKeys("M-x");
}

struct WayOut {
    const char* what;
    int sig;             // 0: Alt-X
    bool snapshotTaken;  // the exit hooks ran
};

void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.what;
}

class TtyWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(TtyWayOut, PutsTheTerminalBack) {
    NEED_TMUX();
    const WayOut& w = GetParam();
    TmuxSession s(w.what);
    ASSERT_TRUE(s.start("TAVIK_SNAPSHOT=" + s.file("snap.txt"))) << readFile(s.file("stderr"));
    if (w.sig == 0)
        s.sendKeys("M-x");
    else
        ::kill(s.childPid(), w.sig);
    ASSERT_TRUE(waitForFile(s.file("stty"))) << w.what;
    std::stringstream stty(readFile(s.file("stty")));
    std::set<std::string> flags;
    for (std::string word; stty >> word;) flags.insert(word);
    for (const char* flag : {"icanon", "echo", "isig", "iexten", "opost", "icrnl", "ixon"})
        EXPECT_TRUE(flags.count(flag)) << w.what << ": " << flag << " not back";
    EXPECT_FALSE(s.alternateScreen()) << w.what;
    const std::string snap = readFile(s.file("snap.txt"));
    if (w.snapshotTaken) {
        EXPECT_EQ(snap.rfind("TAVIK-G presenter", 0), 0u) << w.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, TtyWayOut,
                         ::testing::Values(WayOut{"altx", 0, true}, WayOut{"term", SIGTERM, true},
                                           WayOut{"int", SIGINT, true}, WayOut{"hup", SIGHUP, true},
                                           WayOut{"quit", SIGQUIT, false},
                                           WayOut{"segv", SIGSEGV, false}));

}  // namespace
