/*
 * Polls the store's failure and the shelf's backup fault each frame and redraws the banner only
 * when what it should say has changed. onFrame picks the problem, Show remembers it and sets the
 * texts, and a language change repeats the last Show with the remembered values.
 */
#include "safekeeping/SaveWarning.h"

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/StoreShelf.h"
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
            return "Save_Reason_Io";
    }
}

void SaveWarning::onStarted() {
    languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] {
        if (shown_ != StoreProblem::None) Show(shown_, shownForBackups_);
    });
}

void SaveWarning::onFrame() {
    const StoreProblem saving = runtime().prefs().failure().problem;
    if (!shelf_) shelf_ = &runtime().statics<StoreShelf>();
    const StoreProblem backing = shelf_->backupFault.problem;
    // A failing save hides a failing backup: the backup fault is used only while the store reports
    // no problem.
    const bool backups = saving == StoreProblem::None && backing != StoreProblem::None;
    const StoreProblem now = backups ? backing : saving;
    // Both values must match: when a full disk first stops backups and then saves too, the problem
    // stays DiskFull but the title has to change.
    if (now == shown_ && backups == shownForBackups_) return;
    Show(now, backups);
}

void SaveWarning::Show(StoreProblem problem, bool backups) {
    shown_ = problem;
    shownForBackups_ = backups;
    if (problem != StoreProblem::None) {
        if (title)
            title->text = LocalizationManager::GetTranslate(
                runtime(), backups ? "Backup_Failing_Title" : "Save_Failing_Title");
        if (reason) reason->text = LocalizationManager::GetTranslate(runtime(), ReasonKey(problem));
    }
    // When the problem is None the labels keep their old texts and only the banner is switched
    // off.
    if (banner) banner->setActive(problem != StoreProblem::None);
}

}  // namespace tenfold
