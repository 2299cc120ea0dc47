#include "core/SafeValues.h"

#include <random>

namespace tenfold {
namespace {

// A fresh device per draw: the salts need no reproducibility, and nothing process-wide is kept.
std::int32_t drawSalt() {
    std::random_device entropy;
    std::uniform_int_distribution<std::int32_t> range(-1'000'000, 1'000'000);
    return range(entropy);
}

}  // namespace

SafeInt::SafeInt(std::int32_t plain) : salt(drawSalt()) { value = plain ^ salt; }

std::string SafeInt::ToString() const { return std::to_string(static_cast<std::int32_t>(*this)); }

SafeBigInt::SafeBigInt(const BigNum& plain) : salt(drawSalt()) { value = plain ^ salt; }

BigNum SafeBigInt::SetValue(const BigNum& plain) {
    salt = drawSalt();
    value = plain ^ salt;
    return plain;
}

std::string SafeBigInt::ToString() const { return static_cast<BigNum>(*this).toString(); }

bool SafeBigInt::Equals(const BigNum& other) const { return static_cast<BigNum>(*this) == other; }

}  // namespace tenfold
