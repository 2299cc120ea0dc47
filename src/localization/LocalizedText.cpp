#include "localization/LocalizedText.h"

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

// The label listens from its creation rather than from its first frame: a language chosen in
// between (or the table loaded after the scene's labels were created) still reaches it.
void LocalizedText::onCreated() {
    text = object().getComponent<Label>();
    if (text && key.empty()) key = text->text;  // a label authored with its key as its text
    languageChange_ =
        runtime().statics<Localization>().OnLanguageChange.connect([this] { OnLanguageChange(); });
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
