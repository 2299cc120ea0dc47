/*
 * Wakes at a fixed real-time interval and asks the shelf for a backup when the store has new
 * commits.
 */
#include "safekeeping/BackupKeeper.h"

#include "persistence/Save.h"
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
    const Save* save = Save::beside(rt);
    const PrefStore& store = rt.prefs();
    // A commit count equal to the one last backed up means nothing new; the empty callback is
    // ruled out before the call below.
    if (!shelf.takeBackup || !save || !save->hasLoaded || store.failing() ||
        store.commitCount() <= shelf.backedUpAtCommit)
        return false;
    std::string error;
    return shelf.takeBackup(error);
}

}  // namespace tenfold
