// `calc offline` and `calc time-skip`: the two walks of the fight on their own, from a given level,
// enemy and DPS, with every silver multiplier neutral (nothing hired, owned or running).
#include <cstdio>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "combat/Drop.h"
#include "core/ContentError.h"
#include "core/GameContent.h"
#include "core/GameContext.h"
#include "persistence/FightWalk.h"
#include "persistence/Simulation.h"
#include "scenes/GameModules.h"
#include "scenes/HeadlessGame.h"

namespace tenfold::cli {
namespace {

struct Start {
    std::int32_t level = 1;
    std::int32_t mob = 1;
    BigNum dps;
    std::int32_t seconds = 0;
};

// The usage line of the formula makes sure --level, --mob, --dps and (offline only) --seconds are given.
bool readStart(const Arguments& p, bool withSeconds, Start& out, std::string& error) {
    long long v = 0;
    if (!parseInt(p.values.at("level"), 1, kMaxPlausibleLevel, v)) {
        error = "--level needs a whole number from 1 to " + std::to_string(kMaxPlausibleLevel);
        return false;
    }
    out.level = static_cast<std::int32_t>(v);
    if (!parseInt(p.values.at("mob"), 1, 10, v)) {
        error = "--mob needs an enemy number from 1 to 10";
        return false;
    }
    out.mob = static_cast<std::int32_t>(v);
    auto dps = BigNum::parse(p.values.at("dps"));
    if (!dps || *dps < 0) {
        error = "--dps needs a decimal whole number from 0";
        return false;
    }
    out.dps = *dps;
    if (withSeconds) {
        if (!parseInt(p.values.at("seconds"), std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max(), v)) {
            error = "--seconds needs a whole number of seconds (negative when the clock went back)";
            return false;
        }
        // As at a start of the game: the time away counts one day at most.
        out.seconds = static_cast<std::int32_t>(std::min<long long>(v, kMaxOfflineSeconds));
    }
    return true;
}

// The game's process-wide components on the authored content, without a scene: no fight on
// screen, nothing hired, a store in memory.
class Simulator {
public:
    explicit Simulator(const GameContent& content) {
        HeadlessGame(rt, content, {.parts = {.networkTime = false, .save = false}, .withFight = false})
            .show();
    }
    Runtime rt;
};

std::unique_ptr<Simulator> openSimulator(const Options& opts, std::string& error) {
    try {
        const GameContent content =
            loadGameContent(opts.content.empty() ? TENFOLD_CONTENT_DIR : opts.content);
        return std::make_unique<Simulator>(content);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
}

// The game's own walk of the offline progress or the time skip from the start, printed as it ends.
int printWalk(const Options& opts, const WalkRules& rules, const Start& start) {
    std::string error;
    auto sim = openSimulator(opts, error);
    if (!sim) return fail(error);
    BigNum hpPow, hpFraction, hpMob;
    FightWalk walk(rules, gameContext(sim->rt).get<Drop>(), {start.level, start.level, start.mob}, start.dps,
                   hpPow, hpFraction, hpMob);
    const WalkResult result = walk.run();
    nlohmann::ordered_json out;
    out["level"] = result.lvl;
    out["mob"] = result.mob;
    out["kills"] = result.kills;
    out["silver"] = result.silver.toString();
    printJson(out.dump());
    return 0;
}

}  // namespace

int runCalcOffline(const Options& opts, const Arguments& parsed) {
    Start start;
    std::string error;
    if (!readStart(parsed, true, start, error)) return fail(error);
    return printWalk(opts, WalkRules::offline(start.seconds), start);
}

int runCalcTimeSkip(const Options& opts, const Arguments& parsed) {
    Start start;
    std::string error;
    if (!readStart(parsed, false, start, error)) return fail(error);
    return printWalk(opts, WalkRules::timeSkip(kBossSeconds), start);
}

}  // namespace tenfold::cli
