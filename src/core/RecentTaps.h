// When the player's last taps on a fight came, in real time: the rate of the last minute, for
// advice such as whether a daily boss can fall. rt.statics<RecentTaps>().
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace tenfold {

struct RecentTaps {
    static constexpr std::size_t kKept = 1200;  // twenty a second over a minute
    static constexpr double kWindow = 60.0;

    void note(double realTime) {
        times_[next_] = realTime;
        next_ = (next_ + 1) % kKept;
        if (count_ < kKept) ++count_;
    }
    // Taps a second over the last minute; nothing before the first tap of this run.
    std::optional<double> perSecond(double now) const {
        if (count_ == 0) return std::nullopt;
        std::size_t recent = 0;
        for (std::size_t i = 0; i < count_; ++i)
            if (now - times_[i] <= kWindow) ++recent;
        return static_cast<double>(recent) / kWindow;
    }

private:
    std::array<double, kKept> times_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace tenfold
