// The block entry (its fast paths for printable runs and whole control sequences) against
// the byte entry: the same random host streams, cut into blocks at random places, must
// leave the same model, dirty marks, interpreter state, replies and console output after
// every block.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/host_script.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// Streams rich in control sequences of digits and semicolons: short and long numbers,
// the values renditions and erases know, empty parameters, many parameters, every final,
// character sets, shifts and modes, sequences with an ESC or a control
// inside, private markers, and text between them.
std::string randomStream(std::mt19937& rng, size_t size) {
    static const char kFinals[] = "ABCDEFHJKLMPZbcfhilmnpqrsvx@|:?>;0\x1b\x18\r";
    std::string s;
    // Character sets, shifts, controls and modes the printable runs depend on.
    static const char* const kPieces[] = {"\x1b(0", "\x1b)0", "\x1b(B", "\x1b)B", "\x1b(A", "\x0e", "\x0f",
                                          "\b",     "\t",     "\n",     "\x1b[4h", "\x1b[4l", "\x1b[?7l",
                                          "\x1b[?7h", "\x1b#6", "\x1b#5", "\x1bM",  "\x1b" "D",
                                          // auto print and the printer controller, on and off
                                          "\x12", "\x14", "\x1b[?5i", "\x1b[?4i", "\x1b[5i", "\x1b[4i"};
    while (s.size() < size) {
        switch (rng() % 10) {
        case 0:
            for (int i = 0, n = static_cast<int>(rng() % 90); i < n; ++i) s.push_back(static_cast<char>(' ' + rng() % 95));
            break;
        case 1:
            s += "\r\n";
            break;
        case 2:
            s += kPieces[rng() % std::size(kPieces)];
            break;
        case 3: {
            // Two renditions, as hosts send colours: mostly a colour pair (also above a
            // byte), now and then with the renditions that change how colours are taken.
            static const int kRenditions[] = {30, 31, 32, 33, 34, 35, 36, 37, 40, 41, 42, 43, 44, 45, 46, 47,
                                              286, 296, 0,  4,  7,  8,  24, 27, 39, 49};
            auto pick = [&] { return std::to_string(kRenditions[rng() % std::size(kRenditions)]); };
            s += "\x1b[" + pick() + ";" + pick() + "m";
            // The reset that ends a coloured line, in its spellings (also one above a byte
            // that is 0 as a byte, and empty ones); mostly before text or a new line.
            if (rng() % 2 == 0) {
                static const char* const kResets[] = {"\x1b[0m", "\x1b[m", "\x1b[00m", "\x1b[;m", "\x1b[256m"};
                s += kResets[rng() % std::size(kResets)];
            }
            break;
        }
        default: {
            s += "\x1b[";
            if (rng() % 10 == 0) s.push_back("?>"[rng() % 2]);
            const int params = static_cast<int>(rng() % (rng() % 8 == 0 ? 24 : 4));
            for (int i = 0; i < params; ++i) {
                if (i) s.push_back(';');
                const int kind = static_cast<int>(rng() % 7);
                if (kind == 0) continue;  // an empty parameter
                if (kind == 4) s += std::string(1 + rng() % 3, '0');  // leading zeros
                // Values the renditions, erases and moves give a meaning to, also above a byte.
                static const uint32_t kMeaningful[] = {0,  1,  2,  3,  4,  5,  7,  8,  22, 24,  25,  27,  28,  30,
                                                       33, 37, 39, 40, 41, 44, 47, 49, 99, 255, 256, 286, 296, 40000};
                const uint32_t v = kind == 1   ? rng()
                                   : kind == 2 ? 65536 + rng() % 1000
                                   : kind == 3 ? kMeaningful[rng() % std::size(kMeaningful)]
                                               : rng() % 40;
                s += std::to_string(v);
            }
            s.push_back(kFinals[rng() % (sizeof kFinals - 1)]);
            break;
        }
        }
    }
    return s;
}

struct Snapshot {
    std::string cells, sets, dirty, replies, console, display, printed;
    std::string parser;
    std::string model;
};

