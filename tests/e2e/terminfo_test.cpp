// The terminfo entry against the emulation: every string capability, as tput expands it
// from the compiled entry, does to the terminal what the capability means; the key
// capabilities are what the keyboard sends; what the terminal does not do is absent.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/files.h"
#include "e2e/pty_host.h"
#include "e2e/terminal.h"
#include "tavik/session/keyboard.h"

namespace {

using e2e::Terminal;

// Output of a command run with the build's terminfo directory as the only one.
std::string run(const std::string& command) {
    // The parentheses make the redirection cover a whole pipeline, not just its last command. With
    // stderr thrown away, a failed tput or infocmp shows up as empty output, so callers whose
    // checks could pass on nothing assert that it is not empty first.
    const std::string full = "TERMINFO='" + e2e::terminfoDirectory() + "'; TERMINFO_DIRS=; export TERMINFO TERMINFO_DIRS; (" +
                             command + ") 2>/dev/null";
    return support::commandOutput(full);
}
// The arguments pass through the shell as written, so a caller can quote an empty one: pfx 9 ''
// reaches tput with an empty string as its last argument.
std::string tput(const std::string& args) { return run("tput -T615cmt-102k " + args); }

TEST(TerminfoEntry, FoundUnderBothNames) {
    for (const char* name : {"615cmt-102k", "615CMT-102k"}) {
        const std::string desc = run(std::string("infocmp -1 ") + name);
        EXPECT_NE(desc.find("615cmt-102k|615CMT-102k|AT&T 615CMT-102k emulation,"), std::string::npos)
            << name << ":\n" << desc;
    }
}

// infocmp -1 prints one capability a line after a tab. The tab and the closing = or , in each
// pattern tie it to a whole capability: without its comma, "colors#8" would also match an entry
// with 88 colours.
TEST(TerminfoEntry, LeavesOutWhatTheTerminalDoesNotDo) {
    const std::string desc = run("infocmp -1 615cmt-102k");
    // Every absence check below would pass on an empty description, so the entry must be found
    // first.
    ASSERT_FALSE(desc.empty());
    for (const char* cap : {"\tel1=", "\tbce,", "\tbold=", "\tdim=", "\tflash=", "\ths,", "\tsmcup=", "\thpa=",
                            "\tvpa=", "\tindn=", "\tech=", "\thts=", "\tsmkx=", "\tbw,"}) {
        // cap + 1 steps over the leading tab, so the message shows the bare name.
        EXPECT_EQ(desc.find(cap), std::string::npos) << cap + 1 << " must not be claimed";
    }
    for (const char* cap : {"\tam,", "\txenl,", "\tmsgr,", "\tcols#80,", "\tlines#24,", "\tcolors#8,", "\tit#8,"})
        EXPECT_NE(desc.find(cap), std::string::npos) << cap + 1;
}

// One row of the table below. The loop feeds setup and then the expanded args to a fresh terminal
// and hands that terminal to check; name only labels failures.
struct CapCase {
    const char* name;
    const char* setup;  // host bytes before the capability
    const char* args;   // tput -S lines: a capability and its arguments each
    // The terminal is not const because some checks go on to press keys and take what was sent.
    std::function<void(Terminal&)> check;
};

// Rows and columns count from 0 here, while the escape sequences in the setup strings count from
// 1: \033[6;6H puts the cursor at 5, 5, so cuu1 must leave it at 4, 5.
void cursorAt(Terminal& term, int row, int col) {
    EXPECT_EQ(term.t.screen.cursorRow, row);
    EXPECT_EQ(term.t.screen.cursorCol, col);
}

// Each text names the model row it starts on, so a check reads directly how far a line has moved.
// No newline follows row7, so the cursor stays on that row and the cases that use this text place
// it with cup first.
const char kRows[] = "row0\r\nrow1\r\nrow2\r\nrow3\r\nrow4\r\nrow5\r\nrow6\r\nrow7";

TEST(TerminfoEntry, StringCapabilitiesDoWhatTheyMean) {
    // In args, \\n is a backslash and an n, which the shell's printf turns into the line break
    // between capabilities. The colour cases expect different numbers from those they send because
    // the PC attribute swaps the red and blue bits of the ANSI order: setaf 1 (red) is stored as
    // 4, setab 4 (blue) as 1.
    const CapCase cases[] = {
        {"cup", "", "cup 4 9", [](Terminal& t) { cursorAt(t, 4, 9); }},
        {"home", "\033[7;7H", "home", [](Terminal& t) { cursorAt(t, 0, 0); }},
        {"clear", "abc\r\nxyz", "clear",
         [](Terminal& t) {
             cursorAt(t, 0, 0);
             // The joined text is empty only if both rows are blank.
             EXPECT_EQ(e2e::trimmed(t.modelRow(0)) + e2e::trimmed(t.modelRow(1)), "");
         }},
        {"cuu1", "\033[6;6H", "cuu1", [](Terminal& t) { cursorAt(t, 4, 5); }},
        {"cud1", "\033[6;6H", "cud1", [](Terminal& t) { cursorAt(t, 6, 5); }},
        {"cuf1", "\033[6;6H", "cuf1", [](Terminal& t) { cursorAt(t, 5, 6); }},
        {"cub1", "\033[6;6H", "cub1", [](Terminal& t) { cursorAt(t, 5, 4); }},
        {"cuu", "\033[6;6H", "cuu 3", [](Terminal& t) { cursorAt(t, 2, 5); }},
        {"cud", "\033[6;6H", "cud 3", [](Terminal& t) { cursorAt(t, 8, 5); }},
        {"cuf", "\033[6;6H", "cuf 3", [](Terminal& t) { cursorAt(t, 5, 8); }},
        {"cub", "\033[6;6H", "cub 3", [](Terminal& t) { cursorAt(t, 5, 2); }},
        {"cr", "abc", "cr", [](Terminal& t) { cursorAt(t, 0, 0); }},
        {"ht", "ab", "ht", [](Terminal& t) { cursorAt(t, 0, 8); }},
        {"cbt", "\033[1;13H", "cbt", [](Terminal& t) { cursorAt(t, 0, 8); }},
        {"nel", "\033[4;6H", "nel", [](Terminal& t) { cursorAt(t, 4, 0); }},
        {"el", "ABCDEFG\033[1;4H", "el", [](Terminal& t) { EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "ABC"); }},
        {"ed", "ABCD\r\nEFGH\r\nIJKL\033[2;3H", "ed",
         [](Terminal& t) {
             // The cursor is at row 1, column 2, so ed keeps EF, erases GH and the row below, and
             // must not touch the row above.
             EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "ABCD");
             EXPECT_EQ(e2e::trimmed(t.modelRow(1)), "EF");
             EXPECT_EQ(e2e::trimmed(t.modelRow(2)), "");
         }},
        {"ich", "ABCD\033[1;2H", "ich 2", [](Terminal& t) { EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "A  BCD"); }},
        {"ich1", "ABCD\033[1;2H", "ich1", [](Terminal& t) { EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "A BCD"); }},
        {"dch", "ABCDEF\033[1;2H", "dch 2", [](Terminal& t) { EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "ADEF"); }},
        {"dch1", "ABCDEF\033[1;2H", "dch1", [](Terminal& t) { EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "ACDEF"); }},
        {"il1", kRows, "cup 1 0\\nil1",
         [](Terminal& t) {
             EXPECT_EQ(e2e::trimmed(t.modelRow(1)), "");
             EXPECT_EQ(e2e::trimmed(t.modelRow(2)), "row1");
         }},
        {"il", kRows, "cup 1 0\\nil 2",
         [](Terminal& t) {
             // Two blank rows go in at rows 1 and 2, which pushes row1 down to row 3.
             EXPECT_EQ(e2e::trimmed(t.modelRow(2)), "");
             EXPECT_EQ(e2e::trimmed(t.modelRow(3)), "row1");
         }},
        {"dl1", kRows, "cup 1 0\\ndl1", [](Terminal& t) { EXPECT_EQ(e2e::trimmed(t.modelRow(1)), "row2"); }},
        {"dl", kRows, "cup 1 0\\ndl 2",
         [](Terminal& t) {
             // Rows 1 and 2 are deleted, so everything below moves up by two: row3 lands on 1 and
             // row7 on 5, with blank rows following it.
             EXPECT_EQ(e2e::trimmed(t.modelRow(1)), "row3");
             EXPECT_EQ(e2e::trimmed(t.modelRow(5)), "row7");
             EXPECT_EQ(e2e::trimmed(t.modelRow(6)), "");
         }},
        {"csr+ind", kRows, "csr 2 5\\ncup 5 0\\nind",
         [](Terminal& t) {
             // csr 2 5 limits scrolling to rows 2 to 5, both included. An index on the bottom
             // margin drops row2, moves the others in the region up and blanks row 5; row1 and
             // row6 lie just outside and must stay.
             EXPECT_EQ(e2e::trimmed(t.modelRow(1)), "row1");
             EXPECT_EQ(e2e::trimmed(t.modelRow(2)), "row3");
             EXPECT_EQ(e2e::trimmed(t.modelRow(4)), "row5");
             EXPECT_EQ(e2e::trimmed(t.modelRow(5)), "");
             EXPECT_EQ(e2e::trimmed(t.modelRow(6)), "row6");
         }},
        {"csr+ri", kRows, "csr 2 5\\ncup 2 0\\nri",
         [](Terminal& t) {
             // The mirror case: a reverse index on the top margin opens a blank row 2, pushes row2
             // to row4 down by one and drops row5, while row6 below the region stays.
             EXPECT_EQ(e2e::trimmed(t.modelRow(2)), "");
             EXPECT_EQ(e2e::trimmed(t.modelRow(3)), "row2");
             EXPECT_EQ(e2e::trimmed(t.modelRow(5)), "row4");
             EXPECT_EQ(e2e::trimmed(t.modelRow(6)), "row6");
         }},
        {"sc+rc", "\033[3;4H", "sc\\ncup 10 10\\nrc", [](Terminal& t) { cursorAt(t, 2, 3); }},
        {"smso", "", "smso", [](Terminal& t) { EXPECT_TRUE(t.t.screen.attrReversed); }},
        {"rmso", "\033[7m", "rmso", [](Terminal& t) { EXPECT_FALSE(t.t.screen.attrReversed); }},
        {"rev", "", "rev", [](Terminal& t) { EXPECT_TRUE(t.t.screen.attrReversed); }},
        {"smul", "", "smul", [](Terminal& t) { EXPECT_TRUE(t.t.screen.underline); }},
        {"rmul", "\033[4m", "rmul", [](Terminal& t) { EXPECT_FALSE(t.t.screen.underline); }},
        {"blink", "", "blink", [](Terminal& t) { EXPECT_TRUE(t.t.screen.currentAttr & 0x80); }},
        {"invis", "", "invis", [](Terminal& t) { EXPECT_TRUE(t.t.screen.concealed); }},
        {"sgr0", "\033[4;5;7;8;32m\016", "sgr0",
         [](Terminal& t) {
             // The setup turns on underline, blink, reverse, conceal, green and the shifted
             // character set, so sgr0 has to undo each of them. 0x0F is also what op must return
             // to.
             const auto& s = t.t.screen;
             EXPECT_EQ(s.currentAttr, 0x0F);
             EXPECT_FALSE(s.attrReversed || s.underline || s.concealed);
             EXPECT_EQ(s.shiftOut, 0);
         }},
        {"sgr", "", "sgr 1 1 0 1 0 0 0 0 1",  // standout, underline, blink, line drawing
         [](Terminal& t) {
             const auto& s = t.t.screen;
             EXPECT_TRUE(s.attrReversed && s.underline && (s.currentAttr & 0x80));
             EXPECT_FALSE(s.concealed);
             EXPECT_EQ(s.shiftOut, 1);
         }},
        {"sgr off", "\033[4;7m\016", "sgr 0 0 0 0 0 0 0 0 0",
         [](Terminal& t) {
             // All nine parameters are zero, which must clear what the setup switched on, the
             // shift to line drawing included.
             EXPECT_FALSE(t.t.screen.attrReversed || t.t.screen.underline);
             EXPECT_EQ(t.t.screen.shiftOut, 0);
         }},
        {"setaf", "", "setaf 1", [](Terminal& t) { EXPECT_EQ(t.t.screen.currentAttr & 7, 4); }},
        {"setab", "", "setab 4", [](Terminal& t) { EXPECT_EQ((t.t.screen.currentAttr >> 4) & 7, 1); }},
        {"op", "\033[31;44m", "op", [](Terminal& t) { EXPECT_EQ(t.t.screen.currentAttr, 0x0F); }},
        {"smacs", "", "enacs\\nsmacs", [](Terminal& t) { EXPECT_EQ(t.t.screen.g1Set, 2); }},
        {"rmacs", "", "enacs\\nsmacs\\nrmacs", [](Terminal& t) { EXPECT_EQ(t.t.screen.shiftOut, 0); }},
        {"civis", "", "civis", [](Terminal& t) { EXPECT_FALSE(t.t.screen.cursorVisible); }},
        {"cnorm", "\033[?25l", "cnorm", [](Terminal& t) { EXPECT_TRUE(t.t.screen.cursorVisible); }},
        {"rmam", "", "rmam", [](Terminal& t) { EXPECT_EQ(t.t.config.autowrap, 0); }},
        {"smam", "\033[?7l", "smam", [](Terminal& t) { EXPECT_EQ(t.t.config.autowrap, 1); }},
        {"smir", "", "smir", [](Terminal& t) { EXPECT_TRUE(t.t.screen.insertMode); }},
        {"rmir", "\033[4h", "rmir", [](Terminal& t) { EXPECT_FALSE(t.t.screen.insertMode); }},
        {"rep", "", "rep 97 5", [](Terminal& t) { EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "aaaaa"); }},
        {"rep 1", "", "rep 120 1", [](Terminal& t) { EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "x"); }},
        {"rep acs", "\033)0\016", "rep 113 3",
         [](Terminal& t) { EXPECT_EQ(t.modelRow(0, 3), "\xC4\xC4\xC4"); }},
        {"mc5", "", "mc5", [](Terminal& t) { EXPECT_TRUE(t.t.session.printerController); }},
        {"mc4", "\033[5i", "mc4", [](Terminal& t) { EXPECT_FALSE(t.t.session.printerController); }},
        {"pfx", "", "pfx 1 abc",
         [](Terminal& t) {
             // Programming the string must leave the key's label as it was. The blank row 0 proves
             // that the terminal consumed the whole sequence and printed none of it.
             EXPECT_STREQ(t.t.keys.banks[0][0].label, "   F1           ");
             EXPECT_STREQ(t.t.keys.banks[0][0].string, "abc");
             EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "");
         }},
        {"pfx F9", "", "pfx 9 hello",
         [](Terminal& t) {
             EXPECT_STREQ(t.t.keys.banks[0][8].string, "hello");
             EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "");
         }},
        {"pfx F13", "", "pfx 13 xy",  // the shifted keys: kf13 is Shift-F1
         [](Terminal& t) {
             // Slots do not simply follow the key number: pfx 9 fills slot 8, but pfx 13 fills
             // slot 14, not 12. The key press below confirms that this slot belongs to Shift-F1.
             EXPECT_STREQ(t.t.keys.banks[0][14].string, "xy");
             EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "");
             // Clears the capture so that the comparison sees only what the key press sends.
             t.takeSent();
             tavik::translateKey(t.t, tavik::KeyEvent{0, 84, 0});
             EXPECT_EQ(t.takeSent(), "xy");
         }},
        {"pfx F24", "", "pfx 24 z",  // kf24 is Shift-F12
         [](Terminal& t) {
             t.takeSent();
             // 136 is the extended code of Shift-F12, the same event that the kf24 row of the key
             // test uses.
             tavik::translateKey(t.t, tavik::KeyEvent{0, 136, 0});
             EXPECT_EQ(t.takeSent(), "z");
             EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "");
         }},
        {"pfx long", "", "pfx 10 0123456789012345678901234567890123456789",
         [](Terminal& t) {
             // Of the 40 characters sent, the key keeps the first 35.
             EXPECT_STREQ(t.t.keys.banks[0][9].string, "01234567890123456789012345678901234");
             EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "") << "nothing of the string spills onto the screen";
         }},
        {"pln", "", "pln 2 MyLabel",
         [](Terminal& t) {
             // The label is padded with spaces to its full width, so the comparison includes them.
             EXPECT_STREQ(t.t.keys.banks[0][1].label, "MyLabel         ");
             EXPECT_STREQ(t.t.keys.banks[0][1].string, "\033Od") << "the string stays";
             EXPECT_EQ(e2e::trimmed(t.modelRow(0)), "");
         }},
        {"smln", "\033[2p", "smln",
         [](Terminal& t) {
             EXPECT_EQ(t.t.config.labels, 1);
             EXPECT_EQ(t.t.keys.activeLabelBank, 0) << "the bank pln and pfx program";
         }},
        {"rmln", "", "rmln", [](Terminal& t) { EXPECT_EQ(t.t.config.labels, 0); }},
        {"rs1", "\033[4h\033(0", "rs1",
         [](Terminal& t) {
             // The setup turns on insert mode and puts line drawing in G0; rs1 must undo both.
             EXPECT_FALSE(t.t.screen.insertMode);
             EXPECT_EQ(t.t.screen.g0Set, 0);
         }},
        {"is2", "\033[7m\016\033(0", "is2",
         [](Terminal& t) {
             EXPECT_FALSE(t.t.screen.attrReversed);
             EXPECT_EQ(t.t.screen.shiftOut, 0);
             EXPECT_EQ(t.t.screen.g0Set, 0);
             // The same value that enacs gives G1 in the smacs case, so after is2 a shift out
             // alone reaches line drawing.
             EXPECT_EQ(t.t.screen.g1Set, 2);
         }},
    };
    for (const CapCase& c : cases) {
        // The checks are shared by one loop, so the trace is what tells which capability failed.
        SCOPED_TRACE(c.name);
        // One capability a line, as tput -S reads them.
        const std::string bytes = run("printf '" + std::string(c.args) + "\\n' | tput -T615cmt-102k -S");
        // With no bytes the check would judge the setup alone, and a case that expects something
        // to be off could pass.
        ASSERT_FALSE(bytes.empty()) << c.args;
        // A new terminal for each case, since margins, modes and programmed keys would otherwise
        // carry over into the next one.
        Terminal term;
        term.feed(c.setup);
        term.feed(bytes);
        c.check(term);
        // State 0 means no sequence is still pending. In any other state the next character a
        // program prints would be taken as part of the capability.
        EXPECT_EQ(term.t.parser.parserState, 0);
    }
}

