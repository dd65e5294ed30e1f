// The host's programming of key strings, function keys and labels, with the bytes that
// follow each collection.
#include <gtest/gtest.h>

#include <cstring>

#include "e2e/terminal.h"
#include "tavik/screen/status_line.h"

namespace {

using e2e::Terminal;

const char kLabel[] = "0123456789ABCDEF";  // 16 label bytes

struct KeyStringCase {
    const char* seq;      // the sequence and its data bytes, then more text
    int slot;             // editing-key slot, -1 the Enter key
    std::string expected;
    const char* shown;    // what reaches the screen at row 0
};

TEST(KeyStrings, CollectionTakesTheAnnouncedBytesThenInterpretsAgain) {
    const KeyStringCase cases[] = {
        {"\033[26;3|\033[AX", 0, "\033[A", "X"},            // Home: the ESC is data
        {"\033[32;1|\033Y", 6, "\033", "Y"},                // Esc key
        {"\033[27;20|123456789abc", 1, "123456789", "abc"},  // room for 9
        {"\033[26;0|ZY", 0, "Z", "Y"},                      // length 0 still takes one
        {"\033[16;2|pqR", 7, "pq", "R"},                    // Ctrl-Home
        {"\033[21;2|stU", 12, "st", "U"},                   // Ctrl-Del
        {"\033[25;2|\r\nV", -1, "\r\n", "V"},               // Enter key
        {"\033[25;9|abcdefgh", -1, "abcd", "efgh"},         // room for 4
        {"\033[26|Q", 0, "Q", ""},                          // P2 absent: length 0
    };
    for (const KeyStringCase& c : cases) {
        Terminal term;
        term.feed(c.seq);
        const char* got = c.slot < 0 ? reinterpret_cast<const char*>(term.t.config.enterKey)
                                     : term.t.keys.editingKeyStrings[static_cast<size_t>(c.slot)].data();
        EXPECT_EQ(std::string(got), c.expected) << c.seq + 1;
        EXPECT_EQ(e2e::trimmed(term.modelRow(0)), c.shown) << c.seq + 1;
        EXPECT_EQ(term.t.parser.parserState, 0) << c.seq + 1;
    }
}

TEST(KeyStrings, ShorterStringReplacesALongerOne) {
    Terminal term;
    term.feed("\033[28;2|ab");  // PgUp was ESC [ V
    EXPECT_STREQ(term.t.keys.editingKeyStrings[2].data(), "ab");
}

TEST(KeyStrings, OtherOptionNumbersStartNoCollection) {
    for (const char* seq : {"\033[15;2|ab", "\033[22;2|ab", "\033[33;2|ab", "\033[24;2|ab"}) {
        Terminal term;
        term.feed(seq);
        EXPECT_EQ(e2e::trimmed(term.modelRow(0)), "ab") << seq + 1;
    }
}

TEST(FunctionKeys, LabelAndStringOfAUserKey) {
    Terminal term;
    term.feed(std::string("\033[1;3;0;1q") + kLabel + "abcZ");
    const tavik::FKeyRecord& r = term.t.config.userKeys[0];  // bank 1 record 0
    EXPECT_STREQ(r.label, kLabel);
    EXPECT_STREQ(r.string, "abc");
    EXPECT_EQ(e2e::trimmed(term.modelRow(0)), "Z");
    term.t.keys.activeLabelBank = 1;
    term.feed("\033[1p");
    tavik::refreshView(term.t, true);
    tavik::drawLabels(term.t);
    EXPECT_EQ(term.screenRow(24).substr(0, 8), "01234567") << "label line shows the new label\n"
                                                           << term.screenText();
}

TEST(FunctionKeys, HostBankIsShownAndSentOnceSelected) {
    Terminal term;
    term.feed(std::string("\033[1;4;0;2q") + kLabel + "host");
    const std::string userLabels = term.t.config.userKeys[0].label;
    term.feed("\033[3p");
    ASSERT_EQ(term.t.keys.activeLabelBank, 3);
    tavik::refreshView(term.t, true);
    tavik::drawLabels(term.t);
    EXPECT_EQ(term.screenRow(24).substr(0, 8), "01234567") << term.screenText();
    term.takeSent();
    tavik::translateKey(term.t, tavik::KeyEvent{0, 59, 0});  // F1
    EXPECT_EQ(term.takeSent(), "host");
    EXPECT_EQ(term.t.config.userKeys[0].label, userLabels) << "the user keys are not touched";
}

struct FKeyCase {
    const char* seq;
    const char* data;  // label and/or string bytes, then text
    int bank, record;
    const char* label;   // nullptr: label unchanged
    const char* string;
    const char* shown;
};

TEST(FunctionKeys, TargetsAndLengths) {
    const FKeyCase cases[] = {
        // F9 of bank 0: no label, Pt counts as 0.
        {"\033[9;2;0;1q", "xyZ", 0, 8, nullptr, "xy", "Z"},
        // Shifted F1 (Pt 3): bank 0 record 14, string only.
        {"\033[1;2;0;3q", "zzZ", 0, 14, nullptr, "zz", "Z"},
        // Shifted F14: the last record.
        {"\033[14;1;0;3q", "wZ", 0, 27, nullptr, "w", "Z"},
        // Pt 2: the host's own bank (3).
        {"\033[2;1;0;2q", "0123456789ABCDEFqZ", 3, 1, kLabel, "q", "Z"},
        // Label only (Pl 0): the byte after the label is text again.
        {"\033[3;0;0;0q", "0123456789ABCDEFZ", 0, 2, kLabel, "\033Oe", "Z"},
        // The string stops at 35 bytes.
        {"\033[10;50;0;0q", "abcdefghijklmnopqrstuvwxyz0123456789XY", 0, 9, nullptr,
         "abcdefghijklmnopqrstuvwxyz012345678", "9XY"},
        // ESC in the label is data.
        {"\033[4;1;0;0q", "\033\033\033\033\033\033\033\033\033\033\033\033\033\033\033\033sZ", 0, 3,
         "\033\033\033\033\033\033\033\033\033\033\033\033\033\033\033\033", "s", "Z"},
        // F28 of bank 0 (Pk 28): record 27.
        {"\033[28;1;0;0q", "kZ", 0, 27, nullptr, "k", "Z"},
    };
    for (const FKeyCase& c : cases) {
        Terminal term;
        const tavik::FKeyRecord before = *tavik::fkeyRecord(term.t, c.bank, c.record);
        term.feed(std::string(c.seq) + c.data);
        const tavik::FKeyRecord* r = tavik::fkeyRecord(term.t, c.bank, c.record);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->label, c.label ? c.label : before.label) << c.seq + 1;
        EXPECT_STREQ(r->string, c.string) << c.seq + 1;
        EXPECT_EQ(e2e::trimmed(term.modelRow(0)), c.shown) << c.seq + 1;
        EXPECT_EQ(term.t.parser.parserState, 0) << c.seq + 1;
    }
}

