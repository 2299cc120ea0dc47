// The store on disk: one SQLite file per profile, every commit one transaction.
//
// The file runs in WAL journal mode with synchronous=NORMAL: a commit is atomic, and a crash of the
// game or of the machine leaves either the state before it or the state after it, never half.
// Floats are kept as their 32-bit pattern, so every value (-0.0, NaN payloads) reads back exactly.
//
// Every commit also stores a checksum of all rows, so a store whose bytes changed behind the game's
// back (a flipped bit, a page lost, an edit with another program) is told apart from a store the
// game wrote. Opening runs SQLite's own integrity check and compares the checksum; a store that
// fails either is refused as damaged and left as it was.
//
// The rows live in two tables of the same shape: `often` holds the few keys that change at almost
// every save (the purse, the counters, the clock) beside the checksum (the row whose key is empty),
// `entries` all the others, so a save of play writes a page or two instead of one per changed key.
// A key moves to `often` when it changes in two writes close together and back once it has stood
// still for a long while; where a row lives never changes what it holds. A store of the first
// format (one table, the checksum in `meta`) is brought to this one when the game opens it.
//
// Written in the background, a commit hands the frame's changes to a writer thread and returns:
// the frame never waits for the disk. The writer writes what it was handed as one transaction
// (changes handed while it writes go together into the next), so the file still always holds a
// whole commit. A write that fails is kept, ahead of anything newer, and tried again at the next
// commit, which reports the failure (false, the changes stay pending) until a write succeeds.
// flush() waits for what was handed over; closing the store flushes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
    static constexpr int kFormatVersion = 2;
    // A key changed again within this many writes of its last change moves to `often`; one that
    // stood still for kOftenIdleWrites writes moves back (checked every kOftenCheckEvery writes).
    static constexpr std::uint64_t kOftenWithinWrites = 4;
    static constexpr std::uint64_t kOftenIdleWrites = 720;
    static constexpr std::uint64_t kOftenCheckEvery = 60;
    static constexpr std::size_t kOftenRowsAtMost = 64;

    // A row found on disk that does not enter memory, and why.
    struct SkippedRow {
        std::string key;  // as stored (a key that is not text is shown as its bytes)
        std::string reason;
    };

    // Opens the store at path for the game, creating it when the file is missing or empty. A file
    // that cannot be opened, is not an SQLite database, holds a database that is not a Tenfold
    // store, or is damaged gives nullptr and a fault naming the file; such a file is left as it was.
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path, StoreFault& fault,
                                                 bool writeInBackground = false);
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path, std::string& error,
                                                 bool writeInBackground = false);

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
    // Waits until everything committed so far is on disk, or its write has failed; true when it is
    // on disk. Without the background writer every commit already is.
    bool flush();
    // Why what was handed over did not reach the disk, after a flush() that returned false.
    StoreFault flushFault() const { return persistFault(); }
    // What the checks at opening found (always fine for a store opened for the game).
    const StoreFault& health() const { return health_; }
    bool hasChecksum() const { return hasChecksum_; }
    // Rows found on disk that could not be read (unknown kind, value of the wrong type or range).
    // They are left in the file and do not enter memory; the first thousand are listed.
    std::size_t skippedRows() const { return skippedRows_; }
    const std::vector<SkippedRow>& skippedRowList() const { return skipped_; }

    // Writes a consistent copy of what is committed to `target` through SQLite's online backup:
    // first to a scratch file beside it, then renamed, so a crash never leaves half a copy there.
    // On failure `problem` (when given) says what kind of failure it was.
    bool backupTo(const std::string& target, std::string& error, StoreProblem* problem = nullptr);

    // What the writes have cost so far: the writes that reached the file and the database pages
    // they wrote to the write-ahead log (4 KiB each). Kept by whichever thread writes.
    std::uint64_t writesDone() const { return writesDone_.load(); }
    std::uint64_t pagesWritten() const { return pagesWritten_.load(); }
    // Whether the key's row is kept in `often` (after a flush(), or on the calling thread).
    bool keptOften(const std::string& key) const;

protected:
    bool persist(const PrefChanges& changes) override;
    StoreFault persistFault() const override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class Mode { Game, Reading };
    struct WriteError {
        std::string text;
        StoreProblem problem = StoreProblem::None;
    };

    SqlitePrefStore(sqlite3* db, std::string path);
    static std::unique_ptr<SqlitePrefStore> openAt(const std::string& path, const std::string& shownPath,
                                                   Mode mode, StoreFault& fault, bool writeInBackground);
    void startWriter();
    bool prepareStatements(std::string& error);
    bool loadEntries(int format, std::string& error);
    // Brings a store of the first format to this one, in one transaction.
    bool upgradeFormat(std::string& error);
    // One transaction of changes with the checksum; on failure `error` says why.
    bool write(const PrefChanges& changes, WriteError& error);
    bool run(sqlite3_stmt* statement, WriteError& error);
    // The statement that writes `rows` rows of `often` at once.
    sqlite3_stmt* oftenUpsert(std::size_t rows, WriteError& error);
    bool fail(const char* step, WriteError& error);
    bool handToWriter(const PrefChanges& changes);
    void writeLoop();

    sqlite3* db_;
    std::string path_;
    std::string scratchDir_;  // a private copy read in place of the file; removed on close
    std::string lastError_;
    StoreProblem lastProblem_ = StoreProblem::None;
    StoreFault health_;
    bool readOnly_ = false;
    bool hasChecksum_ = false;
    std::size_t skippedRows_ = 0;
    std::vector<SkippedRow> skipped_;
    // The checksum: the exclusive or of one hash per row, kept per key (with where the row lives)
    // so a commit updates it by what it changes; rows whose key is not text (only a reset removes
    // them) are folded together. Once the writer runs, only it touches these and the connection.
    struct DiskRow {
        std::uint64_t hash = 0;
        std::uint64_t lastChange = kNeverChanged;  // the number of the write that last changed it
        bool often = false;                        // kept in `often`
    };
    static constexpr std::uint64_t kNeverChanged = ~std::uint64_t{0};
    std::unordered_map<std::string, DiskRow> rows_;
    std::size_t oftenRows_ = 0;
    std::uint64_t writes_ = 0;  // writes made since opening; numbers the changes
    std::uint64_t untouchableRows_ = 0;
    std::uint64_t digest_ = 0;
    std::optional<std::int64_t> storedDigest_;  // as the file holds it (format 2), when it does
    bool storedDigestUnreadable_ = false;
    // Index 0 for `entries`, 1 for `often`.
    Statement begin_, commit_, rollback_, clearAll_[2], update_[2], insert_[2], remove_[2], demote_;
    static constexpr std::size_t kOftenBatchRows = 16;
    Statement oftenUpserts_[kOftenBatchRows];  // by the number of rows, prepared when first needed
    std::atomic<std::uint64_t> writesDone_{0}, pagesWritten_{0};

    // The background writer; once it runs, only it touches the connection (a backup holds its lock).
    struct Writer {
        std::thread thread;
        std::mutex mutex;
        std::condition_variable wake, settled;
        PrefChanges queued;    // handed over, not yet written (a failed write's changes first)
        bool writing = false;  // a batch is being written
        bool failing = false;  // the last write failed
        bool retry = false;    // asked to try a failed write again
        bool stopping = false;
        WriteError error;  // why the last write failed
    };
    std::unique_ptr<Writer> writer_;
};

}  // namespace tenfold
