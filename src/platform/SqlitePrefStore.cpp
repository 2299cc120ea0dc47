#include "platform/SqlitePrefStore.h"

#include <sqlite3.h>

#include <bit>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace tenfold {

namespace {

enum class Kind : int { Int = 0, Float = 1, Text = 2 };

// Closes a connection that did not become a store.
struct ConnectionGuard {
    sqlite3* db;
    ~ConnectionGuard() {
        if (db) sqlite3_close(db);
    }
    sqlite3* release() { return std::exchange(db, nullptr); }
};

// Runs a query that answers one integer; nullopt when it fails or gives no row.
std::optional<std::int64_t> queryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return std::nullopt;
    }
    std::optional<std::int64_t> result;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER)
        result = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return result;
}

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE meta (name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO meta (name, value) VALUES ('application', 'tenfold'), ('format', 1);"
    "PRAGMA application_id = 1413893188;"  // kApplicationId
    "COMMIT;";
static_assert(SqlitePrefStore::kApplicationId == 1413893188);

// What the file holds before anything is written to it.
enum class Content { Empty, TenfoldStore, Foreign, NotADatabase };

Content inspect(sqlite3* db, std::string& detail) {
    const auto applicationId = queryInt(db, "PRAGMA application_id");
    const auto objects = queryInt(db, "SELECT count(*) FROM sqlite_schema");
    if (!applicationId || !objects) {
        detail = sqlite3_errmsg(db);
        return Content::NotADatabase;
    }
    if (*applicationId == 0 && *objects == 0) return Content::Empty;
    if (*applicationId != SqlitePrefStore::kApplicationId) return Content::Foreign;
    return Content::TenfoldStore;
}

}  // namespace

void SqlitePrefStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

