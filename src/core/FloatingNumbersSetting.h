// Whether the fight shows floating numbers (a tap's damage, a kill's silver): a comfort setting,
// on unless the player turned it off.
#pragma once

#include "platform/PrefStore.h"

namespace tenfold {

inline constexpr const char* kFloatingNumbersKey = "FloatingNumbers";

inline bool floatingNumbersShown(const PrefStore& store) {
    return store.getInt(kFloatingNumbersKey, 1) != 0;
}

}  // namespace tenfold
