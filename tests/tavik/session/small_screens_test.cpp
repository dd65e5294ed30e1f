// The small full-screen commands and key help, read back from the adapter while they wait
// for their key: the welcome screen, the emulation-mode menu, the key-assignment page,
// and the command shell on the PC's text screen; the host's picture afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pc/shell.h"
#include "tavik/link/serial_services.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/screen_fixture.h"
#include "tavik/session/small_screens.h"
#include "tavik/setup/key_help.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// What the display showed while a command waited: the text cells (text modes) or the
// drawn-cell record (graphics view), taken once the display has been still for a few
// waits; then the next key is typed.
struct Screenshot {
    bool text = true;
    int cols = 80;
    std::vector<uint8_t> cells;                        // char, attribute pairs
    std::array<std::array<DrawnCell, kDrawnCols>, kDrawnRows> drawn{};
    // Reads count characters from zero-based row r, starting at column from. The caller keeps from
    // + count within the row, because a longer read runs on into the next one. In text memory a
    // cell takes two bytes, so on an 80-column display row 2, column 4 starts at byte (2 * 80 + 4)
    // * 2 = 328.
    std::string row(int r, int from, int count) const {
        std::string s;
        for (int c = from; c < from + count; ++c)
            s += static_cast<char>(text ? cells[static_cast<size_t>((r * cols + c) * 2)]
                                        : drawn[static_cast<size_t>(r)][static_cast<size_t>(c)].ch);
        return s;
    }
    // The attribute is the second byte of the text cell, hence the + 1 that row() does not have.
    uint8_t attr(int r, int c) const {
        return text ? cells[static_cast<size_t>((r * cols + c) * 2 + 1)]
                    : drawn[static_cast<size_t>(r)][static_cast<size_t>(c)].attr;
    }
};

struct Rig : ScreenRig {
    explicit Rig(pc::AdapterKind kind, int mode = kModeDetect, int columns = 80) : ScreenRig(kind, mode, columns) {
        // The tick timers the delays count on.
        comm_init(t, 16);
        xct_link(t);
        xck_link(t);
        // No test here goes through startup(), so slots 0 to 11 are allocated by hand.
        for (int slot = 0; slot < 12; ++slot) timer_alloc(t, slot);
    }
    // One entry for each key typed, in order: shots[i] is the display just before key i was
    // pushed.
    std::vector<Screenshot> shots;

    // Runs `command`; at each of its waits the display is recorded and the next key typed.
    void run(const std::function<void()>& command, std::vector<pc::KeyPair> keys) {
        size_t next = 0;
        // No real change count is expected to equal this value, so the first wait only notes the
        // count and the display has to prove itself still from there.
        uint64_t lastChanges = ~0ull;
        int stable = 0;
        const int id = machine.clock.addIdleCallback([&] {
            // A key still in the queue means the command has not yet reacted to the last one, and
            // a shot now would show the old screen.
            if (machine.keyboard.hasKey()) return;
            // A command waiting for its key idles with nothing changing on the display.
            if (machine.video.changes() != lastChanges) {
                lastChanges = machine.video.changes();
                stable = 0;
                return;
            }
            // The wait that notes the change count is not counted itself. If it is wait 1, waits
            // 2, 3 and 4 raise stable to 1, 2 and 3, and the shot is taken on wait 4.
            if (++stable < 3) return;
            stable = 0;
            // Forces a new settling period even when the next key changes nothing on the display,
            // as a rejected menu key may do.
            lastChanges = ~0ull;
            Screenshot s;
            const pc::VideoConfig c = machine.video.config();
            s.text = c.family != pc::ModeFamily::Planar16;
            s.cols = c.columns;
            // The monochrome adapter keeps its text at B000 and the colour ones at B800. In the
            // graphics view these bytes are copied too, but row() and attr() then read drawn
            // instead.
            auto mem = machine.video.segmentMemory(c.segment == 0xB000 ? 0xB000 : 0xB800);
            s.cells.assign(mem.begin(), mem.end());
            s.drawn = t.video.drawn;
            // Once the keys are used up, further waits record nothing, so a command that goes on
            // idling afterwards adds no shots.
            if (next < keys.size()) {
                shots.push_back(std::move(s));
                machine.keyboard.push(keys[next++]);
            }
        });
        command();
        // The callback refers to locals of this call and must be gone before they are.
        machine.clock.removeIdleCallback(id);
        // Fails when the command returned before it had waited for each of its keys.
        EXPECT_EQ(next, keys.size());
    }
};

