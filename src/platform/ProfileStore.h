// A profile's store with its safety net: a damaged store file is never written over. Opening keeps
// it under a dated name (with its write-ahead log) and starts from the newest backup that passes its
// check, or from a new game when none does; the caller tells the player either way. A store file
// that is missing or empty while backups lie beside it is recovered the same way (a first start has
// neither). A store that cannot be read for another reason (a full disk, a file-size limit) is not
// damaged: the start is refused and nothing is touched.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/DateTime.h"
#include "platform/Profile.h"
#include "platform/SqlitePrefStore.h"
#include "platform/StoreBackups.h"
#include "platform/StoreFault.h"

namespace tenfold {

// What happened to the store before the game started on it.
struct StoreRecovery {
    bool happened = false;
    bool chosenByPlayer = false;         // a backup the player chose to go back to, not damage
    StoreFault fault;                    // why the store file was put aside
    std::string keptAs;                  // where that file now is
    std::optional<BackupInfo> restored;  // the backup the game starts from; none: a new game
};

// One line for the log and the driver: what was put aside and what the game starts from.
std::string describeRecovery(const StoreRecovery& recovery);

class ProfileStore {
public:
    static constexpr const char* kBackupFolder = "backups";
    static constexpr const char* kLogFile = "tenfold.log";

    explicit ProfileStore(const Profile& profile);

    const std::string& storePath() const { return storePath_; }
    std::string logPath() const { return folder_ + "/" + kLogFile; }
    const StoreBackups& backups() const { return backups_; }
    StoreBackups& backups() { return backups_; }

    // Opens the store for the game. A damaged one is recovered as above (the recovery says how); a
    // store that is refused for another reason (another program's database, a newer format, a
    // write-protected file) gives nullptr and the fault, and stays as it was.
    std::unique_ptr<SqlitePrefStore> open(DateTime now, StoreRecovery& recovery, StoreFault& fault,
                                          bool writeInBackground = false);

    // Puts the current store file aside ("replaced") and puts a copy of the backup in its place.
    // The store must be closed. The recovery tells the next start what was done.
    bool restore(const BackupInfo& backup, DateTime now, StoreRecovery& recovery, std::string& error);

private:
    // A name beside the store for keeping it, "tenfold.db.damaged-DATE", not yet taken.
    std::string asideName(const std::string& word, DateTime now) const;
    // Puts a copy of the backup in the store's place (or, with none, moves the store out of the
    // way), keeping the store under a dated name. The store stays in place until its replacement
    // is whole on disk; on failure nothing was moved and the fault says why.
    bool replaceStore(const std::optional<BackupInfo>& backup, const std::string& word, DateTime now,
                      std::string& keptAs, StoreFault& fault);

    std::string folder_;
    std::string storePath_;
    StoreBackups backups_;
};

}  // namespace tenfold
