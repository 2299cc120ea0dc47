// The store on disk: one SQLite file per profile, every commit one transaction.
//
// The file runs in WAL journal mode with synchronous=NORMAL: a commit is atomic, and a crash of the
// game or of the machine leaves either the state before it or the state after it, never half.
// Floats are kept as their 32-bit pattern, so every value (-0.0, NaN payloads) reads back exactly.
//
// Written in the background, a commit hands the frame's changes to a writer thread and returns:
// the frame never waits for the disk. The writer writes what it was handed as one transaction
// (changes handed while it writes go together into the next), so the file still always holds a
// whole commit. A write that fails is kept, ahead of anything newer, and tried again at the next
// commit, which reports the failure (false, the changes stay pending) until a write succeeds.
// flush() waits for what was handed over; closing the store flushes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path, std::string& error,
                                                 bool writeInBackground = false);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::string& path() const { return path_; }
    // Why the last commit failed; empty after a successful one.
    const std::string& lastError() const { return lastError_; }
    // Waits until everything committed so far is on disk, or its write has failed; true when it is
    // on disk. Without the background writer every commit already is.
    bool flush();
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
    // One transaction of changes; on failure `error` says why.
    bool write(const PrefChanges& changes, std::string& error);
    bool run(sqlite3_stmt* statement, std::string& error);
    bool fail(const char* step, std::string& error);
    bool handToWriter(const PrefChanges& changes);
    void writeLoop();

    sqlite3* db_;
    std::string path_;
    std::string lastError_;
    std::size_t skippedRows_ = 0;
    Statement begin_, commit_, rollback_, clearAll_, update_, insert_, remove_;

    // The background writer; once it runs, only it touches the connection.
    struct Writer {
        std::thread thread;
        std::mutex mutex;
        std::condition_variable wake, settled;
        PrefChanges queued;    // handed over, not yet written (a failed write's changes first)
        bool writing = false;  // a batch is being written
        bool failing = false;  // the last write failed
        bool retry = false;    // asked to try a failed write again
        bool stopping = false;
        std::string error;  // why the last write failed
    };
    std::unique_ptr<Writer> writer_;
};

}  // namespace tenfold
