#include "core/SafeValues.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace tenfold {
namespace {

// A seed from the system's random source (the kernel's; the browser's crypto on the web), read once
// per process. Should the call fail, a mix of the clock and the stack address serves.
std::uint64_t kernelSeed() {
    std::uint64_t seed = 0;
    if (getentropy(&seed, sizeof seed) != 0)
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               reinterpret_cast<std::uintptr_t>(&seed);
    return seed;
}

// The kernel's seed of this process, read once.
std::uint64_t processSeed() {
    static const std::uint64_t seed = kernelSeed();
    return seed;
}

// Salts come from a generator seeded once per process from the kernel (SplitMix64; a system call
// per guarded write cost about 130 plain copies). Each thread that writes guarded values steps a
// stream of its own, apart from the others by its serial number, so a write takes no lock.
std::uint64_t drawMasking() {
    static std::atomic<std::uint64_t> threads{0};
    thread_local std::uint64_t state =
        processSeed() ^ ((threads.fetch_add(1, std::memory_order_relaxed) + 1) * 0xD1B54A32D192ED03ULL);
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return z;
}

// A masking's salt in [-1 000 000, 1 000 000]: 2 000 001 values, by multiplying into the range (the
// bias of a 64-bit draw is negligible).
std::int32_t saltOf(std::uint64_t masking) {
    const auto scaled =
        static_cast<std::uint64_t>((static_cast<unsigned __int128>(masking) * 2'000'001ULL) >> 64);
    return static_cast<std::int32_t>(scaled) - 1'000'000;
}

}  // namespace

SafeInt::SafeInt(std::int32_t plain) : salt(saltOf(drawMasking())) {
    value = plain ^ salt;
}

std::string SafeInt::ToString() const {
    return std::to_string(static_cast<std::int32_t>(*this));
}

SafeBigInt::SafeBigInt(const BigNum& plain) : masking_(drawMasking()) {
    salt = saltOf(masking_);
    value = plain ^ salt;
}

BigNum SafeBigInt::SetValue(const BigNum& plain) {
    masking_ = drawMasking();
    salt = saltOf(masking_);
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
