// tenfold-services: the game's small web service (time, version and the game services) on its own
// bounded server.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnchoredClock.h"
#include "GameLimits.h"
#include "GameRoutes.h"
#include "HttpServer.h"
#include "PgGameStore.h"
#include "ServiceRoutes.h"
#include "ServicesOptions.h"
#include "SqliteGameStore.h"
#include "WebFiles.h"

using namespace tenfold;
using namespace tenfold::services;

namespace {

// SIGTERM and SIGINT arrive as readable data on a descriptor the server polls beside its sockets: the
// stop is seen at once, whatever any client is doing. They are blocked before any other code of the
// program runs (the libraries' initialisers and main's first line come later), so a stop that comes
// at any moment of the start ends the service through its own exit, never by the signal.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

void holdStopSignals(int, char**, char**) {
    const sigset_t set = stopSignals();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

__attribute__((section(".preinit_array"), used)) void (*const kHoldStopSignals)(int, char**,
                                                                                char**) = holdStopSignals;

}  // namespace

int main(int argc, char** argv) {
    holdStopSignals(argc, argv, nullptr);  // already so, unless the loader skipped the early list
    signal(SIGPIPE, SIG_IGN);              // a client that hangs up must not end the service
    const sigset_t stopSet = stopSignals();
    const int stopFd = signalfd(-1, &stopSet, SFD_CLOEXEC);
    if (stopFd < 0) {
        std::cerr << "tenfold-services: cannot wait for signals\n";
        return 1;
    }

    const ParsedOptions parsed = parseServicesOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "tenfold-services: " << parsed.error << "\n\n" << servicesUsage();
        return 2;
    }
    const ServicesOptions& options = parsed.options;
    if (options.help) {
        std::cout << servicesUsage();
        return 0;
    }

    std::unique_ptr<DeviceClock> clock;
    if (options.fixedTime)
        clock = std::make_unique<AnchoredClock>(*options.fixedTime);
    else
        clock = std::make_unique<SystemDeviceClock>();

    ServerLimits limits;
    limits.headSeconds = limits.idleSeconds = limits.writeSeconds = options.timeoutSeconds;
    limits.trustedProxies = options.trustedProxies;
    limits.handlerThreads = static_cast<std::size_t>(options.handlerThreads);
    HttpServer server(limits);
    installRoutes(server, *clock, options.versionNumber);
    std::unique_ptr<GameStore> games;
    try {
        if (!options.postgres.empty())
            games = std::make_unique<PgGameStore>(
                PgGameStore::Settings{options.postgres, options.poolSize, 5, options.replica});
        else
            games = std::make_unique<SqliteGameStore>(options.dataDir.empty() ? defaultDataDir()
                                                                              : options.dataDir);
    } catch (const std::exception& e) {
        std::cerr << "tenfold-services: " << e.what() << "\n";
        return 1;
    }
    GameRules rules;
    try {
        rules = readGameRules(options.contentDir);
    } catch (const std::exception& e) {
        std::cerr << "tenfold-services: " << e.what() << "\n";
        return 1;
    }
    installGameRoutes(server, *games, rules, [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    });
    std::optional<WebFiles> page;
    if (!options.webDir.empty()) {
        std::string error;
        page = WebFiles::load(options.webDir, error);
        if (!page) {
            std::cerr << "tenfold-services: " << error << "\n";
            return 1;
        }
        server.fallback([&page](const services::HttpRequest& request) { return page->serve(request); });
    }
    std::string error;
    if (!server.listen(options.host, options.port, error)) {
        std::cerr << "tenfold-services: cannot listen on " << options.host << ":" << options.port << ": "
                  << error << "\n";
        return 1;
    }
    std::cout << "listening on http://" << options.host << ":" << server.port() << std::endl;
    server.run(stopFd);
    close(stopFd);
    return 0;
}
