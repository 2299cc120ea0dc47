// The player's comfort settings, kept in the store by the rules themselves (section `comfort`):
// the number format of labels, the scale of the layout in the client's window and the mute key's
// silence. Each is read where it is used, so a change, a load or the driver's `set` shows at once.
#pragma once

#include <cstdint>

#include "core/NumberDisplay.h"
#include "platform/PrefStore.h"

namespace tenfold {

class Runtime;

namespace comfort {

inline constexpr const char* kUiScaleKey = "UiScale";
inline constexpr const char* kMutedKey = "Muted";

inline constexpr std::int32_t kSmallestScale = 75, kLargestScale = 150, kScaleStep = 25, kNormalScale = 100;

NumberFormat numberFormat(const PrefStore& store);  // suffix unless a valid choice is stored
std::int32_t uiScale(const PrefStore& store);       // percent; 100 unless a valid one is stored
bool muted(const PrefStore& store);

void setNumberFormat(PrefStore& store, NumberFormat format);
// One step up (+1) or down (-1), kept within 75 to 150 %; the new scale.
std::int32_t stepUiScale(PrefStore& store, int direction);
void toggleMute(PrefStore& store);

}  // namespace comfort
}  // namespace tenfold
