/*
 * Turns the content's settings into an OnlineSettings value and keeps two things per runtime: the
 * services object in use and the leaderboard id. Reading the file installs nothing; an id from it
 * is returned by leaderboardIdOf only once it has been handed to useLeaderboardId. The services
 * object is made by the first gameServices call unless useGameServices has put one there before.
 */
#include "online/OnlineSettings.h"

#include "core/ContentReader.h"
#include "persistence/ServiceSettings.h"
#include "platform/Runtime.h"
#include "platform/ServiceGameServices.h"

namespace tenfold {
namespace {

struct InstalledGameServices {
    std::unique_ptr<GameServices> services;
};

// The same default stands in OnlineSettings and in readOnlineSettings, so the three change
// together.
struct InstalledLeaderboard {
    std::string id = "best-level";
};

}  // namespace

OnlineSettings readOnlineSettings(const std::string& path) {
    const ContentFile file = ContentFile::read(path);
    const ContentEntry root = file.root();
    // A new setting needs its key in this list as well as a read below.
    root.onlyKeys({"enableSaveGame", "cloudSaveName", "dataSource", "conflictStrategy", "leaderboardId"});
    OnlineSettings s;
    s.enableSaveGame = root.flagOr("enableSaveGame", true);
    s.cloudSaveName = root.textOr("cloudSaveName", "");
    s.dataSource =
        root.choiceOr<SavedGameSource>("dataSource", SavedGameSource::ReadCacheOrNetwork,
                                       {{"ReadCacheOrNetwork", SavedGameSource::ReadCacheOrNetwork},
                                        {"ReadNetworkOnly", SavedGameSource::ReadNetworkOnly}});
    s.conflictStrategy =
        root.choiceOr<SavedGameConflict>("conflictStrategy", SavedGameConflict::UseLongestPlaytime,
                                         {{"UseLongestPlaytime", SavedGameConflict::UseLongestPlaytime},
                                          {"UseMostRecentlySaved", SavedGameConflict::UseMostRecentlySaved},
                                          {"UseOriginal", SavedGameConflict::UseOriginal},
                                          {"UseUnmerged", SavedGameConflict::UseUnmerged}});
    s.leaderboardId = root.textOr("leaderboardId", "best-level");
    // Checked after the default is filled in; an id follows the same character rule as a player
    // name.
    if (!ServiceGameServices::isPlayerName(s.leaderboardId))
        root.fail("leaderboardId", "needs letters, digits, '_', '-' or '.'");
    return s;
}

GameServices& gameServices(Runtime& rt) {
    auto& installed = rt.statics<InstalledGameServices>();
    if (!installed.services)
        installed.services = std::make_unique<ServiceGameServices>(
            rt.http(), serviceSettings(rt).versionService.baseUrl(), rt.log());
    return *installed.services;
}

// Destroys the services installed before, so a reference taken earlier from gameServices must not
// be used afterwards. After a null pointer the next gameServices call makes the default again.
void useGameServices(Runtime& rt, std::unique_ptr<GameServices> services) {
    rt.statics<InstalledGameServices>().services = std::move(services);
}

}  // namespace tenfold

namespace tenfold {

std::string leaderboardIdOf(Runtime& rt) {
    return rt.statics<InstalledLeaderboard>().id;
}

void useLeaderboardId(Runtime& rt, std::string id) {
    rt.statics<InstalledLeaderboard>().id = std::move(id);
}

}  // namespace tenfold
