/*
 * Shows a window about a store recovery, once per recorded recovery, with title and text picked
 * from how it came about. onStarted reads the recovery from the shared shelf and marks it as told;
 * Show fills the labels before it opens the window. The window can then be closed or exchanged for
 * the backups panel.
 */
#include "safekeeping/RestoreNotice.h"

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/StoreShelf.h"
#include "platform/widgets/Widgets.h"
#include "safekeeping/SavesPanel.h"

namespace tenfold {

std::string RestoreNotice::TitleOf(Runtime& rt, const StoreRecovery& r) {
    const bool missing = r.fault.problem == StoreProblem::Missing;
    return LocalizationManager::GetTranslate(rt, r.chosenByPlayer ? "Restore_Chosen_Title"
                                                 : missing        ? "Restore_Missing_Title"
                                                                  : "Restore_Damaged_Title");
}

std::string RestoreNotice::TextOf(Runtime& rt, const StoreRecovery& r) {
    const bool missing = r.fault.problem == StoreProblem::Missing;
    // The player's own choice outranks the fault, and only the other cases ask whether a backup
    // was restored: a missing store without one gives "Restore_Missing_NoBackup".
    const char* key = r.chosenByPlayer ? "Restore_Chosen_Text"
                      : missing        ? (r.restored ? "Restore_Missing_Text" : "Restore_Missing_NoBackup")
                      : r.restored     ? "Restore_Damaged_Text"
                                       : "Restore_Damaged_NoBackup";
    // `restored` may be empty, so it is tested before it is read; the text then gets an empty
    // argument.
    const std::string when = r.restored ? SavesPanel::MomentText(*r.restored) : std::string();
    return withArgument(LocalizationManager::GetTranslate(rt, key), when);
}

void RestoreNotice::onStarted() {
    Runtime& rt = runtime();
    languageChange_ = rt.statics<Localization>().OnLanguageChange.connect([this] {
        // Only an open window is translated again; without this test a language change would
        // reopen a closed one.
        if (window && window->activeSelf()) Show(runtime().statics<StoreShelf>().recovery);
    });
    auto& shelf = rt.statics<StoreShelf>();
    if (!shelf.recovery.happened || shelf.recoveryTold) return;
    // The mark lives on the runtime's shelf, not in this component, so a later instance on the
    // same runtime stays silent.
    shelf.recoveryTold = true;
    Show(shelf.recovery);
}

void RestoreNotice::Show(const StoreRecovery& recovery) {
    if (title) title->text = TitleOf(runtime(), recovery);
    if (text) text->text = TextOf(runtime(), recovery);
    if (window) window->setActive(true);
}

void RestoreNotice::Close() {
    if (window) window->setActive(false);
}

void RestoreNotice::OpenBackups() {
    Close();
    if (savesPanel) savesPanel->setActive(true);
}

}  // namespace tenfold
