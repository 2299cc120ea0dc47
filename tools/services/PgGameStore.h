// The game services' store on a PostgreSQL server, for several service copies sharing one database.
// Every statement is parameterised; calls that read and then write run in one transaction. The
// schema is made and brought up to date on opening (the schema_version table says how far it is),
// under an advisory lock so copies starting together do not race. Connections come from a bounded
// pool: a call waits for a free one, and a connection the server dropped is opened afresh.
//
// The leaderboard keeps, beside each player's best, the number of players on each score of a
// board and on each bucket of 64 scores: a rank is one more than the players in the buckets above
// the player's and on the scores above it in its own bucket, a short read whatever the number of
// players, and the window around it is read from the (board, score) index from the player's own
// score outwards.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameStore.h"

namespace tenfold::services {

class PgConnection;

class PgGameStore : public GameStore {
public:
    struct Settings {
        std::string conninfo;         // libpq's "key=value ..." or a postgresql:// address
        int poolSize = 8;             // connections at most
        double waitSeconds = 5;       // for a free connection before a call fails
        std::string replicaConninfo;  // the shared top lists may come from here; empty = the primary
    };

    // Connects, makes or migrates the schema; throws std::runtime_error when it cannot.
    explicit PgGameStore(Settings settings);
    ~PgGameStore() override;
    PgGameStore(const PgGameStore&) = delete;
    PgGameStore& operator=(const PgGameStore&) = delete;

    // The schema version this build makes.
    static int schemaVersion();
    // The leaderboard's statements, for checking their plans: the top rows ($1 board, $2 rows) and a
    // player's window ($1 board, $2 player, $3 rows).
    static std::vector<std::string> leaderboardStatements();
    // Adds `count` accounts named seedN (N their id) whose key has `keyHash`, with scores from 0 to
    // `topScore` on `board`, in a few bulk statements, and recounts every board: for load runs and
    // plan checks.
    void seedPlayers(std::int64_t count, const std::string& board, std::int64_t topScore,
                     const std::string& keyHash = "");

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
    SlotCommit commitSlot(std::int64_t player, const std::string& name, const StoredSlot& slot,
                          std::int64_t replaces) override;
    std::int64_t incrementAchievementOnce(std::int64_t player, const std::string& id, std::int64_t steps,
                                          std::int64_t most, const std::string& key, std::int64_t at,
                                          std::int64_t forgetBefore) override;

private:
    class Pool;
    void migrate();
    // Runs `work` on a pooled connection of the primary, inside BEGIN ... COMMIT when `transaction`;
    // a serialisation failure or deadlock is tried again.
    void withPrimary(bool transaction, const std::function<void(PgConnection&)>& work);

    std::unique_ptr<Pool> primary_;
    std::unique_ptr<Pool> replica_;
};

}  // namespace tenfold::services