TEST(TerminfoEntry, KeyProgrammingThatTheTerminalCannotTakeSendsNothing) {
    // Each would leave the terminal taking the next byte of output as key data, or
    // print its bytes.
    for (const char* args : {"pfx 0 q", "pfx 9 ''", "pfx 3 ''", "pln 0 x", "pln 9 x"})
        EXPECT_EQ(tput(args), "") << args;
}

TEST(TerminfoEntry, AlternateCharactersShowTheirGlyphs) {
    // curses name -> the code page 437 glyph the terminal must show for it
    const std::pair<char, uint8_t> glyphs[] = {
        {'`', 4},   {'a', 176}, {'f', 248}, {'g', 241}, {'j', 217}, {'k', 191}, {'l', 218},
        {'m', 192}, {'n', 197}, {'q', 196}, {'t', 195}, {'u', 180}, {'v', 193}, {'w', 194},
        {'x', 179}, {'y', 243}, {'z', 242}, {'{', 227}, {'}', 156}, {'~', 7},
    };
    const std::string acsc = tput("acsc");
    ASSERT_FALSE(acsc.empty());
    ASSERT_EQ(acsc.size() % 2, 0u);
    // Each name in the table is looked up below, so an equal count also rules out extra pairs in
    // the entry.
    EXPECT_EQ(acsc.size() / 2, std::size(glyphs)) << acsc;
    Terminal term;
    // One terminal serves all the glyphs, as the character set stays selected once enacs and smacs
    // have been fed.
    term.feed(tput("enacs") + tput("smacs"));
    for (const auto& [name, glyph] : glyphs) {
        // acsc is pairs (curses name, character to send)
        size_t pair = std::string::npos;
        for (size_t i = 0; i + 1 < acsc.size(); i += 2)
            if (acsc[i] == name) pair = i;
        // Stops before npos is used as an index: npos + 1 wraps to 0 and would quietly pick the
        // first byte of acsc.
        ASSERT_NE(pair, std::string::npos) << name;
        // The carriage return brings the cursor back to column 0, so each glyph overwrites the
        // last in cell 0, 0.
        term.feed(std::string("\r") + acsc[pair + 1]);
        EXPECT_EQ(*term.t.screen.cell(0, 0), glyph) << "ACS name " << name;
    }
}

