#include "core/SafeValues.h"

#include <sys/random.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace tenfold {
namespace {

// A seed from the kernel's random source, read once per process. Should the call fail, a mix of
// the clock and the stack address serves.
std::uint64_t kernelSeed() {
    std::uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed))
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               reinterpret_cast<std::uintptr_t>(&seed);
    return seed;
}

// Salts come from one generator per process (SplitMix64 over a counter), seeded once from the
// kernel: a system call per guarded write cost about 130 plain copies. The counter is atomic, so a
// guarded value may be written on any thread.
std::int32_t drawSalt() {
    static const std::uint64_t seed = kernelSeed();
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t z = seed + (counter.fetch_add(1, std::memory_order_relaxed) + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // [-1 000 000, 1 000 000]: 2 000 001 values; the modulo bias of a 64-bit draw is negligible.
    return static_cast<std::int32_t>(z % 2'000'001ULL) - 1'000'000;
}

}  // namespace

SafeInt::SafeInt(std::int32_t plain) : salt(drawSalt()) {
    value = plain ^ salt;
}

std::string SafeInt::ToString() const {
    return std::to_string(static_cast<std::int32_t>(*this));
}

SafeBigInt::SafeBigInt(const BigNum& plain) : salt(drawSalt()) {
    value = plain ^ salt;
}

BigNum SafeBigInt::SetValue(const BigNum& plain) {
    salt = drawSalt();
    value = plain ^ salt;
    return plain;
}

std::string SafeBigInt::ToString() const {
    return static_cast<BigNum>(*this).toString();
}

bool SafeBigInt::Equals(const BigNum& other) const {
    return static_cast<BigNum>(*this) == other;
}

}  // namespace tenfold
