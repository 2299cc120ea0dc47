// The hand-written SQLite baseline of the store benchmarks: the settings of the game's store and its
// first layout (every row in one table, by key), the same rows, prepared statements, optionally in
// one transaction.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "platform/PrefStore.h"

namespace tenfold::bench {

// One store row in two versions, so that every commit really changes it.
struct RawRow {
    std::string key;
    // write() picks one of the two by its version argument, so that argument must be 0 or 1.
    PrefValue value[2];
};

// Ends the process with status 1 on failure, so callers go on without handling errors. The message
// belongs to the connection's latest call, so check right after the call that may fail.
inline void checkSqlite(bool ok, const char* what, sqlite3* db) {
    if (ok) return;
    std::fprintf(stderr, "%s failed: %s\n", what, db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

class RawSqliteWriter {
public:
    // The path must not already hold an entries table, since CREATE TABLE has no IF NOT EXISTS and
    // would end the run.
    explicit RawSqliteWriter(const std::string& path) {
        checkSqlite(sqlite3_open(path.c_str(), &db_) == SQLITE_OK, "open", db_);
        checkSqlite(
            sqlite3_exec(
                db_,
                "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 4000;"
                "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                "WITHOUT ROWID;",
                nullptr, nullptr, nullptr) == SQLITE_OK,
            "create", db_);
        prepare(begin_, "BEGIN IMMEDIATE");
        prepare(commit_, "COMMIT");
        // Prepared after the table exists, because SQLite resolves table and column names while
        // preparing.
        prepare(upsert_,
                "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    }
    ~RawSqliteWriter() {
        // Statements go before the connection: sqlite3_close refuses to close while any is
        // unfinalized.
        for (sqlite3_stmt* s : {begin_, commit_, upsert_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    RawSqliteWriter(const RawSqliteWriter&) = delete;
    RawSqliteWriter& operator=(const RawSqliteWriter&) = delete;

    // With inTransaction false each upsert commits by itself: 1000 rows make 1000 commits instead
    // of one.
    void write(const std::vector<RawRow>& rows, int version, bool inTransaction = true) {
        if (inTransaction) step(begin_);
        for (const RawRow& r : rows) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so rows must stay
            // unchanged until the step below has run.
            sqlite3_bind_text(upsert_, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
            const PrefValue& v = r.value[version];
            // The kind column records the type held: 0 for an integer, 1 for a float, 2 for text.
            if (const auto* i = std::get_if<std::int32_t>(&v)) {
                sqlite3_bind_int(upsert_, 2, 0);
                sqlite3_bind_int64(upsert_, 3, *i);
            } else if (const auto* text = std::get_if<std::string>(&v)) {
                sqlite3_bind_int(upsert_, 2, 2);
                sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_int(upsert_, 2, 1);
                sqlite3_bind_double(upsert_, 3, std::get<float>(v));
            }
            step(upsert_);
        }
        if (inTransaction) step(commit_);
    }

private:
    void prepare(sqlite3_stmt*& into, const char* sql) {
        checkSqlite(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &into, nullptr) == SQLITE_OK,
                    sql, db_);
    }
    // Expects SQLITE_DONE, as none of the three statements returns rows. The reset lets the
    // statement run again and keeps its bindings, which write() replaces for each row.
    void step(sqlite3_stmt* s) {
        checkSqlite(sqlite3_step(s) == SQLITE_DONE, "step", db_);
        sqlite3_reset(s);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace tenfold::bench
