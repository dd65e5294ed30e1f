// Keys typed in the user's terminal: xterm-style sequences decoded into BIOS pairs, the
// lone ESC by its timing, and the chords for keys a terminal cannot send.
#include "front/tty_keys.h"

#include <gtest/gtest.h>

#include <random>

namespace front {
namespace {

// The pairs (scan * 256 + ASCII) a byte string gives, with any pending bytes flushed;
// 0x10000 stands for Ctrl-Break.
std::vector<uint32_t> pairsOf(std::string_view bytes) {
    // Keys are kept in typing order, and a key without a BIOS pair adds nothing, so an empty
    // result means that the bytes typed nothing a BIOS program could read.
    std::vector<uint32_t> out;
    for (const KeyStroke& k : decodeTtySequence(bytes)) {
        // Tested before biosPair because Ctrl-Break is reported by a flag; its marker lies above
        // 0xFFFF, so it cannot be mistaken for a real pair.
        if (k.ctrlBreak) {
            out.push_back(0x10000);
            continue;
        }
        auto p = biosPair(k);
        // The scan code is the high byte: "a" has scan 0x1E and ASCII 0x61, which gives 0x1E61.
        if (p) out.push_back((p->scan << 8) | p->ascii);
    }
    return out;
}

struct SeqCase {
    const char* what;
    // A std::string rather than a char pointer, because the Ctrl-Space case holds a NUL byte,
    // which would end a C string.
    std::string bytes;
    std::vector<uint32_t> pairs;
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes, which are mostly control characters.
void PrintTo(const SeqCase& c, std::ostream* os) {
    *os << c.what;
}

class TtySequenceTest : public ::testing::TestWithParam<SeqCase> {};

TEST_P(TtySequenceTest, DecodesToTheBiosPair) {
    const SeqCase& c = GetParam();
    EXPECT_EQ(pairsOf(c.bytes), c.pairs) << c.what;
}

// The number after the semicolon is the modifier: 2 is Shift, 3 Alt and 5 Ctrl, so ESC [1;5A is
// Ctrl-Up. A low byte of E0 marks the separate cursor keys, 00 the same keys on the keypad. Some
// literals are split because a hex escape takes in every hex digit behind it: "\x1b" joined to "1"
// would be one escape. A dropped sequence vanishes whole, and the letter behind it must still
// arrive.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TtySequenceTest,
    ::testing::Values(
        SeqCase{"letter", "a", {0x1E61}}, SeqCase{"capital", "A", {0x1E41}},
        SeqCase{"digit and shifted digit", "1!", {0x0231, 0x0221}},
        SeqCase{"Ctrl-C", "\x03", {0x2E03}}, SeqCase{"Enter", "\r", {0x1C0D}},
        SeqCase{"LF is Ctrl-J", "\n", {0x240A}}, SeqCase{"Tab", "\t", {0x0F09}},
        SeqCase{"DEL is Backspace", "\x7f", {0x0E08}},
        SeqCase{"BS is Ctrl-Backspace", "\x08", {0x0E7F}},
        SeqCase{"Ctrl-Space gives NUL", std::string("\0", 1), {0x0300}},
        SeqCase{"back tab", "\x1b[Z", {0x0F00}}, SeqCase{"Up", "\x1b[A", {0x48E0}},
        SeqCase{"Up in cursor mode", "\x1bOA", {0x48E0}}, SeqCase{"Ctrl-Up", "\x1b[1;5A", {0x8DE0}},
        SeqCase{"Ctrl-Left", "\x1b[1;5D", {0x73E0}}, SeqCase{"Alt-Up", "\x1b[1;3A", {0x9800}},
        SeqCase{"Home, End", "\x1b[H\x1b[F", {0x47E0, 0x4FE0}},
        SeqCase{"VT220 Home, End", "\x1b[1~\x1b[4~", {0x47E0, 0x4FE0}},
        SeqCase{
            "Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x52E0, 0x53E0, 0x49E0, 0x51E0}},
        SeqCase{"Ctrl-PgUp", "\x1b[5;5~", {0x84E0}}, SeqCase{"Ctrl-Del", "\x1b[3;5~", {0x93E0}},
        SeqCase{"Ctrl-Home", "\x1b[1;5H", {0x77E0}},
        SeqCase{"F1..F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
        SeqCase{
            "F5 F10 F11 F12", "\x1b[15~\x1b[21~\x1b[23~\x1b[24~", {0x3F00, 0x4400, 0x8500, 0x8600}},
        SeqCase{"Shift-F3", "\x1b[1;2R", {0x5600}}, SeqCase{"Ctrl-F1", "\x1b[1;5P", {0x5E00}},
        SeqCase{"Alt-F2", "\x1b[1;3Q", {0x6900}}, SeqCase{"Shift-F5", "\x1b[15;2~", {0x5800}},
        SeqCase{"Ctrl-F10", "\x1b[21;5~", {0x6700}}, SeqCase{"Shift-F12", "\x1b[24;2~", {0x8800}},
        SeqCase{"Linux console F1, F5", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
        SeqCase{"rxvt F1", "\x1b[11~", {0x3B00}}, SeqCase{"keypad Enter", "\x1bOM", {0xE00D}},
        SeqCase{"keypad /", "\x1bOo", {0xE02F}},
        SeqCase{"keypad * - +", "\x1bOj\x1bOm\x1bOk", {0x372A, 0x4A2D, 0x4E2B}},
        SeqCase{
            "keypad digits (application keypad)", "\x1bOw\x1bOp\x1bOn", {0x4737, 0x5230, 0x532E}},
        SeqCase{"keypad 5 (Begin)", "\x1b[E", {0x4C00}}, SeqCase{"Alt-x", "\x1bx", {0x2D00}},
        SeqCase{"Alt-X", "\x1bX", {0x2D00}},
        SeqCase{"Alt-1",
                "\x1b"
                "1",
                {0x7800}},
        SeqCase{"Alt-=", "\x1b=", {0x8300}}, SeqCase{"Alt-,", "\x1b,", {0x3300}},
        SeqCase{"Alt-.", "\x1b.", {0x3400}}, SeqCase{"Alt--", "\x1b-", {0x8200}},
        SeqCase{"Alt-Tab", "\x1b\t", {0xA500}}, SeqCase{"Alt-Backspace", "\x1b\x7f", {0x0E00}},
        SeqCase{"Alt-Enter", "\x1b\r", {0x1C00}},
        SeqCase{"Alt with a cursor key (ESC ESC [)", "\x1b\x1b[A", {0x9800}},
        SeqCase{"modifyOtherKeys Ctrl-Tab", "\x1b[27;5;9~", {0x9400}},
        SeqCase{"modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", {0x1C0A}},
        SeqCase{"CSI-u Ctrl-Backspace", "\x1b[127;5u", {0x0E7F}},
        SeqCase{"CSI-u Alt-x", "\x1b[120;3u", {0x2D00}},
        SeqCase{"UTF-8 pound sign as its code", "\xc2\xa3", {0x009C}},
        SeqCase{"UTF-8 without a code page 437 glyph", "\xe2\x82\xac", {}},
        SeqCase{"lone Esc", "\x1b", {0x011B}}, SeqCase{"Esc Esc", "\x1b\x1b", {0x011B, 0x011B}},
        SeqCase{"Alt-[ (ESC [ and nothing more)", "\x1b[", {0x1A00}},
        SeqCase{"Alt-O (ESC O and nothing more)", "\x1bO", {0x1800}},
        SeqCase{"unknown sequence is dropped", "\x1b[99~x", {0x2D78}},
        SeqCase{"terminal report is dropped", "\x1b[?1;2cq", {0x1071}},
        SeqCase{"focus report is dropped", "\x1b[Ia", {0x1E61}}));

struct ChordCase {
    const char* what;
    // A char pointer is enough here: no chord contains a NUL byte.
    const char* bytes;
    std::vector<uint32_t> pairs;
};

void PrintTo(const ChordCase& c, std::ostream* os) {
    *os << c.what;
}

class ChordTest : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ChordTest, PrefixGivesTheKey) {
    const ChordCase& c = GetParam();
    EXPECT_EQ(pairsOf(c.bytes), c.pairs) << c.what;
}

// The prefix byte 0x1E changes the next key only, and that key may be a whole escape sequence: Del
// alone gives 0x53E0, after the prefix 0x5300. It adds ten to a function key, so F1 becomes F11
// and Shift-F2 becomes Shift-F12. A key that has no chord, such as x, comes out unchanged, and the
// prefix typed twice gives its own character.
INSTANTIATE_TEST_SUITE_P(
    Chords, ChordTest,
    ::testing::Values(ChordCase{"Ctrl-Break",
                                "\x1e"
                                "b",
                                {0x10000}},
                      ChordCase{"Alt-Tab", "\x1e\t", {0xA500}},
                      ChordCase{"Ctrl-Tab", "\x1et", {0x9400}},
                      ChordCase{"Ctrl-Backspace", "\x1e\x7f", {0x0E7F}},
                      ChordCase{"keypad Del", "\x1e\x1b[3~", {0x5300}},
                      ChordCase{"keypad Home", "\x1e\x1b[H", {0x4700}},
                      ChordCase{"Ctrl-keypad PgUp", "\x1e\x1b[5;5~", {0x8400}},
                      ChordCase{"keypad Enter", "\x1e\r", {0xE00D}},
                      ChordCase{"keypad / * + - 5",
                                "\x1e/\x1e*\x1e+\x1e-\x1e"
                                "5",
                                {0xE02F, 0x372A, 0x4E2B, 0x4A2D, 0x4C00}},
                      ChordCase{"F11, Shift-F12", "\x1e\x1bOP\x1e\x1b[1;2Q", {0x8500, 0x8800}},
                      ChordCase{"the prefix itself", "\x1e\x1e", {0x071E}},
                      ChordCase{"other keys pass", "\x1ex", {0x2D78}},
                      ChordCase{"only the next key", "\x1e\ra\r", {0xE00D, 0x1E61, 0x1C0D}}));

TEST(TtyKeyDecoder, HoldsALoneEscUntilFlushedAndJoinsSplitSequences) {
    TtyKeyDecoder d;
    std::vector<KeyStroke> out;
    // An ESC at the end of a read may be the start of a sequence, so it is held and reported by
    // pending().
    d.feed("\x1b", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(d.pending());
    // flush settles the doubt: nothing followed, so the held byte is the Esc key.
    d.flush(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, PcKey::Esc);
    EXPECT_FALSE(d.pending());

    // A sequence that arrives in pieces is still one key.
    out.clear();
    d.feed("\x1b[1", out);
    d.feed(";5", out);
    EXPECT_TRUE(out.empty());
    // The final letter completes ESC [1;5A, gathered over three reads, and only now does a key
    // come out: Ctrl-Up, scan 0x8D.
    d.feed("A", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(biosPair(out[0])->scan, 0x8D);

    // ESC that ended a read, then a letter: the Esc key and the letter (a terminal writes
    // Alt's ESC and its key at once).
    out.clear();
    d.feed("\x1b", out);
    // No flush is needed in between: the x itself releases the held Esc, which must come out ahead
    // of it. The same two bytes in one read would be Alt-x.
    d.feed("x", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].key, PcKey::Esc);
    EXPECT_EQ(biosPair(out[1])->ascii, 'x');

    // A UTF-8 character split between reads.
    out.clear();
    // 0xC2 is the lead byte of a two-byte character, so there is no key until its second byte
    // arrives.
    d.feed("\xc2", out);
    EXPECT_TRUE(out.empty());
    d.feed("\xa3", out);
    ASSERT_EQ(out.size(), 1u);
    // The pound sign has no PcKey here; it is carried as its code page 437 value, 0x9C.
    EXPECT_EQ(out[0].altCode, 0x9C);

    // The chord prefix waits for its key across reads.
    out.clear();
    d.feed("\x1e", out);
    // The prefix types nothing itself, so this flag is how a caller can see that the next key will
    // be changed.
    EXPECT_TRUE(d.prefixArmed());
    d.feed("b", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].ctrlBreak);
}

TEST(TtyKeyDecoder, EscThenAKeyIsNotAltWhereTheTerminalTellsThemApart) {
    // Pairs as scan * 256 + ASCII. The Alt forms keep the scan code of the plain key and have an
    // ASCII byte of zero: 0x273A for the colon, 0x2700 with Alt.
    constexpr int kEsc = 0x011B, kColon = 0x273A, kAltColon = 0x2700, kAltX = 0x2D00,
                  kX = 0x2D78, kUp = 0x48E0;
    struct Case {
        const char* name;
        // Each string is one call of feed. Where the reads are divided matters: an ESC that ends
        // one is treated differently from an ESC with its key behind it.
        std::vector<std::string_view> reads;
        std::vector<int> pairs;
    } cases[] = {
        // No answer from the terminal: ESC and a key in one read are Alt with it.
        {"ESC prefix in one read", {"\x1b:", "\x1bx"}, {kAltColon, kAltX}},
        {"Esc ends a read", {"\x1b", ":"}, {kEsc, kColon}},
        {"a split sequence is still one key", {"\x1b", "[A"}, {kUp}},
        // The kitty protocol is on: Esc and Alt come as reports, so ESC and a character
        // are the Esc key and the character, even in one read.
        {"kitty answered", {"\x1b[?1u", "\x1b:", "\x1b[27u\x1b[120;3u"},
         {kEsc, kColon, kEsc, kAltX}},
        {"kitty without disambiguation", {"\x1b[?0u", "\x1b:"}, {kAltColon}},
        // xterm's modifyOtherKeys at level 2.
        {"modifyOtherKeys 2", {"\x1b[>4;2m", "\x1bx\x1b[27;3;120~"}, {kEsc, kX, kAltX}},
        {"modifyOtherKeys 1", {"\x1b[>4;1m", "\x1bx"}, {kAltX}},
        // A bracketed paste is text: ESC in it is the Esc key; the markers type nothing.
        {"bracketed paste", {"\x1b[200~x\x1b:\x1b[201", "~\x1bx"}, {kX, kEsc, kColon, kAltX}},
    };
    for (const Case& c : cases) {
        // A fresh decoder for each case, because an answer such as ESC [?1u changes how later
        // bytes are read and would carry over into the next case.
        TtyKeyDecoder d;
        std::vector<int> pairs;
        {
            std::vector<KeyStroke> out;
            // Nothing is flushed between reads, so a held ESC is decided by the next read alone:
            // "[A" continues it to Up, while ":" makes it the Esc key and a colon.
            for (std::string_view r : c.reads) d.feed(r, out);
            d.flush(out);
            // The terminal's answers and the paste markers must leave no pair behind. In the paste
            // case the end marker is itself split over two reads, and the ESC x after it is Alt-x
            // again.
            for (const KeyStroke& k : out)
                if (auto p = biosPair(k)) pairs.push_back(p->scan << 8 | p->ascii);
        }
        EXPECT_EQ(pairs, c.pairs) << c.name;
    }
}

TEST(TtyKeyDecoder, SurvivesArbitraryBytesWithBoundedState) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(615);
    // One decoder serves all the rounds, so whatever a chunk leaves unfinished meets the random
    // start of the next.
    TtyKeyDecoder d;
    std::vector<KeyStroke> out;
    for (int round = 0; round < 2000; ++round) {
        std::string chunk;
        const int n = static_cast<int>(rng() % 16) + 1;
        for (int i = 0; i < n; ++i) {
            // Mostly the bytes sequences are made of, so that long half-sequences occur.
            const char alphabet[] = "\x1b[O;0123456789~A\x7f\xc2\xe2\x80";
            // Three bytes in four come from the alphabet and the rest can have any value from 0 to
            // 255. The - 1 leaves out the literal's closing NUL.
            chunk += (rng() % 4) ? alphabet[rng() % (sizeof alphabet - 1)]
                                 : static_cast<char>(rng() & 0xFF);
        }
        d.feed(chunk, out);
        // About one round in eight flushes, so the others hand their half-sequences on to the next
        // feed.
        if (rng() % 8 == 0) d.flush(out);
    }
    d.flush(out);
    // After a flush nothing may be left waiting, however the bytes before it were cut off.
    EXPECT_FALSE(d.pending());
    // Each key must have a form that callers can handle: Ctrl-Break, a PcKey below Count, or a
    // character code from 0 to 255.
    for (const KeyStroke& k : out)
        EXPECT_TRUE(k.ctrlBreak || k.key < PcKey::Count || (k.altCode >= 0 && k.altCode < 256));
}

}  // namespace
}  // namespace front