Snapshot snapshot(HostScript& h) {
    Snapshot s;
    const ScreenModel& m = h.t.screen;
    for (int r = 0; r < kTableRows; ++r)
        for (int c = 0; c < kModelCols; ++c) {
            s.cells.push_back(static_cast<char>(h.ch(r, c)));
            s.cells.push_back(static_cast<char>(h.attr(r, c)));
            s.sets.push_back(static_cast<char>(h.set(r, c)));
            s.dirty.push_back(h.dirty(r, c) ? '1' : '0');
        }
    // The display's text memory, where the bottom lines of the text views are drawn.
    for (uint16_t segment : {uint16_t{0xB000}, uint16_t{0xB800}}) {
        const auto text = h.t.pc.video.segmentMemory(segment);
        s.display.append(reinterpret_cast<const char*>(text.data()), text.size());
    }
    s.replies = h.takeSent();
    s.console = h.takeConsole();
    const ParserState& p = h.t.parser;
    s.parser = std::to_string(p.parserState) + " " + std::to_string(p.paramTop) + " " + std::to_string(p.paramRead) + " " +
               std::to_string(p.readsExhausted) + " " + std::to_string(p.sequenceLength) + " " +
               std::string(p.digitString.data(), static_cast<size_t>(p.digitLength));
    for (int i = 0; i <= p.paramTop; ++i) s.parser += " " + std::to_string(p.paramStack[static_cast<size_t>(i)]);
    s.model = std::to_string(m.cursorRow) + " " + std::to_string(m.cursorCol) + " " + std::to_string(m.wrapPending) + " " +
              std::to_string(m.scrollTop) + " " + std::to_string(m.scrollBottom) + " " + std::to_string(m.currentAttr) +
              " " + std::to_string(m.insertMode) + " " + std::to_string(m.originMode) + " " + std::to_string(m.underline) +
              " " + std::to_string(m.concealed) + " " + std::to_string(m.attrReversed) + " " +
              std::to_string(m.cursorVisible) + " " + std::to_string(m.g0Set) + std::to_string(m.g1Set) +
              std::to_string(m.shiftOut) + " " + std::to_string(m.lastChar) + " " + std::to_string(h.t.config.columns);
    for (uint8_t a : m.lineAttr) s.model += std::to_string(a);
    return s;
}

// The printer output of LPT1 so far, taken from `printed` (where the test has the port
// capture it).
std::string takePrinted(std::string& printed) {
    std::string s;
    s.swap(printed);
    return s;
}

void expectSame(const Snapshot& a, const Snapshot& b, const std::string& context) {
    EXPECT_EQ(a.printed, b.printed) << context;
    EXPECT_EQ(a.cells, b.cells) << context;
    EXPECT_EQ(a.sets, b.sets) << context;
    EXPECT_EQ(a.dirty, b.dirty) << context;
    EXPECT_TRUE(a.display == b.display) << context << ": the display differs";
    EXPECT_EQ(a.replies, b.replies) << context;
    EXPECT_EQ(a.console, b.console) << context;
    EXPECT_EQ(a.parser, b.parser) << context;
    EXPECT_EQ(a.model, b.model) << context;
}

// Settings the renditions, erases and the bottom row depend on, each tried in turn.
struct Settings {
    const char* name;
    void (*apply)(Tavik& t);
};
const Settings kSettings[] = {
    {"factory", [](Tavik&) {}},
    {"reverse video", [](Tavik& t) { t.config.reverseVideo = 1; }},
    {"host status line", [](Tavik& t) { t.config.labelStatusLine = 1; }},
    {"line 25", [](Tavik& t) { t.config.labelStatusLine = 3; }},
    {"132 columns, colours", [](Tavik& t) {
         t.config.columns = 132;
         t.config.foreground = 3;
         t.config.background = 1;
     }},
};

TEST(BlockEntry, LeavesWhatTheByteEntryLeavesForRandomStreams) {
    size_t printedInAll = 0;
    for (int mode : {kModeCga, kModeGraphics, kModeMono}) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            std::mt19937 rng(seed * 31 + static_cast<uint32_t>(mode));
            const std::string stream = randomStream(rng, 20000);
            // Cut points: anywhere, so that sequences are split between blocks too.
            std::vector<size_t> cuts;
            for (size_t at = 0; at < stream.size(); at += 1 + rng() % 700) cuts.push_back(at);
            cuts.push_back(stream.size());
            const Settings& settings = kSettings[seed % std::size(kSettings)];
            const std::string context =
                "mode " + std::to_string(mode) + " seed " + std::to_string(seed) + " " + settings.name;
            auto prepare = [&](HostScript& h) {
                settings.apply(h.t);
                initModel(h.t);
            };

            // Both entries in step, compared (and their dirty marks cleared) at every cut.
            HostScript bytes(mode);
            HostScript blocks(mode);
            prepare(bytes);
            prepare(blocks);
            std::string printedBytes, printedBlocks;
            bytes.t.pc.printers.captureInto(0, &printedBytes);
            blocks.t.pc.printers.captureInto(0, &printedBlocks);
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                const std::string_view piece = std::string_view(stream).substr(cuts[i], cuts[i + 1] - cuts[i]);
                g_sentBytes = &bytes.sent;
                bytes.pushEach(piece);
                g_sentBytes = &blocks.sent;
                blocks.push(piece);
                Snapshot expected = snapshot(bytes), got = snapshot(blocks);
                expected.printed = takePrinted(printedBytes);
                got.printed = takePrinted(printedBlocks);
                printedInAll += expected.printed.size();
                expectSame(expected, got, context + " at " + std::to_string(cuts[i + 1]));
                if (::testing::Test::HasFailure()) return;
                bytes.clearDirty();
                blocks.clearDirty();
            }
        }
    }
    EXPECT_GT(printedInAll, 10000u) << "the streams should print while they run";
}

