/*
 * Looks up translated texts, fills in their placeholder and formats countdowns.
 */
#include "heroes/HeroTexts.h"

#include <fmt/format.h>

#include "localization/LocalizationManager.h"

namespace tenfold {

std::string heroText(Runtime& rt, std::string_view key) {
    return LocalizationManager::GetTranslate(rt, key, -1);
}

std::string heroText(Runtime& rt, std::string_view key, const std::string& value) {
    std::string text = heroText(rt, key);
    // Replaces the first "{0}" only; a translation without one is returned unchanged and the value
    // is dropped.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string countdownText(std::int32_t s) {
    const std::int32_t hours = s / 3600;
    // For 3725 seconds: 1 hour, 62 - 60 = 2 minutes and 5 seconds, giving "01:02:05".
    const std::int32_t minutes = s / 60 - hours * 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, s % 60);
}

}  // namespace tenfold
