// What the game services accept and how much each player and address may take: the game's own
// leaderboard and achievements, and the caps on accounts, sessions, slots and reports. Every limit
// has its default here; content/service-limits.json may set any of them (all keys optional):
//
//   { "accountsPerAddressPerHour": 10, "sessionsPerAccount": 5, "sessionIdleSeconds": 86400,
//     "sessionRenewSeconds": 60, "slotsPerAccount": 8, "scoreRiseBase": 500, "scoreRisePerMinute": 2,
//     "reportsPerMinute": 30 }
//
// The leaderboard is the content's "leaderboardId" (content/online.json); the achievements are
// "achievement0" to "achievement13", one per entry of content/achievements.json, whose steps are the
// achievement's levels (at most its lvlMax in all, and so in one call).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace tenfold::services {

struct GameLimits {
    std::int64_t accountsPerAddressPerHour = 10;  // new accounts; 429 past it
    std::int64_t sessionsPerAccount = 5;          // a further sign-in ends the least recently used
    std::int64_t sessionIdleSeconds = 86400;      // a session unused this long is gone (401)
    // A session's last use is written again only when the one kept is older than this (or than a
    // tenth of the idle time, when that is shorter): most calls then only read their session.
    std::int64_t sessionRenewSeconds = 60;
    std::int64_t slotsPerAccount = 8;  // 403 for a further new slot
    // A score may pass the player's previous best by at most the base plus this much for every
    // minute since that best was set (since the account was made for a first score); 403 past it.
    std::int64_t scoreRiseBase = 500;
    std::int64_t scoreRisePerMinute = 2;
    std::int64_t reportsPerMinute = 30;  // score reports and achievement steps of one account; 429 past it
};

// Milliseconds a session's kept last use may lag behind its real one.
std::int64_t sessionRenewMillis(const GameLimits& limits);

struct GameCatalogue {
    std::set<std::string> leaderboards;
    std::map<std::string, std::int64_t> achievements;  // id -> the most steps it takes
};

struct GameRules {
    GameLimits limits;
    GameCatalogue catalogue;
};

// Reads the catalogue from the game's content and the limits from its service-limits.json (the
// defaults when the file is not there). Throws the content's own error, naming file and entry, when
// a file is broken.
GameRules readGameRules(const std::string& contentDir);

}  // namespace tenfold::services