SqlitePrefStore::SqlitePrefStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqlitePrefStore::~SqlitePrefStore() {
    if (writer_) {
        {
            std::lock_guard lock(writer_->mutex);
            writer_->stopping = true;
        }
        writer_->wake.notify_all();
        writer_->thread.join();  // after one last try of what was handed over
    }
    for (Statement* s : {&begin_, &commit_, &rollback_, &clearAll_, &update_, &insert_, &remove_}) s->reset();
    sqlite3_close(db_);
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& path, std::string& error,
                                                       bool writeInBackground) {
    error.clear();
    auto refuse = [&](const std::string& why) {
        error = "store file '" + path + "' " + why;
        return nullptr;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return refuse("is a folder, not a file");

    ConnectionGuard guard{nullptr};
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &guard.db, flags, nullptr) != SQLITE_OK)
        return refuse(std::string("cannot be opened: ") +
                      (guard.db ? sqlite3_errmsg(guard.db) : "out of memory"));
    sqlite3_extended_result_codes(guard.db, 1);
    // SQLite falls back to reading only when the file is write-protected; every commit would fail.
    if (sqlite3_db_readonly(guard.db, "main") == 1) return refuse("is read-only");

    // Only reads until the file is known to be empty or ours, so a foreign file stays untouched.
    std::string detail;
    const Content content = inspect(guard.db, detail);
    if (content == Content::NotADatabase) return refuse("is not an SQLite database (" + detail + ")");
    if (content == Content::Foreign) return refuse("is an SQLite database but not a Tenfold store");
    if (content == Content::TenfoldStore) {
        const auto format = queryInt(guard.db, "SELECT value FROM meta WHERE name = 'format'");
        if (!format || *format < 1)
            return refuse("is marked as a Tenfold store but its format is unreadable");
        if (*format > kFormatVersion)
            return refuse("was written by a newer version of the game (format " + std::to_string(*format) +
                          ")");
    }

    // WAL keeps readers off the writer's back; NORMAL syncs at checkpoints, which in WAL mode still
    // makes every commit atomic across a power loss (only the newest commits may be lost).
    if (sqlite3_exec(guard.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        return refuse(std::string("cannot be set up: ") + sqlite3_errmsg(guard.db));

    if (content == Content::Empty &&
        sqlite3_exec(guard.db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(guard.db);
        if (!sqlite3_get_autocommit(guard.db)) sqlite3_exec(guard.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return refuse("cannot be created: " + why);
    }

    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(guard.release(), path));
    std::string why;
    if (!store->prepareStatements(why) || !store->loadEntries(why)) return refuse("cannot be read: " + why);
    if (writeInBackground) {
        store->writer_ = std::make_unique<Writer>();
        store->writer_->thread = std::thread([s = store.get()] { s->writeLoop(); });
    }
    return store;
}

bool SqlitePrefStore::prepareStatements(std::string& error) {
    auto prepare = [&](Statement& into, const char* sql) {
        sqlite3_stmt* s = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        into.reset(s);
        if (rc != SQLITE_OK) error = sqlite3_errmsg(db_);
        return rc == SQLITE_OK;
    };
    return prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
           prepare(rollback_, "ROLLBACK") && prepare(clearAll_, "DELETE FROM entries") &&
           prepare(update_, "UPDATE entries SET kind = ?2, value = ?3 WHERE key = ?1") &&
           prepare(insert_, "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)") &&
           prepare(remove_, "DELETE FROM entries WHERE key = ?1");
}

bool SqlitePrefStore::loadEntries(std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM entries", -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        error = sqlite3_errmsg(db_);
        return false;
    }
    Statement select(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
            ++skippedRows_;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const int valueType = sqlite3_column_type(raw, 2);
        const std::int64_t number = valueType == SQLITE_INTEGER ? sqlite3_column_int64(raw, 2) : 0;
        const auto kind = sqlite3_column_type(raw, 1) == SQLITE_INTEGER ? sqlite3_column_int64(raw, 1) : -1;
        if (kind == static_cast<int>(Kind::Int) && valueType == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            loadEntry(std::move(key), static_cast<std::int32_t>(number));
        } else if (kind == static_cast<int>(Kind::Float) && valueType == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            loadEntry(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
        } else if (kind == static_cast<int>(Kind::Text) && valueType == SQLITE_TEXT) {
            loadEntry(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, 2)),
                                                  static_cast<std::size_t>(sqlite3_column_bytes(raw, 2))));
        } else {
            ++skippedRows_;
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqlitePrefStore::run(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefStore::fail(const char* step, std::string& error) {
    error = std::string(step) + ": " + error;
    // Some errors end the transaction by themselves; roll back only what is still open.
    std::string ignored;
    if (!sqlite3_get_autocommit(db_)) run(rollback_.get(), ignored);
    return false;
}

bool SqlitePrefStore::persist(const PrefChanges& changes) {
    if (writer_) return handToWriter(changes);
    return write(changes, lastError_);
}

namespace {

// The changes of two commits as one: the newer value of a key wins, and a newer clear makes the
// older changes void.
void mergeNewer(PrefChanges& into, const PrefChanges& newer) {
    if (newer.clearedAll) {
        into = newer;
        return;
    }
    for (const auto& [key, value] : newer.keys) into.keys.insert_or_assign(key, value);
}

}  // namespace

bool SqlitePrefStore::handToWriter(const PrefChanges& changes) {
    Writer& w = *writer_;
    bool failing = false;
    {
        std::lock_guard lock(w.mutex);
        mergeNewer(w.queued, changes);
        failing = w.failing;
        if (failing) {
            lastError_ = w.error;
            w.retry = true;
        } else {
            lastError_.clear();
        }
    }
    w.wake.notify_one();
    return !failing;
}

void SqlitePrefStore::writeLoop() {
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    for (;;) {
        // A failed write waits for the next commit (or the close) to be tried again.
        w.wake.wait(lock, [&] { return w.stopping || (!w.queued.empty() && (!w.failing || w.retry)); });
        if (w.queued.empty()) break;  // stopping, with everything written
        PrefChanges batch = std::move(w.queued);
        w.queued = PrefChanges{};
        w.writing = true;
        w.retry = false;
        lock.unlock();
        std::string error;
        const bool ok = write(batch, error);
        lock.lock();
        w.writing = false;
        w.failing = !ok;
        if (!ok) {
            w.error = error;
            mergeNewer(batch, w.queued);  // kept ahead of what came since
            w.queued = std::move(batch);
        }
        w.settled.notify_all();
        if (!ok && w.stopping) break;  // the close tried once more; the changes are lost with the process
    }
}

bool SqlitePrefStore::flush() {
    if (!writer_) return true;
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    if (w.failing && !w.queued.empty()) {
        w.retry = true;
        w.wake.notify_one();
    }
    w.settled.wait(lock, [&] { return !w.writing && (w.queued.empty() || (w.failing && !w.retry)); });
    return w.queued.empty();
}

bool SqlitePrefStore::write(const PrefChanges& changes, std::string& error) {
    error.clear();
    if (!run(begin_.get(), error)) return fail("begin", error);
    if (changes.clearedAll && !run(clearAll_.get(), error)) return fail("delete all", error);
    sqlite3_stmt* remove = remove_.get();
    // A key the file holds is updated in place (one look-up); only a new one is inserted.
    auto bind = [](sqlite3_stmt* s, const std::string& key, const PrefValue& value) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int64(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
            sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(s, 2, static_cast<int>(Kind::Text));
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    };
    for (const auto& [key, value] : changes.keys) {
        if (!value) {
            sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!run(remove, error)) return fail("delete", error);
            continue;
        }
        bind(update_.get(), key, *value);
        if (!run(update_.get(), error)) return fail("write", error);
        if (sqlite3_changes(db_) > 0) continue;
        bind(insert_.get(), key, *value);
        if (!run(insert_.get(), error)) return fail("write", error);
    }
    if (!run(commit_.get(), error)) return fail("commit", error);
    return true;
}

}  // namespace tenfold
