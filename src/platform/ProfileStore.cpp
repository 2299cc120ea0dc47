/*
 * Opens a profile's store and swaps its file when it is damaged or when the player picks a backup.
 * Both ways run the same two steps in the same order: putAside() frees the store's path by
 * renaming, then copyIn() fills it from a backup. What was done is gathered in a StoreRecovery,
 * which describeRecovery() turns into one line of text.
 */
#include "platform/ProfileStore.h"

#include <filesystem>

namespace tenfold {

namespace fs = std::filesystem;

std::string describeRecovery(const StoreRecovery& r) {
    std::string text = r.chosenByPlayer ? "went back to the backup the player chose"
                                        : r.fault.message + "; it is kept as '" + r.keptAs + "'";
    if (r.chosenByPlayer) {
        text += " ('" + (r.restored ? r.restored->path : std::string()) + "')";
        // Empty when restore() found no store file to put aside.
        if (!r.keptAs.empty()) text += "; the game left is kept as '" + r.keptAs + "'";
    } else if (r.restored) {
        text += " and the game starts from the backup '" + r.restored->path + "'";
    } else {
        text += " and, as no backup passed its check, a new game starts";
    }
    return text;
}

ProfileStore::ProfileStore(const Profile& profile)
    : folder_(profile.folder()),
      storePath_(profile.storePath()),
      backups_((fs::path(profile.folder()) / kBackupFolder).string()) {}

bool ProfileStore::putAside(const std::string& word, DateTime now, std::string& keptAs, std::string& error) {
    std::error_code ec;
    const std::string base = storePath_ + "." + word + "-" + now.toServiceText();
    keptAs = base;
    // A rename replaces an existing target without asking, so a free name is looked for: after
    // "damaged-T" come "damaged-T-2" and "damaged-T-3". A leftover log under a name also counts as
    // taken.
    for (int n = 2; fs::exists(keptAs, ec) || fs::exists(keptAs + "-wal", ec); ++n)
        keptAs = base + "-" + std::to_string(n);
    // The log and its index go along: left beside a restored file, SQLite could replay them into it.
    fs::rename(storePath_, keptAs, ec);
    if (ec) {
        error = "store file '" + storePath_ + "' cannot be moved aside: " + ec.message();
        return false;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        // A store that was closed normally usually has neither companion, so a missing one is no
        // error.
        if (!fs::exists(storePath_ + companion, ec)) continue;
        fs::rename(storePath_ + companion, keptAs + companion, ec);
        if (ec) {
            error = "'" + storePath_ + companion + "' cannot be moved aside: " + ec.message();
            return false;
        }
    }
    return true;
}

bool ProfileStore::copyIn(const BackupInfo& backup, std::string& error) {
    std::error_code ec;
    // The copy is made under another name in the same folder and then renamed, so a copy that
    // breaks off halfway never stands at the store's own path.
    const std::string partial = storePath_ + ".restoring";
    fs::copy_file(backup.path, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, storePath_, ec);
    if (ec) {
        fs::remove(partial, ec);
        error = "backup '" + backup.path + "' cannot be copied into place: " + ec.message();
        return false;
    }
    return true;
}

std::unique_ptr<SqlitePrefStore> ProfileStore::open(DateTime now, StoreRecovery& recovery, StoreFault& fault,
                                                    bool writeInBackground) {
    auto store = SqlitePrefStore::open(storePath_, fault, writeInBackground);
    // Only damage goes on to recovery. On this return the recovery is left as the caller passed
    // it, so one filled by restore() is still there after a normal open.
    if (store || fault.problem != StoreProblem::Damaged) return store;

    recovery = {};
    recovery.happened = true;
    recovery.fault = fault;
    std::string error;
    if (!putAside("damaged", now, recovery.keptAs, error)) {
        fault = {StoreProblem::Io, fault.message + "; " + error};
        return nullptr;
    }
    if (auto good = backups_.newestGood()) {
        if (!copyIn(*good, error)) {
            fault = {StoreProblem::Io, fault.message + "; " + error};
            return nullptr;
        }
        // Without a good backup this stays unset and the store's path stays free, so the open
        // below starts a new game.
        recovery.restored = *good;
    }
    return SqlitePrefStore::open(storePath_, fault, writeInBackground);
}

bool ProfileStore::restore(const BackupInfo& backup, DateTime now, StoreRecovery& recovery,
                           std::string& error) {
    // The check comes before anything is moved, so a bad backup leaves the current store in place.
    const StoreFault check = SqlitePrefStore::verify(backup.path);
    if (!check.ok()) {
        error = "backup '" + backup.path + "' cannot be restored: " + check.message;
        return false;
    }
    recovery = {};
    std::error_code ec;
    if (fs::exists(storePath_, ec) && !putAside("replaced", now, recovery.keptAs, error)) return false;
    if (!copyIn(backup, error)) return false;
    recovery.happened = true;
    recovery.chosenByPlayer = true;
    recovery.restored = backup;
    recovery.restored->check = check;
    return true;
}

}  // namespace tenfold
