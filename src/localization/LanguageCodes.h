// The languages of the game by their codes, in the order of the translations of the table: the
// --lang option of the driver and the client names them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tenfold {

inline constexpr std::array<std::string_view, 2> kLanguageCodes = {"en", "ru"};

// The index of a language code ("ru" is 1), or nothing for a code the game has no language for.
inline std::optional<int> languageOfCode(std::string_view code) {
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == code) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace tenfold
