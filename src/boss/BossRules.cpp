/*
 * Works out the boss's HP and attempt price in whole big numbers and keeps the stored level and
 * attempt counter within their ranges. The counter feeds the price, so what StartDayIfNew and
 * CountAttempt write decides what the next attempt costs.
 */
#include "boss/BossRules.h"

#include <algorithm>

#include "combat/Attack.h"
#include "platform/PrefStore.h"

namespace tenfold::boss {

// Level 13 gives 281 + 12 = 293, times 100 = 29300; artifact level 10 makes it 293 x 90 = 26370.
// Dividing first loses nothing, as hp is a multiple of 100.
BigNum BossHP(std::int32_t lvl, std::uint64_t artifact3Level) {
    BigNum hp = Attack::EnemyBase(lvl);
    hp *= 100;
    if (artifact3Level != 0) {
        // A level of 100 or more would leave the boss with no HP at all.
        const auto reduction = static_cast<std::int64_t>(std::min<std::uint64_t>(artifact3Level, 99));
        hp /= BigNum(100);
        hp *= BigNum(100 - reduction);
    }
    return hp;
}

BigNum BossPrice(std::int64_t kills) {
    if (kills <= 0) return BigNum(0);
    mpz_class v;
    // Zero has returned above, so the exponent cannot wrap; 3 attempts give 25 x 4 = 100.
    mpz_ui_pow_ui(v.get_mpz_t(), 2, static_cast<unsigned long>(kills - 1));
    BigNum price(std::move(v));
    price *= 25;
    return price;
}

bool IsNewDay(DateTime last, DateTime today) {
    const CivilTime l = last.civil();
    const CivilTime t = today.civil();
    if (t.year != l.year) return t.year > l.year;
    if (t.month != l.month) return t.month > l.month;
    return t.day > l.day;
}

std::int32_t StoredLevel(const PrefStore& prefs) {
    const std::int32_t lvl = prefs.getInt(kLevelKey, kFirstLevel);
    return lvl < kFirstLevel || lvl > kTopLevel ? kFirstLevel : lvl;
}

std::int32_t StoredKills(const PrefStore& prefs) {
    const std::int32_t k = prefs.getInt(kKillsKey, 0);
    return k < 0 || k > kMaxKills ? kMaxKills : k;
}

void CountAttempt(PrefStore& prefs) {
    prefs.setInt(kKillsKey, prefs.hasKey(kKillsKey) ? std::min(StoredKills(prefs) + 1, kMaxKills) : 2);
}

bool StartDayIfNew(PrefStore& prefs, DateTime now) {
    if (!prefs.hasKey(kLastTryKey)) return false;
    // A missing or unreadable date leaves the counter as it is.
    const auto last = DateTime::parseStoredText(prefs.getString(kLastTryKey));
    if (!last || !IsNewDay(*last, now.date())) return false;
    prefs.setInt(kKillsKey, 1);
    return true;
}

}  // namespace tenfold::boss
