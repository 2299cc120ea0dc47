// A clock that starts at a given moment and moves on with the wall clock.
#pragma once

#include <chrono>

#include "platform/DateTime.h"

namespace tenfold::services {

class AnchoredClock : public DeviceClock {
public:
    explicit AnchoredClock(DateTime start) : start_(start), startedAt_(std::chrono::steady_clock::now()) {}
    DateTime now() const override {
        const auto elapsed = std::chrono::steady_clock::now() - startedAt_;
        return start_ +
               TimeSpan::fromMicros(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
    }

private:
    DateTime start_;
    std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace tenfold::services
