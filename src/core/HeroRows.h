// How many hero rows the elevations have opened: the hero list shows its first rows only, more
// with every elevation up to the eleventh.
#pragma once

#include <array>
#include <cstdint>

namespace tenfold {

inline std::int32_t heroRowsOpen(std::int32_t elevations) {
    static constexpr std::array<std::int32_t, 12> kRows = {1, 3, 6, 9, 11, 14, 17, 20, 23, 26, 28, 29};
    if (elevations <= 0) return kRows[0];
    if (elevations >= 11) return kRows[11];
    return kRows[static_cast<std::size_t>(elevations)];
}

}  // namespace tenfold
