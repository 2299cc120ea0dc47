// The text a label shows for a number: in the format the player chose in the settings, stored
// under "NumberFormat" (the suffix notation unless another is chosen). Rules that read a number's
// text use BigNumToString, which is always the suffix notation.
#pragma once

#include <string>

#include "core/BigNumText.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

inline constexpr const char* kNumberFormatKey = "NumberFormat";

inline NumberFormat chosenNumberFormat(const PrefStore& store) {
    const std::int32_t v = store.getInt(kNumberFormatKey, 0);
    return v >= 0 && v < kNumberFormats ? static_cast<NumberFormat>(v) : NumberFormat::Suffix;
}

// The chosen format as a label that shows numbers every frame keeps it: read again only once the
// store has changed.
class ChosenNumberFormat {
public:
    NumberFormat get(const PrefStore& store) {
        if (&store != store_ || store.version() != version_) {
            store_ = &store;
            version_ = store.version();
            format_ = chosenNumberFormat(store);
        }
        return format_;
    }

private:
    const PrefStore* store_ = nullptr;
    std::uint64_t version_ = 0;
    NumberFormat format_ = NumberFormat::Suffix;
};

// The format every label of the game shows numbers in, read again only once the store has changed.
inline NumberFormat shownNumberFormat(Runtime& rt) {
    return rt.statics<ChosenNumberFormat>().get(rt.prefs());
}

inline std::string ShownNumber(Runtime& rt, const BigNum& value) {
    return FormatNumber(value, shownNumberFormat(rt));
}

// A label shows `value` in the player's form after `before`; it keeps the full form for the tip a
// hover or a held press shows (Label::inFull).
inline void ShowNumberOn(Runtime& rt, Label* label, const BigNum& value, const std::string& before = {}) {
    if (!label) return;
    if (before.empty()) {
        FormatNumberAndInFull(value, shownNumberFormat(rt), label->text, label->inFull);
        return;
    }
    label->text = before + ShownNumber(rt, value);
    label->inFull = NumberInFull(value);
}

// The tip of a label that shows two numbers side by side ("12.3k/50k").
inline std::string PairInFull(const BigNum& a, const BigNum& b, const char* between) {
    std::string left = NumberInFull(a), right = NumberInFull(b);
    if (left.empty() && right.empty()) return {};
    return (left.empty() ? a.toString() : left) + between + (right.empty() ? b.toString() : right);
}

}  // namespace tenfold
