// The game services' store in one SQLite file (WAL journal), one connection behind a mutex.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "GameStore.h"

// Declared here so that users of this header do not need sqlite3.h.
struct sqlite3;

namespace tenfold::services {

class SqliteGameStore : public GameStore {
public:
    // Opens or creates <dataDir>/games.sqlite (making the folder); throws std::runtime_error when
    // it cannot.
    explicit SqliteGameStore(const std::string& dataDir);
    ~SqliteGameStore() override;
    // The object owns the connection and closes it in its destructor, so a copy would close it
    // twice.
    SqliteGameStore(const SqliteGameStore&) = delete;
    SqliteGameStore& operator=(const SqliteGameStore&) = delete;

    std::optional<Account> findAccount(const std::string& name) override;
    // Empty when the name is already taken.
    std::optional<std::int64_t> createAccount(const std::string& name, const std::string& keyHash) override;
    void addSession(const std::string& tokenHash, std::int64_t player) override;
    void removeSession(const std::string& tokenHash) override;
    std::optional<std::int64_t> sessionPlayer(const std::string& tokenHash) override;
    std::int64_t incrementAchievement(std::int64_t player, const std::string& id,
                                      std::int64_t steps) override;
    std::vector<AchievementSteps> achievements(std::int64_t player) override;
    // Returns the player's best score on the board, which may be higher than the one reported.
    std::int64_t reportScore(std::int64_t player, const std::string& board, std::int64_t score,
                             const std::string& tag) override;
    // Clamps rows to the range 1 to 25.
    std::vector<ScoreRow> scoresAround(const std::string& board, std::int64_t player, int rows) override;
    std::optional<StoredSlot> slot(std::int64_t player, const std::string& name) override;
    void putSlot(std::int64_t player, const std::string& name, const StoredSlot& slot) override;

private:
    class Statement;
    // Takes no lock: it runs only from the constructor, before the object can be shared.
    void exec(const char* sql);

    // Held for the whole of each overriding method. It is not recursive, so one of them must not
    // call another.
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace tenfold::services
