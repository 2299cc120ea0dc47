// The command line of tenfold-services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace tenfold::services {

struct ServicesOptions {
    std::string host = "127.0.0.1";
    int port = 8765;                               // 0 = any free port
    std::int32_t versionNumber = 1;                // what "/version.php" publishes
    std::optional<DateTime> fixedTime;             // serve this moment, moving on with the wall clock
    std::string dataDir;                           // the game services' store; empty = defaultDataDir()
    std::string postgres;                          // a PostgreSQL store's connection; empty = SQLite
    std::string replica;                           // where the shared top lists may be read
    int poolSize = 8;                              // PostgreSQL connections at most
    int handlerThreads = 4;                        // requests answered at once
    std::vector<std::string> trustedProxies;       // balancers whose X-Forwarded-For is believed
    std::string contentDir = TENFOLD_CONTENT_DIR;  // the game's leaderboard, achievements and limits
    double timeoutSeconds = 5;  // for a request head to arrive, a reply to be taken, an idle wait
    std::string webDir;         // the built page to serve beside the services; empty = none
    bool help = false;
};

// $XDG_DATA_HOME/tenfold/services, else ~/.local/share/tenfold/services, else ./tenfold-services-data.
std::string defaultDataDir();

struct ParsedOptions {
    ServicesOptions options;
    std::string error;  // empty when the command line is fine
};

ParsedOptions parseServicesOptions(const std::vector<std::string>& args);
std::string servicesUsage();

}  // namespace tenfold::services
