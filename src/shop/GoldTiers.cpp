#include "shop/GoldTiers.h"

#include "core/NetworkClockReader.h"

namespace tenfold {

DateTime tierLastView(Runtime& rt, std::size_t tier, DateTime now) {
    const GoldTier& t = goldTiers().at(tier);
    if (rt.prefs().hasKey(t.key))
        if (auto last = DateTime::parseStoredText(rt.prefs().getString(t.key))) return *last;
    return now - t.cooldown;
}

std::optional<TimeSpan> tierTimeLeft(Runtime& rt, std::size_t tier) {
    const std::optional<DateTime> now = networkMoment(rt);
    if (!now) return std::nullopt;
    return tierLastView(rt, tier, *now) + goldTiers().at(tier).cooldown - *now;
}

}  // namespace tenfold
