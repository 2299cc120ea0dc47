// The daily boss's figures on their own: its HP at a level, the price of the next attempt and the
// day test, shared by the fight, its panels and the driver's `calc boss`.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "platform/DateTime.h"

namespace tenfold {

class PrefStore;

namespace boss {

inline constexpr const char* kLevelKey = "BossLvl";
inline constexpr const char* kKillsKey = "BossKills";
inline constexpr const char* kLastTryKey = "BossTryToKill";
inline constexpr std::int32_t kFirstLevel = 13;
inline constexpr std::int32_t kTopLevel = 1000;
inline constexpr float kAttemptSeconds = 30;
inline constexpr std::int32_t kDeadSeconds = 86400;

// (1.6^(L-1) truncated + L - 1) x 100; artifact 3 takes its level in percent off, at most 99 %.
BigNum BossHP(std::int32_t lvl, std::uint64_t artifact3Level);
// 25 x 2^(k-1) for k attempts counted today (0 for k = 0), exact at any k.
BigNum BossPrice(std::int64_t kills);
// True when `last` falls on an earlier calendar date than `today` (the year, the month, then the day).
bool IsNewDay(DateTime last, DateTime today);
// The stored boss level, 13 when missing or outside 13 to 1000.
std::int32_t StoredLevel(const PrefStore& prefs);
// The attempt counter at the end of an attempt: the stored value plus one, 2 when it was missing.
void CountAttempt(PrefStore& prefs);

}  // namespace boss
}  // namespace tenfold
