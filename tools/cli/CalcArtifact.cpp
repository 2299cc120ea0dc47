// `calc artifact-price`: the price a press of an artifact's row asks, on the authored content.
#include <nlohmann/json.hpp>

#include "artifacts/ArtifactPrices.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "core/ContentError.h"
#include "core/GameContent.h"
#include "scenes/GameModules.h"

namespace tenfold::cli {

// Prices one press without a running game: it takes an artifact from the content, sets its cap and
// current level from the arguments, and hands it with the price data to CalculateArtifactPrice.
// All arguments are checked before the record is changed. A failed check returns through fail, so
// the JSON line appears just for a complete set.
int calcArtifactPrice(const Options& opts, const Arguments& args) {
    GameContent content;
    try {
        content = loadGameContent(opts.content.empty() ? TENFOLD_CONTENT_DIR : opts.content);
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    const ArtifactPrices* prices = content.find<ArtifactPrices>();
    if (!prices) return fail("the content has no artifact prices");
    const auto& v = args.values;
    long long index = 0, level = 0, step = 0;
    const auto last = static_cast<long long>(content.artifacts.size()) - 1;
    if (!parseInt(v.at("artifact"), 0, last, index))
        return fail("--artifact needs an index of the artifact list, 0 to " + std::to_string(last));
    constexpr long long kMaxLevel = 1000000000000LL;
    if (!parseInt(v.at("level"), 1, kMaxLevel, level))
        return fail("--level needs the level to buy, a whole number from 1");
    // The price function takes the position of the step in kArtifactSteps, not the step itself. A
    // number such as 7 passes parseInt but matches no entry, so lvlStat stays -1 and is refused.
    int lvlStat = -1;
    if (parseInt(v.at("step"), 1, 100, step))
        for (std::size_t i = 0; i < kArtifactSteps.size(); ++i)
            if (kArtifactSteps[i] == static_cast<std::uint64_t>(step)) lvlStat = static_cast<int>(i);
    if (lvlStat < 0) return fail("--step needs 1, 10, 25 or 100");
    // A copy, so the overrides below leave the loaded content as it was.
    Artifact record = content.artifacts[static_cast<std::size_t>(index)];
    // Without --level-now the row stands just below the level to buy: --level 25 gives 24.
    long long cap = static_cast<long long>(record.lvlMax), now = level - 1;
    if (v.count("cap") && !parseInt(v.at("cap"), 0, kMaxLevel, cap))
        return fail("--cap needs a whole number from 0");
    if (v.count("level-now") && !parseInt(v.at("level-now"), 0, kMaxLevel, now))
        return fail("--level-now needs a whole number from 0");
    record.lvlMax = static_cast<std::uint64_t>(cap);
    record.lvlNow = static_cast<std::uint64_t>(now);
    const BigNum price = CalculateArtifactPrice(*prices, record, static_cast<std::size_t>(index),
                                                static_cast<std::uint64_t>(level), lvlStat);
    printJson(nlohmann::json{{"price", price.toString()}}.dump());
    return 0;
}

}  // namespace tenfold::cli
