// The interpreter: the tables, parameter parsing, sequences abandoned or restarted, the
// over-long sequence, corrupted states and the console messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_script.h"
#include "tavik/emulation/interpreter.h"

using namespace tavik;
using namespace tavik::test;

namespace {

int classOf(const HostScript& h, char ch) { return h.t.parser.charClass[static_cast<uint8_t>(ch)]; }
int entry(const HostScript& h, int state, char ch) {
    return h.t.parser.transitions[static_cast<size_t>(state)][static_cast<size_t>(classOf(h, ch))];
}

}  // namespace

TEST(ParserTables, ShapeOfTheTable) {
    HostScript h;
    const auto& p = h.t.parser;
    // ESC is class 1, ':' the last (52); bytes not in the list have no class.
    EXPECT_EQ(classOf(h, '\x1b'), 1);
    EXPECT_EQ(classOf(h, ':'), 52);
    EXPECT_EQ(classOf(h, 'a'), 0);
    EXPECT_EQ(classOf(h, '\b'), 0);
    // Ground has only ESC; rows 10..15 and columns 0 and 53..63 are never used.
    for (int c = 0; c < kTableClasses; ++c) {
        EXPECT_EQ(p.transitions[0][static_cast<size_t>(c)], c == 1 ? kEscape : 0) << c;
        for (int s = 10; s < kTableStates; ++s) {
            EXPECT_EQ(p.transitions[static_cast<size_t>(s)][static_cast<size_t>(c)], 0);
        }
        if (c == 0 || c > kClassCount) {
            for (int s = 0; s < kTableStates; ++s) EXPECT_EQ(p.transitions[static_cast<size_t>(s)][static_cast<size_t>(c)], 0);
        }
    }
    // CsiNext is CsiParam without the device-attributes final.
    for (int c = 0; c < kTableClasses; ++c) {
        if (c == classOf(h, 'c')) continue;
        EXPECT_EQ(p.transitions[kCsiNext][static_cast<size_t>(c)], p.transitions[kCsiParam][static_cast<size_t>(c)]) << c;
    }
    EXPECT_EQ(entry(h, kCsiParam, 'c'), kActDeviceAttributes);
    EXPECT_EQ(entry(h, kCsiNext, 'c'), 0);
}

TEST(ParserTables, EntriesThatDifferBetweenStates) {
    HostScript h;
    struct Case {
        int state;
        char ch;
        int entry;
    };
    const Case cases[] = {
        {kCsiEntry, 'F', kActReportEncoding}, {kCsiParam, 'F', 0},     {kCsiEntry, 's', kActOptionsReport},
        {kCsiParam, 's', 0},                  {kCsiEntry, 'i', kActPrintScreen}, {kCsiParam, 'i', kActMediaCopy},
        {kCsiEntry, 'h', 0},                  {kCsiParam, 'h', kActSetMode},     {kCsiEntry, '|', 0},
        {kCsiParam, '|', kActTerminalOption}, {kCsiEntry, 'n', 0},      {kCsiPrivate, 'n', kActPrivateStatus},
        {kEscape, '7', kActEscDigit},         {kEscHash, '8', kActLineAttribute}, {kEscG0, '0', kActG0Digit},
        {kEscG1, '}', kActG1User},            {kCsiGreater, 'c', kActSecondaryDA}, {kCsiGreater, ';', 0},
        {kCsiPrivate, '?', 0},                {kEscape, '[', kCsiEntry},  {kCsiEntry, '?', kCsiPrivate},
    };
    for (const Case& c : cases) EXPECT_EQ(entry(h, c.state, c.ch), c.entry) << c.state << " " << c.ch;
}

