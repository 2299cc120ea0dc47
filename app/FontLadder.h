// The font sizes a set of text sizes needs when text is drawn with the next larger font scaled
// down: from the largest size down, each font serves sizes down to 1 / step of its own.
#pragma once

#include <vector>

namespace tenfold::client {

inline constexpr float kFontLadderStep = 1.35f;

// The sizes to build fonts at, largest first; every given size is at most one of them and more
// than 1 / step of it.
std::vector<float> fontLadder(std::vector<float> textSizes, float step = kFontLadderStep);

}  // namespace tenfold::client
