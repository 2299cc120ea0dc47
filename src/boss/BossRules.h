// The daily boss's figures on their own: its HP at a level, the price of the next attempt and the
// day test, shared by the fight, its panels and the driver's `calc boss`.
#pragma once

#include <cstdint>
#include <string>

#include "core/BigNum.h"
#include "platform/DateTime.h"

namespace tenfold {

class PrefStore;

namespace boss {

inline constexpr const char* kLevelKey = "BossLvl";
inline constexpr const char* kKillsKey = "BossKills";
inline constexpr const char* kLastTryKey = "BossTryToKill";
inline constexpr const char* kRarityStepsKey = "BossRaritySteps";
inline constexpr const char* kAttemptKey = "BossAttemptBought";
inline constexpr std::int32_t kFirstLevel = 13;
inline constexpr std::int32_t kTopLevel = 1000;
inline constexpr float kAttemptSeconds = 30;
inline constexpr std::int32_t kDeadSeconds = 86400;
// The attempt counter stops here: an attempt takes a few seconds and its price doubles each time,
// so the top price (a number of 302 digits) is beyond any purse; a stored count outside 0 to this
// reads as this, never as missing (which would make the next attempt free).
inline constexpr std::int32_t kMaxKills = 1000;
// Free rarity steps that can wait at once (one per kill not yet taken).
inline constexpr std::int32_t kMaxWaitingSteps = 1000;

// (1.6^(L-1) truncated + L - 1) x 100; artifact 3 takes its level in percent off, at most 99 %.
BigNum BossHP(std::int32_t lvl, std::uint64_t artifact3Level);
// 25 x 2^(k-1) for k attempts counted today (0 for k = 0), exact at any k.
BigNum BossPrice(std::int64_t kills);
// True when `last` falls on an earlier calendar date than `today` (the year, the month, then the day).
bool IsNewDay(DateTime last, DateTime today);
// The stored boss level, 13 when missing or outside 13 to 1000.
std::int32_t StoredLevel(const PrefStore& prefs);
// The stored attempt counter of the day, 0 while missing; outside 0 to kMaxKills it reads as kMaxKills.
std::int32_t StoredKills(const PrefStore& prefs);
// The attempt counter at the end of an attempt: the stored value plus one (at most kMaxKills), 2
// when it was missing.
void CountAttempt(PrefStore& prefs);
// At a purchase: when the last attempt was bought on an earlier day than `now`, the day's counter
// starts again at 1 (today's first attempt), as the Boss tab's day test does. True on a new day.
bool StartDayIfNew(PrefStore& prefs, DateTime now);

}  // namespace boss

// What the daily boss keeps between starts besides its three keys (rt.statics<BossRecord>()): the
// free rarity steps its kills gave and the player has not yet taken, and the attempt running now,
// by the network moment it was bought (empty while none runs). A game quit during an attempt
// settles it at the next start as the time-out it would have become.
struct BossRecord {
    std::int32_t rarityStepsWaiting = 0;
    std::string attemptBought;
};

}  // namespace tenfold
