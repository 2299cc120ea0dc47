// The selected language and the lookups of every player-facing text. The table and the selected
// language are process-wide (rt.statics<Localization>()); the component on the game's object
// chooses the language once at the first start of the process: the run's forced language (the
// --lang of the driver and the client) wins, then the stored "Language" (the player's choice in
// the settings), then the system language (1 for Russian and Ukrainian, 0 for any other).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "localization/LocalizationTable.h"
#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class PrefStore;
class Runtime;

struct Localization {
    std::int32_t SelectedLanguage = 0;
    std::shared_ptr<const LocalizationTable> localization;  // null until loaded
    // Whether the table was built from the resource: an empty one of a scene without it does not
    // count as loaded, and the next scene with the resource loads it.
    bool fromResource = false;
    Signal<> OnLanguageChange;
    // The language the player chose in the settings, as stored under "Language"; none while the
    // game follows the system's language.
    std::optional<std::int32_t> chosenLanguage;
};

class LocalizationManager : public Component {
public:
    static constexpr const char* kLanguageKey = "Language";

    std::shared_ptr<const LocalizationTable> textFile;  // the content's table

    void onCreated() override;

    void LoadLocalization();

    // The translation of key at languageId (-1: the selected language); the key itself when the
    // table lacks it or the entry has no translation at that index.
    static std::string GetTranslate(Runtime& rt, std::string_view key, int languageId = -1);
    // The translation with "{0}", "{1}", ... replaced by the arguments in order.
    static std::string GetTranslateWith(Runtime& rt, std::string_view key,
                                        std::initializer_list<std::string> arguments);
    // Selects a language and refreshes every live label; the store is not written.
    static void SetLanguage(Runtime& rt, int id);
    // The settings' language switch: selects the language and stores it as the player's choice,
    // which the next start of the game reads.
    static void ChooseLanguage(Runtime& rt, int id);
    static std::int32_t SelectedLanguage(Runtime& rt);

    // 1 for a Russian or Ukrainian system language ("ru", "uk", "ru_RU.UTF-8", "Russian"), else 0.
    static int LanguageOfSystem(std::string_view systemLanguage);
    // The stored choice when it names one of the table's languages; a value outside counts as none.
    static std::optional<std::int32_t> StoredLanguage(const PrefStore& store, int languageCount);
};

}  // namespace tenfold
