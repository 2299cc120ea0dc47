// The authored settings of the game services (content/online.json):
//
//   { "enableSaveGame": true, "cloudSaveName": "tenfold-record",
//     "dataSource": "ReadCacheOrNetwork", "conflictStrategy": "UseLongestPlaytime",
//     "leaderboardId": "best-level" }
//
// The services themselves are the game's own (the version service's host).
#pragma once

#include <memory>
#include <string>

#include "platform/GameServices.h"

namespace tenfold {

class Runtime;

struct OnlineSettings {
    bool enableSaveGame = true;
    std::string cloudSaveName;
    SavedGameSource dataSource = SavedGameSource::ReadCacheOrNetwork;
    SavedGameConflict conflictStrategy = SavedGameConflict::UseLongestPlaytime;
    std::string leaderboardId = "best-level";
};

OnlineSettings readOnlineSettings(const std::string& path);

// The game services of this runtime: those installed, else the game's own service over the
// runtime's HTTP client, made on first use.
GameServices& gameServices(Runtime& rt);
void useGameServices(Runtime& rt, std::unique_ptr<GameServices> services);
// The leaderboard of the best level: the content's, or "best-level" without content.
std::string leaderboardIdOf(Runtime& rt);
void useLeaderboardId(Runtime& rt, std::string id);

}  // namespace tenfold
