// tenfold-services: the game's small web service (time, version and the game services) on its own
// bounded server.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnchoredClock.h"
#include "GameRoutes.h"
#include "HttpServer.h"
#include "ServiceRoutes.h"
#include "ServicesOptions.h"
#include "SqliteGameStore.h"
#include "WebFiles.h"

using namespace tenfold;
using namespace tenfold::services;

int main(int argc, char** argv) {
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

    // SIGTERM and SIGINT arrive as readable data on a descriptor the server polls beside its
    // sockets: the stop is seen at once, whatever any client is doing.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the service
    const int stopFd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
    if (stopFd < 0) {
        std::cerr << "tenfold-services: cannot wait for signals\n";
        return 1;
    }

    std::unique_ptr<DeviceClock> clock;
    if (options.fixedTime)
        clock = std::make_unique<AnchoredClock>(*options.fixedTime);
    else
        clock = std::make_unique<SystemDeviceClock>();

    ServerLimits limits;
    limits.headSeconds = limits.idleSeconds = limits.writeSeconds = options.timeoutSeconds;
    HttpServer server(limits);
    installRoutes(server, *clock, options.versionNumber);
    std::unique_ptr<GameStore> games;
    try {
        games =
            std::make_unique<SqliteGameStore>(options.dataDir.empty() ? defaultDataDir() : options.dataDir);
    } catch (const std::exception& e) {
        std::cerr << "tenfold-services: " << e.what() << "\n";
        return 1;
    }
    installGameRoutes(server, *games);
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
