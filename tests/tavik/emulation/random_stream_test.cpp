// Randomized host streams over every state: floods of ESC, of digits and of ";", cut and
// restarted sequences, collecting sequences, random bytes. After every chunk the model
// and the interpreter must be in range, and a run of plain letters must bring the
// interpreter back to the ground state.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/host_script.h"

using namespace tavik;
using namespace tavik::test;

namespace {

// Pieces the generator strings together.
const char* const kFinals = "ABCDEFHJKLMPZbcfhilmnpqrsvx@|:";
const char* const kPieces[] = {
    "\x1b[", "\x1b[?", "\x1b[>", "\x1b(", "\x1b)", "\x1b#", "\x1b", ";", "0", "1", "3", "9", "\x1b" "7", "\x1b" "8",
    "\x1b" "c", "\x1bM", "\x1b" "D", "\x1b" "E", "\x1b#8", "\x1b#6", "\x1b#3", "\x1b[?3h", "\x1b[?3l", "\x1b[?6h",
    "\x1b[?7l", "\x1b[?5h", "\x1b[?5l", "\x1b[4h", "\x1b[4l", "\x1b[13h", "\x1b[13l", "\x1b[7m", "\x1b[0m",
    "\x1b[31;42m", "\x1b[8m", "\x1b[4m", "\x1b(0", "\x1b)0", "\x0e", "\x0f", "\r", "\n", "\b", "\t", "\x18",
    "\x1b[26;5|", "\x1b[25;9|", "\x1b[16;40|", "\x1b[1;40;0;1q", "\x1b[9;3;0;0q", "\x1b[40;5;0;2q", "\x1b[20;5;0;3q",
    "\x1b[2;2v", "\x1b[1p", "\x1b[2p", "\x1b[1;1x", "\x1b[25;80x", "\x1b[28;3x", "\x1b[30;132x", "\x1b[2;24r", "\x1b[20;4r", "\x1b[99;99H",
    "\x1b[255@", "\x1b[255P", "\x1b[255L", "\x1b[255M", "\x1b[255b", "\x1b[J", "\x1b[1J", "\x1b[2J", "\x1b[K",
    "\x1b[1K", "\x1b[2K", "\x1b[6n", "\x1b[c", "\x1b[>c", "\x1b[s", "\x1b[F", "\x1b[?15n", "\x1b[5i", "\x1b[4i",
    "\x1b[?5i", "\x1b[?4i", "\x12", "\x14", "\x1b[12l", "\x1b[20h", "\x1b[20l",
};

std::string randomChunk(std::mt19937& rng) {
    std::string s;
    const int kind = static_cast<int>(rng() % 10);
    const int len = 1 + static_cast<int>(rng() % 200);
    switch (kind) {
    case 0:  // random bytes
        for (int i = 0; i < len; ++i) s.push_back(static_cast<char>(rng() & 0xFF));
        break;
    case 1:  // a flood of ESC
        s.assign(static_cast<size_t>(len), '\x1b');
        break;
    case 2:  // a flood of digits and ";" inside a sequence
        s = (rng() & 1) ? "\x1b[" : "\x1b[?";
        for (int i = 0; i < len; ++i) s.push_back((rng() % 4) ? static_cast<char>('0' + rng() % 10) : ';');
        if (rng() & 1) s.push_back(kFinals[rng() % std::char_traits<char>::length(kFinals)]);
        break;
    case 3:  // a CSI with random numbers and a random final
        s = "\x1b[";
        for (int i = 0, n = static_cast<int>(rng() % 5); i < n; ++i) {
            if (i) s.push_back(';');
            s += std::to_string(rng() % 70000);
        }
        s.push_back(kFinals[rng() % std::char_traits<char>::length(kFinals)]);
        break;
    default:  // known pieces, possibly cut short
        for (int i = 0, n = 1 + static_cast<int>(rng() % 8); i < n; ++i) {
            std::string piece = kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])];
            if (rng() % 4 == 0) piece.resize(rng() % (piece.size() + 1));
            s += piece;
            if (rng() % 3 == 0) s += "text";
        }
        break;
    }
    return s;
}

bool groundOrCollecting(int state) {
    return (state >= kGround && state <= kCsiGreater) || state == kActEditKeyString || state == kActEnterKeyString ||
           state == kActFKeyString || state == kActFKeyLabel;
}

