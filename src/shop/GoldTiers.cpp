/*
 * Derives a tier's remaining cooldown from its stored stamp and the network clock. tierTimeLeft
 * takes one clock reading and uses it throughout, so the fallback for a missing stamp cancels out
 * exactly.
 */
#include "shop/GoldTiers.h"

#include "persistence/NetworkClock.h"

namespace tenfold {

DateTime tierLastView(Runtime& rt, std::size_t tier, DateTime now) {
    const GoldTier& t = goldTiers().at(tier);
    if (rt.prefs().hasKey(t.key))
        if (auto last = DateTime::parseStoredText(rt.prefs().getString(t.key))) return *last;
    return now - t.cooldown;
}

std::optional<DateTime> tierClock(Runtime& rt) {
    const std::optional<DateTime> now = runningNetworkNow(rt);
    if (!now) return std::nullopt;
    // Whole seconds, as the stored moments keep them.
    return DateTime::fromMicros(now->micros() - now->micros() % 1000000);
}

std::optional<TimeSpan> tierTimeLeft(Runtime& rt, std::size_t tier) {
    const std::optional<DateTime> now = tierClock(rt);
    if (!now) return std::nullopt;
    // Paid at 10:00 with 4 hours of cooldown, at 12:30 this gives 1:30. Without a stamp it is now
    // − cooldown + cooldown − now, so zero: available.
    return tierLastView(rt, tier, *now) + goldTiers().at(tier).cooldown - *now;
}

}  // namespace tenfold
