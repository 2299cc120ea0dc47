#include "localization/LocalizedText.h"

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void LocalizedText::onCreated() {
    text = object().getComponent<Label>();
    if (text && key.empty()) key = text->text;  // a label authored with its key as its text
    Localize();
}

void LocalizedText::onStarted() {
    languageChange_ =
        runtime().statics<Localization>().OnLanguageChange.connect([this] { OnLanguageChange(); });
    // A label of the scene may be created before the game's manager has loaded the table.
    Localize();
}

void LocalizedText::OnLanguageChange() {
    Localize();
}

void LocalizedText::Localize(std::optional<std::string> newKey) {
    if (!text) Init();
    if (newKey) key = *newKey;
    if (text) text->text = LocalizationManager::GetTranslate(runtime(), key);
}

void LocalizedText::Init() {
    text = object().getComponent<Label>();
    if (text && key.empty()) key = text->text;
}

}  // namespace tenfold
