/*
 * Fills one label with the translated cause of a refused start, read from the shared shelf, and
 * quits the app on Close. The text is set once at the start and again at each language change.
 */
#include "safekeeping/RefusedStart.h"

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/StoreShelf.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

const char* RefusedStart::ReasonKey(StoreProblem problem) {
    switch (problem) {
        case StoreProblem::DiskFull:
            return "Start_Refused_DiskFull";
        case StoreProblem::ReadOnly:
        // Both causes share one text; a cause without a case of its own falls to the general Io
        // text.
        case StoreProblem::Unopenable:
            return "Start_Refused_ReadOnly";
        case StoreProblem::Busy:
            return "Start_Refused_Busy";
        case StoreProblem::Foreign:
            return "Start_Refused_Foreign";
        case StoreProblem::Newer:
            return "Start_Refused_Newer";
        default:
            return "Start_Refused_Io";
    }
}

void RefusedStart::onStarted() {
    languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] { Show(); });
    Show();
}

void RefusedStart::Show() {
    // The problem is read from the shelf each time, so a language change needs no remembered
    // state.
    if (reason)
        reason->text = LocalizationManager::GetTranslate(
            runtime(), ReasonKey(runtime().statics<StoreShelf>().refusedStart.problem));
}

void RefusedStart::Close() {
    runtime().app().quit();
}

}  // namespace tenfold
