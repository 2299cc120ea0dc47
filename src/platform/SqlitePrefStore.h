// The store on disk: one SQLite file per profile, every commit one transaction.
//
// The file runs in WAL journal mode with synchronous=NORMAL: a commit is atomic, and a crash of the
// game or of the machine leaves either the state before it or the state after it, never half.
// Floats are kept as their 32-bit pattern, so every value (-0.0, NaN payloads) reads back exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tenfold {

class SqlitePrefStore : public PrefStore {
public:
    // Marks the file as a Tenfold store in its header ("TFLD").
    static constexpr std::int32_t kApplicationId = 0x54464C44;
    static constexpr int kFormatVersion = 1;

    // Opens the store at path, creating it when the file is missing or empty. A file that cannot be
    // opened, is not an SQLite database, or holds a database that is not a Tenfold store gives
    // nullptr and an error naming the file; such a file is left as it was.
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path, std::string& error);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::string& path() const { return path_; }
    // Why the last commit failed; empty after a successful one.
    const std::string& lastError() const { return lastError_; }
    // Rows found on disk that could not be read (unknown kind, value of the wrong type or range).
    // They are left in the file and do not enter memory.
    std::size_t skippedRows() const { return skippedRows_; }

protected:
    bool persist(const PrefChanges& changes) override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqlitePrefStore(sqlite3* db, std::string path);
    bool prepareStatements(std::string& error);
    bool loadEntries(std::string& error);
    bool run(sqlite3_stmt* statement);
    bool fail(const char* step);

    sqlite3* db_;
    std::string path_;
    std::string lastError_;
    std::size_t skippedRows_ = 0;
    Statement begin_, commit_, rollback_, clearAll_, upsert_, remove_;
};

}  // namespace tenfold
