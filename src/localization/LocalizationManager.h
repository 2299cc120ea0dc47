// The selected language and the lookups of every player-facing text. The table and the selected
// language are process-wide (rt.statics<Localization>()); the component on the game's object
// chooses the language once at the first start of the process: a stored "Language" wins, else
// the system language (1 for Russian and Ukrainian, 0 for any other).
#pragma once

#include <memory>
#include <string>

#include "localization/LocalizationTable.h"
#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class Runtime;

struct Localization {
    std::int32_t SelectedLanguage = 0;
    std::shared_ptr<const LocalizationTable> localization;  // null until loaded
    Signal<> OnLanguageChange;
};

class LocalizationManager : public Component {
public:
    std::shared_ptr<const LocalizationTable> textFile;  // the content's table

    void onCreated() override;

    void LoadLocalization();

    // The translation of key at languageId (-1: the selected language); the key itself when the
    // table lacks it or the entry has no translation at that index.
    static std::string GetTranslate(Runtime& rt, std::string_view key, int languageId = -1);
    static void SetLanguage(Runtime& rt, int id);
    static std::int32_t SelectedLanguage(Runtime& rt);

    // 1 for a Russian or Ukrainian system language ("ru", "uk", "ru_RU.UTF-8", "Russian"), else 0.
    static int LanguageOfSystem(std::string_view systemLanguage);
};

}  // namespace tenfold
