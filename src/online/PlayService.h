// The game's adapter to the game services: sign-in and sign-out, the achievements and leaderboards
// screens, achievement steps, scores, and opening the named cloud slot. A lazily made singleton:
// PlayService::Instance(rt) finds the game's or makes one. It moves the services' calls on once a
// frame, so every answer arrives on the main thread between frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "online/PlayServiceError.h"
#include "platform/Component.h"
#include "platform/GameServices.h"

namespace tenfold {

struct OnlineSettings;

class PlayService : public Component {
public:
    static constexpr const char* kTypeName = "PlayService";
    static PlayService& Instance(Runtime& rt);

    bool enableSaveGame = true;
    std::string cloudSaveName;
    SavedGameSource dataSource = SavedGameSource::ReadCacheOrNetwork;
    SavedGameConflict conflictStrategy = SavedGameConflict::UseLongestPlaytime;

    // Takes the authored settings.
    void configure(const OnlineSettings& settings);
    void onFrame() override;

    GameServices& services() const;

    void TryLogin();
    void SignIn(std::function<void()> successCallback, std::function<void()> errorCallback);
    void SignOut();
    void ShowAchievement();
    void PingAchievement(const std::string& achievementID, std::int32_t steps,
                         std::function<void(bool)> callback);
    void ShowLeaderboard(const std::string& leaderboardID);
    void PostToLeaderboard(std::int32_t score, const std::string& leaderboardID, const std::string& meta,
                           std::function<void(bool)> callback);
    void GetLeaderboardData(const std::string& leaderboardID,
                            std::function<void(std::vector<LeaderboardScore>)> callback);
    // Reports what keeps the slot from being opened and stops there; otherwise opens it.
    void OpenCloudSave(std::function<void(SavedGameStatus, SavedGameMetadata)> callback,
                       std::function<void(PlayServiceError)> errorCallback);

    PlayServiceError slotProblems() const;

private:
    bool triedStoredAccount_ = false;
};

}  // namespace tenfold