// Character and scan code, as the PC's BIOS delivers them. F1 has no character, so its first half
// is 0.
const pc::KeyPair kEsc{27, 1}, kF1{0, 0x3B}, kOne{'1', 2}, kTwo{'2', 3};

std::string cp(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}
std::string rep(int n, int ch) { return std::string(static_cast<size_t>(n), static_cast<char>(ch)); }

// Counts tones within 5 Hz of 660. The band leaves room for rounding, since the speaker's pitch
// comes from a whole-number divisor.
int warningTones(const pc::Machine& m) {
    int n = 0;
    for (const auto& tone : m.speaker.log()) n += tone.frequency_hz >= 655 && tone.frequency_hz <= 665;
    return n;
}

}  // namespace

TEST(KeyHelp, PageCellForCellOnEveryAdapter) {
    struct Case {
        pc::AdapterKind kind;
        int mode;
    };
    for (const Case& c : {Case{pc::AdapterKind::Mono, kModeDetect}, Case{pc::AdapterKind::Cga, kModeDetect},
                          Case{pc::AdapterKind::Vga, kModeDetect}, Case{pc::AdapterKind::Ega, kModeDetect}}) {
        Rig r(c.kind, c.mode);
        const int before = r.t.video.displayMode;
        const uint8_t attrBefore = r.t.screen.currentAttr;
        r.t.screen.lineAttr[3] = 1;  // a double-width row of the host's picture
        // F1 serves as the "any key" because its character is 0: a page that looked only at the
        // character could miss it.
        r.run([&] { keyHelpCommand(r.t); }, {kF1});
        ASSERT_EQ(r.shots.size(), 1u);
        const Screenshot& s = r.shots[0];
        ASSERT_TRUE(s.text) << "the page is shown in the plain text display";
        // The monochrome display writes its own attributes for these colours: the page
        // is checked there for its characters only.
        const bool colour = c.kind != pc::AdapterKind::Mono;
        // On the monochrome display both this and want() give -1, so the attribute checks below
        // pass there without comparing anything.
        auto attr = [&](int row, int col) { return colour ? s.attr(row, col) : -1; };
        auto want = [&](int a) { return colour ? a : -1; };
        EXPECT_EQ(s.row(0, 0, 80), cp({0xD5, 0xCD}) + "[ Alt-K ]" + rep(16, 0xCD) + "[ TAVIK-G Key Assignments ]" +
                                       rep(15, 0xCD) + "[ Alt-?*]" + cp({0xCD, 0xB8}))
            << static_cast<int>(c.kind);
        EXPECT_EQ(attr(0, 0), want(0x1F));
        EXPECT_EQ(attr(0, 4), want(0x1E));
        // The last label starts at column 69, which puts its asterisk at column 76. The asterisk
        // has its own colour, here and in the F11* and Alt->* entries below.
        EXPECT_EQ(attr(0, 76), want(0x1C));
        EXPECT_EQ(s.row(2, 4, 29), rep(6, 0xC4) + "[ Alt - Numeric ]" + rep(6, 0xC4));
        EXPECT_EQ(s.row(3, 4, 20), "Alt-1  TAVIK-G Setup");
        EXPECT_EQ(attr(3, 4), want(0x1E));
        EXPECT_EQ(attr(3, 11), want(0x1B));
        EXPECT_EQ(s.row(18, 4, 20), "Alt-X  Exit Emulator");
        EXPECT_EQ(s.row(5, 42, 29), "F1      " + cp({0x18}) + "F1      F11     " + cp({0x18}) + "F11");
        EXPECT_EQ(attr(5, 50), want(0x1A));
        EXPECT_EQ(s.row(15, 42, 13), "F11*    " + cp({0x18}) + "F11*");
        EXPECT_EQ(attr(15, 45), want(0x1C));
        EXPECT_EQ(s.row(16, 42, 13), "F12*    " + cp({0x18}) + "F12*");
        EXPECT_EQ(s.row(17, 42, 32), "*Not available on some keyboards");
        EXPECT_EQ(s.row(18, 42, 14), cp({0x18}) + "=Shifted Fkey");
        EXPECT_EQ(s.row(19, 3, 70), rep(27, 0xC4) + "[ Special Keys ]" + rep(27, 0xC4));
        EXPECT_EQ(attr(19, 3), want(0x17));
        EXPECT_EQ(s.row(20, 3, 71),
                  "Alt-+ Pan screen right (or Alt->*)    Alt-- Pan screen left (or Alt-<*)");
        EXPECT_EQ(attr(20, 30), want(0x1E));
        EXPECT_EQ(attr(20, 35), want(0x1C));
        EXPECT_EQ(s.row(21, 3, 70), "Ctr-PgUp   Drop DTR (Hangup)          Ctr-Backspace   Send Delete (7F)");
        EXPECT_EQ(s.row(23, 3, 52), "Alt-TAB*   Toggle screen pan (max left or max right)");
        EXPECT_EQ(s.row(24, 0, 80), " " + rep(10, 0xB0) + rep(10, 0xB1) + rep(10, 0xB2) + "  Press Any Key   " +
                                        rep(10, 0xB2) + rep(10, 0xB1) + rep(10, 0xB0) + " ");
        EXPECT_EQ(attr(24, 1), want(0x71));
        // Afterwards: the terminal's display again, the key gone, the row attributes kept.
        EXPECT_EQ(r.t.video.displayMode, before);
        EXPECT_FALSE(r.machine.keyboard.hasKey());
        EXPECT_EQ(r.t.screen.lineAttr[3], 1);
        EXPECT_EQ(r.t.screen.currentAttr, attrBefore);
    }
}

