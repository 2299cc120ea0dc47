#include "localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "platform/Runtime.h"

namespace tenfold {

void LocalizationManager::onCreated() {
    Runtime& rt = runtime();
    Localization& l = rt.statics<Localization>();
    if (l.localization) return;  // an earlier scene loaded it
    if (rt.prefs().hasKey("Language"))
        l.SelectedLanguage = rt.prefs().getInt("Language");
    else
        l.SelectedLanguage = LanguageOfSystem(rt.app().systemLanguage);
    LoadLocalization();
}

void LocalizationManager::LoadLocalization() {
    Localization& l = runtime().statics<Localization>();
    l.localization = textFile ? textFile : std::make_shared<const LocalizationTable>();
}

std::string LocalizationManager::GetTranslate(Runtime& rt, std::string_view key, int languageId) {
    const Localization& l = rt.statics<Localization>();
    if (!l.localization) return std::string(key);
    const auto it = l.localization->entries.find(key);
    if (it == l.localization->entries.end()) return std::string(key);
    const int index = languageId == -1 ? l.SelectedLanguage : languageId;
    if (index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return std::string(key);
    return it->second[static_cast<std::size_t>(index)];
}

void LocalizationManager::SetLanguage(Runtime& rt, int id) {
    Localization& l = rt.statics<Localization>();
    l.SelectedLanguage = id;
    if (l.OnLanguageChange.size() > 0) l.OnLanguageChange.emit();
}

std::int32_t LocalizationManager::SelectedLanguage(Runtime& rt) {
    return rt.statics<Localization>().SelectedLanguage;
}

int LocalizationManager::LanguageOfSystem(std::string_view system) {
    std::string lower(system);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    auto startsWith = [&](std::string_view p) { return lower.rfind(p, 0) == 0; };
    return startsWith("ru") || startsWith("uk") || lower == "russian" || lower == "ukrainian" ? 1 : 0;
}

}  // namespace tenfold