void checkInvariants(const HostScript& h, const std::string& context) {
    const ScreenModel& m = h.t.screen;
    const ParserState& p = h.t.parser;
    ASSERT_GE(m.cursorRow, 0) << context;
    ASSERT_LT(m.cursorRow, kTableRows) << context;
    ASSERT_GE(m.cursorCol, 0) << context;
    ASSERT_LT(m.cursorCol, kModelCols) << context;
    ASSERT_LE(0, m.scrollTop) << context;
    ASSERT_LE(m.scrollTop, m.scrollBottom) << context;
    ASSERT_LT(m.scrollBottom, m.hostRows) << context;
    ASSERT_LE(m.panColumn, 52) << context;
    for (uint8_t a : m.lineAttr) ASSERT_LE(a, 3) << context;
    ASSERT_TRUE(m.g0Set < kDesignations && m.g1Set < kDesignations) << context;
    ASSERT_TRUE(groundOrCollecting(p.parserState)) << p.parserState << " " << context;
    ASSERT_GE(p.paramTop, -1) << context;
    ASSERT_LT(p.paramTop, kParamStackSize) << context;
    ASSERT_LT(p.digitLength, kDigitStringSize) << context;
    ASSERT_LT(p.sequenceLength, kMaxSequenceLength) << context;
    ASSERT_LE(p.controllerLength, kControllerBufferSize - 1) << context;
}

// Layouts beside the factory one: the rows and columns the streams can reach differ.
enum class Layout { Factory, Line25, Tall, Wide132 };

void runStream(int displayMode, uint32_t seed, size_t totalBytes, Layout layout = Layout::Factory) {
    HostScript h(displayMode);
    h.t.config.printerDestination = 0;
    switch (layout) {
    case Layout::Factory:
        break;
    case Layout::Line25:  // 25 host rows, the status row at 25
        h.t.config.labelStatusLine = 3;
        break;
    case Layout::Tall:  // graphics view, encoding on, labels off: rows up to 29
        h.t.config.encoding = 1;
        h.t.config.labels = 0;
        break;
    case Layout::Wide132:
        h.t.config.columns = 132;
        break;
    }
    applyModelGeometry(h.t);
    std::mt19937 rng(seed);
    size_t fed = 0;
    int chunk = 0;
    while (fed < totalBytes) {
        const std::string s = randomChunk(rng);
        // Alternate the block entry and the byte entry.
        (chunk++ & 1) ? h.push(s) : h.pushEach(s);
        fed += s.size();
        checkInvariants(h, "mode " + std::to_string(displayMode) + " layout " + std::to_string(static_cast<int>(layout)) +
                               " seed " + std::to_string(seed) + " chunk " + std::to_string(chunk));
        if (::testing::Test::HasFatalFailure()) return;
        if (chunk % 64 == 0) {
            // Letters have no class: any sequence ends, any collection fills up.
            h.push(std::string(60, 'a'));
            ASSERT_EQ(h.state(), kGround) << "seed " << seed << " chunk " << chunk;
            h.takeSent();
            h.takeConsole();
        }
    }
}

}  // namespace

TEST(RandomStream, InvariantsHoldInEveryDisplayFamily) {
    const size_t perMode = 600000;
    for (int mode : {kModeCga, kModeMono, kModeGraphics, kModeWide}) {
        runStream(mode, 1234u + static_cast<uint32_t>(mode), perMode);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(RandomStream, InvariantsHoldInEveryLayout) {
    const size_t perLayout = 300000;
    runStream(kModeCga, 77u, perLayout, Layout::Line25);
    if (::testing::Test::HasFatalFailure()) return;
    runStream(kModeGraphics, 78u, perLayout, Layout::Tall);
    if (::testing::Test::HasFatalFailure()) return;
    runStream(kModeGraphics, 79u, perLayout, Layout::Wide132);
    if (::testing::Test::HasFatalFailure()) return;
    runStream(kModeWide, 80u, perLayout, Layout::Wide132);
}

TEST(RandomStream, DigitAndEscFloods) {
    HostScript h;
    // A million digits after one CSI: the sequence ends at its 66th byte, the rest is text.
    std::string flood = "\x1b[" + std::string(1000000, '7');
    h.push(flood);
    EXPECT_EQ(h.state(), kGround);
    EXPECT_EQ(h.ch(0, 0), '7');
    // ESC floods restart the sequence each time and never overflow.
    h.push(std::string(100000, '\x1b'));
    EXPECT_EQ(h.state(), kEscape);
    h.push("[2J");
    EXPECT_EQ(h.state(), kGround);
    EXPECT_EQ(h.text(0), "");
}
