/*
 * Holds a colour as four float channels, opaque white by default and compared exactly, without
 * tolerance.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tenfold {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static std::optional<Color> fromHex(std::string_view hex);  // "#RRGGBB" or "#RRGGBBAA"
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace tenfold
