// A real PostgreSQL server for the tests that need one: made with initdb in a temporary folder,
// listening on a socket in that folder only (no TCP), stopped and removed at the end of the test
// program. initdb and the server refuse to run as root, so under root they run as the "postgres"
// user, the folder made over to it.
#pragma once

#include <string>

namespace tenfold::testsupport {

class PgServer {
public:
    // The program's one server, started on first use. A server that cannot start fails the calling
    // test with the reason (error() says it); nothing is skipped.
    static PgServer& shared();

    bool running() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // A new, empty database and its connection string for libpq.
    std::string freshDatabase();
    std::string conninfo(const std::string& database) const;
    // The connection string's socket folder, for giving to a server copy.
    const std::string& socketDir() const { return dir_; }

    // Stops at once (as a crash would) and starts again on the same files; false when it did not
    // come back.
    bool restart();
    // The output of psql running `sql` on `database`, or nothing when psql failed.
    std::string psql(const std::string& database, const std::string& sql) const;

    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

private:
    PgServer();
    bool start();
    int asServerUser(const std::string& command) const;
    void stopOrphans() const;

    std::string bin_, dir_, error_;
    int made_ = 0;
};

}  // namespace tenfold::testsupport
