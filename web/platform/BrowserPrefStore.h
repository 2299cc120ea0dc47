// The store on the browser's persistent storage (IndexedDB). The page reads every entry before the
// game starts (web/shell/store.js); each commit goes to the browser as one readwrite transaction with
// strict durability, so after a closed tab, a killed browser or a reload a commit is there whole or
// not at all. A transaction the browser refuses keeps its changes and they go with the next one.
// Backups live in the same database (the newest five, whole copies of what was committed); a store
// with a damaged entry is set aside there and the game starts from the newest backup that reads
// whole, or from a new game when none does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/DateTime.h"
#include "platform/PrefStore.h"
#include "platform/ProfileStore.h"

namespace tenfold {

class BrowserPrefStore : public PrefStore {
public:
    // The entries the page read at start-up; entries that are not of the store's three kinds are
    // left out (and logged by the page), so a damaged entry reads as missing.
    // A store with a damaged entry is recovered as above and `recovery` says how.
    static std::unique_ptr<BrowserPrefStore> open(std::string& error, StoreRecovery& recovery, DateTime now);
    // Keeps a copy of what the store has committed as a new backup taken at `now`; the oldest
    // beyond five go. False with the reason when the browser refused the last one.
    static bool takeBackup(DateTime now, std::string& error);
    // The backups, newest first, as the backups panel lists them (path "browser-backup:<n>"); with
    // `check` one with a damaged entry says so.
    static std::vector<BackupInfo> listBackups(bool check);
    // A listed backup's entries, read only (for the level it holds); nullptr when it is gone.
    static std::unique_ptr<PrefStore> openBackup(const BackupInfo& backup);
    // Puts a backup the player chose in the store's place, what the store held set aside as
    // "replaced-<moment>"; the next open reads the backup's entries. `recovery` says so.
    static bool restoreBackup(const BackupInfo& backup, DateTime now, StoreRecovery& recovery,
                              std::string& error);
    // How many entries were left out as damaged.
    int damagedEntries() const { return damaged_; }

protected:
    bool persist(const PrefChanges& changes) override;
    StoreFault persistFault() const override { return {StoreProblem::Io, fault_}; }

private:
    // A store of the entries ({"key": [kind, value]}), counting the ones of the wrong shape.
    static std::unique_ptr<BrowserPrefStore> read(const nlohmann::json& entries);

    int damaged_ = 0;
    std::string fault_;
};

}  // namespace tenfold
