// Opening a game for a sub-command from the global options.
#pragma once

#include <memory>
#include <string>

#include "cli/Options.h"
#include "scenes/GameSession.h"

namespace tenfold::cli {

// With --profile DIR the game runs on that profile's store; without, on a store in memory.
// The game starts in the main scene unless `startScene` says otherwise (the loader, as the client
// starts, for `run` and `state` without --scene main). What the start recovered (a damaged store put
// aside, a backup restored) is told on stderr.
// A start the store refused (a full disk, a file-size limit, a write-protected file) sets
// `failCode` to 3, any other failed start to 2.
std::unique_ptr<GameSession> openSession(const Options& opts, std::string& error, int& failCode,
                                         std::uint32_t seed = 20261223u, int startScene = 1);

// Quits the game as a player does and gives the command's exit code: `code`, or 3 with the reason
// on stderr when progress could not be saved (a failing store at a quit). Commits that failed on
// the way but were taken again later are told as a warning.
int finishSession(GameSession& session, int code);

bool parseInt(const std::string& text, long long lo, long long hi, long long& out);
bool parseNumber(const std::string& text, double lo, double hi, double& out);

}  // namespace tenfold::cli
