// Seeded uniform random integers; the same sequence for a seed on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace tenfold {

class Random {
public:
    explicit Random(std::uint32_t seed = 20261223u) : engine_(seed) {}
    virtual ~Random() = default;

    // A uniform integer in the half-open range [a, b); a when the range is empty.
    virtual int range(int a, int b);
    void reseed(std::uint32_t seed) { engine_.seed(seed); }

private:
    std::mt19937 engine_;  // fully specified by the standard, so portable; the mapping below is ours
};

}  // namespace tenfold
