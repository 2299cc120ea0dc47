// The store on disk: one SQLite file per profile, every commit one transaction.
//
// The file runs in WAL journal mode with synchronous=NORMAL: a commit is atomic, and a crash of the
// game or of the machine leaves either the state before it or the state after it, never half.
// Floats are kept as their 32-bit pattern, so every value (-0.0, NaN payloads) reads back exactly.
//
// Every commit also stores a checksum of all rows (meta 'digest'), so a store whose bytes changed
// behind the game's back (a flipped bit, a page lost, an edit with another program) is told apart
// from a store the game wrote. Opening runs SQLite's own integrity check and compares the checksum;
// a store that fails either is refused as damaged and left as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PrefStore.h"
#include "platform/StoreFault.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tenfold {

class SqlitePrefStore : public PrefStore {
public:
    // Marks the file as a Tenfold store in its header ("TFLD").
    static constexpr std::int32_t kApplicationId = 0x54464C44;
    static constexpr int kFormatVersion = 1;

    // A row found on disk that does not enter memory, and why.
    struct SkippedRow {
        std::string key;  // as stored (a key that is not text is shown as its bytes)
        std::string reason;
    };

    // Opens the store at path for the game, creating it when the file is missing or empty. A file
    // that cannot be opened, is not an SQLite database, holds a database that is not a Tenfold
    // store, or is damaged gives nullptr and a fault naming the file; such a file is left as it was.
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path, StoreFault& fault);
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path, std::string& error);

    // Opens the store without ever writing to the file or its folder (no journal change, no schema,
    // no checkpoint, no WAL removed), for tools that only look. A damaged store still opens as far
    // as it reads, with health() saying what is wrong; commits of such a store always fail. Gives
    // nullptr only when nothing can be read at all.
    static std::unique_ptr<SqlitePrefStore> openForReading(const std::string& path, StoreFault& fault);

    // Whether the file at path is a whole, undamaged Tenfold store (a backup, say); reads only.
    static StoreFault verify(const std::string& path);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::string& path() const { return path_; }
    // Why the last commit failed; empty after a successful one.
    const std::string& lastError() const { return lastError_; }
    // What the checks at opening found (always fine for a store opened for the game).
    const StoreFault& health() const { return health_; }
    bool hasChecksum() const { return hasChecksum_; }
    // Rows found on disk that could not be read (unknown kind, value of the wrong type or range).
    // They are left in the file and do not enter memory; the first thousand are listed.
    std::size_t skippedRows() const { return skippedRows_; }
    const std::vector<SkippedRow>& skippedRowList() const { return skipped_; }

    // Writes a consistent copy of what is committed to `target` through SQLite's online backup:
    // first to a scratch file beside it, then renamed, so a crash never leaves half a copy there.
    bool backupTo(const std::string& target, std::string& error);

protected:
    bool persist(const PrefChanges& changes) override;
    StoreFault persistFault() const override { return lastFault_; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class Mode { Game, Reading };

    SqlitePrefStore(sqlite3* db, std::string path);
    static std::unique_ptr<SqlitePrefStore> openAt(const std::string& path, const std::string& shownPath,
                                                   Mode mode, StoreFault& fault);
    bool prepareStatements(std::string& error);
    bool loadEntries(std::string& error);
    bool run(sqlite3_stmt* statement);
    bool fail(const char* step);
    // The checksum after a commit, applied once the commit is through.
    struct Checksum {
        bool rebuilt = false;
        std::uint64_t digest = 0;
        std::vector<std::pair<std::string, std::optional<std::uint64_t>>> changed;
    };
    bool writeAll(const PrefChanges& changes, Checksum& next);

    sqlite3* db_;
    std::string path_;
    std::string scratchDir_;  // a private copy read in place of the file; removed on close
    std::string lastError_;
    StoreFault lastFault_;
    StoreFault health_;
    bool readOnly_ = false;
    bool hasChecksum_ = false;
    bool rewriteAll_ = false;  // after a failed commit the next one writes every entry
    std::size_t skippedRows_ = 0;
    std::vector<SkippedRow> skipped_;
    // The checksum: the exclusive or of one hash per row, kept per key so a commit updates it by
    // what it changes; rows whose key is not text (only a reset removes them) are folded together.
    std::unordered_map<std::string, std::uint64_t> rowHashes_;
    std::uint64_t untouchableRows_ = 0;
    std::uint64_t digest_ = 0;
    Statement begin_, commit_, rollback_, clearAll_, upsert_, remove_, writeDigest_;
};

}  // namespace tenfold
