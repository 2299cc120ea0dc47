/*
 * Polls the store's failure state each frame and mirrors it in a banner with a translated reason.
 * shown_ holds the problem on display and links the frame check, the language handler and Show.
 */
#include "safekeeping/SaveWarning.h"

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

const char* SaveWarning::ReasonKey(StoreProblem problem) {
    switch (problem) {
        case StoreProblem::DiskFull:
            return "Save_Reason_DiskFull";
        case StoreProblem::ReadOnly:
            return "Save_Reason_ReadOnly";
        case StoreProblem::Busy:
            return "Save_Reason_Busy";
        case StoreProblem::Damaged:
            return "Save_Reason_Damaged";
        case StoreProblem::Unopenable:
            return "Save_Reason_Unopenable";
        default:
            // Also catches None, but Show never asks for the text of None.
            return "Save_Reason_Io";
    }
}

void SaveWarning::onStarted() {
    languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] {
        // Showing the same problem again fetches its text in the new language.
        if (shown_ != StoreProblem::None) Show(shown_);
    });
}

void SaveWarning::onFrame() {
    const StoreProblem now = runtime().prefs().failure().problem;
    // Work is done only on a change, which includes one problem giving way to another while the
    // banner is up.
    if (now == shown_) return;
    Show(now);
}

void SaveWarning::Show(StoreProblem problem) {
    shown_ = problem;
    if (reason && problem != StoreProblem::None)
        reason->text = LocalizationManager::GetTranslate(runtime(), ReasonKey(problem));
    if (banner) banner->setActive(problem != StoreProblem::None);
}

}  // namespace tenfold
