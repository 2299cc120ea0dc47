#include "platform/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace tenfold {

namespace fs = std::filesystem;

namespace {

// The checksum row of `often` (its key is empty) has a kind of its own.
enum class Kind : int { Int = 0, Float = 1, Text = 2, Checksum = 3 };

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

// Runs a query that answers one text; empty when it fails or gives none.
std::string queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
        sqlite3_column_type(s, 0) == SQLITE_TEXT)
        result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return result;
}

constexpr const char* kCreateOften =
    "CREATE TABLE often (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
const std::string kCreateSchema =
    std::string(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;") +
    kCreateOften +
    "CREATE TABLE meta (name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO meta (name, value) VALUES ('application', 'tenfold'), ('format', 2);"
    "INSERT INTO often (key, kind, value) VALUES ('', 3, 0);"
    "PRAGMA application_id = 1413893188;"  // kApplicationId
    "COMMIT;";
static_assert(SqlitePrefStore::kApplicationId == 1413893188);
static_assert(SqlitePrefStore::kFormatVersion == 2);

StoreProblem problemOf(sqlite3* db);
const char* plainReason(StoreProblem p);

// Whether the last error of the connection says the bytes are wrong, rather than that the machine
// failed to read them: a full disk or a file-size limit can stop even a read (the index beside a
// log cannot grow), a file can be held or protected, memory can run out, and such a store is
// whole. Any other failure of reading a file of ours (malformed, a table missing, a short read) is
// damage.
bool saysDamaged(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    if (code == SQLITE_IOERR_SHORT_READ) return true;
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
            return false;
        default:
            return true;
    }
}

// Whether the file's header says SQLite may only read it (its write version, byte 18, above 2).
bool headerForbidsWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char version = 0;
    const bool read = ::pread(fd, &version, 1, 18) == 1;
    ::close(fd);
    return read && version > 2;
}

// What the file holds before anything is written to it.
enum class Content { Empty, TenfoldStore, Foreign, NotADatabase, Unreadable };

Content inspect(sqlite3* db, std::string& detail) {
    const auto applicationId = queryInt(db, "PRAGMA application_id");
    const auto objects = applicationId ? queryInt(db, "SELECT count(*) FROM sqlite_schema") : std::nullopt;
    if (!applicationId || !objects) {
        detail = sqlite3_errmsg(db);
        return sqlite3_errcode(db) == SQLITE_OK || saysDamaged(db) ? Content::NotADatabase
                                                                   : Content::Unreadable;
    }
    if (*applicationId == 0 && *objects == 0) return Content::Empty;
    if (*applicationId != SqlitePrefStore::kApplicationId) return Content::Foreign;
    return Content::TenfoldStore;
}

// SQLite's own check of the file's structure: empty when it passes, else its first finding.
// `readFailed` is set when the check itself could not read the file for a reason that is not damage.
std::string integrityProblem(sqlite3* db, bool& readFailed) {
    readFailed = false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db);
        readFailed = !saysDamaged(db);
        sqlite3_finalize(s);
        return why;
    }
    std::string result;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(s, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
        if (result == "ok") result.clear();
        // "*** in database main ***\nPage 5: ..." on one line, without the heading.
        const std::string heading = "*** in database main ***";
        if (result.compare(0, heading.size(), heading) == 0) result.erase(0, heading.size());
        for (char& c : result)
            if (c == '\n' || c == '\r') c = ' ';
        result.erase(0, result.find_first_not_of(' '));
    } else {
        result = sqlite3_errmsg(db);
        readFailed = !saysDamaged(db);
    }
    sqlite3_finalize(s);
    return result;
}

