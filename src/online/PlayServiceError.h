// Why a cloud slot cannot be opened: a set of flags, several at once.
#pragma once

#include <cstdint>
#include <string>

namespace tenfold {

enum class PlayServiceError : std::uint8_t {
    None = 0,
    Timeout = 1,
    NotAuthenticated = 2,
    SaveGameNotEnabled = 4,
    CloudSaveNameNotSet = 8,
};

constexpr PlayServiceError operator|(PlayServiceError a, PlayServiceError b) {
    return static_cast<PlayServiceError>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasFlag(PlayServiceError set, PlayServiceError flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// "None", one flag's name, or the names of the set flags from the lowest, joined by ", ".
std::string playServiceErrorText(PlayServiceError flags);

}  // namespace tenfold
