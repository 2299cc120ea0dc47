#include "core/SafeValues.h"

#include <sys/random.h>

#include <chrono>
#include <cstdint>

namespace tenfold {
namespace {

// Salts come straight from the kernel's random source: they need no reproducibility and nothing
// process-wide is kept. Should the call fail, a mix of the clock and the stack address serves.
std::int32_t drawSalt() {
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               reinterpret_cast<std::uintptr_t>(&bits);
        bits ^= bits >> 33;
        bits *= 0xff51afd7ed558ccdULL;
        bits ^= bits >> 33;
    }
    // [-1 000 000, 1 000 000]: 2 000 001 values; the modulo bias of a 64-bit draw is negligible.
    return static_cast<std::int32_t>(bits % 2'000'001ULL) - 1'000'000;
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