TEST(WelcomeScreen, VersionBoxAndShadow) {
    Rig r(pc::AdapterKind::Vga);
    ASSERT_EQ(r.t.video.displayMode, kModeGraphics);
    r.run([&] { startupWelcome(r.t); }, {pc::KeyPair{'x', 0x2D}});
    ASSERT_EQ(r.shots.size(), 1u);
    const Screenshot& s = r.shots[0];
    ASSERT_TRUE(s.text);
    EXPECT_EQ(s.row(1, 18, 45), cp({201}) + rep(43, 205) + cp({187}));
    EXPECT_EQ(s.row(2, 18, 45),
              cp({186}) + " TAVIK-G" + rep(21, ' ') + "Version" + rep(1, ' ') + "5.14 " + rep(1, ' ') + cp({186}));
    EXPECT_EQ(s.row(4, 18, 45), cp({200}) + rep(43, 205) + cp({188}));
    EXPECT_EQ(s.attr(2, 20), 0x71);
    EXPECT_EQ(s.attr(3, 62), 0x71);
    // The shadow is the box moved one row down and two columns left. The box covers rows 1 to 4
    // and columns 18 to 62, so the shadow shows at columns 16 and 17 of rows 2 to 4, and on row 5
    // from column 16 to 60. Column 61 is background again.
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(s.row(row, 16, 2), "  ");
        EXPECT_EQ(s.attr(row, 16), 0x07);
        EXPECT_EQ(s.attr(row, 17), 0x07);
    }
    for (int col = 16; col < 61; ++col) EXPECT_EQ(s.attr(5, col), 0x07) << col;
    EXPECT_EQ(s.attr(5, 61), 0x1F);
    EXPECT_EQ(s.attr(10, 40), 0x1F);
    // The key only ended the screen; the graphics view is back.
    EXPECT_FALSE(r.machine.keyboard.hasKey());
    EXPECT_EQ(r.t.video.displayMode, kModeGraphics);
}

