/*
 * Parses "#" colour texts strictly: another length or a non-hex digit gives nullopt, never a
 * partly filled colour.
 */
#include "platform/widgets/Color.h"

namespace tenfold {

std::optional<Color> Color::fromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha keeps its 1 when only six digits follow. "#FF8000" gives 255/255 = 1, 128/255 = about
    // 0.502, 0 and alpha 1.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = nibble(hex[i + 1]);
        const int lo = i + 2 < hex.size() ? nibble(hex[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        if (i + 3 >= hex.size()) break;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace tenfold
