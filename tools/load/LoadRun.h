// A bounded load on the game services for a fixed time: client threads, each playing its own share
// of the seeded accounts, mixing sign-ins, score reports, leaderboard reads and cloud saves. Every
// save carries a request key and names the version it replaces, and is tried again (same key) until
// answered; at the end each used slot is read back, so a save lost or applied twice shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tenfold::load {

struct LoadSettings {
    std::string url;  // http://HOST:PORT, or several separated by commas (clients take them in turn)
    double seconds = 20;
    int clients = 16;
    std::int64_t firstPlayer = 1;  // the seeded accounts seedN used, N from here...
    std::int64_t players = 20000;  // ... this many
    std::string key;               // their key
};

struct RouteFigures {
    std::int64_t requests = 0, failures = 0;
    std::vector<double> millis;  // one per request
};

struct LoadResult {
    std::map<std::string, RouteFigures> routes;
    double seconds = 0;
    std::int64_t savesAcknowledged = 0, savesLost = 0, savesDoubled = 0;
};

LoadResult runLoad(const LoadSettings& settings);
// A table of requests per second and p50/p99/p999 per route, under a title.
std::string describe(const std::string& title, LoadResult& result);

}  // namespace tenfold::load
