/*
 * Runs an endless routine that waits and then tries a backup through the function the shared shelf
 * holds.
 */
#include "safekeeping/BackupKeeper.h"

#include "core/SaveRequest.h"
#include "platform/Runtime.h"
#include "platform/StoreShelf.h"

namespace tenfold {

void BackupKeeper::onStarted() {
    startRoutine(Keep());
}

Routine BackupKeeper::Keep() {
    for (;;) {
        co_await waitReal(kEverySeconds);
        TakeIfChanged();
    }
}

bool BackupKeeper::TakeIfChanged() {
    Runtime& rt = runtime();
    auto& shelf = rt.statics<StoreShelf>();
    const SaveStatus save = saveStatus(rt);
    const PrefStore& store = rt.prefs();
    // With the last backup at commit 12, a count of 12 takes none and 13 takes one; a shelf
    // without a backup function also ends here.
    if (!shelf.takeBackup || !save.present || !save.loaded || store.failing() ||
        store.commitCount() <= shelf.backedUpAtCommit)
        return false;
    std::string error;
    return shelf.takeBackup(error);
}

}  // namespace tenfold
