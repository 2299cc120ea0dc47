// The text a label shows for a number: in the format the player chose in the settings, stored
// under "NumberFormat" (the suffix notation unless another is chosen). Rules that read a number's
// text use BigNumToString, which is always the suffix notation.
#pragma once

#include <string>

#include "core/BigNumText.h"
#include "platform/Runtime.h"

namespace tenfold {

inline constexpr const char* kNumberFormatKey = "NumberFormat";

inline NumberFormat chosenNumberFormat(const PrefStore& store) {
    const std::int32_t v = store.getInt(kNumberFormatKey, 0);
    return v >= 0 && v < kNumberFormats ? static_cast<NumberFormat>(v) : NumberFormat::Suffix;
}

inline std::string ShownNumber(Runtime& rt, const BigNum& value) {
    return FormatNumber(value, chosenNumberFormat(rt.prefs()));
}

}  // namespace tenfold
