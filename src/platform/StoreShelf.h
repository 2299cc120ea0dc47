// What a running game knows of its store on disk beyond the entries: where it lives, what was
// recovered before the start, its backups, and a backup the player chose to go back to. The game
// session installs it (rt.statics<StoreShelf>()); it stays empty for a store in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrefStore.h"
#include "platform/ProfileStore.h"
#include "platform/StoreBackups.h"

namespace tenfold {

struct StoreShelf {
    bool onDisk = false;
    std::string storePath;
    std::string logPath;
    StoreRecovery recovery;
    bool recoveryTold = false;  // the player has been shown what was recovered
    std::function<std::vector<BackupInfo>(bool check)> listBackups;  // newest first, checked when asked
    std::function<bool(std::string& error)> takeBackup;              // of what the store has committed
    // Reads a listed backup of a store kept elsewhere than in a file (the browser's storage); a
    // backup file is read by path when this is not set.
    std::function<std::unique_ptr<PrefStore>(const BackupInfo& backup)> openBackup;
    std::uint64_t backedUpAtCommit = 0;  // the store's commit count at the last backup
    // Why the last backup could not be written; none once one is.
    StoreFault backupFault;
    // Why the store refused the start, for the screen that says so (the game then runs in memory).
    StoreFault refusedStart;
    // The path of a backup to go back to; the session restarts the game on it after the frame.
    std::optional<std::string> restoreRequest;
};

}  // namespace tenfold
