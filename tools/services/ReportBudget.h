// How many reports (scores and achievement steps) each account may still send: a bucket per account
// that holds a minute's worth and fills again at that rate. Kept in the process: each copy of the
// service counts its own, so copies behind a balancer allow that many times the rate.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace tenfold::services {

class ReportBudget {
public:
    explicit ReportBudget(std::int64_t perMinute) : perMinute_(perMinute) {}
    // Takes one report of the player at `now` (milliseconds); false when the bucket is empty.
    bool take(std::int64_t player, std::int64_t now);

private:
    struct Bucket {
        double left = 0;
        std::int64_t at = 0;
    };
    static constexpr std::size_t kMostKept = 100000;  // buckets kept before the full ones are dropped

    std::int64_t perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::int64_t, Bucket> buckets_;
};

}  // namespace tenfold::services
