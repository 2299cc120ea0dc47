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
    // the default) and creates it with its parents when missing. On failure gives nullopt and an
    // error naming the folder.
    static std::optional<Profile> open(const std::string& explicitFolder, const char* xdgDataHome,
                                       const char* home, std::string& error);

    // Absolute, without a trailing separator.
    const std::string& folder() const { return folder_; }
    std::string storePath() const { return folder_ + "/" + kStoreFileName; }

private:
    explicit Profile(std::string folder) : folder_(std::move(folder)) {}
    std::string folder_;
};

}  // namespace tenfold
