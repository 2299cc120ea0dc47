// tenfold-services: the game's small web service (time and version), on cpp-httplib.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AnchoredClock.h"
#include "GameRoutes.h"
#include "ServiceRoutes.h"
#include "ServicesOptions.h"
#include "SqliteGameStore.h"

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

    // SIGTERM and SIGINT are blocked in every thread (the server's workers inherit the mask) and
    // taken by one thread with sigwait, so there is no signal handler and no global flag.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the service

    std::unique_ptr<DeviceClock> clock;
    if (options.fixedTime)
        clock = std::make_unique<AnchoredClock>(*options.fixedTime);
    else
        clock = std::make_unique<SystemDeviceClock>();

    httplib::Server server;
    server.set_keep_alive_timeout(1);
    server.set_read_timeout(5);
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

    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(options.host);
    else if (!server.bind_to_port(options.host, port))
        port = -1;
    if (port <= 0) {
        std::cerr << "tenfold-services: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }

    std::atomic<bool> listenEnded{false};
    std::thread stopper([&] {
        int taken = 0;
        sigwait(&stopSignals, &taken);
        // stop() only works once the accept loop runs; a signal may come just before it does.
        while (!listenEnded) {
            if (server.is_running()) server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    std::cout << "listening on http://" << options.host << ":" << port << std::endl;
    const bool cleanEnd = server.listen_after_bind();
    listenEnded = true;
    pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the stopper when no signal came
    stopper.join();
    return cleanEnd ? 0 : 1;
}
