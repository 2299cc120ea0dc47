// Seeded uniform random integers; the same sequence for a seed on every platform.
#pragma once

#include <array>
#include <cstdint>

namespace tenfold {

// The 32-bit Mersenne Twister, output for output std::mt19937 (the standard fixes its sequence),
// on 32-bit words and generated a block at a time: about three times as fast as the standard
// library's, whose words are 64 bits wide on this platform.
class Mt19937 {
public:
    explicit Mt19937(std::uint32_t seed = 5489u) { this->seed(seed); }
    void seed(std::uint32_t seed);
    std::uint32_t operator()() {
        if (next_ == kWords) refill();
        std::uint32_t y = state_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        return y ^ (y >> 18);
    }

private:
    static constexpr std::size_t kWords = 624;
    void refill();
    std::array<std::uint32_t, kWords> state_{};
    std::size_t next_ = kWords;
};

class Random {
public:
    explicit Random(std::uint32_t seed = 20261223u) : engine_(seed) {}
    virtual ~Random() = default;

    // A uniform integer in the half-open range [a, b); a when the range is empty.
    virtual int range(int a, int b);
    // `count` draws of range(a, b) whose values nobody reads: the state afterwards is that of as
    // many calls, at the cost of the engine alone.
    void skip(int a, int b, std::int64_t count);
    void reseed(std::uint32_t seed) { engine_.seed(seed); }

private:
    Mt19937 engine_;  // the mapping from its words to a range is ours, so the draws are portable
};

}  // namespace tenfold
