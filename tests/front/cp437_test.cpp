// Code page 437 as the PC shows it, to Unicode and back, and the UTF-8 helpers.
#include "front/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace front {
namespace {

// Checks code page 437 against hand-written glyphs, then sends codes 1 to 254 to Unicode and back.
// The UTF-8 test stands apart: it builds a string character by character and decodes it with an
// index that decodeUtf8 moves itself.
TEST(Cp437, ShowsControlCodesAsTheirPcGlyphs) {
    const char32_t low[32] = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
                              U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
                              U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(cp437ToUnicode(static_cast<uint8_t>(i)), low[i]) << i;
    EXPECT_EQ(cp437ToUnicode(0x7F), U'⌂');
}

TEST(Cp437, MapsTheUpperHalf) {
    struct {
        uint8_t code;
        char32_t uni;
    } cases[] = {{0x80, U'Ç'}, {0x9C, U'£'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'},
                 {0xC5, U'┼'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'}, {0xE1, U'ß'},
                 {0xE6, U'µ'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}};
    for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.code), c.uni) << int(c.code);
    // Every code but the blanks (0, 32, 255) has a glyph of its own.
    std::set<char32_t> seen;
    for (int i = 1; i < 255; ++i)
        if (i != 32) {
            EXPECT_TRUE(seen.insert(cp437ToUnicode(static_cast<uint8_t>(i))).second) << i;
        }
}

TEST(Cp437, ReverseMapGivesTheCodeBack) {
    // Code 0 is left out because it shows a space just as 32 does, and a space can lead back to
    // only one of them.
    for (int i = 1; i < 255; ++i)
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(i))), i) << i;
    EXPECT_EQ(unicodeToCp437(U'A'), 'A');
    // A character outside the code page gives -1, which no code can be.
    EXPECT_EQ(unicodeToCp437(U'€'), -1);
    EXPECT_EQ(unicodeToCp437(0x1F600), -1);
}

TEST(Utf8, EncodesAndDecodesAndRejectsMalformedBytes) {
    std::string s;
    for (char32_t c : {U'a', U'£', U'═', U'😀'}) appendUtf8(s, c);
    // The four characters take one, two, three and four bytes.
    EXPECT_EQ(s, "a\xc2\xa3\xe2\x95\x90\xf0\x9f\x98\x80");
    size_t i = 0;
    EXPECT_EQ(decodeUtf8(s, i), 'a');
    EXPECT_EQ(decodeUtf8(s, i), 0xA3);
    EXPECT_EQ(decodeUtf8(s, i), 0x2550);
    EXPECT_EQ(decodeUtf8(s, i), 0x1F600);
    EXPECT_EQ(i, s.size());

    std::string bad = "\x80\xc2x";
    i = 0;
    // Each malformed byte costs one step of the index, so the x after the broken lead byte is
    // still read.
    EXPECT_EQ(decodeUtf8(bad, i), 0xFFFD);  // a stray continuation byte
    EXPECT_EQ(decodeUtf8(bad, i), 0xFFFD);  // a lead byte without its continuation
    EXPECT_EQ(decodeUtf8(bad, i), 'x');
    std::string cut = "\xe2\x95";
    i = 0;
    EXPECT_EQ(decodeUtf8(cut, i), -1);  // more bytes needed
    // The index stays put, so a caller can append the missing byte and decode again.
    EXPECT_EQ(i, 0u);
}

}  // namespace
}  // namespace front