// No key is ever pushed, so only the time limit can end the screen: 180 * 18 = 3240 ticks, about
// three minutes of the PC's clock.
TEST(WelcomeScreen, EndsByItselfAfterItsTime) {
    Rig r(pc::AdapterKind::Cga);
    const uint64_t start = r.machine.clock.ticks();
    welcomeScreen(r.t);
    EXPECT_GE(r.machine.clock.ticks() - start, 180u * 18u);
    EXPECT_EQ(r.t.video.displayMode, kModeCga);
}

TEST(EmulationMenu, WrongKeyTonesEscLeaves) {
    for (pc::AdapterKind kind : {pc::AdapterKind::Cga, pc::AdapterKind::Vga}) {
        Rig r(kind);
        // The wrong key must leave the menu up: the second shot exists only if the command waited
        // again after the 2, and it has to show the same box.
        r.run([&] { emulationMenu(r.t); }, {kTwo, kEsc});
        ASSERT_EQ(r.shots.size(), 2u);
        EXPECT_EQ(warningTones(r.machine), 1);
        for (const Screenshot& s : r.shots) {
            EXPECT_EQ(s.row(5, 28, 25), rep(25, ' '));
            EXPECT_EQ(s.row(6, 28, 25), " " + cp({201}) + rep(21, 205) + cp({187}) + " ");
            EXPECT_EQ(s.row(7, 28, 25), " " + cp({186}) + "   EMULATION MODES   " + cp({186}) + " ");
            EXPECT_EQ(s.row(9, 28, 25), " " + cp({186}) + " 1) AT&T 615CMT-102k " + cp({186}) + " ");
            EXPECT_EQ(s.row(12, 28, 25), " " + cp({186}) + " ESC - Abort         " + cp({186}) + " ");
            EXPECT_EQ(s.row(13, 28, 25), " " + cp({186}) + " Current mode is:1   " + cp({186}) + " ");
            EXPECT_EQ(s.row(14, 28, 25), " " + cp({200}) + rep(21, 205) + cp({188}) + " ");
            EXPECT_EQ(s.row(15, 28, 25), rep(25, ' '));
            // Column 47 is the mode digit: the text starts at column 31 and "Current mode is:"
            // takes 16 columns.
            EXPECT_EQ(s.attr(13, 47), 0x1F);
            EXPECT_EQ(s.attr(5, 28), 0x1F);
        }
        // The stored mode counts from 0, while the menu line above reads 1.
        EXPECT_EQ(r.t.session.emulationMode, 0);
        Rig one(kind);
        one.run([&] { emulationMenu(one.t); }, {kOne});
        EXPECT_EQ(warningTones(one.machine), 0);
    }
}

TEST(Teletype, ControlsAndScrolling) {
    Rig r(pc::AdapterKind::Cga);
    auto cell = [&](int row, int col) {
        return static_cast<char>(r.machine.video.segmentMemory(0xB800)[static_cast<size_t>((row * 80 + col) * 2)]);
    };
    pc::teletype(r.machine, "");
    std::string fill;
    for (int i = 0; i < 30; ++i) fill += "line" + std::to_string(i) + "\r\n";
    // The leading CR fixes the column, and 30 line feeds reach the bottom row from any starting
    // row, so the result does not depend on where the cursor was. Row 0 then holds line6 and row
    // 23 line29, with the last text on row 24.
    pc::teletype(r.machine, "\r" + fill + "ab\bc\tT\x01");
    // 31 lines on 25 rows: the first six scrolled away.
    EXPECT_EQ(cell(0, 4), '6');
    EXPECT_EQ(cell(23, 4), '2');
    EXPECT_EQ(cell(23, 5), '9');
    EXPECT_EQ(cell(24, 0), 'a');
    EXPECT_EQ(cell(24, 1), 'c');   // BS went back over the b
    EXPECT_EQ(cell(24, 8), 'T');   // TAB to column 8
    EXPECT_EQ(cell(24, 9), '\x01');  // any other byte is a glyph
}