// Cases where the whole-sequence path must step aside or match the byte-wise limits.
TEST(BlockEntry, ControlSequencesAtTheEdgesOfTheFastPath) {
    const char* const cases[] = {
        "\x1b[5;10Hx",                                                 // plain
        "\x1b[;;;5;Hx",                                                 // empty parameters
        "\x1b[123456;2Hx",                                              // a number past five digits
        "\x1b[12345678901;3Hx",                                         // past seven: the last seven count
        "\x1b[99999;99999Hx",                                           // five digits, above a byte
        "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20mx",     // more parameters than it takes
        "\x1b[5\x1b[7Cx",                                               // an ESC inside
        "\x1b[5\r;3Hx",                                                 // a control inside
        "\x1b[?25lx\x1b[?25hy",                                         // a private marker
        "\x1b[12;40",                                                   // no final yet
        "\x1b[2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2H",  // past the sequence limit
        "\x1b[3;4;5c",                                                  // a final of one state only
        "\x1b[3;F\x1b[F",                                               // a final without an entry after parameters
        "\x1b[6n\x1b[5;5H\x1b[6n",                                      // replies
        // The short shapes (read at once when sixteen bytes follow ESC [, as the text
        // after each case makes sure): every state before the final, which decides
        // whether c has an action.
        "\x1b[c\x1b[7c\x1b[;c\x1b[7;c\x1b[;7c\x1b[12;345c\x1b[999;c",
        "\x1b[;H\x1b[;7H\x1b[7;H\x1b[;;H\x1b[007;08H",
        // The reset of the renditions after each rendition it undoes, and the ones that
        // are not a reset alone.
        "\x1b[4;31mu\x1b[0mx\x1b[7;44mr\x1b[mx\x1b[8;5mc\x1b[00mx\x1b[4m\x1b[;mx\x1b[7m\x1b[256mx",
        "\x1b[4m\x1b[0;mx\x1b[4m\x1b[1mx\x1b[7m\x1b[0;0mx\x1b[4m\x1b[0;32mx",
        // Editing sequences straight after a cursor position, each read at once by the
        // shortest shapes (no parameter, one digit) or not (";", two digits, a private
        // marker, a final of the byte-wise path: replies), one after another.
        "\x1b[5;10H\x1b[K\x1b[3;1H\x1b[L\x1b[7;1H\x1b[2M\x1b[4;4H\x1b[3Pabc\x1b[2;2H\x1b[9@\x1b[1K\x1b[2;9H\x1b[2J",
        "\x1b[5;5H\x1b[c\x1b[6;6H\x1b[?25l\x1b[7;7H\x1b[;K\x1b[8;8H\x1b[12P\x1b[9;9H\x1b[0Jx\x1b[1;1H\x1b[6n",
        // Each of them over text, so that every one leaves its own mark, in both shapes;
        // and an ESC that is not ESC [ before what would be such a final.
        "\x1b[1;1Hone\x1b[2;1Htwo\x1b[3;1Hthree\x1b[4;1Hfour\x1b[5;1Hfive\x1b[2;1H\x1b[L\x1b[3;1H\x1b[2L"
        "\x1b[1;1H\x1b[M\x1b[2;1H\x1b[2M\x1b[1;2H\x1b[P\x1b[2;2H\x1b[3P\x1b[3;2H\x1b[@\x1b[4;2H\x1b[4@"
        "\x1b[2;3H\x1b[K\x1b[3;3H\x1b[1K",
        "\x1b[1;1Hone\x1b[2;1Htwo\x1b[3;1Hthree\x1b[4;1Hfour\x1b[2;3H\x1b[1J\x1b[3;3H\x1b[J",
        "\x1b[1;1Hone\x1b[2;1Htwo\x1b[2;2H\x1b[J\x1b[1;1H\x1b[2J",
        "\x1b[1;1Habcdef\x1b[1;2H\x1bMK\x1b[2;2H\x1b" "D1P\x1b[3;3H\x1b(K\x1b[4;4H\x1b#L\x1b[5;5H\x1b[;M\x1b[6;6H\x1b[?J",
        // Text to the end of a row and past it, with autowrap on and off: the wrap at the
        // last column, the next row's start, below the scroll region (the cursor stays on
        // the last row), at the region's bottom (a scroll), on a double-width row.
        "\x1b[?7h\x1b[3;70Habcdefghijklmnopqrstuvwxyz\x1b[3;80Hxy\x1b[?7l\x1b[4;75Habcdefghijkl",
        "\x1b[?7h\x1b[5;10r\x1b[24;70Habcdefghijklmnopqrstuvwxyz\x1b[10;75Habcdefghijklmnop",
        "\x1b[?7h\x1b[6;1H\x1b#6\x1b[6;30Habcdefghijklmnopqrstuvwxyz\x1b[24;80Hab\x1b[1;80H\x1b[K",
        // Cursor positions to columns past 127 and past the last one, in 132 columns,
        // with values above a byte (only the low byte counts).
        "\x1b[?3h\x1b[5;130Hx\x1b[5;200Hy\x1b[6;255Hz\x1b[7;129H\x1b[8;384Hw\x1b[9;257H\x1b[;131fv",
    };
    // Each case alone, and with text after it, so that the fast path has enough bytes at
    // hand to read a short parameter part at once.
    for (const std::string after : {"", "abcdefghijklmnopqrstuvwxyz"}) {
        for (const char* c : cases) {
            HostScript bytes;
            bytes.push("\x1b[3;3H");
            bytes.pushEach(c);
            bytes.pushEach(after);
            const Snapshot expected = snapshot(bytes);
            HostScript block;
            g_sentBytes = &block.sent;
            block.push("\x1b[3;3H");
            block.push(c + after);
            expectSame(expected, snapshot(block), std::string("case ") + c + after);
        }
    }
}


