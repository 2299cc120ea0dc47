// The tip that shows a shortened number in full: over the label under the pointer while a mouse
// rests on it, or after a finger has held it for a moment. The client draws it; the finding is
// here so the tests can ask what a player would see.
#pragma once

#include "platform/ScreenLayout.h"
#include "platform/Services.h"

namespace tenfold {

class Label;

inline constexpr double kNumberTipHoldSeconds = 0.4;

// The label whose number the tip shows at the point (reference units): the topmost drawn label
// with a full form whose box holds the point, unless something that takes presses is drawn over it
// there first. Nothing when no number is under the point.
const Label* numberUnder(const ScreenLayout& layout, float x, float y);

// The label whose tip shows now: under a resting mouse, or under a finger held long enough.
const Label* numberTipNow(const ScreenLayout& layout, const Pointer& pointer, double realNow);

}  // namespace tenfold
