/*
 * Picks the language for the process, holds the shared translation table and answers text lookups
 * from it. The component fills the shared state when created; the static functions then read or
 * change that state through the runtime, and a language change is announced by OnLanguageChange.
 */
#include "localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "platform/PrefStore.h"
#include "platform/Runtime.h"

namespace tenfold {

void LocalizationManager::onCreated() {
    Runtime& rt = runtime();
    Localization& l = rt.statics<Localization>();
    if (l.localization && l.fromResource) return;  // an earlier scene loaded it
    // Without a table the language count is 0, so no stored choice is accepted.
    l.chosenLanguage = StoredLanguage(rt.prefs(), textFile ? textFile->languageCount() : 0);
    // A forced language changes only the selection; chosenLanguage keeps the player's own choice.
    if (rt.app().forcedLanguage)
        l.SelectedLanguage = *rt.app().forcedLanguage;
    else if (l.chosenLanguage)
        l.SelectedLanguage = *l.chosenLanguage;
    else
        l.SelectedLanguage = LanguageOfSystem(rt.app().systemLanguage);
    LoadLocalization();
    // Labels of the scene built before the game's objects were created showed their keys.
    if (l.OnLanguageChange.size() > 0) l.OnLanguageChange.emit();
}

void LocalizationManager::LoadLocalization() {
    Localization& l = runtime().statics<Localization>();
    // An empty table stands in for a missing one, so lookups return their keys, while fromResource
    // stays false and lets a later scene load the real table.
    l.localization = textFile ? textFile : std::make_shared<const LocalizationTable>();
    l.fromResource = textFile != nullptr;
}

std::string LocalizationManager::GetTranslate(Runtime& rt, std::string_view key, int languageId) {
    const Localization& l = rt.statics<Localization>();
    if (!l.localization) return std::string(key);
    const auto it = l.localization->entries.find(key);
    if (it == l.localization->entries.end()) return std::string(key);
    const int index = languageId == -1 ? l.SelectedLanguage : languageId;
    // An entry may hold fewer translations than there are languages, so the index is checked
    // against the entry itself.
    if (index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return std::string(key);
    return it->second[static_cast<std::size_t>(index)];
}

std::string LocalizationManager::GetTranslateWith(Runtime& rt, std::string_view key,
                                                  std::initializer_list<std::string> arguments) {
    std::string text = GetTranslate(rt, key);
    std::size_t index = 0;
    for (const std::string& argument : arguments) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search goes on behind the inserted text, so an argument that contains its own mark
        // is not replaced again without end.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + argument.size()))
            text.replace(at, mark.size(), argument);
    }
    return text;
}

void LocalizationManager::SetLanguage(Runtime& rt, int id) {
    Localization& l = rt.statics<Localization>();
    l.SelectedLanguage = id;
    // The selection is written before the signal, because listeners read it while they refresh.
    if (l.OnLanguageChange.size() > 0) l.OnLanguageChange.emit();
}

void LocalizationManager::ChooseLanguage(Runtime& rt, int id) {
    rt.statics<Localization>().chosenLanguage = id;
    rt.prefs().setInt(kLanguageKey, id);
    SetLanguage(rt, id);
}

std::int32_t LocalizationManager::SelectedLanguage(Runtime& rt) {
    return rt.statics<Localization>().SelectedLanguage;
}

int LocalizationManager::LanguageOfSystem(std::string_view system) {
    // The language part of a locale name: "ru" of "ru_RU.UTF-8@euro", "uk" of "uk-UA".
    std::string lower(system.substr(0, system.find_first_of("_.@-")));
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "ru" || lower == "uk" || lower == "russian" || lower == "ukrainian" ? 1 : 0;
}

std::optional<std::int32_t> LocalizationManager::StoredLanguage(const PrefStore& store, int languageCount) {
    if (!store.hasKey(kLanguageKey)) return std::nullopt;
    const std::int32_t stored = store.getInt(kLanguageKey, -1);
    // With two languages only 0 and 1 pass; a choice stored for a language the table lacks falls
    // back as if none had been made.
    if (stored < 0 || stored >= languageCount) return std::nullopt;
    return stored;
}

}  // namespace tenfold
