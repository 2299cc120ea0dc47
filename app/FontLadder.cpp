/*
 * Picks, in one greedy pass from the largest size down, the text sizes that get a font of their
 * own.
 */
#include "FontLadder.h"

#include <algorithm>
#include <functional>

namespace tenfold::client {

std::vector<float> fontLadder(std::vector<float> textSizes, float step) {
    std::sort(textSizes.begin(), textSizes.end(), std::greater<>());
    std::vector<float> fonts;
    // Sizes 40, 32, 24 with step 1.35 give 40 and 24: 32 * 1.35 = 43.2 is not below 40.
    for (float s : textSizes)
        if (s > 0 && (fonts.empty() || s * step < fonts.back() * 0.999f)) fonts.push_back(s);
    return fonts;
}

}  // namespace tenfold::client
