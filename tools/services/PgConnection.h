// One connection to a PostgreSQL server through libpq: parameterised statements only, their rows
// as text (or as raw bytes where asked), every failure a PgError naming the statement's SQLSTATE.
// Each statement is prepared on the server the first time the connection runs it and executed by
// name from then on with one plan for any parameters, so the server parses and plans it once per
// connection, not once per call.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tenfold::services {

class PgError : public std::runtime_error {
public:
    PgError(const std::string& what, std::string sqlState, bool connectionLost)
        : std::runtime_error(what), sqlState_(std::move(sqlState)), connectionLost_(connectionLost) {}
    const std::string& sqlState() const { return sqlState_; }
    bool connectionLost() const { return connectionLost_; }
    // A serialisation failure or a deadlock: the transaction may simply be tried again.
    bool retryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

private:
    std::string sqlState_;
    bool connectionLost_;
};

struct PgParam {
    template <class Int, std::enable_if_t<std::is_integral_v<Int>, int> = 0>
    PgParam(Int v) : value(std::to_string(v)) {}
    PgParam(std::string v) : value(std::move(v)) {}
    PgParam(const char* v) : value(v) {}
    static PgParam bytes(std::string v) {
        PgParam p(std::move(v));
        p.binary = true;
        return p;
    }
    std::string value;
    bool binary = false;
};

class PgRows {
public:
    explicit PgRows(pg_result* result) : result_(result, &clear) {}
    int size() const;
    bool empty() const { return size() == 0; }
    std::string text(int row, int col) const;
    std::int64_t integer(int row, int col) const;
    bool isNull(int row, int col) const;
    int affected() const;  // rows an INSERT, UPDATE or DELETE touched

private:
    static void clear(pg_result* r);
    std::unique_ptr<pg_result, void (*)(pg_result*)> result_;
};

class PgConnection {
public:
    // Connects; throws PgError when it cannot.
    explicit PgConnection(const std::string& conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // One statement with $1, $2, ... bound to `params`; the rows come back as text, or as the
    // columns' raw bytes when `binaryRows` (bytea and text columns only).
    PgRows run(const std::string& sql, const std::vector<PgParam>& params = {}, bool binaryRows = false);
    // Statements without parameters, as a script (schema work, BEGIN, COMMIT).
    void script(const std::string& sql);
    bool broken() const;

private:
    // The name a statement was prepared under on this connection, preparing it the first time.
    const std::string& prepared(const std::string& sql, int params);

    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;  // statement -> its name on the server
};

}  // namespace tenfold::services
