// Guarded values in memory: the number is never held as such but XOR a random salt that changes
// at every assignment, so a memory scan for a known amount finds nothing.
//
// Salts are drawn uniformly from [-1 000 000, 1 000 000] by a generator seeded once per process from
// the kernel's random source, so they differ from run to run; they never affect what a guarded
// value reads as. Every change reads the plain value, computes, and assigns a new guarded value (or
// calls SetValue), which draws a fresh salt.
#pragma once

#include <cstdint>
#include <string>

#include "core/BigNum.h"

namespace tenfold {

class SafeInt {
public:
    SafeInt() : SafeInt(0) {}
    SafeInt(std::int32_t plain);  // NOLINT: implicit, SafeInt x = 5

    operator std::int32_t() const { return value ^ salt; }  // NOLINT: implicit unmasking

    std::string ToString() const;
    bool Equals(std::int32_t other) const { return static_cast<std::int32_t>(*this) == other; }

    std::int32_t value;  // the masked number
    std::int32_t salt;
};

class SafeBigInt {
public:
    SafeBigInt() : SafeBigInt(BigNum()) {}
    SafeBigInt(const BigNum& plain);  // NOLINT: implicit, SafeBigInt s = BigNum(5)
    // Any built-in integer, the unsigned byte included, guards its exact value.
    template <BigNumInteger T>
    SafeBigInt(T plain) : SafeBigInt(BigNum(plain)) {}  // NOLINT: implicit

    // Re-masks with a fresh salt; returns plain.
    BigNum SetValue(const BigNum& plain);

    operator BigNum() const { return value ^ salt; }  // NOLINT: implicit unmasking

    std::string ToString() const;
    bool Equals(const BigNum& other) const;

    BigNum value;  // the masked number
    BigNum salt;

    // The draw its salt came from: the same for copies of one assignment and different for every
    // other, so a reader sees whether the value may have changed without comparing big numbers.
    std::uint64_t masking() const { return masking_; }

private:
    std::uint64_t masking_;
};

}  // namespace tenfold