TEST(TerminfoEntry, ReportsMatchTheirFormats) {
    Terminal term;
    term.feed(tput("cup 4 9") + tput("u7"));
    // cup 4 9 puts the cursor at 4, 9 counted from 0, and the report must give those same numbers,
    // not 5 and 10.
    EXPECT_EQ(term.takeSent(), "\033[4;9R") << "u6 reads back the row and column cup was given";
    const std::string desc = run("infocmp -1 615cmt-102k");
    // With %i in u6 a reader would subtract one from each number and place the cursor at 3, 8.
    EXPECT_NE(desc.find("\tu6=\\E[%d;%dR,"), std::string::npos) << "no %i: the report counts from 0";
    term.feed(tput("u9"));
    const std::string da = term.takeSent();
    EXPECT_EQ(da, "\033[?8;4;8c");
    // u8 accepts digits and semicolons between the question mark and the c, which the answer 8;4;8
    // satisfies.
    EXPECT_NE(desc.find("\tu8=\\E[?%[;0123456789]c,"), std::string::npos);
}

TEST(TerminfoEntry, KeyCapabilitiesAreWhatTheKeysSend) {
    struct KeyCase {
        const char* cap;
        tavik::KeyEvent key;
    };
    // A first value of 0 or 0xE0 marks a key without a character, told apart by the code in second
    // place; backspace arrives as character 8 instead. The codes are not one run: F10 is 68 but
    // F11 is 133, and Shift-F10 is 93 but Shift-F11 is 135.
    const KeyCase keys[] = {
        {"kcuu1", {0xE0, 72, 0}}, {"kcud1", {0xE0, 80, 0}}, {"kcuf1", {0xE0, 77, 0}},
        {"kcub1", {0xE0, 75, 0}}, {"khome", {0xE0, 71, 0}}, {"kend", {0xE0, 79, 0}},
        {"kpp", {0xE0, 73, 0}},   {"knp", {0xE0, 81, 0}},   {"kich1", {0xE0, 82, 0}},
        {"kdch1", {0xE0, 83, 0}}, {"kcbt", {0, 15, 0}},     {"kbs", {8, 0, 14}},
        {"kf1", {0, 59, 0}},      {"kf8", {0, 66, 0}},      {"kf9", {0, 67, 0}},
        {"kf10", {0, 68, 0}},     {"kf11", {0, 133, 0}},    {"kf12", {0, 134, 0}},
        {"kf13", {0, 84, 0}},     {"kf20", {0, 91, 0}},     {"kf21", {0, 92, 0}},
        {"kf22", {0, 93, 0}},     {"kf23", {0, 135, 0}},    {"kf24", {0, 136, 0}},
    };
    for (const KeyCase& k : keys) {
        // The key is pressed in the start-up state with nothing fed first. The entry claims no
        // smkx, so programs get no chance to switch the keypad before they rely on these strings.
        Terminal term;
        tavik::translateKey(term.t, k.key);
        EXPECT_EQ(term.takeSent(), tput(k.cap)) << k.cap;
    }
}

}  // namespace
