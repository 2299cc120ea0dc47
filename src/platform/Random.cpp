#include "platform/Random.h"

#include <typeinfo>

namespace tenfold {
namespace {

// Rejection sampling keeps the draw exactly uniform and platform independent: engine values from
// this limit on are drawn again.
std::uint64_t acceptedBelow(std::uint64_t span) {
    return (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
}

}  // namespace

void Mt19937::seed(std::uint32_t seed) {
    state_[0] = seed;
    for (std::uint32_t i = 1; i < kWords; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    next_ = kWords;
}

void Mt19937::refill() {
    constexpr std::size_t kShift = 397;
    auto twist = [](std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
        const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
        return far ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    };
    std::size_t i = 0;
    for (; i < kWords - kShift; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + kShift]);
    for (; i < kWords - 1; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + kShift - kWords]);
    state_[kWords - 1] = twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    const std::uint64_t limit = acceptedBelow(span);
    std::uint64_t x;
    do {
        x = engine_();
    } while (x >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(x % span));
}

void Random::skip(int a, int b, std::int64_t count) {
    // A source with draws of its own (a test's scripted one) is asked for each of them.
    if (typeid(*this) != typeid(Random)) {
        for (; count > 0; --count) range(a, b);
        return;
    }
    if (b <= a) return;
    const std::uint64_t limit = acceptedBelow(static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a));
    while (count > 0)
        if (engine_() < limit) --count;
}

}  // namespace tenfold
