// The two constants of the guarded storage: the salt that masks every stored value and the odd
// multiplier of its integer hash.
//
// Both are permanent: currencies written with one pair cannot be read back with another, so once
// players hold saves these values never change. Content may supply the pair; a default-made
// GuardSettings (and kDefault) is the pair the game has always used.
#pragma once

#include <cstdint>

namespace tenfold {

struct GuardSettings {
    std::int32_t salt = 0x5A17C0DE;
    std::int32_t multiplier = 0x045D9F3B;  // odd, so that multiplying by it loses no bits

    static const GuardSettings kDefault;
};

inline constexpr GuardSettings GuardSettings::kDefault{};

}  // namespace tenfold
