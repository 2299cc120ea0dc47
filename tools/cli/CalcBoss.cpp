// `calc boss`: the daily boss's HP at a level and the price of the next attempt on their own.
#include <nlohmann/json.hpp>

#include "boss/BossRules.h"
#include "cli/Commands.h"
#include "cli/Session.h"

namespace tenfold::cli {

int calcBoss(const Options&, const Arguments& args) {
    const auto& v = args.values;
    long long level = 0, artifact = 0, kills = 0;
    if (!parseInt(v.at("level"), boss::kFirstLevel, boss::kTopLevel, level))
        return fail("--level needs a whole number from 13 to 1000");
    if (v.count("artifact3") && !parseInt(v.at("artifact3"), 0, 1000000000, artifact))
        return fail("--artifact3 needs a whole number from 0");
    if (v.count("kills") && !parseInt(v.at("kills"), 0, 1000000, kills))
        return fail("--kills needs a whole number from 0 to 1000000");
    const BigNum hp = boss::BossHP(static_cast<std::int32_t>(level), static_cast<std::uint64_t>(artifact));
    // After K attempts today the counter stands at K + 1 (a new day sets it to 1).
    const BigNum price = boss::BossPrice(kills + 1);
    printJson(nlohmann::ordered_json{{"hp", hp.toString()}, {"price", price.toString()}}.dump());
    return 0;
}

}  // namespace tenfold::cli
