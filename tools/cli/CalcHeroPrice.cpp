// `calc hero-price`: the silver price of a hero's next purchase on its own.
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "core/Limits.h"
#include "heroes/HeroPrice.h"

namespace tenfold::cli {

// The start price is read as a BigNum, so it may exceed 64 bits. LevelsToBuy first turns the
// selector step, the level and the cap into a count of levels, and HeroPrice then prices that many
// from the given level.
int calcHeroPrice(const Options&, const Arguments& args) {
    const auto& v = args.values;
    const auto start = BigNum::parse(v.at("start-price"));
    if (!start || *start < 0) return fail("--start-price needs a decimal whole number from 0");
    // The cap and the artifact level keep these values when their options are absent, because
    // count() is tested before at().
    long long level = 0, step = 0, cap = 600, artifact = 0;
    if (!parseInt(v.at("level"), 0, kMaxPlausibleHeroLevel, level))
        return fail("--level needs a whole number from 0 to " + std::to_string(kMaxPlausibleHeroLevel));
    // The range alone would let a step such as 7 through, so the four selector positions are
    // tested too, after parseInt has filled step.
    if (!parseInt(v.at("step"), 1, 100, step) || (step != 1 && step != 10 && step != 25 && step != 100))
        return fail("--step needs 1, 10, 25 or 100");
    if (v.count("cap") && !parseInt(v.at("cap"), 0, kMaxPlausibleHeroLevel, cap))
        return fail("--cap needs a whole number from 0 to " + std::to_string(kMaxPlausibleHeroLevel));
    if (v.count("artifact0") && !parseInt(v.at("artifact0"), 0, 1000000000, artifact))
        return fail("--artifact0 needs a whole number from 0");
    const auto lvl = static_cast<std::int32_t>(level);
    const std::int32_t n = LevelsToBuy(static_cast<std::int32_t>(step), lvl, static_cast<std::int32_t>(cap));
    const BigNum price = HeroPrice(*start, lvl, n, static_cast<std::uint64_t>(artifact));
    printJson(nlohmann::json{{"price", price.toString()}}.dump());
    return 0;
}

}  // namespace tenfold::cli
