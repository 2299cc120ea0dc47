/*
 * Reads and writes the comfort settings straight in the preference store, with no copy held here.
 */
#include "comfort/ComfortSettings.h"

#include <algorithm>

namespace tenfold::comfort {

NumberFormat numberFormat(const PrefStore& store) {
    return chosenNumberFormat(store);
}

std::int32_t uiScale(const PrefStore& store) {
    const std::int32_t v = store.getInt(kUiScaleKey, kNormalScale);
    // A stored value out of range reads as 100, and stepUiScale starts from that too.
    return v >= kSmallestScale && v <= kLargestScale ? v : kNormalScale;
}

bool muted(const PrefStore& store) {
    return store.getInt(kMutedKey, 0) == 1;
}

void setNumberFormat(PrefStore& store, NumberFormat format) {
    store.setInt(kNumberFormatKey, static_cast<std::int32_t>(format));
}

std::int32_t stepUiScale(PrefStore& store, int direction) {
    // Whole division finds the neighbouring step: from 110, up gives (4 + 1) * 25 = 125 and down
    // gives (5 - 1) * 25 = 100. From 150, up gives 175, which the clamp returns to 150.
    const std::int32_t now = uiScale(store);
    // A scale set between the steps (by the driver) moves to the next step in that direction.
    std::int32_t next = direction > 0 ? (now / kScaleStep + 1) * kScaleStep
                                      : ((now + kScaleStep - 1) / kScaleStep - 1) * kScaleStep;
    next = std::clamp(next, kSmallestScale, kLargestScale);
    store.setInt(kUiScaleKey, next);
    return next;
}

void toggleMute(PrefStore& store) {
    store.setInt(kMutedKey, muted(store) ? 0 : 1);
}

}  // namespace tenfold::comfort
