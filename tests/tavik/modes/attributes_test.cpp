// Character attributes (SGR), screen reverse and their shared reverse flag, in the colour
// text view (CGA), where the factory white-on-black default normalises to 0x0F.
#include <gtest/gtest.h>

#include "e2e/terminal.h"

namespace {

using e2e::Terminal;

// Bits 0-2 hold the foreground, bit 3 intensity, bits 4-6 the background and bit 7 blink. 0x0F is
// therefore foreground 7 with 0x08 added, on background 0.
constexpr uint8_t kDefault = 0x0F;  // light grey on black, intensity added for colour text

TEST(Attributes, ResetFormsAllRestoreTheDefault) {
    // An omitted parameter counts as 0, so the empty forms must reset just as the explicit zeros
    // do.
    for (const char* reset : {"\033[m", "\033[0m", "\033[;m", "\033[0;0m"}) {
        Terminal term;
        // Blink, reverse, underline, conceal and both colours are all turned on first, so that a
        // reset which misses one of them fails a check below.
        term.feed("\033[5;7;4;8;31;42m");
        term.feed(reset);
        const auto& s = term.t.screen;
        EXPECT_EQ(s.currentAttr, kDefault) << reset;
        EXPECT_FALSE(s.attrReversed) << reset;
        EXPECT_FALSE(s.underline) << reset;
        EXPECT_FALSE(s.concealed) << reset;
        EXPECT_EQ(term.t.parser.parserState, 0) << reset;
    }
}

TEST(Attributes, ReverseTwiceThenOffRestoresColoursBlinkAndIntensity) {
    Terminal term;
    term.feed("\033[5;36;41m");  // blink, cyan (PC 3) on red (PC 4)
    const uint8_t before = term.t.screen.currentAttr;
    EXPECT_EQ(before, 0x80 | 0x40 | 0x08 | 0x03);
    // The second 7 must find the reverse flag already set and do nothing. Swapping twice would
    // give 0xCB again instead of 0xBC. Only the two colour fields trade places; blink and
    // intensity keep their bits.
    term.feed("\033[7;7m");
    EXPECT_EQ(term.t.screen.currentAttr, 0x80 | 0x30 | 0x08 | 0x04) << "reversed once";
    term.feed("\033[27m");
    EXPECT_EQ(term.t.screen.currentAttr, before);
    EXPECT_FALSE(term.t.screen.attrReversed);
}

TEST(Attributes, ColourGoesToTheSwappedFieldWhileReversed) {
    Terminal term;
    term.feed("\033[31m");
    EXPECT_EQ(term.t.screen.currentAttr & 0x07, 4) << "ANSI red is PC colour 4";
    term.feed("\033[0;7m\033[31m");
    EXPECT_EQ((term.t.screen.currentAttr >> 4) & 0x07, 4) << "background field of the swapped attribute";
    term.feed("\033[27m");
    EXPECT_EQ(term.t.screen.currentAttr & 0x07, 4) << "red is the foreground again";
}

TEST(Attributes, UnsupportedRenditionsChangeNothing) {
    Terminal term;
    // Starting from a colour other than the default exposes a parameter that wrongly acts as a
    // reset, as well as one that sets something.
    term.feed("\033[33m");
    const uint8_t before = term.t.screen.currentAttr;
    term.feed("\033[1m\033[2;3;9;38;48;90;107m");
    EXPECT_EQ(term.t.screen.currentAttr, before);
}

// The state expected after feeding seq to a fresh terminal, which starts at kDefault with both
// flags off.
struct SgrCase {
    const char* seq;
    uint8_t attr;
    bool underline, concealed;
};

TEST(Attributes, TableOfRenditions) {
    const SgrCase cases[] = {
        {"\033[4m", kDefault, true, false},
        {"\033[4;24m", kDefault, false, false},
        {"\033[5m", 0x80 | kDefault, false, false},
        {"\033[5;25m", kDefault, false, false},
        {"\033[8m", kDefault, false, true},
        {"\033[8;28m", kDefault, false, false},
        {"\033[32;44m", 0x10 | 0x08 | 0x02, false, false},  // green on blue
        {"\033[32;44;39;49m", kDefault, false, false},
        {"\033[32;44;22m", kDefault, false, false},         // 22: default colours
        {"\033[4;22m", kDefault, true, false},              // ... flags stay
        {"\033[30;40m", 0x08, false, false},  // equal fields: intensity neither added nor taken
    };
    for (const SgrCase& c : cases) {
        // A new terminal for each row keeps flags and colours from leaking into the next case.
        Terminal term;
        term.feed(c.seq);
        EXPECT_EQ(term.t.screen.currentAttr, c.attr) << c.seq;
        EXPECT_EQ(term.t.screen.underline, c.underline) << c.seq;
        EXPECT_EQ(term.t.screen.concealed, c.concealed) << c.seq;
    }
}

TEST(Attributes, ConcealedTextIsWrittenForegroundOnBackground) {
    Terminal term;
    term.feed("\033[31;44;8mX");
    // Concealment shows in the attribute stored with the cell, so the test reads the model and not
    // currentAttr. Equal colour fields make the glyph invisible.
    const uint8_t a = term.modelAttr(0, 0);
    EXPECT_EQ(a & 0x07, (a >> 4) & 0x07);
}

TEST(Attributes, ManyEmptyParametersEndOnGround) {
    // 62 empty parameters and a 5: the sequence stays under the length limit; only the
    // first 60 are read (all resets), and the text after it prints normally.
    Terminal term;
    term.feed("\033[" + std::string(62, ';') + "5mA");
    EXPECT_EQ(term.t.parser.parserState, 0);
    EXPECT_EQ(term.modelRow(0, 1), "A");
    // The mask drops the blink bit, so this compares colours and intensity only.
    EXPECT_EQ(term.t.screen.currentAttr & 0x7F, kDefault);
}

TEST(ScreenReverse, ReversesEveryCellAndBack) {
    Terminal term;
    // C gets a blue background so that the two sampled cells have different colour pairs, and each
    // must be swapped by its own values.
    term.feed("AB\033[44mC");
    const uint8_t a0 = term.modelAttr(0, 0), c2 = term.modelAttr(0, 2);
    term.feed("\033[?5h");
    EXPECT_EQ(term.t.config.reverseVideo, 1);
    EXPECT_TRUE(term.t.screen.attrReversed);
    EXPECT_EQ((term.modelAttr(0, 0) >> 4) & 7, a0 & 7) << "foreground became background";
    EXPECT_EQ(term.modelAttr(0, 2) & 7, (c2 >> 4) & 7);
    term.feed("\033[?5l");
    EXPECT_EQ(term.t.config.reverseVideo, 0);
    EXPECT_FALSE(term.t.screen.attrReversed);
    EXPECT_EQ(term.modelAttr(0, 0), a0);
    EXPECT_EQ(term.modelAttr(0, 2), c2);
}

TEST(ScreenReverse, UnderReverseRenditionOnlySetsTheOption) {
    Terminal term;
    term.feed("AB\033[7m");
    const uint8_t a0 = term.modelAttr(0, 0);
    const uint8_t cur = term.t.screen.currentAttr;
    // SGR 7 has already set the shared reverse flag, so the option is stored but neither the cells
    // nor the current attribute are swapped again.
    term.feed("\033[?5h");
    EXPECT_EQ(term.t.config.reverseVideo, 1);
    EXPECT_EQ(term.modelAttr(0, 0), a0) << "the screen is not reversed";
    EXPECT_EQ(term.t.screen.currentAttr, cur);
}

TEST(ScreenReverse, DefaultAttributeFollowsTheOption) {
    Terminal term;
    // The reset builds its default from the option: foreground 0 on background 7, with no
    // intensity bit, where the unreversed default has 0x08.
    term.feed("\033[?5h\033[m");
    EXPECT_EQ(term.t.screen.currentAttr, 0x70) << "black on light grey";
}

}  // namespace
