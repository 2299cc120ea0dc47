/*
 * Builds the rules the service runs under from the content folder: optional limits, the
 * leaderboard id and the achievements with their step totals. readGameRules does the reading and
 * fills both halves of GameRules; sessionRenewMillis then derives the session write-back interval
 * from two of the limits.
 */
#include "GameLimits.h"

#include <algorithm>
#include <filesystem>

#include "core/ContentReader.h"
#include "core/GameContent.h"
#include "goals/GoalsContent.h"
#include "online/OnlineSettings.h"

namespace tenfold::services {
namespace {

GameLimits readLimits(const std::string& path) {
    GameLimits l;
    // Without the file the defaults stand; with it, the default is still passed to integerOr as
    // the fallback for its key.
    if (!std::filesystem::exists(path)) return l;
    const ContentFile file = ContentFile::read(path);
    const ContentEntry root = file.root();
    root.onlyKeys({"accountsPerAddressPerHour", "sessionsPerAccount", "sessionIdleSeconds",
                   "sessionRenewSeconds", "slotsPerAccount", "scoreRiseBase", "scoreRisePerMinute",
                   "reportsPerMinute"});
    constexpr std::int64_t kMost = 1'000'000'000;
    l.accountsPerAddressPerHour =
        root.integerOr("accountsPerAddressPerHour", l.accountsPerAddressPerHour, 1, kMost);
    l.sessionsPerAccount = root.integerOr("sessionsPerAccount", l.sessionsPerAccount, 1, 1000);
    l.sessionIdleSeconds = root.integerOr("sessionIdleSeconds", l.sessionIdleSeconds, 1, 366LL * 86400);
    l.sessionRenewSeconds = root.integerOr("sessionRenewSeconds", l.sessionRenewSeconds, 0, 366LL * 86400);
    l.slotsPerAccount = root.integerOr("slotsPerAccount", l.slotsPerAccount, 1, 1000);
    l.scoreRiseBase = root.integerOr("scoreRiseBase", l.scoreRiseBase, 0, INT32_MAX);
    l.scoreRisePerMinute = root.integerOr("scoreRisePerMinute", l.scoreRisePerMinute, 0, INT32_MAX);
    l.reportsPerMinute = root.integerOr("reportsPerMinute", l.reportsPerMinute, 1, 60'000);
    return l;
}

}  // namespace

std::int64_t sessionRenewMillis(const GameLimits& limits) {
    // A tenth of the idle time in milliseconds is seconds * 1000 / 10, hence the factor 100. The
    // defaults give min(60000, 8640000) = 60000; an idle time of 300 s would give 30000.
    return std::min(limits.sessionRenewSeconds * 1000, limits.sessionIdleSeconds * 100);
}

GameRules readGameRules(const std::string& contentDir) {
    GameRules rules;
    rules.limits = readLimits(contentDir + "/service-limits.json");
    rules.catalogue.leaderboards.insert(readOnlineSettings(contentDir + "/online.json").leaderboardId);
    GameContent content;
    GoalsContent::read(contentDir, content);
    // The id is the entry's position, so reordering the content would attach steps already stored
    // to other achievements.
    for (std::size_t i = 0; i < content.achievements.size(); ++i)
        rules.catalogue.achievements["achievement" + std::to_string(i)] =
            static_cast<std::int64_t>(content.achievements[i].lvlMax);
    return rules;
}

}  // namespace tenfold::services
