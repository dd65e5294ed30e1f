// Small text helpers shared by the virtual PC and the presenters (settings and key names
// are matched without regard to case).
#pragma once

#include <cctype>
#include <string_view>

namespace pc {

inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace pc
