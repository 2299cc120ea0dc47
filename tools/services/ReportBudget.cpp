/*
 * Runs a token bucket per player under one mutex; a bucket refills only when touched, from the
 * time passed since then.
 */
#include "ReportBudget.h"

#include <algorithm>
#include <iterator>

namespace tenfold::services {

bool ReportBudget::take(std::int64_t player, std::int64_t now) {
    std::lock_guard lock(mutex_);
    const double full = static_cast<double>(perMinute_);
    const auto refill = [&](Bucket& b) {
        // A clock that steps back adds nothing. At 60 a minute, 500 ms restores half a report,
        // which is refused until a whole one is there.
        const double minutes = static_cast<double>(std::max<std::int64_t>(0, now - b.at)) / 60000.0;
        b.left = std::min(full, b.left + minutes * full);
        b.at = now;
    };
    if (buckets_.size() >= kMostKept) {
        // A full bucket is the same as none.
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            it = it->second.left >= full ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [it, made] = buckets_.try_emplace(player, Bucket{full, now});
    Bucket& b = it->second;
    if (!made) refill(b);
    if (b.left < 1) return false;
    b.left -= 1;
    return true;
}

}  // namespace tenfold::services