// One row's part of the checksum: a 64-bit hash of its three columns, each with its type.
class RowHash {
public:
    void integer(std::int64_t v) {
        byte(1);
        word(static_cast<std::uint64_t>(v));
    }
    void bytes(int type, const void* data, std::size_t size) {
        byte(static_cast<unsigned char>(type));
        word(size);
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) byte(p[i]);
    }
    void real(double v) {
        byte(2);
        word(std::bit_cast<std::uint64_t>(v));
    }
    void null() { byte(5); }
    // Each column of a row as SQLite holds it.
    void column(sqlite3_stmt* s, int i) {
        switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                integer(sqlite3_column_int64(s, i));
                break;
            case SQLITE_FLOAT:
                real(sqlite3_column_double(s, i));
                break;
            case SQLITE_TEXT:
                bytes(3, sqlite3_column_text(s, i), static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
                break;
            case SQLITE_BLOB:
                bytes(4, sqlite3_column_blob(s, i), static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
                break;
            default:
                null();
        }
    }
    std::uint64_t value() const {
        // The final mix of MurmurHash3: every input bit reaches every output bit.
        std::uint64_t h = h_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return h;
    }

private:
    void byte(unsigned char b) {
        h_ ^= b;
        h_ *= 0x100000001b3ULL;  // FNV-1a
    }
    void word(std::uint64_t w) {
        for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(w >> (8 * i)));
    }
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// The hash of the row the game writes for key and value, equal to the hash of that row read back.
std::uint64_t hashOf(const std::string& key, const PrefValue& value) {
    RowHash h;
    h.bytes(3, key.data(), key.size());
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        h.integer(static_cast<int>(Kind::Int));
        h.integer(*i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        h.integer(static_cast<int>(Kind::Float));
        h.integer(std::bit_cast<std::uint32_t>(*f));
    } else {
        const auto& text = std::get<std::string>(value);
        h.integer(static_cast<int>(Kind::Text));
        h.bytes(3, text.data(), text.size());
    }
    return h.value();
}

// Why a write failed, in the kinds the game tells the player.
StoreProblem problemOf(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    const int err = sqlite3_system_errno(db);
    switch (code & 0xff) {
        case SQLITE_FULL:
            return StoreProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StoreProblem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreProblem::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreProblem::Damaged;
        case SQLITE_CANTOPEN:
            return StoreProblem::Unopenable;
        case SQLITE_IOERR:
            if (err == ENOSPC || err == EFBIG || err == EDQUOT) return StoreProblem::DiskFull;
            if (err == EROFS || err == EACCES || err == EPERM) return StoreProblem::ReadOnly;
            // A write cut short (a size limit stops it part way, leaving no error number) is what a
            // full disk looks like; a failing disk says EIO.
            if (code == SQLITE_IOERR_WRITE && err != EIO) return StoreProblem::DiskFull;
            return StoreProblem::Io;
        default:
            return StoreProblem::Io;
    }
}

const char* plainReason(StoreProblem p) {
    switch (p) {
        case StoreProblem::DiskFull:
            return "the disk is full or a file-size limit is reached";
        case StoreProblem::ReadOnly:
            return "the file or its folder is write-protected";
        case StoreProblem::Busy:
            return "another program holds the file";
        case StoreProblem::Damaged:
            return "the file is damaged";
        case StoreProblem::Unopenable:
            return "the file cannot be opened";
        default:
            return "the disk reported an error";
    }
}

// A path as an SQLite URI: file:/path%20with%20spaces?...
std::string uriOf(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 15]);
        }
    }
    return uri + "?" + query;
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

std::string shownKey(sqlite3_stmt* s) {
    const int type = sqlite3_column_type(s, 0);
    if (type == SQLITE_TEXT)
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    if (type == SQLITE_INTEGER) return "(the number " + std::to_string(sqlite3_column_int64(s, 0)) + ")";
    if (type == SQLITE_BLOB) return "(" + std::to_string(sqlite3_column_bytes(s, 0)) + " bytes)";
    return "(no key)";
}

}  // namespace

