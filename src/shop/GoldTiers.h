// The three gold tiers of the rewarded videos: 5 gold every 4 hours, 10 every 12 hours, 50 every
// 7 days, each measured on the network clock from the tier's last paid view ("restartTimeLvl1"
// .. "restartTimeLvl3"). A tier never used is available at once; until the network clock has a
// moment, no tier is available.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/DateTime.h"
#include "platform/Runtime.h"

namespace tenfold {

struct GoldTier {
    const char* key;
    TimeSpan cooldown;
    std::int32_t gold;
};

inline const std::array<GoldTier, 3>& goldTiers() {
    static const std::array<GoldTier, 3> kTiers = {{{"restartTimeLvl1", TimeSpan::seconds(4 * 3600), 5},
                                                    {"restartTimeLvl2", TimeSpan::seconds(12 * 3600), 10},
                                                    {"restartTimeLvl3", TimeSpan::seconds(7 * 86400), 50}}};
    return kTiers;
}

// The network clock as the tiers read it: running on between its replies, in whole seconds;
// nothing before its first reply.
std::optional<DateTime> tierClock(Runtime& rt);
// The tier's last paid view, or `now` − cooldown when it has none (or an unreadable one).
DateTime tierLastView(Runtime& rt, std::size_t tier, DateTime now);
// The time left of the tier's cooldown at the network clock's now (zero or less: available), or
// nothing while the network clock has no moment.
std::optional<TimeSpan> tierTimeLeft(Runtime& rt, std::size_t tier);

}  // namespace tenfold
