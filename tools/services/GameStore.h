// What the game services keep: accounts, sign-in sessions, achievement steps, leaderboard scores
// and saved-game slots. The service speaks to this interface only; SqliteGameStore keeps it in one
// SQLite file of the data folder. A store must be safe to call from the server's worker threads.
//
// Moments (`now`, `at`, `since`, ...) are milliseconds since 1970-01-01 UTC on the service's clock,
// passed in by the service: a store never reads a clock of its own. The limits themselves live in
// the service (GameLimits); a store only answers the counts and keeps the moments they need:
// - the moment each account was made (a first score may rise from there) and a record of recent
//   sign-ups per client address, forgotten once it is older than the service asks to keep;
// - the last use of each session, which a lookup renews when it is old enough, and an idle one fails;
// - at most a given number of sessions per account, the least recently used ended first;
// - the number of slots of an account;
// - the moment of each best score, and achievement steps that stop at a given total.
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

// A slot's record: each commit makes the next version (a slot opened but never committed is 0),
// with the play time its game reports, the service's moment of the save and the request key that
// made it.
struct StoredSlot {
    std::string description;
    std::string bytes;
    std::int64_t version = 0;
    std::int64_t played = 0;   // milliseconds of play in the saved game
    std::int64_t savedAt = 0;  // the service's clock
    std::string request;       // the commit's idempotency key; empty when it had none
};

struct SlotCommit {
    bool written = false;  // false: the slot had moved past the version the commit replaced
    StoredSlot now;        // the slot after the call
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

// A player's best on a board and when it was set; a player with no score yet has 0, set when the
// account was made.
struct BestScore {
    std::int64_t score = 0;
    std::int64_t at = 0;
};

class GameStore {
public:
    virtual ~GameStore() = default;

    virtual std::optional<Account> findAccount(const std::string& name) = 0;
    // The new account's id, or nothing when the name is taken. `now` is kept as its making.
    virtual std::optional<std::int64_t> createAccount(const std::string& name, const std::string& keyHash,
                                                      std::int64_t now) = 0;

    // Accounts made from `address` at or after `since`.
    virtual std::int64_t signupsSince(const std::string& address, std::int64_t since) = 0;
    // Notes an account made from `address` at `at`, and forgets every note older than `forgetBefore`.
    virtual void noteSignup(const std::string& address, std::int64_t at, std::int64_t forgetBefore) = 0;

    // A new session, last used `now`; then the player's sessions beyond the `keep` most recently
    // used end (the new one is the most recent).
    virtual void addSession(const std::string& tokenHash, std::int64_t player, std::int64_t now,
                            std::int64_t keep) = 0;
    virtual void removeSession(const std::string& tokenHash) = 0;
    // The session's player when it was last used at or after `idleBefore`, its last use then set to
    // `now` when it was before `renewBefore` (a use soon after the last writes nothing); nothing for
    // an unknown session, and an idle one is removed.
    virtual std::optional<std::int64_t> sessionPlayer(const std::string& tokenHash, std::int64_t now,
                                                      std::int64_t idleBefore, std::int64_t renewBefore) = 0;
    // Removes every session last used before `idleBefore`.
    virtual void removeIdleSessions(std::int64_t idleBefore) = 0;

    // The achievement's steps after the increment, which stop at `most`.
    virtual std::int64_t incrementAchievement(std::int64_t player, const std::string& id, std::int64_t steps,
                                              std::int64_t most) = 0;
    virtual std::vector<AchievementSteps> achievements(std::int64_t player) = 0;

    virtual BestScore bestScore(std::int64_t player, const std::string& board) = 0;
    // The player's best score on the board after the report; a better score is kept with `at`.
    virtual std::int64_t reportScore(std::int64_t player, const std::string& board, std::int64_t score,
                                     const std::string& tag, std::int64_t at) = 0;
    // Up to `rows` best scores, the window centred on the player's own rank when they have one.
    virtual std::vector<ScoreRow> scoresAround(const std::string& board, std::int64_t player, int rows) = 0;

    virtual std::optional<StoredSlot> slot(std::int64_t player, const std::string& name) = 0;
    virtual void putSlot(std::int64_t player, const std::string& name, const StoredSlot& slot) = 0;
    virtual std::int64_t slotCount(std::int64_t player) = 0;
    // Writes `slot` as version `replaces` + 1 when the stored slot still has version `replaces`;
    // otherwise leaves it. A slot never opened is not written.
    virtual SlotCommit commitSlot(std::int64_t player, const std::string& name, const StoredSlot& slot,
                                  std::int64_t replaces) = 0;

    // incrementAchievement applied once per request `key` of the player: a key seen before answers
    // the steps its first call made, changing nothing. Keys are kept with `at` and forgotten when
    // older than `forgetBefore`.
    virtual std::int64_t incrementAchievementOnce(std::int64_t player, const std::string& id,
                                                  std::int64_t steps, std::int64_t most,
                                                  const std::string& key, std::int64_t at,
                                                  std::int64_t forgetBefore) = 0;
};

}  // namespace tenfold::services
