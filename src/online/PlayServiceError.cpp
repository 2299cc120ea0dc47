#include "online/PlayServiceError.h"

#include <array>
#include <utility>

namespace tenfold {

std::string playServiceErrorText(PlayServiceError flags) {
    static constexpr std::array<std::pair<PlayServiceError, const char*>, 4> kNames = {{
        {PlayServiceError::Timeout, "Timeout"},
        {PlayServiceError::NotAuthenticated, "NotAuthenticated"},
        {PlayServiceError::SaveGameNotEnabled, "SaveGameNotEnabled"},
        {PlayServiceError::CloudSaveNameNotSet, "CloudSaveNameNotSet"},
    }};
    std::string text;
    for (const auto& [flag, name] : kNames) {
        if (!hasFlag(flags, flag)) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    // Bits above the named flags have no name; only a set without any named one reads "None".
    return text.empty() ? "None" : text;
}

}  // namespace tenfold
