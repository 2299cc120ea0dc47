/*
 * Puts a timed load on the service with one thread per client and adds up what the clients saw.
 * Each client has a Share with its own connection, random generator, players and figures, so the
 * threads have only the unchanging settings in common and need no lock. Once all threads are
 * joined, the calling thread merges the figures and has each Share read its slots back. The result
 * is then turned into a table.
 */
#include "LoadRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "LoadClient.h"

namespace tenfold::load {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// One account as this run knows it. `version` follows the slot through acknowledged saves,
// `firstVersion` stays at what the first open found, and `saves` counts the acknowledged ones.
struct Player {
    std::int64_t id = 0;
    std::string token;
    bool opened = false;
    std::int64_t version = 0, firstVersion = 0, saves = 0;
};

// The client's own address among the comma-separated ones, so clients may be spread over copies.
std::string urlOf(const LoadSettings& s, int client) {
    // With "a,b,c" client 4 gets 4 % 3 = 1, so "b". A text without commas gives one URL for all
    // clients, and the list is never empty.
    std::vector<std::string> urls;
    for (std::size_t at = 0;;) {
        const auto comma = s.url.find(',', at);
        urls.push_back(s.url.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return urls[static_cast<std::size_t>(client) % urls.size()];
}

class Share {
public:
    // Deals the players out like cards: with 16 clients and firstPlayer 1, client 3 gets the ids
    // 4, 20, 36 and so on. No player is in two Shares, so two threads never save to the same slot.
    // The generator's seed is fixed per client, so clients draw differently from each other but
    // the same in each run.
    Share(const LoadSettings& s, int client)
        : settings_(s), http_(urlOf(s, client)), random_(0x5eed + client) {
        for (std::int64_t p = client; p < s.players; p += s.clients) {
            players_.emplace_back();
            players_.back().id = s.firstPlayer + p;
        }
    }

    void run(Clock::time_point end) {
        // With more clients than players some Shares are empty, and size() - 1 below would wrap
        // around.
        if (players_.empty()) return;
        std::uniform_int_distribution<std::size_t> pick(0, players_.size() - 1);
        std::uniform_real_distribution<double> mix(0, 1);
        std::uniform_int_distribution<int> score(0, 400);
        // The clock is looked at between actions only, so the last one may end after `end`.
        while (Clock::now() < end) {
            Player& p = players_[pick(random_)];
            const double r = mix(random_);
            // The draw gives about 10% sign-ins, 30% score reports, 40% list reads and 20% saves.
            // A player without a token signs in whatever the draw, as the other calls send the
            // token.
            if (p.token.empty() || r < 0.1) {
                signIn(p);
            } else if (r < 0.4) {
                timed("scores/report",
                      json{{"leaderboard", "best-level"}, {"score", score(random_)}, {"tag", ""}}, p);
            } else if (r < 0.8) {
                timed("scores/list", json{{"leaderboard", "best-level"}, {"rows", 10}}, p);
            } else {
                save(p);
            }
        }
    }

    // Each used slot read back: its version is where this run found it plus one per acknowledged save.
    void check(LoadResult& result) {
        for (auto& p : players_) {
            if (p.saves == 0) continue;
            result.savesAcknowledged += p.saves;
            // Posted directly and not through timed(), so the read-back stays out of the figures.
            // An answer without a readable version counts as -1 and so shows as lost saves.
            const auto r = http_.post("slots/open", json{{"name", "tenfold-record"}}.dump(), p.token);
            const json body = json::parse(r.body, nullptr, false);
            const std::int64_t found = body.is_object() ? body.value("version", std::int64_t{-1}) : -1;
            // A slot found at 7 with 3 acknowledged saves should now be at 10: 9 means one lost,
            // 12 means two applied twice.
            if (found < p.firstVersion + p.saves) result.savesLost += p.firstVersion + p.saves - found;
            if (found > p.firstVersion + p.saves) result.savesDoubled += found - p.firstVersion - p.saves;
        }
    }

    std::map<std::string, RouteFigures> routes;

private:
    LoadClient::Reply timed(const std::string& route, const json& body, const Player& p,
                            const std::string& key = "") {
        // Failed requests are timed and counted too, including those without any answer (status
        // 0).
        const auto t0 = Clock::now();
        auto reply = http_.post(route, body.dump(), p.token, key);
        auto& figures = routes[route];
        figures.millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ++figures.requests;
        if (reply.status != 200) ++figures.failures;
        return reply;
    }

    void signIn(Player& p) {
        const auto r =
            timed("signin", json{{"name", "seed" + std::to_string(p.id)}, {"key", settings_.key}}, p);
        const json body = json::parse(r.body, nullptr, false);
        if (r.status == 200 && body.is_object()) p.token = body.value("token", "");
    }

    // Opens the slot the first time only, then commits on top of the version last known.
    void save(Player& p) {
        if (!p.opened) {
            const auto r = timed("slots/open", json{{"name", "tenfold-record"}}, p);
            const json body = json::parse(r.body, nullptr, false);
            if (r.status != 200 || !body.is_object()) return;
            p.opened = true;
            p.version = p.firstVersion = body.value("version", std::int64_t{0});
        }
        // Built from the player and the version to replace, as in "load-42-7", so each retry below
        // carries the same key and an acknowledged save leads to a new one.
        const std::string key = "load-" + std::to_string(p.id) + "-" + std::to_string(p.version);
        const json body{{"name", "tenfold-record"}, {"description", key},
                        {"data", "bG9hZA=="},       {"version", p.version},
                        {"played", p.version},      {"conflictStrategy", "UseUnmerged"}};
        // A 4xx answer is final. No answer or another status is tried again after 10 ms, up to 20
        // attempts in all, each with its own entry in the figures.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const auto r = timed("slots/commit", body, p, key);
            if (r.status == 200) {
                const json answer = json::parse(r.body, nullptr, false);
                // A 200 alone is not a save: only an answer that kept this commit moves the
                // version and the count that check() relies on.
                if (answer.is_object() && answer.value("kept", "") == "this") {
                    p.version = answer.value("version", p.version + 1);
                    ++p.saves;
                }
                return;
            }
            if (r.status >= 400 && r.status < 500) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    const LoadSettings& settings_;
    LoadClient http_;
    std::mt19937_64 random_;
    std::vector<Player> players_;
};

// Needs sorted input. The index is p times the size, rounded down and held to the last element: of
// 200 values p50 takes index 100 and p999 index 199.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

}  // namespace

LoadResult runLoad(const LoadSettings& settings) {
    std::vector<std::unique_ptr<Share>> shares;
    for (int c = 0; c < settings.clients; ++c) shares.push_back(std::make_unique<Share>(settings, c));
    const auto start = Clock::now();
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    std::vector<std::thread> threads;
    for (auto& s : shares) threads.emplace_back([&s, end] { s->run(end); });
    for (auto& t : threads) t.join();
    LoadResult result;
    // Measured after the joins, so overrunning requests count, and before the read-back, which
    // would otherwise lower the rates.
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& s : shares) {
        for (auto& [route, f] : s->routes) {
            auto& all = result.routes[route];
            all.requests += f.requests;
            all.failures += f.failures;
            all.millis.insert(all.millis.end(), f.millis.begin(), f.millis.end());
        }
        s->check(result);
    }
    return result;
}

std::string describe(const std::string& title, LoadResult& result) {
    std::string out =
        "| " + title + " | requests/s | p50 ms | p99 ms | p999 ms | failed |\n|---|---|---|---|---|---|\n";
    std::int64_t total = 0;
    char line[256];
    for (auto& [route, f] : result.routes) {
        // Sorts the caller's result in place, which is why it is not const; percentile() depends
        // on this order.
        std::sort(f.millis.begin(), f.millis.end());
        total += f.requests;
        std::snprintf(line, sizeof line, "| %s | %.0f | %.2f | %.2f | %.2f | %lld |\n", route.c_str(),
                      static_cast<double>(f.requests) / result.seconds, percentile(f.millis, 0.5),
                      percentile(f.millis, 0.99), percentile(f.millis, 0.999),
                      static_cast<long long>(f.failures));
        out += line;
    }
    std::snprintf(line, sizeof line,
                  "| all | %.0f | | | | |\n\nsaves acknowledged %lld, lost %lld, applied twice %lld\n",
                  static_cast<double>(total) / result.seconds,
                  static_cast<long long>(result.savesAcknowledged), static_cast<long long>(result.savesLost),
                  static_cast<long long>(result.savesDoubled));
    out += line;
    return out;
}

}  // namespace tenfold::load
