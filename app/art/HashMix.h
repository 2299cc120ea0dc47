// Folds one value into a running 64-bit hash (the golden-ratio mix): for keys that only need to
// change when what they are made of changes, such as the art cache's generations.
#pragma once

#include <cstdint>

namespace tenfold::art {

constexpr std::uint64_t mixHash(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

}  // namespace tenfold::art
