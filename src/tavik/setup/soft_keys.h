// The soft-key bar of the setup screens: the key names on row 22 and, for each of F1 to
// F8, a label of two lines of 8 characters on rows 23 and 24.
#pragma once

#include <array>

namespace tavik {

struct Tavik;

struct SoftKey {
    const char* line1;  // row 23
    const char* line2;  // row 24
};
using SoftKeys = std::array<SoftKey, 8>;

// Where the labels of F1 to F8 start; columns 36 to 44 are the screen's own.
inline constexpr std::array<int, 8> kSoftKeyColumns = {0, 9, 18, 27, 45, 54, 63, 72};

// Row 22 "   F1       F2 ..." in 0x0E, then each label in 0x70 at its column.
void drawSoftKeyBar(Tavik& t, const SoftKeys& keys,
                    const std::array<int, 8>& columns = kSoftKeyColumns);

}  // namespace tavik
