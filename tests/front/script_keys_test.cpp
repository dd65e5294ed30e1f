// Key scripts for runs without a display: the line parser and the feeder that types them
// on the machine's clock.
#include "front/script_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "front/none_presenter.h"
#include "front/script_feeder.h"
#include "pc/machine.h"

namespace front {
namespace {

// The parser tests turn a line's strokes into numbers through pairsOf, and the feeder tests read
// typed pairs back out of the machine's keyboard with drain, so both compare plain lists of scan *
// 256 + ASCII. Ctrl-Break has no such pair; this value stands for it, one above the largest 16-bit
// pair, 0xFFFF, so it cannot be mistaken for a key.
constexpr uint32_t kBreak = 0x10000;

std::vector<uint32_t> pairsOf(const ScriptLine& line) {
    std::vector<uint32_t> out;
    for (const KeyStroke& k : line.keys) {
        // Tested before biosPair is asked, since a break is a flag on the stroke and not a pair.
        if (k.ctrlBreak) {
            out.push_back(kBreak);
            continue;
        }
        auto p = biosPair(k);
        // A stroke without a pair leaves a mark in the list instead of dropping out, so the
        // comparison fails at its position.
        out.push_back(p ? (p->scan << 8) | p->ascii : 0xFFFFFFFF);
    }
    return out;
}

struct LineCase {
    const char* line;
    std::vector<uint32_t> pairs;
};

// GoogleTest finds this by its name and argument type, and prints the script line for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.line;
}

class ScriptLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineTest, NamesTheKey) {
    const LineCase& c = GetParam();
    const ScriptLine r = parseScriptLine(c.line);
    // A line that fails to parse stops here with the parser's own message; comparing its keys
    // would only add noise.
    ASSERT_EQ(r.kind, ScriptLine::Keys) << c.line << ": " << r.error;
    EXPECT_EQ(pairsOf(r), c.pairs) << c.line;
}

// Key names ignore case ("return", "alt-x"), but a lone character does not: "a" is 0x1E61 and "A"
// is 0x1E41, the same scan code 0x1E with another ASCII byte. In "Alt--" and "Keypad--" the last
// hyphen is the key itself. After "text" one space is the separator and further ones are typed, so
// "text  x " gives space, x, space. The pound sign arrives as two UTF-8 bytes and becomes the
// single code 0x9C with scan code 0.
INSTANTIATE_TEST_SUITE_P(
    Names, ScriptLineTest,
    ::testing::Values(
        LineCase{"a", {0x1E61}}, LineCase{"A", {0x1E41}}, LineCase{"!", {0x0221}},
        LineCase{"-", {0x0C2D}}, LineCase{"Enter", {0x1C0D}}, LineCase{"return", {0x1C0D}},
        LineCase{"Esc", {0x011B}}, LineCase{"Tab", {0x0F09}}, LineCase{"Space", {0x3920}},
        LineCase{"F1", {0x3B00}}, LineCase{"Shift-F3", {0x5600}}, LineCase{"F12", {0x8600}},
        LineCase{"Alt-X", {0x2D00}}, LineCase{"alt-x", {0x2D00}}, LineCase{"Alt-1", {0x7800}},
        LineCase{"Alt-=", {0x8300}}, LineCase{"Alt--", {0x8200}}, LineCase{"Alt-Tab", {0xA500}},
        LineCase{"Ctrl-c", {0x2E03}}, LineCase{"Ctrl-PgUp", {0x84E0}},
        LineCase{"Ctrl-Backspace", {0x0E7F}}, LineCase{"Shift-Tab", {0x0F00}},
        LineCase{"Ctrl-Tab", {0x9400}}, LineCase{"Ctrl-Alt-Del", {0xA300}},
        LineCase{"Del", {0x53E0}}, LineCase{"Grey-Del", {0x53E0}}, LineCase{"Keypad-Del", {0x5300}},
        LineCase{"Keypad-Enter", {0xE00D}}, LineCase{"Keypad-/", {0xE02F}},
        LineCase{"Keypad--", {0x4A2D}}, LineCase{"Keypad-5", {0x4C00}},
        LineCase{"Keypad-7", {0x4737}}, LineCase{"Ctrl-Keypad-Up", {0x8D00}},
        LineCase{"Ctrl-Break", {kBreak}}, LineCase{"  F2  ", {0x3C00}},
        LineCase{"text ls -l", {0x266C, 0x1F73, 0x3920, 0x0C2D, 0x266C}},
        LineCase{"text  x ", {0x3920, 0x2D78, 0x3920}}, LineCase{"text \xc2\xa3", {0x009C}},
        LineCase{"text", {}}));

