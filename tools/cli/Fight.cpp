// `fight --seconds N --taps T`: the main scene headless, with T taps a second.
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "devtools/GameState.h"
#include "devtools/ScenarioRunner.h"
#include "platform/widgets/Widgets.h"

namespace tenfold::cli {

// Plays the fight at a fixed 60 frames a second, presses the tap button at the asked rate, then
// reports the state as JSON or as two lines of text. Simulated time comes from the frame count, so
// a run does not wait for the wall clock here. A quit request ends the loop early, and the exit
// code is the one finishSession returns.
int runFight(const Options& opts, const Arguments& args) {
    double seconds = 60, taps = 5;
    long long seed = 20261223;
    const auto& v = args.values;
    if (v.count("seconds") && !parseNumber(v.at("seconds"), 0, 7 * 86400.0, seconds))
        return fail("--seconds needs a number from 0 to 604800");
    if (v.count("taps") && !parseNumber(v.at("taps"), 0, 60, taps))
        return fail("--taps needs taps a second from 0 to 60");
    if (v.count("seed") && !parseInt(v.at("seed"), 0, 4294967295LL, seed))
        return fail("--seed needs a whole number from 0 to 4294967295");
    std::string error;
    int failCode = 2;
    auto session = openSession(opts, error, failCode, static_cast<std::uint32_t>(seed));
    if (!session) return fail(error, failCode);
    Runtime& rt = session->runtime();
    const double fps = 60;
    const auto frames = static_cast<long long>(std::llround(seconds * fps));
    double tapDebt = 0;
    long long tapped = 0;
    for (long long f = 0; f < frames && !rt.app().quitRequested(); ++f) {
        // Fractions of a tap are carried from frame to frame: 5 taps a second add 1/12 each time,
        // so a press falls due about every twelfth frame. The limit of 60 on --taps keeps the gain
        // at one or less per frame, which is why a single if is enough.
        tapDebt += taps / fps;
        if (tapDebt >= 1.0) {
            tapDebt -= 1.0;
            // A tap counts when press() accepts it. If the object or its button is absent, the due
            // tap is used up without being counted.
            if (SceneObject* o = rt.find("Canvas/Fight/TapArea"))
                if (Button* b = o->getComponent<Button>(); b && b->press()) ++tapped;
        }
        rt.frame(1.0 / fps);
    }
    // The report is copied out before finishSession gets the session.
    nlohmann::json state = devtools::stateToJson(rt);
    nlohmann::json out{{"seconds", seconds},       {"taps", tapped},      {"fight", state["fight"]},
                       {"purse", state["purse"]},  {"DPS", state["DPS"]}, {"DPC", state["DPC"]},
                       {"quests", state["quests"]}};
    const int code = finishSession(*session, 0);
    if (opts.json) {
        printJson(out.dump());
    } else {
        std::printf("%.0f s, %lld taps: level %d, enemy %d, best level %d\n", seconds, tapped,
                    out["fight"]["lvl"].get<int>(), out["fight"]["lvlMob"].get<int>(),
                    out["fight"]["lvlMax"].get<int>());
        std::printf("silver %s, DPS %s, DPC %s\n", out["purse"]["silver"].get<std::string>().c_str(),
                    out["DPS"].get<std::string>().c_str(), out["DPC"].get<std::string>().c_str());
    }
    return code;
}

}  // namespace tenfold::cli
