/*
 * Keeps the game services' state in one SQLite file through a single connection, db_. The public
 * calls hold mutex_ for their whole length, which also ties sqlite3_changes and
 * sqlite3_last_insert_rowid to the statement just run, since both belong to the connection. exec,
 * inTransaction, increment and readSlot take no lock and rely on their caller for it. Writes that
 * must stand or fall together go through inTransaction. Failures in preparing or stepping a
 * statement become std::runtime_error.
 */
#include "SqliteGameStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace tenfold::services {

// Owns one prepared statement for the length of a scope. Used as a temporary, as in Statement(db_,
// sql).bind(1, x).row(), it is finalised at the end of that full expression. Parameters count from
// 1 and columns from 0.
class SqliteGameStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("games store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int at, std::int64_t v) {
        sqlite3_bind_int64(stmt_, at, v);
        return *this;
    }
    Statement& bind(int at, const std::string& v) {
        // SQLITE_TRANSIENT has SQLite copy the bytes at once, so a bound string may change or go
        // before row() runs.
        sqlite3_bind_text(stmt_, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindBlob(int at, const std::string& v) {
        sqlite3_bind_blob(stmt_, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool row() {
        // One step carries out a whole INSERT, UPDATE or DELETE here and gives false, so writes
        // call row() once and ignore the answer; nothing is written until it is called.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("games store: ") + sqlite3_errstr(rc));
        return false;
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string text(int col) const {
        // The pointer is fetched before the length, the order SQLite asks for, and the length
        // keeps zero bytes inside slot data. NULL and an empty blob both give a null pointer and
        // come back as an empty string.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

SqliteGameStore::SqliteGameStore(const std::string& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string path = (std::filesystem::path(dataDir) / "games.sqlite").string();
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    exec(
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL, "
        "key_hash TEXT NOT NULL, created INTEGER NOT NULL DEFAULT 0)");
    exec(
        "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, player INTEGER NOT NULL, "
        "created INTEGER NOT NULL DEFAULT 0, last_used INTEGER NOT NULL DEFAULT 0)");
    exec(
        "CREATE TABLE IF NOT EXISTS achievements (player INTEGER NOT NULL, id TEXT NOT NULL, "
        "steps INTEGER NOT NULL, PRIMARY KEY (player, id))");
    exec(
        "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player INTEGER NOT NULL, "
        "score INTEGER NOT NULL, tag TEXT NOT NULL, at INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (board, "
        "player))");
    // The columns version, played, saved_at and request are left out here; new and old stores
    // alike gain them from addColumnIfMissing below.
    exec(
        "CREATE TABLE IF NOT EXISTS slots (player INTEGER NOT NULL, name TEXT NOT NULL, "
        "description TEXT NOT NULL, data BLOB NOT NULL, PRIMARY KEY (player, name))");
    exec("CREATE TABLE IF NOT EXISTS signups (address TEXT NOT NULL, at INTEGER NOT NULL)");
    // A store made before accounts, sessions and scores kept their moments gains the columns; its
    // sessions then count as long idle, its accounts and scores as old.
    addColumnIfMissing("accounts", "created", "INTEGER NOT NULL DEFAULT 0");
    addColumnIfMissing("sessions", "created", "INTEGER NOT NULL DEFAULT 0");
    addColumnIfMissing("sessions", "last_used", "INTEGER NOT NULL DEFAULT 0");
    addColumnIfMissing("scores", "at", "INTEGER NOT NULL DEFAULT 0");
    // Slots kept before they had versions start at version 0, as one opened and never committed.
    addColumnIfMissing("slots", "version", "INTEGER NOT NULL DEFAULT 0");
    addColumnIfMissing("slots", "played", "INTEGER NOT NULL DEFAULT 0");
    addColumnIfMissing("slots", "saved_at", "INTEGER NOT NULL DEFAULT 0");
    addColumnIfMissing("slots", "request", "TEXT NOT NULL DEFAULT ''");
    exec(
        "CREATE TABLE IF NOT EXISTS applied_requests (player INTEGER NOT NULL, key TEXT NOT NULL, "
        "answer INTEGER NOT NULL, at INTEGER NOT NULL, PRIMARY KEY (player, key))");
    exec("CREATE INDEX IF NOT EXISTS applied_requests_by_age ON applied_requests (at)");
    exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, player)");
    // The indexes come after the added columns: this one names last_used, which an older sessions
    // table has only from then on.
    exec("CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions (player, last_used)");
    exec("CREATE INDEX IF NOT EXISTS sessions_by_use ON sessions (last_used)");
    exec("CREATE INDEX IF NOT EXISTS signups_by_address ON signups (address, at)");
    exec("CREATE INDEX IF NOT EXISTS signups_by_age ON signups (at)");
}

SqliteGameStore::~SqliteGameStore() {
    // Statements live only inside the methods, so none is left by now; sqlite3_close refuses to
    // close while one is unfinalised.
    sqlite3_close(db_);
}

void SqliteGameStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("games store: " + why);
    }
}

// Looks for the column in table_info, whose field 1 is the name, and alters the table only when
// none matches, so opening a store again changes nothing. Names cannot be bound as parameters and
// go into the SQL as they are, so pass only constants. SQLite refuses to add a NOT NULL column
// without a default.
void SqliteGameStore::addColumnIfMissing(const std::string& table, const std::string& column,
                                         const std::string& declaration) {
    {
        Statement s(db_, ("PRAGMA table_info(" + table + ")").c_str());
        while (s.row())
            if (s.text(1) == column) return;
    }
    exec(("ALTER TABLE " + table + " ADD COLUMN " + column + " " + declaration).c_str());
}

void SqliteGameStore::inTransaction(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock at the start. A plain BEGIN would wait for the first write to
    // take it, which can fail if another process has written since the transaction's first read.
    exec("BEGIN IMMEDIATE");
    try {
        // Returning early from `work` still commits; an exception rolls back and is passed on to
        // the caller. SQLite has no nested BEGIN, so `work` must not call inTransaction.
        work();
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
    exec("COMMIT");
}

std::optional<Account> SqliteGameStore::findAccount(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT id, name, key_hash FROM accounts WHERE name = ?");
    s.bind(1, name);
    if (!s.row()) return std::nullopt;
    return Account{s.integer(0), s.text(1), s.text(2)};
}

std::optional<std::int64_t> SqliteGameStore::createAccount(const std::string& name,
                                                           const std::string& keyHash, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(
        db_, "INSERT INTO accounts (name, key_hash, created) VALUES (?, ?, ?) ON CONFLICT (name) DO NOTHING");
    s.bind(1, name).bind(2, keyHash).bind(3, now).row();
    // A taken name makes the insert do nothing, leaving 0 changes. Otherwise the rowid is the
    // account's id, because id is the INTEGER PRIMARY KEY.
    if (sqlite3_changes(db_) == 0) return std::nullopt;
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t SqliteGameStore::signupsSince(const std::string& address, std::int64_t since) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM signups WHERE address = ? AND at >= ?");
    s.bind(1, address).bind(2, since);
    return s.row() ? s.integer(0) : 0;
}

void SqliteGameStore::noteSignup(const std::string& address, std::int64_t at, std::int64_t forgetBefore) {
    std::lock_guard lock(mutex_);
    inTransaction([&] {
        // Forgets old signups of all addresses, not just this one, so signupsSince can count no
        // further back than forgetBefore.
        Statement(db_, "DELETE FROM signups WHERE at < ?").bind(1, forgetBefore).row();
        Statement(db_, "INSERT INTO signups (address, at) VALUES (?, ?)").bind(1, address).bind(2, at).row();
    });
}

void SqliteGameStore::addSession(const std::string& tokenHash, std::int64_t player, std::int64_t now,
                                 std::int64_t keep) {
    std::lock_guard lock(mutex_);
    inTransaction([&] {
        Statement(
            db_,
            "INSERT INTO sessions (token_hash, player, created, last_used) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (token_hash) DO UPDATE SET player = excluded.player, created = excluded.created, "
            "last_used = excluded.last_used")
            .bind(1, tokenHash)
            .bind(2, player)
            .bind(3, now)
            .bind(4, now)
            .row();
        // Keeps the player's `keep` most recently used sessions: with keep 3, a fourth pushes out
        // the one unused longest. created and token_hash settle ties so that the choice is
        // definite. A keep of 0 would remove the new session as well.
        Statement(db_,
                  "DELETE FROM sessions WHERE player = ? AND token_hash NOT IN (SELECT token_hash FROM "
                  "sessions WHERE player = ? ORDER BY last_used DESC, created DESC, token_hash DESC LIMIT ?)")
            .bind(1, player)
            .bind(2, player)
            .bind(3, keep)
            .row();
    });
}

void SqliteGameStore::removeSession(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement(db_, "DELETE FROM sessions WHERE token_hash = ?").bind(1, tokenHash).row();
}

// An unknown token gives nothing, an idle session is deleted and gives nothing, and a live one
// gives its player. The last use is rewritten only once it is older than renewBefore, which spares
// a write on each request: with renewBefore 9400 and now 10000, a session used at 9700 is left
// alone and one used at 9000 moves to 10000.
std::optional<std::int64_t> SqliteGameStore::sessionPlayer(const std::string& tokenHash, std::int64_t now,
                                                           std::int64_t idleBefore,
                                                           std::int64_t renewBefore) {
    std::lock_guard lock(mutex_);
    std::int64_t player = 0, lastUsed = 0;
    {
        Statement s(db_, "SELECT player, last_used FROM sessions WHERE token_hash = ?");
        s.bind(1, tokenHash);
        if (!s.row()) return std::nullopt;
        player = s.integer(0);
        lastUsed = s.integer(1);
    }
    if (lastUsed < idleBefore) {
        Statement(db_, "DELETE FROM sessions WHERE token_hash = ?").bind(1, tokenHash).row();
        return std::nullopt;
    }
    if (lastUsed < renewBefore && lastUsed < now)
        Statement(db_, "UPDATE sessions SET last_used = ? WHERE token_hash = ?")
            .bind(1, now)
            .bind(2, tokenHash)
            .row();
    return player;
}

void SqliteGameStore::removeIdleSessions(std::int64_t idleBefore) {
    std::lock_guard lock(mutex_);
    Statement(db_, "DELETE FROM sessions WHERE last_used < ?").bind(1, idleBefore).row();
}

std::int64_t SqliteGameStore::incrementAchievement(std::int64_t player, const std::string& id,
                                                   std::int64_t steps, std::int64_t most) {
    std::lock_guard lock(mutex_);
    return increment(player, id, steps, most);
}

// Adds steps up to `most`; the caller holds mutex_. With most 10, a stored 8 and 5 more give 10,
// as 13 is over, and a first report of 15 is cut to 10 by the min before the insert.
std::int64_t SqliteGameStore::increment(std::int64_t player, const std::string& id, std::int64_t steps,
                                        std::int64_t most) {
    Statement(
        db_,
        "INSERT INTO achievements (player, id, steps) VALUES (?, ?, ?) "
        "ON CONFLICT (player, id) DO UPDATE SET steps = CASE WHEN achievements.steps + excluded.steps > ? "
        "THEN ? ELSE achievements.steps + excluded.steps END")
        .bind(1, player)
        .bind(2, id)
        .bind(3, std::min(steps, most))
        .bind(4, most)
        .bind(5, most)
        .row();
    Statement s(db_, "SELECT steps FROM achievements WHERE player = ? AND id = ?");
    s.bind(1, player).bind(2, id);
    return s.row() ? s.integer(0) : 0;
}

// Applies a request once per player and key, and answers a repeat with the first answer, not the
// present count: if k1 gave 5 and later steps made 8, k1 again gives 5. Steps and key are
// committed together, so a failure between them leaves neither. The key is looked up without `id`,
// so one key must not serve two achievements.
std::int64_t SqliteGameStore::incrementAchievementOnce(std::int64_t player, const std::string& id,
                                                       std::int64_t steps, std::int64_t most,
                                                       const std::string& key, std::int64_t at,
                                                       std::int64_t forgetBefore) {
    std::lock_guard lock(mutex_);
    std::int64_t out = 0;
    inTransaction([&] {
        Statement(db_, "DELETE FROM applied_requests WHERE at < ?").bind(1, forgetBefore).row();
        Statement seen(db_, "SELECT answer FROM applied_requests WHERE player = ? AND key = ?");
        seen.bind(1, player).bind(2, key);
        if (seen.row()) {
            out = seen.integer(0);
            return;
        }
        out = increment(player, id, steps, most);
        Statement(db_, "INSERT INTO applied_requests (player, key, answer, at) VALUES (?, ?, ?, ?)")
            .bind(1, player)
            .bind(2, key)
            .bind(3, out)
            .bind(4, at)
            .row();
    });
    return out;
}

std::vector<AchievementSteps> SqliteGameStore::achievements(std::int64_t player) {
    std::lock_guard lock(mutex_);
    // At most 100 achievements come back, the first by id.
    Statement s(db_, "SELECT id, steps FROM achievements WHERE player = ? ORDER BY id LIMIT 100");
    s.bind(1, player);
    std::vector<AchievementSteps> out;
    while (s.row()) out.push_back({s.text(0), s.integer(1)});
    return out;
}

BestScore SqliteGameStore::bestScore(std::int64_t player, const std::string& board) {
    std::lock_guard lock(mutex_);
    // The board test belongs in ON: in WHERE it would drop accounts with no score there, which
    // give 0 and the moment the account was made. Only an unknown player yields no row.
    Statement s(db_,
                "SELECT COALESCE(s.score, 0), COALESCE(s.at, a.created) FROM accounts a LEFT JOIN scores s "
                "ON s.player = a.id AND s.board = ? WHERE a.id = ?");
    s.bind(1, board).bind(2, player);
    if (!s.row()) return {};
    return {s.integer(0), s.integer(1)};
}

std::int64_t SqliteGameStore::reportScore(std::int64_t player, const std::string& board, std::int64_t score,
                                          const std::string& tag, std::int64_t at) {
    std::lock_guard lock(mutex_);
    // An equal or lower score changes nothing, tag and moment included. The read that follows
    // returns the best kept: 120 and then 100 answers 120.
    Statement(db_,
              "INSERT INTO scores (board, player, score, tag, at) VALUES (?, ?, ?, ?, ?) "
              "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, tag = excluded.tag, "
              "at = excluded.at WHERE excluded.score > scores.score")
        .bind(1, board)
        .bind(2, player)
        .bind(3, score)
        .bind(4, tag)
        .bind(5, at)
        .row();
    Statement s(db_, "SELECT score FROM scores WHERE board = ? AND player = ?");
    s.bind(1, board).bind(2, player);
    return s.row() ? s.integer(0) : score;
}

std::vector<ScoreRow> SqliteGameStore::scoresAround(const std::string& board, std::int64_t player, int rows) {
    std::lock_guard lock(mutex_);
    rows = std::clamp(rows, 1, 25);
    // The player's rank: one more than the players with a better score.
    std::int64_t own = 0;
    {
        Statement s(
            db_,
            "SELECT (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.score > s.score) + 1 "
            "FROM scores s WHERE s.board = ? AND s.player = ?");
        s.bind(1, board).bind(2, player);
        if (s.row()) own = s.integer(0);
    }
    // Starts half a window above the player's rank: rank 10 with 5 rows starts at 8, and rank 2
    // starts at 1. The window does not slide up at the bottom, so rank 100 of 100 gets 3 rows. A
    // player without a score has own 0 and sees the top.
    const std::int64_t first = own > 0 ? std::max<std::int64_t>(1, own - rows / 2) : 1;
    Statement s(db_,
                "SELECT a.name, s.score, s.tag FROM scores s JOIN accounts a ON a.id = s.player "
                "WHERE s.board = ? ORDER BY s.score DESC, s.player LIMIT ? OFFSET ?");
    s.bind(1, board).bind(2, rows).bind(3, first - 1);
    std::vector<ScoreRow> out;
    // Ranks count rows, so tied players get consecutive numbers in order of their id.
    std::int32_t rank = static_cast<std::int32_t>(first);
    while (s.row()) out.push_back({rank++, s.text(0), s.integer(1), s.text(2)});
    return out;
}

std::optional<StoredSlot> SqliteGameStore::slot(std::int64_t player, const std::string& name) {
    std::lock_guard lock(mutex_);
    return readSlot(player, name);
}

std::optional<StoredSlot> SqliteGameStore::readSlot(std::int64_t player, const std::string& name) {
    Statement s(
        db_,
        "SELECT description, data, version, played, saved_at, request FROM slots WHERE player = ? AND "
        "name = ?");
    s.bind(1, player).bind(2, name);
    if (!s.row()) return std::nullopt;
    return StoredSlot{s.text(0), s.text(1), s.integer(2), s.integer(3), s.integer(4), s.text(5)};
}

// Writes only if the stored version is still `replaces`: of two saves made from version 3, the
// first makes it 4 and the second finds no row to update. `now` is read back in the same
// transaction, so after a refusal it holds the copy that stood in the way. Nothing is inserted: a
// slot that does not exist gives written false and a default StoredSlot.
SlotCommit SqliteGameStore::commitSlot(std::int64_t player, const std::string& name, const StoredSlot& slot,
                                       std::int64_t replaces) {
    std::lock_guard lock(mutex_);
    SlotCommit out;
    inTransaction([&] {
        Statement(
            db_,
            "UPDATE slots SET description = ?, data = ?, version = version + 1, played = ?, saved_at = ?, "
            "request = ? WHERE player = ? AND name = ? AND version = ?")
            .bind(1, slot.description)
            .bindBlob(2, slot.bytes)
            .bind(3, slot.played)
            .bind(4, slot.savedAt)
            .bind(5, slot.request)
            .bind(6, player)
            .bind(7, name)
            .bind(8, replaces)
            .row();
        out.written = sqlite3_changes(db_) > 0;
        out.now = readSlot(player, name).value_or(StoredSlot{});
    });
    return out;
}

// Creates the slot at version 0, or replaces only the description and data of one that exists; its
// version, played, saved_at and request stay as they are.
void SqliteGameStore::putSlot(std::int64_t player, const std::string& name, const StoredSlot& slot) {
    std::lock_guard lock(mutex_);
    Statement(
        db_,
        "INSERT INTO slots (player, name, description, data) VALUES (?, ?, ?, ?) ON CONFLICT (player, name) "
        "DO UPDATE SET description = excluded.description, data = excluded.data")
        .bind(1, player)
        .bind(2, name)
        .bind(3, slot.description)
        .bindBlob(4, slot.bytes)
        .row();
}

void SqliteGameStore::seedPlayers(std::int64_t count, const std::string& board, std::int64_t topScore,
                                  const std::string& keyHash) {
    std::lock_guard lock(mutex_);
    inTransaction([&] {
        std::int64_t first = 0;
        {
            Statement s(db_, "SELECT COALESCE(MAX(id), 0) FROM accounts");
            if (s.row()) first = s.integer(0);
        }
        // New ids follow the highest one: after 10, a count of 3 gives 11, 12 and 13. The
        // recursion gives its first row before it tests the count, so count must be at least 1. A
        // name already taken throws and undoes the whole call.
        Statement(db_,
                  "WITH RECURSIVE g(n) AS (SELECT ?1 + 1 UNION ALL SELECT n + 1 FROM g WHERE n < ?1 + ?2) "
                  "INSERT INTO accounts (id, name, key_hash, created) SELECT n, 'seed' || n, ?3, 0 FROM g")
            .bind(1, first)
            .bind(2, count)
            .bind(3, keyHash)
            .row();
        // Each id is scattered to a fraction from 0 up to but not including 1, and its cube scales
        // topScore, so low scores are common and high ones rare: a fraction of 0.5 with topScore
        // 1000 gives 125. The same id and topScore give the same score on each run.
        Statement(db_,
                  "INSERT OR IGNORE INTO scores (board, player, score, tag, at) SELECT ?1, id, "
                  "CAST(?3 * (((id * 2654435761) % 1000003) / 1000003.0) * (((id * 2654435761) % 1000003) / "
                  "1000003.0) * (((id * 2654435761) % 1000003) / 1000003.0) AS INTEGER), '', 0 FROM accounts "
                  "WHERE id > ?2")
            .bind(1, board)
            .bind(2, first)
            .bind(3, topScore)
            .row();
    });
}

// Slots opened with putSlot and never committed are counted as well.
std::int64_t SqliteGameStore::slotCount(std::int64_t player) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM slots WHERE player = ?");
    s.bind(1, player);
    return s.row() ? s.integer(0) : 0;
}

}  // namespace tenfold::services
