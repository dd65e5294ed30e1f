/*
 * Converts characters between code page 437, Unicode and UTF-8. The table in pc/video_cp437.h
 * serves one direction directly and, sorted on first need, the other by binary search. The UTF-8
 * functions work on code points and don't depend on the tables.
 */
#include "front/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "pc/video_cp437.h"

namespace front {

namespace {

// The reverse table, sorted by Unicode value, built once.
struct Reverse {
    std::array<std::pair<char32_t, uint8_t>, 256> entries{};
    Reverse() {
        for (int i = 0; i < 256; ++i)
            entries[i] = {pc::kCp437ToUnicode[i], static_cast<uint8_t>(i)};
        // Of the codes drawn blank only 32 gives back the space; 255 is the no-break space.
        entries[0].first = 0;
        // Pairs compare by Unicode value first, then by code, which is the order lower_bound
        // relies on.
        std::sort(entries.begin(), entries.end());
    }
};

}  // namespace

char32_t cp437ToUnicode(uint8_t ch) {
    // 255 is a blank glyph: shown (and written to text snapshots) as a plain space.
    return ch == 0xFF ? U' ' : pc::kCp437ToUnicode[ch];
}

int unicodeToCp437(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    static const Reverse reverse;
    auto it = std::lower_bound(reverse.entries.begin(), reverse.entries.end(),
                               std::pair<char32_t, uint8_t>{c, 0});
    // Entry 0 was given the value 0, so without the last test U+0000 would be found and returned
    // as code 0.
    if (it == reverse.entries.end() || it->first != c || c == 0) return -1;
    return it->second;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+2588 becomes E2 96 88.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Call with i inside the string. On success i moves past the whole sequence.
long decodeUtf8(const std::string& s, size_t& i) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        // The sequence is cut off: i stays put, so the caller can retry once more bytes have
        // arrived.
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so E2 41 gives U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += len;
    return static_cast<long>(c);
}

}  // namespace front
