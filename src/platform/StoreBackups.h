// Rolling backups of a profile's store: whole copies of good saves, written through SQLite's
// online backup, in the folder "backups" of the profile. Each is named by a sequence number and the
// wall-clock moment it was taken ("tenfold-000012-2026-12-23-20-15-00.db"); the newest five stay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/StoreFault.h"

namespace tenfold {

class SqlitePrefStore;

struct BackupInfo {
    std::string path;
    std::string name;  // the file name
    std::uint64_t sequence = 0;
    std::optional<DateTime> moment;  // when it was taken, from its name
    std::uintmax_t bytes = 0;
    StoreFault check;  // SQLite's check and the checksum, when the list was asked to check
};

class StoreBackups {
public:
    static constexpr std::size_t kKept = 5;

    explicit StoreBackups(std::string folder) : folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }

    // Newest first; with `check` each one is opened (read only) and checked.
    std::vector<BackupInfo> list(bool check) const;
    // The newest backup that passes its check.
    std::optional<BackupInfo> newestGood() const;
    // Copies what the store has committed into a new backup taken at `moment`, checks the copy and
    // removes the oldest beyond kKept, never the one at `spared` (the backup about to be restored).
    // A copy that fails its check is removed again.
    // On failure `problem` (when given) says what kind of failure it was.
    bool take(SqlitePrefStore& store, DateTime moment, std::string& error, StoreProblem* problem = nullptr,
              const std::string& spared = {});

private:
    std::string folder_;
};

}  // namespace tenfold
