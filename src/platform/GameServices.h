// The game services of the platform: the local player's account (sign-in, sign-out), incremental
// achievements, leaderboards and named saved-game slots. Every call returns at once; its answer
// arrives through its callback from poll(), which the game calls once a frame on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace tenfold {

// The status of a saved-game request, named as the platform names them.
enum class SavedGameStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
const char* savedGameStatusName(SavedGameStatus status);

// Where an opened slot is read from, and how conflicting copies are resolved. The game passes
// them through. The game's own service keeps one copy of each slot with a version: a save from a
// device whose copy is older than the slot's (another device saved since this one last loaded or
// saved) meets the strategy there, and the answer says when the other device's copy stayed.
enum class SavedGameSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class SavedGameConflict { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal, UseUnmerged };

struct SavedGameMetadata {
    std::string name;
    std::string description;
    bool isOpen = false;
    std::int64_t version = 0;                                            // the slot's version when opened
    SavedGameConflict conflict = SavedGameConflict::UseLongestPlaytime;  // as the slot was opened
    bool otherDeviceKept = false;  // after a commit: the slot kept another device's newer copy
};

struct LeaderboardScore {
    std::int32_t rank = 0;
    std::string player;
    std::int64_t score = 0;
    std::string tag;
};

struct AchievementProgress {
    std::string id;
    std::int64_t steps = 0;
};

enum class GameServicesScreen { Achievements, Leaderboards };

class GameServices {
public:
    virtual ~GameServices() = default;

    virtual void activate() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual bool savedGamesEnabled() const = 0;
    // The name the local player signs in with; empty until one is chosen.
    virtual const std::string& localPlayerName() const = 0;
    virtual void setLocalPlayerName(std::string name) = 0;
    // The account's secret, given by the service at the first sign-in of a name and needed for
    // every later one; the game keeps it in the profile.
    virtual const std::string& accountKey() const = 0;
    virtual void setAccountKey(std::string key) = 0;
    // Throws std::runtime_error when the sign-in cannot even start (no name chosen).
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    virtual void signOut() = 0;

    virtual void showScreen(GameServicesScreen screen) { screenRequested.emit(screen); }
    virtual void incrementAchievement(const std::string& id, std::int32_t steps,
                                      std::function<void(bool)> done) = 0;
    virtual void loadAchievements(std::function<void(bool, std::vector<AchievementProgress>)> done) = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId, const std::string& tag,
                             std::function<void(bool)> done) = 0;
    // `rows` scores centred on the player, from the public all-time list.
    virtual void loadScores(const std::string& leaderboardId, int rows,
                            std::function<void(bool, std::vector<LeaderboardScore>)> done) = 0;

    virtual void openSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                               std::function<void(SavedGameStatus, SavedGameMetadata)> done) = 0;
    virtual void commitSavedGame(const SavedGameMetadata& slot, const std::string& description,
                                 const std::string& bytes,
                                 std::function<void(SavedGameStatus, SavedGameMetadata)> done) = 0;
    virtual void readSavedGame(const SavedGameMetadata& slot,
                               std::function<void(SavedGameStatus, std::string bytes)> done) = 0;

    virtual void poll() = 0;

    // The achievements or leaderboards screen was asked for; the game's panels show it.
    Signal<GameServicesScreen> screenRequested;
};

}  // namespace tenfold
