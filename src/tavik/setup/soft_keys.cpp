// The soft-key bar.
#include "tavik/setup/soft_keys.h"

#include "tavik/screen/output.h"
#include "tavik/tavik.h"

namespace tavik {

// Paints rows 22 to 24: the key names first, at fixed places, then both label lines of each key,
// one above the other, at its entry in `columns`.
void drawSoftKeyBar(Tavik& t, const SoftKeys& keys, const std::array<int, 8>& columns) {
    putString(t, 1, 22, 0,
              "   F1       F2       F3       F4                F5       F6       F7       F8   ",
              0x0E);
    for (size_t k = 0; k < keys.size(); ++k) {
        putString(t, 1, 23, columns[k], keys[k].line1, 0x70);
        putString(t, 1, 24, columns[k], keys[k].line2, 0x70);
    }
}

}  // namespace tavik