// Cursor movements whose parameters show how digits, ";" and empty parameters are read.
TEST(Parameters, ParsedAsTheCursorShows) {
    struct Case {
        const char* name;
        std::string bytes;
        Cursor expected;
    };
    const std::vector<Case> cases = {
        {"trailing empty parameter", "\x1b[5;H", {4, 0}},
        {"leading empty parameter", "\x1b[;7H", {0, 6}},
        {"zero takes the minimum", "\x1b[11;11H\x1b[0A", {9, 10}},
        {"seven last digits, negative modulo 65536", "\x1b[11;11H\x1b[123456789A", {9, 10}},
        {"long number reduced to its low byte", "\x1b[11;11H\x1b[258A", {8, 10}},
        {"too many parameters ignored", "\x1b[3;3H\x1b[1;2;3H", {2, 2}},
        {"row beyond the screen is limited", "\x1b[99;200H", {23, 79}},
        {"an aborted sequence leaves no digits behind", "\x1b[11;11H\x1b[5\b\x1b[H", {0, 0}},
        {"ESC restarts the sequence", "\x1b[7\x1b[3;4H", {2, 3}},
    };
    for (const Case& c : cases) {
        HostScript h;
        h.push(c.bytes);
        EXPECT_EQ(h.cursor(), c.expected) << c.name;
        EXPECT_EQ(h.state(), kGround) << c.name;
    }
}

TEST(Sequences, ControlInsideASequenceAbortsItAndIsLost) {
    HostScript h;
    h.push("abc\x1b[2\bJ");
    // The BS is dropped (the cursor stays after "abc"), the J is printed, nothing is erased.
    EXPECT_EQ(h.text(0), "abcJ");
    EXPECT_EQ(h.cursor(), (Cursor{0, 4}));
}

TEST(Sequences, SecondEscRestartsAndClears) {
    HostScript h;
    h.push("abc\x1b[\x1b[2J");
    EXPECT_EQ(h.text(0), "");
}

TEST(Sequences, ByteWithoutClassAbandonsSilently) {
    HostScript h;
    h.push("\x1b[3ax");
    EXPECT_EQ(h.text(0), "x");
    EXPECT_EQ(h.state(), kGround);
}

TEST(Sequences, OverLongSequencePrintsFromTheSixtySixthByte) {
    for (bool each : {false, true}) {
        HostScript h;
        std::string digits;
        for (int i = 0; i < 70; ++i) digits.push_back(static_cast<char>('0' + i % 10));
        const std::string bytes = "\x1b[" + digits;
        each ? h.pushEach(bytes) : h.push(bytes);
        // ESC, "[" is byte 1 after it, digit k is byte k + 1: digits 65 to 70 are shown.
        EXPECT_EQ(h.text(0), digits.substr(64)) << each;
        EXPECT_EQ(h.state(), kGround);
        EXPECT_EQ(h.t.parser.sequenceLength, -1);
        // The next sequence works normally.
        h.push("\x1b[5;5H");
        EXPECT_EQ(h.cursor(), (Cursor{4, 4}));
    }
}

TEST(Sequences, CanAndSubAbandonASequenceAndAreShown) {
    HostScript h;
    h.push("\x1b[5\x18");  // CAN inside a sequence: no entry, dropped
    EXPECT_EQ(h.text(0), "");
    h.push("\x18\x1a");  // on the ground state: shown as their glyphs
    EXPECT_EQ(h.ch(0, 0), 0x18);
    EXPECT_EQ(h.ch(0, 1), 0x1a);
    EXPECT_EQ(h.cursor(), (Cursor{0, 2}));
}

TEST(Sequences, MonitorModeShowsTheSequence) {
    HostScript h;
    h.push("abc");
    h.t.config.monitorMode = 1;
    h.push("\x1b[2J\r");
    EXPECT_EQ(h.row(0, 0, 8), std::string("abc\x1b[2J\r"));
    EXPECT_EQ(h.cursor(), (Cursor{0, 8}));
    EXPECT_EQ(h.state(), kGround);
}

