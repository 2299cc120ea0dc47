// The entry point of every command and calc formula, as the command table calls them.
#pragma once

#include "cli/Options.h"
#include "cli/Usage.h"

namespace tenfold::cli {

// Functions with these two parameters match CommandRun, so their addresses can stand directly in
// the command table.
int runDemo(const Options& opts, const Arguments& args);
int runScenario(const Options& opts, const Arguments& args);
int runState(const Options& opts, const Arguments& args);
// Takes no arguments object, so the table reaches it through a small wrapper of the matching
// signature.
int runInspect(const Options& opts);
int runRestore(const Options& opts, const Arguments& args);
int runFight(const Options& opts, const Arguments& args);
int runExport(const Options& opts, const Arguments& args);
int runImport(const Options& opts, const Arguments& args);
int runAutoplay(const Options& opts, const Arguments& args);

int calcNotation(const Options& opts, const Arguments& args);
int calcEnemyHp(const Options& opts, const Arguments& args);
int calcDropSilver(const Options& opts, const Arguments& args);
int runCalcOffline(const Options& opts, const Arguments& args);
// Runs the same walk as runCalcOffline, but its length is fixed by kBossSeconds, so it reads no
// --seconds.
int runCalcTimeSkip(const Options& opts, const Arguments& args);
int calcHeroPrice(const Options& opts, const Arguments& args);
int calcBoss(const Options& opts, const Arguments& args);
int runCalcAchievement(const Options& opts, const Arguments& args);
int calcArtifactPrice(const Options& opts, const Arguments& args);
int calcRarity(const Options& opts, const Arguments& args);
int calcChest(const Options& opts, const Arguments& args);
// Like calcChest, it takes its draw as an argument from 0 to 99, so a result can be repeated.
int calcShards(const Options& opts, const Arguments& args);
int calcMapDoors(const Options& opts, const Arguments& args);
// A text that starts no level is not an error: the level is printed as null and the code is 0.
int calcMapLevel(const Options& opts, const Arguments& args);
int calcVip(const Options& opts, const Arguments& args);
int calcExchange(const Options& opts, const Arguments& args);

}  // namespace tenfold::cli
