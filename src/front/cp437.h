// Code page 437 as Unicode, the way a PC shows it on screen: every one of the 256 codes is
// a glyph, the control codes below 32 and 127 included (1 is a smiling face, 127 a house).
#pragma once

#include <cstdint>
#include <string>

namespace front {

// The Unicode character a PC draws for code ch (0 is drawn as a space).
char32_t cp437ToUnicode(uint8_t ch);

// The code page 437 code of a Unicode character, or -1 when the code page has none.
// Plain ASCII 32..126 maps to itself.
int unicodeToCp437(char32_t c);

// Appends c to out as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// Decodes one UTF-8 character from s at i, advancing i. Returns U+FFFD for a malformed
// sequence (consuming one byte) and -1 when s ends inside a sequence (i unchanged).
long decodeUtf8(const std::string& s, size_t& i);

}  // namespace front
