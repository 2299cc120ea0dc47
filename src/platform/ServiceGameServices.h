// The game services on the game's own web service (tenfold-services), spoken over the game's HTTP
// client. Every call is a POST of a JSON object to <base>/games/<call>; every call after the
// sign-in carries the token the sign-in gave ("Authorization: Bearer <token>"). A reply is used
// only when it is a JSON object of at most kMaxReplyBytes with the fields of its call; anything
// else, a refused token, a time-out or a service that does not answer completes the call as a
// failure, never more.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/GameServices.h"
#include "platform/Http.h"

namespace tenfold {

class Log;

class ServiceGameServices : public GameServices {
public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    static constexpr std::size_t kMaxSlotBytes = 16 * 1024;
    static constexpr std::size_t kMaxNameLength = 40;

    ServiceGameServices(HttpClient& http, std::string baseUrl, Log& log, bool savedGamesEnabled = true);

    void activate() override { active_ = true; }
    bool isActive() const { return active_; }
    bool isAuthenticated() const override { return !token_.empty(); }
    bool savedGamesEnabled() const override { return savedGamesEnabled_; }
    const std::string& localPlayerName() const override { return name_; }
    void setLocalPlayerName(std::string name) override;
    const std::string& accountKey() const override { return key_; }
    void setAccountKey(std::string key) override { key_ = std::move(key); }
    void authenticate(std::function<void(bool)> done) override;
    void signOut() override;

    void incrementAchievement(const std::string& id, std::int32_t steps,
                              std::function<void(bool)> done) override;
    void loadAchievements(std::function<void(bool, std::vector<AchievementProgress>)> done) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId, const std::string& tag,
                     std::function<void(bool)> done) override;
    void loadScores(const std::string& leaderboardId, int rows,
                    std::function<void(bool, std::vector<LeaderboardScore>)> done) override;

    void openSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                       std::function<void(SavedGameStatus, SavedGameMetadata)> done) override;
    void commitSavedGame(const SavedGameMetadata& slot, const std::string& description,
                         const std::string& bytes,
                         std::function<void(SavedGameStatus, SavedGameMetadata)> done) override;
    void readSavedGame(const SavedGameMetadata& slot,
                       std::function<void(SavedGameStatus, std::string)> done) override;

    void poll() override;
    std::size_t pendingCount() const { return pending_.size(); }

    // A valid player name: 1 to kMaxNameLength letters, digits, '_', '-' or '.'.
    static bool isPlayerName(const std::string& name);

private:
    // What a call's reply came to: the JSON object, or the status of its failure.
    struct Reply {
        SavedGameStatus status = SavedGameStatus::InternalError;
        nlohmann::json body;
        bool ok() const { return status == SavedGameStatus::Success; }
    };
    using Handler = std::function<void(const Reply&)>;
    void call(const std::string& name, nlohmann::json body, Handler handler,
              const std::string& requestKey = "");
    // A key of its own for each call that changes something, so a retry of it is applied once.
    std::string nextRequestKey();
    Reply judge(const HttpResponse& response);

    HttpClient& http_;
    std::string base_;
    Log& log_;
    bool savedGamesEnabled_;
    bool active_ = false;
    std::string name_;
    std::string key_;
    std::string token_;
    std::uint64_t calls_ = 0;
    // Per slot, the version this device's copy came from (its last load or save): a save names it.
    std::map<std::string, std::int64_t> baseVersions_;
    struct Pending {
        std::shared_ptr<HttpRequest> request;
        Handler handler;
    };
    std::vector<Pending> pending_;
};

}  // namespace tenfold
