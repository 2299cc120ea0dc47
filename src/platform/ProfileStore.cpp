#include "platform/ProfileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace tenfold {

namespace fs = std::filesystem;

std::string describeRecovery(const StoreRecovery& r) {
    std::string text;
    if (r.chosenByPlayer)
        text = "went back to the backup the player chose";
    else if (r.keptAs.empty())
        text = r.fault.message;
    else
        text = r.fault.message + "; it is kept as '" + r.keptAs + "'";
    if (r.chosenByPlayer) {
        text += " ('" + (r.restored ? r.restored->path : std::string()) + "')";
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

namespace {

// A full disk or a file-size limit, told apart from other failures of the file system.
StoreProblem problemOf(const std::error_code& ec) {
    if (ec == std::errc::no_space_on_device || ec == std::errc::file_too_large) return StoreProblem::DiskFull;
    if (ec == std::errc::read_only_file_system || ec == std::errc::permission_denied ||
        ec == std::errc::operation_not_permitted)
        return StoreProblem::ReadOnly;
    return StoreProblem::Io;
}

bool flushToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

// A store file that holds nothing: none at all, or an empty file without a log beside it.
bool holdsNothing(const std::string& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    if (!fs::is_regular_file(status) || fs::file_size(path, ec) != 0 || ec) return false;
    const auto log = fs::file_size(path + "-wal", ec);
    return ec || log == 0;
}

}  // namespace

std::string ProfileStore::asideName(const std::string& word, DateTime now) const {
    std::error_code ec;
    const std::string base = storePath_ + "." + word + "-" + now.toServiceText();
    std::string name = base;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool ProfileStore::replaceStore(const std::optional<BackupInfo>& backup, const std::string& word,
                                DateTime now, std::string& keptAs, StoreFault& fault) {
    std::error_code ec;
    const std::string partial = storePath_ + ".restoring";
    auto failWith = [&](const std::string& why, const std::error_code& cause) {
        fs::remove(partial, ec);
        fault = {problemOf(cause), why + ": " + cause.message()};
        return false;
    };
    // The replacement is whole on disk before anything of the store is moved: a copy that does not
    // fit (a full disk) leaves the store as it was.
    if (backup) {
        fs::copy_file(backup->path, partial, fs::copy_options::overwrite_existing, ec);
        if (!ec && !flushToDisk(partial)) ec = std::error_code(errno, std::generic_category());
        if (ec) return failWith("backup '" + backup->path + "' cannot be copied into place", ec);
        fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                        ec);
        ec.clear();
    }
    keptAs.clear();
    const bool hasFile = fs::exists(fs::symlink_status(storePath_, ec));
    if (hasFile && !holdsNothing(storePath_)) {
        keptAs = asideName(word, now);
        // The store stays where it is until the replacement takes its place in one rename; its
        // log and index go along to the kept name (left beside a restored file, SQLite could
        // replay the log into it). Without a replacement the store is simply moved aside.
        const auto keep = [&](const std::string& from, const std::string& to) {
            if (!backup) {
                fs::rename(from, to, ec);
                return !ec;
            }
            fs::create_hard_link(from, to, ec);
            if (ec) fs::copy_file(from, to, ec);
            return !ec;
        };
        if (!keep(storePath_, keptAs)) return failWith("store file '" + storePath_ + "' cannot be kept", ec);
        for (const char* companion : {"-wal", "-shm"}) {
            if (!fs::exists(storePath_ + companion, ec)) continue;
            if (!keep(storePath_ + companion, keptAs + companion))
                return failWith("'" + storePath_ + companion + "' cannot be kept", ec);
        }
    }
    if (!backup) return true;
    fs::rename(partial, storePath_, ec);
    if (ec) return failWith("backup '" + backup->path + "' cannot be put in place", ec);
    for (const char* companion : {"-wal", "-shm"}) fs::remove(storePath_ + companion, ec);
    return true;
}

std::unique_ptr<SqlitePrefStore> ProfileStore::open(DateTime now, StoreRecovery& recovery, StoreFault& fault,
                                                    bool writeInBackground) {
    recovery = {};
    // A store that is missing or empty while backups lie beside it is a game lost, not a first
    // start: the newest good backup takes its place.
    if (holdsNothing(storePath_) && !backups_.list(false).empty()) {
        std::error_code ec;
        const bool exists = fs::exists(storePath_, ec);
        recovery.fault = {StoreProblem::Missing, "store file '" + storePath_ + "' " +
                                                     (exists ? "is empty" : "is missing") +
                                                     " while backups are kept"};
    } else {
        auto store = SqlitePrefStore::open(storePath_, fault, writeInBackground);
        if (store || fault.problem != StoreProblem::Damaged) return store;
        recovery.fault = fault;
    }

    const auto good = backups_.newestGood();
    StoreFault moved;
    std::string keptAs;
    if (!replaceStore(good, "damaged", now, keptAs, moved)) {
        fault = {moved.problem, recovery.fault.message + "; " + moved.message};
        recovery = {};
        return nullptr;
    }
    recovery.happened = true;
    recovery.keptAs = keptAs;
    recovery.restored = good;
    return SqlitePrefStore::open(storePath_, fault, writeInBackground);
}

bool ProfileStore::restore(const BackupInfo& backup, DateTime now, StoreRecovery& recovery,
                           std::string& error) {
    const StoreFault check = SqlitePrefStore::verify(backup.path);
    if (!check.ok()) {
        error = "backup '" + backup.path + "' cannot be restored: " + check.message;
        return false;
    }
    recovery = {};
    StoreFault fault;
    if (!replaceStore(backup, "replaced", now, recovery.keptAs, fault)) {
        error = fault.message;
        recovery = {};
        return false;
    }
    recovery.happened = true;
    recovery.chosenByPlayer = true;
    recovery.restored = backup;
    recovery.restored->check = check;
    return true;
}

}  // namespace tenfold