TEST(Sequences, CorruptedStatesReturnToGroundWithAMessage) {
    struct Case {
        int state;
        const char* message;
    };
    // 100 is no state at all; 150 sits between the states and the action codes.
    for (const Case& c : {Case{100, kMsgStateTable}, Case{150, kMsgStateTable}, Case{12, kMsgStateTable}}) {
        HostScript h;
        h.t.parser.parserState = c.state;
        h.push("a");
        EXPECT_EQ(h.takeConsole(), c.message);
        EXPECT_EQ(h.state(), kGround);
        EXPECT_EQ(h.text(0), "");  // the byte went with the broken state
        h.push("b");
        EXPECT_EQ(h.text(0), "b");
    }
}

TEST(ParameterServices, DigitStackOverflow) {
    HostScript h;
    h.t.parser.parserState = kCsiNext;
    for (int i = 0; i < kParamStackSize; ++i) pushParam(h.t);
    EXPECT_EQ(h.t.parser.paramTop, kParamStackSize - 1);
    EXPECT_EQ(h.takeConsole(), "");
    pushParam(h.t);
    EXPECT_EQ(h.takeConsole(), kMsgDigitStack);
    EXPECT_EQ(h.t.parser.paramTop, -1);
    EXPECT_EQ(h.state(), kGround);
}

TEST(ParameterServices, ReadsStopAfterSixtyNumbers) {
    HostScript h;
    for (int i = 0; i < kParamStackSize; ++i) {
        addDigit(h.t, '5');
        pushParam(h.t);
    }
    ASSERT_TRUE(finishParams(h.t, 0, 99));
    for (int i = 0; i <= 60; ++i) ASSERT_EQ(readByte(h.t, 0, 0), 5) << i;
    EXPECT_EQ(h.takeConsole(), "");
    // The 62nd read and every one after it: the default, one message for the sequence.
    EXPECT_EQ(readByte(h.t, 9, 0), 9);
    EXPECT_EQ(readWord(h.t, 8, 0), 8);
    EXPECT_EQ(h.takeConsole(), kMsgTooManyNumbers);
    clearParams(h.t);
    EXPECT_EQ(readByte(h.t, 3, 0), 3);
    EXPECT_EQ(h.takeConsole(), "");
}

TEST(ParameterServices, ReadersApplyDefaultMinimumAndWidth) {
    struct Case {
        const char* digits;  // nullptr: an empty parameter
        int word;            // readWord(7, 2)
        int byte;            // readByte(7, 2)
    };
    const Case cases[] = {
        {nullptr, 7, 7}, {"0", 2, 2}, {"1", 2, 2}, {"3", 3, 3}, {"300", 300, 44},
        {"512", 512, 2}, {"32767", 32767, 255}, {"32768", 7, 7}, {"65537", 2, 2}, {"99999999", 7, 7},
    };
    for (const Case& c : cases) {
        for (bool word : {true, false}) {
            HostScript h;
            if (c.digits)
                for (const char* d = c.digits; *d; ++d) addDigit(h.t, static_cast<uint8_t>(*d));
            pushParam(h.t);
            ASSERT_TRUE(finishParams(h.t, 1, 1));
            EXPECT_EQ(word ? readWord(h.t, 7, 2) : readByte(h.t, 7, 2), word ? c.word : c.byte)
                << (c.digits ? c.digits : "empty") << (word ? " word" : " byte");
            // Nothing left: the default, nothing consumed.
            EXPECT_EQ(readWord(h.t, 4, 0), 4);
        }
    }
}

TEST(ParameterServices, FinishParamsChecksTheCount) {
    HostScript h;
    EXPECT_TRUE(finishParams(h.t, 0, 0));
    EXPECT_FALSE(finishParams(h.t, 1, 1));
    addDigit(h.t, '4');
    EXPECT_TRUE(finishParams(h.t, 1, 1));
    EXPECT_EQ(readByte(h.t, 0, 0), 4);
    addDigit(h.t, '1');
    pushParam(h.t);
    addDigit(h.t, '2');
    EXPECT_FALSE(finishParams(h.t, 0, 1));
    EXPECT_EQ(paramCount(h.t), 0);  // cleared
}
