// A random source that gives queued values first (each clamped into the asked range), then
// falls back to the seeded sequence.
#pragma once

#include <algorithm>
#include <deque>

#include "platform/Random.h"

namespace tenfold::testing {

class ScriptedRandom : public Random {
public:
    int range(int a, int b) override {
        ++draws;
        if (queue.empty()) return Random::range(a, b);
        const int v = queue.front();
        queue.pop_front();
        return std::clamp(v, a, b > a ? b - 1 : a);
    }
    std::deque<int> queue;
    int draws = 0;
};

}  // namespace tenfold::testing