namespace {

// Types a line into the keyboard queue, Enter as the BIOS gives it.
void typeLine(pc::Machine& m, const std::string& text) {
    for (char ch : text) m.keyboard.push(static_cast<uint8_t>(ch), 0);
    m.keyboard.push(13, 0x1C);
}

// The characters of the 80 by 25 text page without attributes or line breaks, so an offset divided
// by 80 is the row. It reads B800 whatever the display mode is.
std::string textScreen(const pc::Machine& m) {
    std::string s;
    auto mem = m.video.segmentMemory(0xB800);
    for (size_t i = 0; i < 80 * 25 * 2; i += 2) s += static_cast<char>(mem[i]);
    return s;
}

}  // namespace

TEST(CommandShell, RunsOnTheTextScreenWithTheKeyboard) {
    setenv("SHELL", "/bin/sh", 1);
    Rig r(pc::AdapterKind::Cga);
    // Both lines are queued beforehand because the call below returns only when the shell exits.
    // The sum keeps the echoed command from matching: "hi-42" can come only from the shell's
    // output.
    typeLine(r.machine, "echo hi-$((6*7))");
    typeLine(r.machine, "exit 3");
    EXPECT_EQ(pc::runCommandInterpreter(r.machine, 5, 0), 3);
    const std::string screen = textScreen(r.machine);
    const size_t at = screen.find("hi-42");
    ASSERT_NE(at, std::string::npos) << screen;
    EXPECT_GE(at / 80, 5u);  // below the box
    EXPECT_FALSE(r.machine.keyboard.hasKey());
}

TEST(CommandShell, HostScreenComesBackAsItWas) {
    setenv("SHELL", "/bin/sh", 1);
    Rig r(pc::AdapterKind::Vga, kModeDetect, 132);
    ASSERT_EQ(r.t.video.displayMode, kModeGraphics);
    r.model(0, 100, "far right", 0x1E);
    // The largest pan for 132 columns, 132 - 80 = 52. The text at column 100 then appears at
    // column 100 - 52 = 48 of the view.
    r.t.screen.panColumn = 52;
    refreshView(r.t, true);
    const auto before = r.t.video.drawn;
    std::vector<std::string> shown;
    // The shell's text screen is gone once dosShell returns, so it is sampled at each wait and
    // searched afterwards.
    const int id = r.machine.clock.addIdleCallback([&] { shown.push_back(textScreen(r.machine)); });
    typeLine(r.machine, "exit");
    dosShell(r.t);
    r.machine.clock.removeIdleCallback(id);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& s) {
        return s.find("DOS Command processor. Type EXIT to") != std::string::npos &&
               s.find("return to the TAVIK software.") != std::string::npos;
    }));
    EXPECT_EQ(r.t.video.displayMode, kModeGraphics);
    EXPECT_EQ(r.t.screen.panColumn, 52);
    // Only the 24 host rows are compared; the row below them is not part of the host's picture.
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 80; ++col) {
            EXPECT_EQ(r.t.video.drawn[row][col].ch, before[row][col].ch) << row << "," << col;
            EXPECT_EQ(r.t.video.drawn[row][col].attr, before[row][col].attr) << row << "," << col;
        }
    // Two blank pictures would also compare equal, so this makes sure the panned text was really
    // there.
    EXPECT_EQ(r.t.video.drawn[0][48].ch, 'f');
}
