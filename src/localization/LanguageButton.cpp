/*
 * Keeps a language button's picture in step with the selected language. A press does not repaint
 * directly: choosing the language raises OnLanguageChange, and that signal refreshes every
 * connected button, including the one that loses the selection.
 */
#include "localization/LanguageButton.h"

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void LanguageButton::onCreated() {
    back = object().getComponent<Image>();
    languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] { Refresh(); });
    // The signal reports only changes, so the first picture is set here.
    Refresh();
}

void LanguageButton::Select() {
    LocalizationManager::ChooseLanguage(runtime(), language);
}

void LanguageButton::Refresh() {
    if (back)
        back->picture =
            LocalizationManager::SelectedLanguage(runtime()) == language ? "ui/buttonGreen" : "ui/button";
}

}  // namespace tenfold
