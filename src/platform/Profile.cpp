/*
 * Works out where the profile folder is, creates it when missing and checks that it can be used.
 * Profile::open() takes the explicit folder or the environment's default, normalises the path, and
 * only then touches the disk. A refusal returns nullopt with an error, whereas a folder left open
 * to others still gives a profile, with a warning.
 */
#include "platform/Profile.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/Quoted.h"

namespace tenfold {

namespace fs = std::filesystem;

namespace {
// Null and empty values both count as not absolute, so the caller moves on to its next choice.
bool isAbsolutePath(const char* value) {
    return value && value[0] == '/';
}
// The store, its log and index, the lock, the log file, the backups folder, a store kept aside, an
// exported save text: nothing else.
bool holdsOnlyTheGamesFiles(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a prefix test: "tenfold.db-wal" passes, "my-tenfold.db" does
        // not.
        const bool ours = name == "backups" || name == "tenfold.lock" || name == "tenfold.log" ||
                          name == "exported-save.txt" || name.rfind("tenfold.db", 0) == 0;
        if (!ours) return false;
    }
    // A folder that cannot be opened skips the loop, so the error must turn the answer to false;
    // an empty folder gives true.
    return !ec;
}

}  // namespace

std::string defaultProfileDir(const char* xdgDataHome, const char* home) {
    if (isAbsolutePath(xdgDataHome)) return (fs::path(xdgDataHome) / "tenfold" / "default" / "").string();
    if (isAbsolutePath(home))
        return (fs::path(home) / ".local" / "share" / "tenfold" / "default" / "").string();
    return {};
}

std::optional<Profile> Profile::open(const std::string& explicitFolder, const char* xdgDataHome,
                                     const char* home, std::string& error) {
    error.clear();
    std::string chosen = explicitFolder.empty() ? defaultProfileDir(xdgDataHome, home) : explicitFolder;
    if (chosen.empty()) {
        error = "no profile folder: neither XDG_DATA_HOME nor HOME is set to an absolute path";
        return std::nullopt;
    }
    std::error_code ec;
    fs::path folder = fs::absolute(chosen, ec);
    if (ec) folder = chosen;
    folder = folder.lexically_normal();
    // "/data/x/../p/" is normalised to "/data/p/" and becomes "/data/p" here; the root "/" stays
    // as it is.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
        folder = folder.parent_path();  // drop the trailing separator
    const std::string name = folder.string();
    auto refuse = [&](const std::string& why) {
        error = "profile folder " + quoteInput(name) + " " + why;
        return std::nullopt;
    };

    const auto status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return refuse("exists but is not a folder");
    if (!fs::exists(status)) {
        fs::create_directories(folder, ec);
        if (ec) return refuse("cannot be created: " + ec.message());
        // The store holds the player's account key: a folder the game makes is its owner's alone.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    // Creating files in a folder needs both write and search permission on it.
    if (::access(name.c_str(), W_OK | X_OK) != 0) return refuse("is not writable");
    Profile profile(name);
    const auto perms = fs::status(folder, ec).permissions();
    // Mode 0755 masked with 0077 leaves 0055, so the folder counts as open to others; 0700 leaves
    // nothing.
    if (!ec && (perms & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
        if (holdsOnlyTheGamesFiles(folder)) {
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
        } else {
            profile.warning_ = "profile folder " + quoteInput(name) +
                               " holds files that are not the game's and others may read it, so it is left "
                               "as it is; the store in it holds your account key";
        }
    }
    return profile;
}

}  // namespace tenfold
