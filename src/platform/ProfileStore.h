// A profile's store with its safety net: a damaged store file is never written over. Opening moves
// it aside under a dated name (with its write-ahead log) and starts from the newest backup that
// passes its check, or from a new game when none does; the caller tells the player either way.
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
    bool putAside(const std::string& word, DateTime now, std::string& keptAs, std::string& error);
    bool copyIn(const BackupInfo& backup, std::string& error);

    std::string folder_;
    std::string storePath_;
    StoreBackups backups_;
};

}  // namespace tenfold