TEST(ScriptLine, WaitsCommentsAndErrors) {
    ScriptLine r = parseScriptLine("wait 45");
    EXPECT_EQ(r.kind, ScriptLine::Wait);
    EXPECT_EQ(r.wait_ticks, 45u);
    // A wait of zero ticks is still a wait, not an empty line.
    EXPECT_EQ(parseScriptLine("wait 0").kind, ScriptLine::Wait);
    EXPECT_EQ(parseScriptLine("").kind, ScriptLine::Nothing);
    EXPECT_EQ(parseScriptLine("   ").kind, ScriptLine::Nothing);
    EXPECT_EQ(parseScriptLine("# a comment").kind, ScriptLine::Nothing);
    EXPECT_EQ(parseScriptLine("F1\r").kind, ScriptLine::Keys);  // a DOS line end
    // Each of these must be refused whole: a missing, signed, trailing or overflowing number, an
    // unknown modifier or key, a modifier with no key, or a character with no key code, such as
    // the euro sign.
    for (const char* bad : {"wait", "wait x", "wait -1", "wait 5x", "wait 99999999999999999999",
                            "Hyper-X", "F13", "Ctrl-", "Shift-Break", "text \xe2\x82\xac",
                            // Bytes that are not UTF-8 type nothing of the line, not the part before.
                            "text ab\xff", "text \xc3", "text \x80x"}) {
        r = parseScriptLine(bad);
        EXPECT_EQ(r.kind, ScriptLine::Error) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
        EXPECT_TRUE(r.keys.empty()) << bad;
    }
}

// Empties the queue, so each call returns just what was typed since the one before. Ctrl-Break
// does not show up here; it is taken separately with takeCtrlBreak.
std::vector<uint32_t> drain(pc::Keyboard& kb) {
    std::vector<uint32_t> out;
    pc::KeyPair k;
    while (kb.read(k)) out.push_back((k.scan << 8) | k.ascii);
    return out;
}

TEST(ScriptFeeder, TypesLinesInOrderAndHoldsForWaits) {
    pc::Machine m(pc::TimeMode::Virtual);
    ScriptFeeder feeder(m, -1);
    // Alt-X has no line end on purpose, to show that an unfinished line is held back.
    feeder.addText("a\nwait 3\nb\n# note\nAlt-X");
    feeder.pump();
    EXPECT_EQ(drain(m.keyboard), (std::vector<uint32_t>{0x1E61}));
    // Two of the three ticks have passed, so b must still be held; the single tick added below
    // completes the wait.
    m.clock.advanceTicks(2);
    feeder.pump();
    EXPECT_TRUE(drain(m.keyboard).empty());
    m.clock.advanceTicks(1);
    feeder.pump();
    // The last line has no line end yet: it waits for the end of input.
    EXPECT_EQ(drain(m.keyboard), (std::vector<uint32_t>{0x3062}));
    EXPECT_FALSE(feeder.finished());
    feeder.endOfInput();
    feeder.pump();
    EXPECT_EQ(drain(m.keyboard), (std::vector<uint32_t>{0x2D00}));
    EXPECT_TRUE(feeder.finished());
    EXPECT_EQ(feeder.errors(), 0);
}

TEST(ScriptFeeder, KeepsKeysWhileTheQueueIsFullAndSkipsBadLines) {
    pc::Machine m(pc::TimeMode::Virtual);
    ScriptFeeder feeder(m, -1);
    std::string longText = "text ";
    // Ten more characters than the queue holds, so one pump cannot type the line.
    for (size_t i = 0; i < pc::Keyboard::kCapacity + 10; ++i) longText += 'x';
    feeder.addText("Nonsense-Key\n" + longText + "\nEnter\n");
    feeder.pump();
    // The unknown key is counted and passed over, and the lines after it are still typed.
    EXPECT_EQ(feeder.errors(), 1);
    EXPECT_EQ(m.keyboard.size(), pc::Keyboard::kCapacity);
    auto first = drain(m.keyboard);
    feeder.pump();
    auto rest = drain(m.keyboard);
    // The 10 characters left over and Enter make the 11. The check also comes before rest.back(),
    // which needs a list that is not empty.
    ASSERT_EQ(first.size() + rest.size(), pc::Keyboard::kCapacity + 11);  // nothing lost
    EXPECT_EQ(rest.back(), 0x1C0Du);
}

TEST(ScriptFeeder, ReadsAScriptFromAPipeThroughTheClock) {
    pc::Machine m(pc::TimeMode::Virtual);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string script = "F1\nwait 5\ntext hi\nCtrl-Break\n";
    // The script is written and the write end closed before anything reads, so the reader meets
    // the end of input after the last line; with the write end open the script could not be known
    // to be finished.
    ASSERT_EQ(::write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ::close(fds[1]);
    {
        // The inner scope destroys the presenter before its descriptor is closed.
        NonePresenter none(m, fds[0]);
        ASSERT_NE(none.script(), nullptr);
        const uint64_t t0 = m.clock.ticks();
        std::vector<uint32_t> typed;
        uint64_t hiAt = 0;
        // The bound of 20 makes a stuck script fail the test instead of hanging it.
        for (int i = 0; i < 20 && !none.script()->finished(); ++i) {
            // No pump is called here: idling the clock is what drives the feeder.
            m.clock.idle();
            for (uint32_t k : drain(m.keyboard)) {
                if (k == 0x2368) hiAt = m.clock.ticks();
                typed.push_back(k);
            }
        }
        EXPECT_TRUE(none.script()->finished());
        EXPECT_EQ(typed, (std::vector<uint32_t>{0x3B00, 0x2368, 0x1769}));
        // A lower bound, because t0 is read before the first idle and F1 is typed in between.
        EXPECT_GE(hiAt - t0, 5u);
        EXPECT_TRUE(m.keyboard.takeCtrlBreak());
    }
    ::close(fds[0]);
}

}  // namespace
}  // namespace front