const char* problemName(StoreProblem problem) {
    switch (problem) {
        case StoreProblem::None:
            return "none";
        case StoreProblem::Unopenable:
            return "cannot be opened";
        case StoreProblem::ReadOnly:
            return "read-only";
        case StoreProblem::Busy:
            return "busy";
        case StoreProblem::DiskFull:
            return "disk full";
        case StoreProblem::Damaged:
            return "damaged";
        case StoreProblem::Foreign:
            return "not a Tenfold store";
        case StoreProblem::Newer:
            return "newer format";
        case StoreProblem::Io:
            return "disk error";
        case StoreProblem::Missing:
            return "missing";
    }
    return "disk error";
}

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
    for (Statement* s : {&begin_, &commit_, &rollback_, &clearAll_[0], &clearAll_[1], &update_[0],
                         &update_[1], &insert_[0], &insert_[1], &remove_[0], &remove_[1], &demote_})
        s->reset();
    for (Statement& s : oftenUpserts_) s.reset();
    sqlite3_close(db_);
    if (!scratchDir_.empty()) {
        std::error_code ec;
        fs::remove_all(scratchDir_, ec);
    }
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& path, std::string& error,
                                                       bool writeInBackground) {
    StoreFault fault;
    auto store = open(path, fault, writeInBackground);
    error = fault.message;
    return store;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& path, StoreFault& fault,
                                                       bool writeInBackground) {
    return openAt(path, path, Mode::Game, fault, writeInBackground);
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::openForReading(const std::string& path, StoreFault& fault) {
    fault = {};
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return fault = {StoreProblem::Unopenable, "store file '" + path + "' is a folder, not a file"},
               nullptr;
    if (!fs::exists(path, ec))
        return fault = {StoreProblem::Unopenable, "store file '" + path + "' does not exist"}, nullptr;
    // A write-ahead log holds commits not yet in the file. With its index beside it (the game is
    // running, or was killed) SQLite reads both without writing; without the index it would create
    // one, so a private copy is read instead. Without a log the file alone is the whole store.
    const std::string wal = path + "-wal";
    const bool hasLog = sizeOf(wal) > 0;
    if (hasLog && !fs::exists(path + "-shm", ec)) {
        std::string pattern = (fs::temp_directory_path(ec) / "tenfold-inspect-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return fault = {StoreProblem::Io, "store file '" + path + "': no scratch folder to read it in"},
                   nullptr;
        const std::string copy = pattern + "/" + fs::path(path).filename().string();
        fs::copy_file(path, copy, ec);
        if (!ec) fs::copy_file(wal, copy + "-wal", ec);
        if (ec) {
            fs::remove_all(pattern, ec);
            return fault = {StoreProblem::Io, "store file '" + path + "' cannot be copied to be read"},
                   nullptr;
        }
        auto store = openAt(uriOf(copy, "mode=ro"), path, Mode::Reading, fault, false);
        if (store)
            store->scratchDir_ = pattern;
        else
            fs::remove_all(pattern, ec);
        return store;
    }
    return openAt(uriOf(path, hasLog ? "mode=ro" : "immutable=1"), path, Mode::Reading, fault, false);
}

StoreFault SqlitePrefStore::verify(const std::string& path) {
    StoreFault fault;
    auto store = openForReading(path, fault);
    if (!store) return fault;
    return store->health();
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::openAt(const std::string& location, const std::string& path,
                                                         Mode mode, StoreFault& fault,
                                                         bool writeInBackground) {
    fault = {};
    const bool reading = mode == Mode::Reading;
    // A refused file is left as it was: a log and an index the look itself created go again once
    // the connection is closed (this object is destroyed after it).
    struct Companions {
        std::string path;
        bool hadLog, hadIndex, remove = false;
        ~Companions() {
            if (!remove) return;
            std::error_code ec;
            if (!hadLog) fs::remove(path + "-wal", ec);
            if (!hadIndex) fs::remove(path + "-shm", ec);
        }
    } companions{path, fs::exists(path + "-wal"), fs::exists(path + "-shm")};
    auto refuse = [&](StoreProblem problem, const std::string& why) {
        fault = {problem, "store file '" + path + "' " + why};
        companions.remove = !reading;
        return nullptr;
    };
    std::error_code ec;
    if (!reading && fs::is_directory(path, ec))
        return refuse(StoreProblem::Unopenable, "is a folder, not a file");

    ConnectionGuard guard{nullptr};
    const int flags = reading ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(location.c_str(), &guard.db, flags, nullptr) != SQLITE_OK)
        return refuse(StoreProblem::Unopenable, std::string("cannot be opened: ") +
                                                    (guard.db ? sqlite3_errmsg(guard.db) : "out of memory"));
    sqlite3_extended_result_codes(guard.db, 1);
    // Until the checks pass, closing must not fold the write-ahead log into the file: a damaged
    // store is refused exactly as it lies, log and all.
    sqlite3_db_config(guard.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to reading only when the file is write-protected; every commit would fail.
    if (!reading && sqlite3_db_readonly(guard.db, "main") == 1)
        return refuse(StoreProblem::ReadOnly, "is read-only");

    // A look reads everything (the checks, the rows and the checksum) in one transaction: a game
    // committing meanwhile is seen before or after its commit, never half-way.
    if (reading) sqlite3_exec(guard.db, "BEGIN", nullptr, nullptr, nullptr);
    // Only reads until the file is known to be empty or ours, so a foreign file stays untouched.
    std::string detail;
    const Content content = inspect(guard.db, detail);
    if (content == Content::Unreadable) {
        const StoreProblem problem = problemOf(guard.db);
        return refuse(problem, std::string("cannot be read: ") + plainReason(problem) + " (" + detail + ")");
    }
    if (content == Content::NotADatabase)
        return refuse(StoreProblem::Damaged, "is not an SQLite database (" + detail + ")");
    // The header is read now. SQLite keeps a file whose header forbids writing it (a write version
    // above 2, which no SQLite this game uses writes) for reading only, though the file itself may
    // be written: that header is damaged, not protected.
    StoreFault health;
    if (content == Content::TenfoldStore && headerForbidsWriting(path)) {
        const std::string problem = "is damaged: its header forbids writing to it";
        if (!reading) return refuse(StoreProblem::Damaged, problem);
        health = {StoreProblem::Damaged, "store file '" + path + "' " + problem};
    }
    if (!reading && sqlite3_db_readonly(guard.db, "main") == 1)
        return refuse(StoreProblem::ReadOnly, "is read-only");
    if (content == Content::Foreign) {
        // A damaged header can lose the mark while the tables still say whose file it is.
        if (queryText(guard.db, "SELECT value FROM meta WHERE name = 'application'") == "tenfold")
            return refuse(StoreProblem::Damaged, "is damaged: its header lost the mark of a Tenfold store");
        return refuse(StoreProblem::Foreign, "is an SQLite database but not a Tenfold store");
    }
    std::optional<std::int64_t> format = SqlitePrefStore::kFormatVersion;
    if (content == Content::TenfoldStore) {
        format = queryInt(guard.db, "SELECT value FROM meta WHERE name = 'format'");
        if (!format || *format < 1)
            return refuse(StoreProblem::Damaged, "is marked as a Tenfold store but its format is unreadable");
        if (*format > kFormatVersion)
            return refuse(StoreProblem::Newer, "was written by a newer version of the game (format " +
                                                   std::to_string(*format) + ")");
    }
    if (content == Content::TenfoldStore && health.ok()) {
        bool readFailed = false;
        const std::string problem = integrityProblem(guard.db, readFailed);
        if (readFailed) {
            const StoreProblem kind = problemOf(guard.db);
            return refuse(kind, std::string("cannot be read: ") + plainReason(kind) + " (" + problem + ")");
        }
        if (!problem.empty()) {
            if (!reading) return refuse(StoreProblem::Damaged, "is damaged: " + problem);
            health = {StoreProblem::Damaged, "store file '" + path + "' is damaged: " + problem};
        }
    }

    if (!reading) {
        // The store holds the player's account key: it is its owner's alone, and so are the log
        // and the index SQLite makes beside it (they take the file's mode).
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        // WAL keeps readers off the writer's back; NORMAL syncs at checkpoints, which in WAL mode
        // still makes every commit atomic across a power loss (only the newest commits may be lost).
        // A save of play writes one page, mostly the same one: the log folds into the file every
        // 4000 pages (16 MiB, five and a half hours of autosaves) rather than SQLite's 1000, so
        // its two syncs come four times less often.
        if (sqlite3_exec(
                guard.db,
                "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 4000;",
                nullptr, nullptr, nullptr) != SQLITE_OK)
            return refuse(problemOf(guard.db), std::string("cannot be set up: ") + sqlite3_errmsg(guard.db));
        if (content == Content::Empty &&
            sqlite3_exec(guard.db, kCreateSchema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string why = sqlite3_errmsg(guard.db);
            const StoreProblem problem = problemOf(guard.db);
            if (!sqlite3_get_autocommit(guard.db))
                sqlite3_exec(guard.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return refuse(problem, "cannot be created: " + why);
        }
    }

    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(guard.release(), path));
    store->readOnly_ = reading;
    if (content == Content::Empty) {
        // A file read as it is stays without tables: nothing to prepare, nothing to read.
        store->hasChecksum_ = !reading;
        std::string why;
        if (!reading && !store->prepareStatements(why))
            return refuse(StoreProblem::Io, "cannot be read: " + why);
        if (!reading) sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (writeInBackground && !reading) store->startWriter();
        return store;
    }
    std::string why;
    if (!reading) sqlite3_exec(store->db_, "BEGIN", nullptr, nullptr, nullptr);
    if (!store->loadEntries(static_cast<int>(*format), why)) {
        const StoreProblem problem = saysDamaged(store->db_) ? StoreProblem::Damaged : problemOf(store->db_);
        if (!reading) return refuse(problem, "cannot be read: " + why);
        if (health.ok()) health = {problem, "store file '" + path + "' cannot be read: " + why};
    }
    // The first format kept the checksum in `meta`; the second keeps it beside the rows of `often`.
    const bool firstFormat = *format < 2;
    const auto stored = firstFormat ? queryInt(store->db_, "SELECT value FROM meta WHERE name = 'digest'")
                                    : store->storedDigest_;
    const int digestCode = firstFormat ? sqlite3_errcode(store->db_) : SQLITE_OK;
    if (!stored && digestCode != SQLITE_OK && digestCode != SQLITE_DONE && digestCode != SQLITE_ROW &&
        !saysDamaged(store->db_)) {
        const StoreProblem problem = problemOf(store->db_);
        const std::string text = std::string("cannot be read: ") + sqlite3_errmsg(store->db_);
        if (!reading) return refuse(problem, text);
        if (health.ok()) health = {problem, "store file '" + path + "' " + text};
    }
    if (stored || store->storedDigestUnreadable_) {
        store->hasChecksum_ = true;
        if ((!stored || static_cast<std::uint64_t>(*stored) != store->digest_) && health.ok()) {
            const std::string problem = "is damaged: its rows do not match the checksum of its last save";
            if (!reading) return refuse(StoreProblem::Damaged, problem);
            health = {StoreProblem::Damaged, "store file '" + path + "' " + problem};
        }
    }
    // The read transaction ends once the rows and their checksum are read (a refusal above closes
    // the connection, which ends it).
    if (!sqlite3_get_autocommit(store->db_)) sqlite3_exec(store->db_, "COMMIT", nullptr, nullptr, nullptr);
    store->health_ = health;
    if (reading) return store;
    if (firstFormat && !store->upgradeFormat(why))
        return refuse(problemOf(store->db_), "cannot be set up: " + why);
    if (!store->prepareStatements(why)) return refuse(StoreProblem::Io, "cannot be read: " + why);
    sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (writeInBackground) store->startWriter();
    return store;
}

void SqlitePrefStore::startWriter() {
    writer_ = std::make_unique<Writer>();
    writer_->thread = std::thread([this] { writeLoop(); });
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
           prepare(rollback_, "ROLLBACK") && prepare(clearAll_[0], "DELETE FROM entries") &&
           prepare(clearAll_[1], "DELETE FROM often WHERE key IS NOT ''") &&
           prepare(update_[0], "UPDATE entries SET kind = ?2, value = ?3 WHERE key = ?1") &&
           prepare(update_[1], "UPDATE often SET kind = ?2, value = ?3 WHERE key = ?1") &&
           prepare(insert_[0], "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)") &&
           // A move between the tables replaces a stray copy another program left in the other one.
           prepare(insert_[1], "INSERT OR REPLACE INTO often (key, kind, value) VALUES (?1, ?2, ?3)") &&
           prepare(remove_[0], "DELETE FROM entries WHERE key = ?1") &&
           prepare(remove_[1], "DELETE FROM often WHERE key = ?1") &&
           prepare(demote_,
                   "INSERT OR REPLACE INTO entries (key, kind, value) SELECT key, kind, value FROM often "
                   "WHERE key = ?1");
}

bool SqlitePrefStore::upgradeFormat(std::string& error) {
    // The checksum is the one the rows were just checked against (or, for a store of a build before
    // checksums, the rows' own), so the upgraded store passes the same checks.
    const std::string sql = std::string("BEGIN IMMEDIATE;") + kCreateOften +
                            "DELETE FROM meta WHERE name = 'digest';"
                            "UPDATE meta SET value = 2 WHERE name = 'format';"
                            "INSERT INTO often (key, kind, value) VALUES ('', 3, " +
                            std::to_string(static_cast<std::int64_t>(digest_)) + ");COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        hasChecksum_ = true;
        return true;
    }
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

sqlite3_stmt* SqlitePrefStore::oftenUpsert(std::size_t rows, WriteError& error) {
    Statement& s = oftenUpserts_[rows - 1];
    if (s) return s.get();
    std::string sql = "INSERT INTO often (key, kind, value) VALUES (?, ?, ?)";
    for (std::size_t i = 1; i < rows; ++i) sql += ", (?, ?, ?)";
    sql += " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    sqlite3_stmt* made = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr) != SQLITE_OK) {
        error.text = sqlite3_errmsg(db_);
        sqlite3_finalize(made);
        return nullptr;
    }
    s.reset(made);
    return made;
}

bool SqlitePrefStore::keptOften(const std::string& key) const {
    const auto it = rows_.find(key);
    return it != rows_.end() && it->second.often;
}

bool SqlitePrefStore::loadEntries(int format, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    const char* query = format < 2 ? "SELECT key, kind, value, 0 FROM entries"
                                   : "SELECT key, kind, value, 0 FROM entries UNION ALL "
                                     "SELECT key, kind, value, 1 FROM often";
    if (sqlite3_prepare_v2(db_, query, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        error = sqlite3_errmsg(db_);
        return false;
    }
    Statement select(raw);
    constexpr std::size_t kListedSkips = 1000;
    auto skip = [&](const char* reason) {
        if (skipped_.size() < kListedSkips) skipped_.push_back({shownKey(raw), reason});
        ++skippedRows_;
    };
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const bool often = sqlite3_column_int(raw, 3) == 1;
        if (often && sqlite3_column_type(raw, 0) == SQLITE_TEXT && sqlite3_column_bytes(raw, 0) == 0) {
            if (sqlite3_column_type(raw, 1) == SQLITE_INTEGER &&
                sqlite3_column_int64(raw, 1) == static_cast<int>(Kind::Checksum) &&
                sqlite3_column_type(raw, 2) == SQLITE_INTEGER)
                storedDigest_ = sqlite3_column_int64(raw, 2);
            else
                storedDigestUnreadable_ = true;
            continue;
        }
        RowHash h;
        for (int column = 0; column < 3; ++column) h.column(raw, column);
        const std::uint64_t rowHash = h.value();
        digest_ ^= rowHash;
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
            untouchableRows_ ^= rowHash;
            skip("its key is not text");
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        DiskRow& row = rows_[key];
        row.hash = rowHash;
        // A row kept in `often` counts as changed at the opening, so it goes back to `entries`
        // unless it changes again.
        row.often = often;
        row.lastChange = often ? 0 : kNeverChanged;
        if (often) ++oftenRows_;
        const int valueType = sqlite3_column_type(raw, 2);
        const std::int64_t number = valueType == SQLITE_INTEGER ? sqlite3_column_int64(raw, 2) : 0;
        const auto kind = sqlite3_column_type(raw, 1) == SQLITE_INTEGER ? sqlite3_column_int64(raw, 1) : -1;
        if (kind == static_cast<int>(Kind::Int)) {
            if (valueType == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max())
                loadEntry(std::move(key), static_cast<std::int32_t>(number));
            else
                skip("an int entry whose value is not a 32-bit whole number");
        } else if (kind == static_cast<int>(Kind::Float)) {
            if (valueType == SQLITE_INTEGER && number >= 0 &&
                number <= std::numeric_limits<std::uint32_t>::max())
                loadEntry(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
            else
                skip("a float entry whose value is not a 32-bit pattern");
        } else if (kind == static_cast<int>(Kind::Text)) {
            if (valueType == SQLITE_TEXT)
                loadEntry(std::move(key),
                          std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, 2)),
                                      static_cast<std::size_t>(sqlite3_column_bytes(raw, 2))));
            else
                skip("a text entry whose value is not text");
        } else {
            skip("an entry of an unknown kind");
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqlitePrefStore::run(sqlite3_stmt* statement, WriteError& error) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error.text = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefStore::fail(const char* step, WriteError& error) {
    error.text = std::string(step) + ": " + error.text;
    error.problem = problemOf(db_);
    // Some errors end the transaction by themselves; roll back only what is still open.
    WriteError ignored;
    if (!sqlite3_get_autocommit(db_)) run(rollback_.get(), ignored);
    return false;
}

StoreFault SqlitePrefStore::persistFault() const {
    return {lastProblem_, "store file '" + path_ + "' cannot be saved: " + plainReason(lastProblem_) + " (" +
                              lastError_ + ")"};
}

bool SqlitePrefStore::persist(const PrefChanges& changes) {
    if (readOnly_) {
        lastError_ = "opened for reading only";
        lastProblem_ = StoreProblem::ReadOnly;
        return false;
    }
    if (writer_) return handToWriter(changes);
    WriteError error;
    const bool ok = write(changes, error);
    lastError_ = error.text;
    lastProblem_ = error.problem;
    return ok;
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
            lastError_ = w.error.text;
            lastProblem_ = w.error.problem;
            w.retry = true;
        } else {
            lastError_.clear();
            lastProblem_ = StoreProblem::None;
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
        WriteError error;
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
    if (!writer_) return !failing();
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    if (w.failing && !w.queued.empty()) {
        w.retry = true;
        w.wake.notify_one();
    }
    w.settled.wait(lock, [&] { return !w.writing && (w.queued.empty() || (w.failing && !w.retry)); });
    if (w.failing) {
        lastError_ = w.error.text;
        lastProblem_ = w.error.problem;
    }
    return w.queued.empty();
}

bool SqlitePrefStore::write(const PrefChanges& changes, WriteError& error) {
    error = {};
    if (!run(begin_.get(), error)) return fail("begin", error);
    if (changes.clearedAll && (!run(clearAll_[0].get(), error) || !run(clearAll_[1].get(), error)))
        return fail("delete all", error);
    // Binds a row to the parameters first + 1 to first + 3 (key, kind, value).
    auto bind = [](sqlite3_stmt* s, const std::string& key, const PrefValue& value, int first = 0) {
        sqlite3_bind_text(s, first + 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(s, first + 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int64(s, first + 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(s, first + 2, static_cast<int>(Kind::Float));
            sqlite3_bind_int64(s, first + 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(s, first + 2, static_cast<int>(Kind::Text));
            sqlite3_bind_text(s, first + 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    };
    // The rows of `often` that change and the checksum beside them (the entry without a value) are
    // written by one statement, a few at a time: a statement per row costs more than the row.
    std::vector<std::pair<const std::string*, const PrefValue*>> oftenBatch;
    const std::string checksumKey;
    auto writeOftenBatch = [&](std::uint64_t checksum, WriteError& e) {
        oftenBatch.emplace_back(&checksumKey, nullptr);
        for (std::size_t at = 0; at < oftenBatch.size(); at += kOftenBatchRows) {
            const std::size_t n = std::min(kOftenBatchRows, oftenBatch.size() - at);
            sqlite3_stmt* s = oftenUpsert(n, e);
            if (!s) return false;
            for (std::size_t i = 0; i < n; ++i) {
                const auto& [key, value] = oftenBatch[at + i];
                const int first = static_cast<int>(3 * i);
                if (value) {
                    bind(s, *key, *value, first);
                } else {
                    sqlite3_bind_text(s, first + 1, "", 0, SQLITE_STATIC);
                    sqlite3_bind_int(s, first + 2, static_cast<int>(Kind::Checksum));
                    sqlite3_bind_int64(s, first + 3, static_cast<std::int64_t>(checksum));
                }
            }
            if (!run(s, e)) return false;
        }
        return true;
    };
    auto bindKey = [](sqlite3_stmt* s, const std::string& key) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    };
    // The checksum changes with the rows; both land in the same transaction or neither does, and
    // what memory knows of the rows follows only once the commit is through. After a clear the file
    // holds only what this commit writes.
    const std::uint64_t number = writes_ + 1;
    std::uint64_t digest = changes.clearedAll ? 0 : digest_;
    std::size_t oftenRows = changes.clearedAll ? 0 : oftenRows_;
    // Each change: the key, the row memory holds of it (none for a new key), and its row after
    // this write (none once deleted).
    struct Change {
        const std::string* key;
        DiskRow* held;
        std::optional<DiskRow> row;
    };
    std::vector<Change> changed;
    changed.reserve(changes.keys.size());
    for (const auto& [key, value] : changes.keys) {
        DiskRow* held = nullptr;
        if (!changes.clearedAll)
            if (auto it = rows_.find(key); it != rows_.end()) held = &it->second;
        if (held) digest ^= held->hash;
        const int table = held && held->often ? 1 : 0;
        if (!value) {
            bindKey(remove_[table].get(), key);
            if (!run(remove_[table].get(), error)) return fail("delete", error);
            if (held) oftenRows -= table;
            changed.push_back({&key, held, std::nullopt});
            continue;
        }
        DiskRow row;
        row.lastChange = number;
        row.often = table == 1;
        // A key that changed a moment ago and changes again joins the keys that change together.
        const bool joins = held && !held->often && held->lastChange != kNeverChanged &&
                           number - held->lastChange <= kOftenWithinWrites && !key.empty() &&
                           oftenRows < kOftenRowsAtMost;
        if (joins) {
            bindKey(remove_[0].get(), key);
            bind(insert_[1].get(), key, *value);
            if (!run(remove_[0].get(), error) || !run(insert_[1].get(), error)) return fail("write", error);
            row.often = true;
            ++oftenRows;
        } else if (table == 1) {
            oftenBatch.emplace_back(&key, &*value);
        } else {
            // A key the file holds is updated in place (one look-up); only a new one is inserted.
            bind(update_[table].get(), key, *value);
            if (!run(update_[table].get(), error)) return fail("write", error);
            if (sqlite3_changes(db_) == 0) {
                bind(insert_[table].get(), key, *value);
                if (!run(insert_[table].get(), error)) return fail("write", error);
            }
        }
        row.hash = hashOf(key, *value);
        digest ^= row.hash;
        changed.push_back({&key, held, row});
    }
    // Keys that stood still for long go back among the others, so `often` stays a page or two.
    if (!changes.clearedAll && number % kOftenCheckEvery == 0) {
        for (auto& [key, row] : rows_) {
            if (!row.often || number - row.lastChange <= kOftenIdleWrites || changes.keys.count(key))
                continue;
            bindKey(demote_.get(), key);
            bindKey(remove_[1].get(), key);
            if (!run(demote_.get(), error) || !run(remove_[1].get(), error)) return fail("write", error);
            DiskRow moved = row;
            moved.often = false;
            changed.push_back({&key, &row, moved});
            --oftenRows;
        }
    }
    if (!writeOftenBatch(digest, error)) return fail("write", error);
    if (!run(commit_.get(), error)) return fail("commit", error);
    if (changes.clearedAll) {
        rows_.clear();
        untouchableRows_ = 0;
    }
    for (const Change& c : changed) {
        if (c.held && c.row)
            *c.held = *c.row;
        else if (c.row)
            rows_[*c.key] = *c.row;
        else if (c.held)
            rows_.erase(*c.key);
    }
    oftenRows_ = oftenRows;
    digest_ = digest;
    hasChecksum_ = true;
    writes_ = number;
    int pages = 0, highest = 0;
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_WRITE, &pages, &highest, 1);
    pagesWritten_ += static_cast<std::uint64_t>(pages);
    ++writesDone_;
    return true;
}

bool SqlitePrefStore::backupTo(const std::string& target, std::string& error, StoreProblem* problem) {
    StoreProblem kind = StoreProblem::Io;
    // With the writer running, the copy waits for what was handed over and holds the writer's lock,
    // so the connection is never used by two threads at once.
    std::unique_lock<std::mutex> held;
    if (writer_) {
        Writer& w = *writer_;
        held = std::unique_lock<std::mutex>(w.mutex);
        w.settled.wait(held, [&] { return !w.writing && (w.queued.empty() || (w.failing && !w.retry)); });
    }
    const std::string partial = target + ".partial";
    std::error_code ec;
    fs::remove(partial, ec);
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK;
    // The copy needs no journal and no syncs of its own: until it is renamed it is nothing, and it
    // is synced once, whole, before the rename.
    if (ok)
        ok = sqlite3_exec(copy, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr,
                          nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    if (!ok) {
        error = copy ? sqlite3_errmsg(copy) : "out of memory";
        if (copy) kind = problemOf(copy);
    }
    sqlite3_close(copy);
    auto kindOfErrno = [](int err) {
        if (err == ENOSPC || err == EFBIG || err == EDQUOT) return StoreProblem::DiskFull;
        if (err == EROFS || err == EACCES || err == EPERM) return StoreProblem::ReadOnly;
        return StoreProblem::Io;
    };
    if (ok) {
        const int fd = ::open(partial.c_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) {
            error = std::strerror(errno);
            kind = kindOfErrno(errno);
        }
    }
    if (ok) {
        // The player's account key is in every copy: a backup is its owner's alone.
        fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                        ec);
        fs::rename(partial, target, ec);
    }
    if (ok && ec) {
        error = ec.message();
        kind = kindOfErrno(ec.value());
        ok = false;
    }
    if (!ok && problem) *problem = kind;
    if (!ok) {
        fs::remove(partial, ec);
        error = "backup '" + target + "' cannot be written: " + error;
    }
    return ok;
}

}  // namespace tenfold
