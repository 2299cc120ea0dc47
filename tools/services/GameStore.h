// What the game services keep: accounts, sign-in sessions, achievement steps, leaderboard scores
// and saved-game slots. The service speaks to this interface only; SqliteGameStore keeps it in one
// SQLite file of the data folder. A store must be safe to call from the server's worker threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tenfold::services {

struct Account {
    std::int64_t id = 0;
    std::string name;
    std::string keyHash;  // SHA-256 of the account's key, hex
};

struct StoredSlot {
    std::string description;
    std::string bytes;
};

struct ScoreRow {
    std::int32_t rank = 0;
    std::string player;
    std::int64_t score = 0;
    std::string tag;
};

struct AchievementSteps {
    std::string id;
    std::int64_t steps = 0;
};

class GameStore {
public:
    virtual ~GameStore() = default;

    virtual std::optional<Account> findAccount(const std::string& name) = 0;
    // The new account's id, or nothing when the name is taken.
    virtual std::optional<std::int64_t> createAccount(const std::string& name,
                                                      const std::string& keyHash) = 0;

    virtual void addSession(const std::string& tokenHash, std::int64_t player) = 0;
    virtual void removeSession(const std::string& tokenHash) = 0;
    virtual std::optional<std::int64_t> sessionPlayer(const std::string& tokenHash) = 0;

    // The achievement's steps after the increment.
    virtual std::int64_t incrementAchievement(std::int64_t player, const std::string& id,
                                              std::int64_t steps) = 0;
    virtual std::vector<AchievementSteps> achievements(std::int64_t player) = 0;

    // The player's best score on the board after the report.
    virtual std::int64_t reportScore(std::int64_t player, const std::string& board, std::int64_t score,
                                     const std::string& tag) = 0;
    // Up to `rows` best scores, the window centred on the player's own rank when they have one.
    virtual std::vector<ScoreRow> scoresAround(const std::string& board, std::int64_t player, int rows) = 0;

    virtual std::optional<StoredSlot> slot(std::int64_t player, const std::string& name) = 0;
    virtual void putSlot(std::int64_t player, const std::string& name, const StoredSlot& slot) = 0;
};

}  // namespace tenfold::services
