#include "safekeeping/BackupKeeper.h"

#include "persistence/Save.h"
#include "platform/Runtime.h"
#include "platform/StoreShelf.h"

namespace tenfold {

void BackupKeeper::onStarted() {
    startRoutine(Keep());
}

Routine BackupKeeper::Keep() {
    // A manual device clock is a stepped one: its frames come as fast as the machine makes them.
    const double every = runtime().manualDeviceClock() ? kSteppedEverySeconds : kEverySeconds;
    for (;;) {
        co_await waitReal(every);
        TakeIfChanged();
    }
}

bool BackupKeeper::TakeIfChanged() {
    Runtime& rt = runtime();
    auto& shelf = rt.statics<StoreShelf>();
    const Save* save = Save::beside(rt);
    const PrefStore& store = rt.prefs();
    if (!shelf.takeBackup || !save || !save->hasLoaded || store.failing() ||
        store.commitCount() <= shelf.backedUpAtCommit)
        return false;
    std::string error;
    return shelf.takeBackup(error);
}

}  // namespace tenfold