// A sequence cut by the end of a block at every place, so that its first part is held
// as the byte-wise steps hold it and the rest is carried out from the next block:
// numbers of every length, empty ones, values past a byte and past 32767, many
// parameters, finals of every state, an ESC or a control inside, the limit of a
// sequence's length.
TEST(BlockEntry, ASequenceCutAnywhereEndsAsTheByteEntryLeavesIt) {
    const char* const cases[] = {
        "\x1b[12;34Hword",     "\x1b[;7Hx",          "\x1b[7;Hx",          "\x1b[;;Hx",
        "\x1b[007;00012Hx",    "\x1b[99999;300Hx",   "\x1b[65535;32768Hx", "\x1b[123456;2Hx",
        "\x1b[31;42mx",        "\x1b[0mx",           "\x1b[;mx",           "\x1b[1;2;3;4;5;6mx",
        "\x1b[Kx",             "\x1b[2Px",           "\x1b[3Lx",           "\x1b[12@x",
        "\x1b[3;4;5c",         "\x1b[7c",            "\x1b[;c",            "\x1b[6n",
        "\x1b[?25lx",          "\x1b\x1b[5;5Hx",     "\x1b[5\x1b[6;6Hx",   "\x1b[5\r;3Hx",
        "\x1b(0x",             "\x1b[2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2Hx",
        // a cursor position with enough text after it in its block to be read at once
        "\x1b[12;34Habcdefghijklmnop",
    };
    // Leading zeros that bring the final just inside and just past the limit.
    const std::string zeros[] = {"\x1b[" + std::string(60, '0') + "1;5Hx", "\x1b[" + std::string(61, '0') + "1;5Hx"};
    std::vector<std::string> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(zeros), std::end(zeros));
    const std::string before = "\x1b[3;3Habc";  // a cursor position and text before the cut
    const std::string after = "abcdefghijklmnopqrstuvwxyz\x1b[4;4H\x1b[K";
    for (const std::string& c : all) {
        const std::string stream = before + c + after;
        // The second block ends with the case (the third takes the text after it), or
        // runs on with the text.
        for (const size_t second : {before.size() + c.size(), stream.size()}) {
            for (size_t cut = before.size() + 1; cut < before.size() + c.size(); ++cut) {
                HostScript bytes;
                HostScript blocks;
                const std::string context = "case " + c + " cut at " + std::to_string(cut) + " and " + std::to_string(second);
                for (const auto& [from, to] : {std::pair{size_t{0}, cut}, std::pair{cut, second}, std::pair{second, stream.size()}}) {
                    g_sentBytes = &bytes.sent;
                    bytes.pushEach(stream.substr(from, to - from));
                    g_sentBytes = &blocks.sent;
                    blocks.push(stream.substr(from, to - from));
                    expectSame(snapshot(bytes), snapshot(blocks), context + ", block ending at " + std::to_string(to));
                }
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

}  // namespace
