/*
 * Wraps one libpq connection: statements are prepared on first use and then run by name, results
 * are read through PgRows, and failures are thrown as PgError. run gets the statement's name from
 * prepared, executes it with the parameters and returns the rows, while script sends plain SQL
 * without parameters. Both, and prepared, check the result's status and leave the error to fail,
 * which reads the SQLSTATE and whether the connection itself is gone.
 */
#include "PgConnection.h"

#include <libpq-fe.h>

#include <charconv>

namespace tenfold::services {
namespace {

// The result may be null, as libpq returns when it could not make one; the message then comes from
// the connection and the state is empty. A refused statement leaves lost false, a dropped
// connection makes it true.
[[noreturn]] void fail(pg_conn* conn, const PGresult* result, const std::string& what) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const bool lost = PQstatus(conn) == CONNECTION_BAD;
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw PgError("games store: " + what + ": " + message, state ? state : "", lost);
}

}  // namespace

void PgRows::clear(pg_result* r) {
    PQclear(r);
}

int PgRows::size() const {
    return PQntuples(result_.get());
}

// Built with the length libpq reports, so zero bytes inside a binary value are kept. A null also
// comes out as an empty string; isNull tells them apart.
std::string PgRows::text(int row, int col) const {
    return std::string(PQgetvalue(result_.get(), row, col),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, col)));
}

// Parses decimal text, so it is not for rows fetched with binaryRows. A null, an empty value or a
// number too large for 64 bits gives 0.
std::int64_t PgRows::integer(int row, int col) const {
    const char* p = PQgetvalue(result_.get(), row, col);
    const char* end = p + PQgetlength(result_.get(), row, col);
    std::int64_t v = 0;
    std::from_chars(p, end, v);
    return v;
}

bool PgRows::isNull(int row, int col) const {
    return PQgetisnull(result_.get(), row, col) != 0;
}

// Statements that report no row count give an empty string from libpq, which leaves 0.
int PgRows::affected() const {
    const char* n = PQcmdTuples(result_.get());
    int v = 0;
    std::from_chars(n, n + std::char_traits<char>::length(n), v);
    return v;
}

PgConnection::PgConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // Copied before PQfinish, which frees the buffer the message lies in.
        std::string message = PQerrorMessage(conn_);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        PQfinish(conn_);
        conn_ = nullptr;
        throw PgError("games store: cannot connect to PostgreSQL: " + message, "08001", true);
    }
    // Notices (such as "relation already exists, skipping") are not the service's output.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // A prepared statement keeps one plan, made for any parameters: planning it again for each call's
    // values cost the server more than running it (the statements are index lookups and ranges
    // whatever the values). Each reads a few rows, where a parallel worker would cost a process.
    try {
        script("SET plan_cache_mode = force_generic_plan; SET max_parallel_workers_per_gather = 0");
    } catch (...) {
        // A constructor that throws does not get its destructor run, so the connection has to be
        // released here.
        PQfinish(conn_);
        throw;
    }
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

// Reads the state libpq keeps locally and sends nothing, so a dropped link shows only after a call
// has run into it.
bool PgConnection::broken() const {
    return PQstatus(conn_) != CONNECTION_OK;
}

PgRows PgConnection::run(const std::string& sql, const std::vector<PgParam>& params, bool binaryRows) {
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const auto& p : params) {
        // These pointers reach into params, which must stay unchanged until the call below
        // returns.
        values.push_back(p.value.data());
        lengths.push_back(static_cast<int>(p.value.size()));
        formats.push_back(p.binary ? 1 : 0);
    }
    const std::string& name = prepared(sql, static_cast<int>(params.size()));
    PGresult* r = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                 lengths.data(), formats.data(), binaryRows ? 1 : 0);
    PgRows rows(r);
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(conn_, r, sql.substr(0, 60));
    return rows;
}

// The SQL text alone is the key, so values belong in parameters: text with values written into it
// would add a new statement each time.
const std::string& PgConnection::prepared(const std::string& sql, int params) {
    const auto found = prepared_.find(sql);
    if (found != prepared_.end()) return found->second;
    // The first statement is s0, the next s1. A failed prepare adds no entry, so its name is
    // simply used again.
    std::string name = "s" + std::to_string(prepared_.size());
    PGresult* r = PQprepare(conn_, name.c_str(), sql.c_str(), params, nullptr);
    const PgRows rows(r);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(conn_, r, sql.substr(0, 60));
    return prepared_.emplace(sql, std::move(name)).first->second;
}

// PQexec takes several statements separated by semicolons, as the constructor sends, stops at the
// first error, and returns only the last result.
void PgConnection::script(const std::string& sql) {
    PGresult* r = PQexec(conn_, sql.c_str());
    const PgRows rows(r);
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(conn_, r, sql.substr(0, 60));
}

}  // namespace tenfold::services
