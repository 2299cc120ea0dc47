// The player's profile folder: where the store file and everything else the game keeps on disk live.
#pragma once

#include <optional>
#include <string>

namespace tenfold {

// The default folder from the environment: $XDG_DATA_HOME/tenfold/default/, or
// $HOME/.local/share/tenfold/default/ when XDG_DATA_HOME is unset, empty or not an absolute path.
// Empty when neither gives an absolute path.
std::string defaultProfileDir(const char* xdgDataHome, const char* home);

class Profile {
public:
    static constexpr const char* kStoreFileName = "tenfold.db";

    // Resolves the folder (the explicit one when given, as from a --profile DIR option, otherwise
    // the default) and creates it with its parents when missing, for its owner alone. An existing
    // folder that holds only the game's files is narrowed to its owner alone too. On failure gives nullopt
    // and an error naming the folder.
    static std::optional<Profile> open(const std::string& explicitFolder, const char* xdgDataHome,
                                       const char* home, std::string& error);

    // Absolute, without a trailing separator.
    const std::string& folder() const { return folder_; }
    // What the player should know of the folder: one that others may read and that holds files not
    // of the game is left as it is, though the store holds the account key. Empty when all is well.
    const std::string& warning() const { return warning_; }
    std::string storePath() const { return folder_ + "/" + kStoreFileName; }

private:
    explicit Profile(std::string folder) : folder_(std::move(folder)) {}
    std::string folder_;
    std::string warning_;
};

}  // namespace tenfold
