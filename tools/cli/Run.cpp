// `run SCENARIO.jsonl` and `state`: the game played from a profile, or its state printed.
#include <filesystem>
#include <fstream>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "devtools/GameState.h"
#include "devtools/ScenarioRunner.h"
#include "platform/Quoted.h"

namespace tenfold::cli {

int runScenario(const Options& opts, const Arguments& args) {
    const std::string& path = args.positional[0];
    long long seed = 20261223;
    if (args.values.count("seed") && !parseInt(args.values.at("seed"), 0, 4294967295LL, seed))
        return fail("--seed needs a whole number from 0 to 4294967295");
    // Opened before the game starts, so a wrong path leaves the profile as it was.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return fail(quoteInput(path) + ": is a folder, not a scenario file");
    std::ifstream in(path);
    if (!in) return fail(quoteInput(path) + ": cannot be read");
    std::string error;
    int failCode = 2;
    auto session = openSession(opts, error, failCode, static_cast<std::uint32_t>(seed), opts.startScene());
    if (!session) return fail(error, failCode);
    devtools::ScenarioRunner runner(*session);
    const bool played = runner.runStream(in, error);
    // A scenario that ends without quitting still leaves the game as a quit would.
    const int code = finishSession(*session, 0);
    return played ? code : fail(quoteInput(path) + ": " + error);
}

int runState(const Options& opts, const Arguments&) {
    std::string error;
    int failCode = 2;
    auto session = openSession(opts, error, failCode, 20261223u, opts.startScene());
    if (!session) return fail(error, failCode);
    // The game as a player sees it once it has started: loaded, with the time away counted.
    devtools::ScenarioRunner runner(*session);
    runner.runFrames(2.0, 60);
    printJson(devtools::stateToJson(session->runtime())
                  .dump(opts.json ? -1 : 1, ' ', false, nlohmann::json::error_handler_t::replace));
    return finishSession(*session, 0);
}

}  // namespace tenfold::cli
