// tenfold-load: seeds the game services' store with many players and puts a bounded load on a
// running service (or a balancer), printing requests per second and latency per route.
//
//   tenfold-load seed --store sqlite:DIR|postgres:CONNINFO --players N [--key KEY]
//   tenfold-load rank --store postgres:CONNINFO [--times N]
//   tenfold-load run --url http://HOST:PORT [--seconds S] [--clients N] [--players N] [--key KEY]
//                    [--title TEXT]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "LoadRun.h"
#include "PgConnection.h"
#include "PgGameStore.h"
#include "SqliteGameStore.h"
#include "platform/Sha256.h"

using namespace tenfold;

namespace {

// The requests in LoadRun.cpp spell out the same name, so the two must stay equal for a run to use
// the seeded board.
constexpr const char* kBoard = "best-level";

int usage() {
    std::cerr << "usage: tenfold-load seed --store sqlite:DIR|postgres:CONNINFO --players N [--key KEY]\n"
                 "       tenfold-load rank --store postgres:CONNINFO [--times N]\n"
                 "       tenfold-load run --url http://HOST:PORT [--seconds S] [--clients N] [--players N]\n"
                 "                        [--key KEY] [--title TEXT]\n";
    return 2;
}

// Works on its own sorted copy, so the caller's samples keep their order. Of 2000 samples p50 is
// the one at index 1000; no samples give 0.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0
                     : v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

// Picks one of three commands and ends with 2 for wrong usage, 1 for an exception or a run with
// lost or doubled saves, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    // Defaults that the command line overwrites. --store and --url have none, so they read as
    // empty when left out and the checks below answer with the usage text.
    std::map<std::string, std::string> o{{"--key", "load-key"}, {"--players", "20000"}, {"--seconds", "20"},
                                         {"--clients", "16"},   {"--times", "2000"},    {"--title", "load"}};
    // Options come strictly in pairs of name and value. The bound keeps argv[i + 1] in range, and
    // a name left without its value is caught by the odd count on the next line. An unknown name
    // is stored and has no effect.
    for (int i = 2; i + 1 < argc; i += 2) o[argv[i]] = argv[i + 1];
    if ((argc - 2) % 2 != 0) return usage();
    try {
        const std::string store = o["--store"];
        if (command == "seed") {
            const auto count = std::stoll(o["--players"]);
            const auto t0 = std::chrono::steady_clock::now();
            // substr(9) and substr(7) cut off "postgres:" and "sqlite:". The store gets the
            // SHA-256 of the key while `run` sends the key itself at sign-in, so both commands
            // need the same --key.
            if (store.rfind("postgres:", 0) == 0)
                services::PgGameStore({store.substr(9), 2, 5, {}})
                    .seedPlayers(count, kBoard, 3000, sha256Hex(o["--key"]));
            else if (store.rfind("sqlite:", 0) == 0)
                services::SqliteGameStore(store.substr(7))
                    .seedPlayers(count, kBoard, 3000, sha256Hex(o["--key"]));
            else
                return usage();
            std::printf("seeded %lld players in %.1f s\n", static_cast<long long>(count),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            return 0;
        }
        if (command == "rank") {
            // Works on PostgreSQL only, since it queries the scores table over its own connection.
            if (store.rfind("postgres:", 0) != 0) return usage();
            services::PgConnection c(store.substr(9));
            // The lowest score on the board, with ties going to the highest player id.
            const auto bottom =
                c.run("SELECT player FROM scores WHERE board = $1 ORDER BY score ASC, player DESC LIMIT 1",
                      {kBoard})
                    .integer(0, 0);
            const auto players =
                c.run("SELECT COUNT(*) FROM scores WHERE board = $1", {kBoard}).integer(0, 0);
            services::PgGameStore games({store.substr(9), 1, 5, {}});
            // The fixed seed makes repeated runs over the same data draw the same players, with
            // ids from 1 to `bottom`.
            std::mt19937_64 random(7);
            std::uniform_int_distribution<std::int64_t> any(1, bottom);
            std::vector<double> atBottom, atRandom;
            std::int32_t bottomRank = 0;
            for (int i = 0, n = std::stoi(o["--times"]); i < n; ++i) {
                // Each round times the bottom player and a drawn one in turn, so a slow spell of
                // the server falls on both series alike. --times 2000 therefore makes 4000
                // lookups.
                for (const bool low : {true, false}) {
                    const auto t0 = std::chrono::steady_clock::now();
                    const auto rows = games.scoresAround(kBoard, low ? bottom : any(random), 10);
                    (low ? atBottom : atRandom)
                        .push_back(
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                                .count());
                    if (low && !rows.empty()) bottomRank = rows[rows.size() / 2].rank;
                }
            }
            std::printf(
                "| rank and window of 10 among %lld players | p50 ms | p99 ms | p999 ms "
                "|\n|---|---|---|---|\n",
                static_cast<long long>(players));
            std::printf("| the bottom-ranked player (rank %d) | %.2f | %.2f | %.2f |\n", bottomRank,
                        percentile(atBottom, 0.5), percentile(atBottom, 0.99), percentile(atBottom, 0.999));
            std::printf("| a player drawn at random | %.2f | %.2f | %.2f |\n", percentile(atRandom, 0.5),
                        percentile(atRandom, 0.99), percentile(atRandom, 0.999));
            return 0;
        }
        // firstPlayer keeps its default of 1, so the run signs in as seed1 up to seedN with N from
        // --players; that many accounts should have been seeded before.
        if (command == "run") {
            load::LoadSettings s;
            s.url = o["--url"];
            s.seconds = std::stod(o["--seconds"]);
            s.clients = std::stoi(o["--clients"]);
            s.players = std::stoll(o["--players"]);
            s.key = o["--key"];
            if (s.url.empty()) return usage();
            auto result = load::runLoad(s);
            std::cout << load::describe(o["--title"], result);
            // The table is printed either way. Failed requests alone show in it but leave the exit
            // code at 0.
            return result.savesLost == 0 && result.savesDoubled == 0 ? 0 : 1;
        }
    } catch (const std::exception& e) {
        // Numbers that std::stoi and its kin cannot read end up here as well, with the library's
        // own message.
        std::cerr << "tenfold-load: " << e.what() << "\n";
        return 1;
    }
    // Reached when the command is none of the three.
    return usage();
}
