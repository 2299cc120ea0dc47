// `calc achievement`: the level an achievement stands at for a value of its statistic, on the
// authored thresholds.
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "core/ContentError.h"
#include "core/GameContent.h"
#include "goals/AchievementLadder.h"
#include "scenes/GameModules.h"

namespace tenfold::cli {

// Takes the index and the value as text, checks both, builds the ladder of the chosen achievement
// and prints the level it gives as JSON. An empty --content falls back to the built-in content
// folder.
int runCalcAchievement(const Options& opts, const Arguments& args) {
    GameContent content;
    try {
        content = loadGameContent(opts.content.empty() ? TENFOLD_CONTENT_DIR : opts.content);
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    // The cast comes before the subtraction because size() is unsigned: an empty list then gives
    // -1, not a huge number.
    const auto last = static_cast<long long>(content.achievements.size()) - 1;
    long long index = 0;
    if (!parseInt(args.values.at("index"), 0, last, index))
        return fail("--index needs an achievement index from 0 to " + std::to_string(last));
    const auto value = BigNum::parse(args.values.at("value"));
    if (!value) return fail("--value needs a decimal whole number");
    const auto ladder = AchievementLadder::of(content.achievements[static_cast<std::size_t>(index)]);
    printJson(nlohmann::json{{"level", ladder.LevelFor(*value)}}.dump());
    return 0;
}

}  // namespace tenfold::cli
