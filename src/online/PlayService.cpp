/*
 * Passes requests on to the runtime's game services, which are looked up for each call instead of
 * being kept here. Answers come back through the callbacks handed in, and onFrame() polls the
 * services to move them along. Opening a cloud slot first goes through slotProblems(), so the
 * caller gets either the refusal flags or the answer to the opening. Since cloudSaveName starts
 * out empty, a slot opens only after configure() or another writer has set a name.
 */
#include "online/PlayService.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/SaveRequest.h"
#include "online/OnlineSettings.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

bool blank(const std::string& s) {
    // An empty string counts as blank too, since all_of holds over no characters. The unsigned
    // char keeps bytes above 0x7f within the range isspace accepts.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

PlayService& PlayService::Instance(Runtime& rt) {
    return rt.lazyInstance<PlayService>();
}

void PlayService::configure(const OnlineSettings& settings) {
    enableSaveGame = settings.enableSaveGame;
    cloudSaveName = settings.cloudSaveName;
    dataSource = settings.dataSource;
    conflictStrategy = settings.conflictStrategy;
}

void PlayService::onFrame() {
    GameServices& s = services();
    // Once the store is read, an account kept from an earlier sign-in signs in again by itself.
    if (!triedStoredAccount_) {
        const SaveStatus save = saveStatus(runtime());
        if (save.present && save.loaded) {
            // Set before the attempt, and even when no account is stored, so this runs once: a
            // failed login is not repeated every frame, and a player who signs out is not signed
            // in again.
            triedStoredAccount_ = true;
            if (!s.isAuthenticated() && !s.localPlayerName().empty() && !s.accountKey().empty()) TryLogin();
        }
    }
    s.poll();
}

GameServices& PlayService::services() const {
    return gameServices(runtime());
}

void PlayService::TryLogin() {
    GameServices& s = services();
    s.activate();
    // An exception is logged and goes no further, so onFrame() still reaches poll() after a login
    // that could not start.
    try {
        s.authenticate([this](bool success) {
            if (success) services().activate();
        });
    } catch (const std::exception& e) {
        runtime().log().write(std::string("Ошибка: ") + e.what());
    }
}

void PlayService::SignIn(std::function<void()> successCallback, std::function<void()> errorCallback) {
    try {
        // Both callbacks are copied, not moved, because the catch below still needs errorCallback
        // if authenticate() throws.
        services().authenticate([successCallback, errorCallback](bool success) {
            // A sign-in that fails is reported too, not only one that cannot start.
            if (success && successCallback) successCallback();
            if (!success && errorCallback) errorCallback();
        });
    } catch (const std::exception& e) {
        runtime().log().write(std::string("Ошибка: ") + e.what());
        if (errorCallback) errorCallback();
    }
}

void PlayService::SignOut() {
    if (services().isAuthenticated()) services().signOut();
}

void PlayService::ShowAchievement() {
    services().showScreen(GameServicesScreen::Achievements);
}

void PlayService::PingAchievement(const std::string& achievementID, std::int32_t steps,
                                  std::function<void(bool)> callback) {
    services().incrementAchievement(achievementID, steps, std::move(callback));
}

void PlayService::ShowLeaderboard(const std::string&) {
    services().showScreen(GameServicesScreen::Leaderboards);
}

void PlayService::PostToLeaderboard(std::int32_t score, const std::string& leaderboardID,
                                    const std::string& meta, std::function<void(bool)> callback) {
    services().reportScore(score, leaderboardID, meta, std::move(callback));
}

void PlayService::GetLeaderboardData(const std::string& leaderboardID,
                                     std::function<void(std::vector<LeaderboardScore>)> callback) {
    services().loadScores(leaderboardID, 10,
                          [callback = std::move(callback)](bool, std::vector<LeaderboardScore> s) {
                              if (callback) callback(std::move(s));
                          });
}

PlayServiceError PlayService::slotProblems() const {
    PlayServiceError flags = PlayServiceError::None;
    const GameServices& s = services();
    // Each problem adds its flag instead of ending the check, so signed out with a blank name
    // alone gives 2 | 8 = 10.
    if (!s.isAuthenticated()) flags = flags | PlayServiceError::NotAuthenticated;
    if (!enableSaveGame || !s.savedGamesEnabled()) flags = flags | PlayServiceError::SaveGameNotEnabled;
    if (blank(cloudSaveName)) flags = flags | PlayServiceError::CloudSaveNameNotSet;
    return flags;
}

void PlayService::OpenCloudSave(std::function<void(SavedGameStatus, SavedGameMetadata)> callback,
                                std::function<void(PlayServiceError)> errorCallback) {
    const PlayServiceError flags = slotProblems();
    if (flags != PlayServiceError::None) {
        // Runs before this method returns, so a caller must show its waiting text before calling,
        // or it would overwrite the refusal.
        if (errorCallback) errorCallback(flags);
        return;  // a slot that cannot be opened is not asked for
    }
    services().openSavedGame(cloudSaveName, dataSource, conflictStrategy, std::move(callback));
}

}  // namespace tenfold
