// `run SCENARIO.jsonl` and `state`: the game played from a profile, or its state printed.
#include <cstdio>

#include "cli/Options.h"
#include "cli/Session.h"
#include "devtools/GameState.h"
#include "devtools/ScenarioRunner.h"

namespace tenfold::cli {

int runScenario(const Options& opts) {
    std::string error;
    auto parsed = opts.parseRest({"seed"}, {}, error);
    if (!parsed) return fail(error);
    if (parsed->positional.size() != 1) return fail("run needs one scenario file");
    long long seed = 20261223;
    if (parsed->values.count("seed") && !parseInt(parsed->values["seed"], 0, 4294967295LL, seed))
        return fail("--seed needs a whole number");
    auto session = openSession(opts, error, static_cast<std::uint32_t>(seed));
    if (!session) return fail(error);
    devtools::ScenarioRunner runner(*session);
    if (!runner.runFile(parsed->positional[0], error)) {
        session->quit();
        return fail(parsed->positional[0] + ": " + error);
    }
    session->quit();  // a scenario that ends without quitting still leaves the game as a quit would
    return 0;
}

int runState(const Options& opts) {
    std::string error;
    auto parsed = opts.parseRest({}, {}, error);
    if (!parsed) return fail(error);
    if (!parsed->positional.empty()) return fail("state takes no arguments");
    auto session = openSession(opts, error);
    if (!session) return fail(error);
    // The game as a player sees it once it has started: loaded, with the time away counted.
    devtools::ScenarioRunner runner(*session);
    runner.runFrames(2.0, 60);
    printJson(devtools::stateToJson(session->runtime()).dump(opts.json ? -1 : 1));
    session->quit();
    return 0;
}

}  // namespace tenfold::cli