// Every key record of every bank and the user keys, to show that nothing changed.
std::string allKeyRecords(tavik::Tavik& t) {
    std::string s(reinterpret_cast<const char*>(&t.keys.banks), sizeof t.keys.banks);
    s.append(reinterpret_cast<const char*>(t.config.userKeys), sizeof t.config.userKeys);
    return s;
}

TEST(FunctionKeys, IgnoredOrOutsideTheBankStoresNothing) {
    struct Case {
        const char* seq;
        const char* shown;  // what reaches the screen of the data "abcZ"
    };
    const Case cases[] = {
        {"\033[0;3;0;0q", "abcZ"},   // Pk 0: nothing, the bytes are text
        {"\033[q", "abcZ"},          // no parameters: Pk 0
        {"\033[1;3;0;4q", "abcZ"},   // Pt 4: nothing
        {"\033[29;3;0;0q", "Z"},     // past record 27: bytes taken, nothing stored
        {"\033[29;3;0;2q", "Z"},
        {"\033[255;3;0;1q", "Z"},
        {"\033[15;3;0;3q", "Z"},     // shifted F15 is past the bank
        {"\033[200;3;0;3q", "Z"},
        {"\033[1;2;3;4;5q", "abcZ"},  // five parameters: ignored
    };
    for (const Case& c : cases) {
        Terminal term;
        const std::string before = allKeyRecords(term.t);
        term.feed(std::string(c.seq) + "abcZ");
        EXPECT_EQ(allKeyRecords(term.t), before) << c.seq + 1;
        EXPECT_EQ(e2e::trimmed(term.modelRow(0)), c.shown) << c.seq + 1;
        EXPECT_EQ(term.t.parser.parserState, 0) << c.seq + 1;
    }
}

TEST(LabelLine, ControlSelectsTheBankOrTurnsLabelsOff) {
    struct Case {
        const char* seq;
        int bank;
        int labels;
    };
    const Case cases[] = {
        {"\033[0p", 0, 1}, {"\033[p", 0, 1}, {"\033[1p", 1, 1}, {"\033[2p", 1, 0},
        {"\033[3p", 3, 1}, {"\033[7p", 1, 1}, {"\033[2p\033[9p", 1, 1}, {"\033[0;1p", 1, 1},
    };
    for (const Case& c : cases) {
        Terminal term;
        term.t.status.statusShowsHost = true;
        term.feed(c.seq);
        EXPECT_EQ(term.t.keys.activeLabelBank, c.bank) << c.seq + 1;
        EXPECT_EQ(term.t.config.labels, c.labels) << c.seq + 1;
        if (std::strcmp(c.seq, "\033[0;1p") != 0) {
            EXPECT_FALSE(term.t.status.statusShowsHost) << c.seq + 1 << ": toggle mode shows the labels";
        }
    }
}

}  // namespace

namespace {

// Random programming, mode and report sequences with random parameters and data: no
// write outside the key tables (the sanitizer build watches), and once 60 plain bytes
// have followed, every collection has ended and the interpreter is on ground.
TEST(HostileInput, RandomProgrammingSequencesAlwaysEndOnGround) {
    e2e::Terminal term;
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const char finals[] = "q|pmhlincsFv";
    for (int i = 0; i < 4000; ++i) {
        std::string seq = "\033[";
        if (next(4) == 0) seq += "?>"[next(2)];
        const uint32_t params = next(6);
        for (uint32_t k = 0; k < params; ++k) {
            if (k) seq += ';';
            if (next(5)) seq += std::to_string(next(k == 0 ? 60 : 300));
        }
        seq += finals[next(sizeof finals - 1)];
        for (uint32_t k = next(70); k > 0; --k) seq += static_cast<char>(next(256));
        term.feed(seq);
        term.feed(std::string(60, 'x'));
        ASSERT_EQ(term.t.parser.parserState, 0) << "after sequence " << i;
        term.t.config.monitorMode = 0;  // monitor mode would leave every later sequence unread
        term.feed("\033[?5l\033[?10l\033[?3l\033[4i\033[?4i\033[m\033[H");
        term.takeSent();
    }
}

}  // namespace
