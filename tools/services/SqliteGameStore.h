// The game services' store in one SQLite file (WAL journal), one connection behind a mutex.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "GameStore.h"

// Only a pointer to the connection is held below, so this incomplete type is enough and users of
// the header don't need SQLite's own.
struct sqlite3;

namespace tenfold::services {

// main builds this store when no Postgres option is given and from then on reaches it only through
// GameStore. The constructor's exception is caught there, printed and turned into exit status 1
// before the server listens.
class SqliteGameStore : public GameStore {
public:
    // Opens or creates <dataDir>/games.sqlite (making the folder); throws std::runtime_error when
    // it cannot.
    explicit SqliteGameStore(const std::string& dataDir);
    // main owns the store as a GameStore pointer, so this runs through the base's virtual
    // destructor.
    ~SqliteGameStore() override;
    // The connection is a raw pointer, so a copy would leave two objects holding the same one.
    // Deleting the copies also means there is no implicit move: the store stays where it was
    // built.
    SqliteGameStore(const SqliteGameStore&) = delete;
    SqliteGameStore& operator=(const SqliteGameStore&) = delete;

    std::optional<Account> findAccount(const std::string& name) override;
    std::optional<std::int64_t> createAccount(const std::string& name, const std::string& keyHash,
                                              std::int64_t now) override;
    std::int64_t signupsSince(const std::string& address, std::int64_t since) override;
    void noteSignup(const std::string& address, std::int64_t at, std::int64_t forgetBefore) override;
    void addSession(const std::string& tokenHash, std::int64_t player, std::int64_t now,
                    std::int64_t keep) override;
    void removeSession(const std::string& tokenHash) override;
    std::optional<std::int64_t> sessionPlayer(const std::string& tokenHash, std::int64_t now,
                                              std::int64_t idleBefore, std::int64_t renewBefore) override;
    void removeIdleSessions(std::int64_t idleBefore) override;
    std::int64_t incrementAchievement(std::int64_t player, const std::string& id, std::int64_t steps,
                                      std::int64_t most) override;
    std::vector<AchievementSteps> achievements(std::int64_t player) override;
    BestScore bestScore(std::int64_t player, const std::string& board) override;
    std::int64_t reportScore(std::int64_t player, const std::string& board, std::int64_t score,
                             const std::string& tag, std::int64_t at) override;
    std::vector<ScoreRow> scoresAround(const std::string& board, std::int64_t player, int rows) override;
    std::optional<StoredSlot> slot(std::int64_t player, const std::string& name) override;
    void putSlot(std::int64_t player, const std::string& name, const StoredSlot& slot) override;
    std::int64_t slotCount(std::int64_t player) override;
    // As PgGameStore::seedPlayers: `count` accounts seedN with scores on `board`, for load runs.
    void seedPlayers(std::int64_t count, const std::string& board, std::int64_t topScore,
                     const std::string& keyHash);
    // Unlike putSlot, which returns nothing, this also takes `replaces` and answers with a
    // SlotCommit, so the caller has to look at the result.
    SlotCommit commitSlot(std::int64_t player, const std::string& name, const StoredSlot& slot,
                          std::int64_t replaces) override;
    std::int64_t incrementAchievementOnce(std::int64_t player, const std::string& id, std::int64_t steps,
                                          std::int64_t most, const std::string& key, std::int64_t at,
                                          std::int64_t forgetBefore) override;

private:
    class Statement;
    // Takes bare SQL text with no way to bind values, so it suits fixed statements.
    void exec(const char* sql);
    std::int64_t increment(std::int64_t player, const std::string& id, std::int64_t steps, std::int64_t most);
    std::optional<StoredSlot> readSlot(std::int64_t player, const std::string& name);
    // SQLite's ALTER TABLE ADD COLUMN has no IF NOT EXISTS and fails on a column that is already
    // there. Table and column names cannot be bound as parameters, so pass fixed identifiers here,
    // never text from a request.
    void addColumnIfMissing(const std::string& table, const std::string& column,
                            const std::string& declaration);
    // Runs `work` in one write transaction; the caller holds the mutex.
    void inTransaction(const std::function<void()>& work);

    // std::mutex is not recursive: a method that holds it must not call another that locks it, or
    // the thread blocks on itself.
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace tenfold::services
