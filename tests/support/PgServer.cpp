/*
 * Builds a throwaway PostgreSQL cluster with the installed command-line tools and drives it
 * through shell commands. The constructor finds the tools, makes a folder, runs initdb, adds
 * settings and starts the server; the first step that fails leaves its reason in error_, which
 * makes running() false. Server commands go through asServerUser(), which changes user under root,
 * while psql() runs as the test's own user over the socket in dir_.
 */
#include "support/PgServer.h"

#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace tenfold::testsupport {
namespace {

// A folder named in the environment is taken as it stands. Otherwise the error code keeps a
// missing directory from throwing, and the result is then empty.
std::string findBinDir() {
    if (const char* given = std::getenv("TENFOLD_PG_BINDIR"); given && *given) return given;
    std::error_code ec;
    std::string best;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const auto bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && bin.string() > best) best = bin.string();
    }
    return best;
}

// Makes one shell word of s. A single quote closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string tail(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    return text.size() > 1500 ? text.substr(text.size() - 1500) : text;
}

}  // namespace

PgServer& PgServer::shared() {
    static PgServer server;
    return server;
}

PgServer::PgServer() {
    bin_ = findBinDir();
    if (bin_.empty()) {
        error_ =
            "no PostgreSQL server is installed (/usr/lib/postgresql/*/bin/initdb): run scripts/install-deps";
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot make a folder for PostgreSQL";
        return;
    }
    dir_ = pattern;
    std::ofstream(dir_ + "/owner") << getpid();
    // mkdtemp opens the folder to its owner alone, so under root it must change hands before
    // initdb, whose shell already writes initdb.log there as postgres.
    if (geteuid() == 0) {
        const passwd* pg = getpwnam("postgres");
        if (!pg || chown(dir_.c_str(), pg->pw_uid, pg->pw_gid) != 0) {
            error_ = "running as root, PostgreSQL needs the \"postgres\" user to own " + dir_ +
                     " (install postgresql-15: scripts/install-deps)";
            return;
        }
    }
    const std::string init = bin_ + "/initdb --no-sync -A trust -U postgres -E UTF8 --locale=C -D " +
                             quoted(dir_ + "/data") + " > " + quoted(dir_ + "/initdb.log") + " 2>&1";
    if (asServerUser(init) != 0) {
        error_ = "initdb failed: " + tail(dir_ + "/initdb.log");
        return;
    }
    // Appended after initdb's own settings, because PostgreSQL takes the last value of a repeated
    // name. The file is closed before start() so that the server reads all of it.
    std::ofstream conf(dir_ + "/data/postgresql.conf", std::ios::app);
    conf << "listen_addresses = ''\nunix_socket_directories = '" << dir_ << "'\n"
         << "fsync = off\nsynchronous_commit = on\nfull_page_writes = off\nshared_buffers = 32MB\n"
         << "max_connections = 100\n";
    conf.close();
    if (!start()) error_ = "PostgreSQL did not start: " + tail(dir_ + "/server.log");
}

PgServer::~PgServer() {
    if (!dir_.empty()) {
        // The server must be down before its files are removed.
        if (std::filesystem::exists(dir_ + "/data/postmaster.pid"))
            asServerUser(bin_ + "/pg_ctl -D " + quoted(dir_ + "/data") +
                         " -m immediate -w stop > /dev/null 2>&1");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

// A test program that was killed (a crash, a time-out) left its server running: one whose owner is
// gone is stopped and its folder removed.
void PgServer::stopOrphans() const {
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("tenfold-pg-", 0) != 0) continue;
        int owner = 0;
        std::ifstream(entry.path() / "owner") >> owner;
        if (owner <= 0 || kill(owner, 0) == 0 || errno != ESRCH) continue;
        const std::string data = (entry.path() / "data").string();
        if (std::filesystem::exists(data + "/postmaster.pid"))
            asServerUser(bin_ + "/pg_ctl -D " + quoted(data) + " -m immediate -w stop > /dev/null 2>&1");
        std::filesystem::remove_all(entry.path(), ec);
    }
}

// The command already holds quoted paths and is quoted once more as a whole, so the outer shell
// hands it unchanged to the inner sh, redirections included. Zero means that it ran and succeeded.
int PgServer::asServerUser(const std::string& command) const {
    const std::string line =
        geteuid() == 0 ? "runuser -u postgres -- sh -c " + quoted(command) : "sh -c " + quoted(command);
    return std::system(line.c_str());
}

bool PgServer::start() {
    return asServerUser(bin_ + "/pg_ctl -D " + quoted(dir_ + "/data") + " -l " +
                        quoted(dir_ + "/server.log") + " -w -t 30 start > /dev/null 2>&1") == 0;
}

bool PgServer::restart() {
    // An immediate stop skips the shutdown checkpoint, so the next start replays the write-ahead
    // log. Only the result of start() counts.
    asServerUser(bin_ + "/pg_ctl -D " + quoted(dir_ + "/data") + " -m immediate -w stop > /dev/null 2>&1");
    return start();
}

std::string PgServer::conninfo(const std::string& database) const {
    return "host=" + dir_ + " user=postgres dbname=" + database;
}

std::string PgServer::psql(const std::string& database, const std::string& sql) const {
    // -X skips the user's psqlrc, and -A -t -q leave bare values: SELECT 1 gives 1 and a newline.
    // Error text joins the output through 2>&1.
    const std::string command = bin_ + "/psql -X -A -t -q -v ON_ERROR_STOP=1 -h " + quoted(dir_) +
                                " -U postgres -d " + quoted(database) + " -c " + quoted(sql) + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

std::string PgServer::freshDatabase() {
    // made_ keeps growing across restart(), so the names do not repeat: games_1, then games_2.
    const std::string name = "games_" + std::to_string(++made_);
    psql("postgres", "CREATE DATABASE " + name);
    return name;
}

}  // namespace tenfold::testsupport
