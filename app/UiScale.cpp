/*
 * Converts between the window's size at 100 % and its size at the chosen scale, and keeps the
 * window inside the display's usable area. roomInside() gives the room that windowForScale() may
 * fill, and placeInArea() then positions the result; normalSizeOf() goes the other way after a
 * resize by the player.
 */
#include "UiScale.h"

#include <algorithm>
#include <cmath>

namespace tenfold::client {

float layoutShare(int scalePercent) {
    return std::min(1.0f, static_cast<float>(scalePercent) / 100.0f);
}

WindowSize windowForScale(WindowSize atNormal, int scalePercent, WindowSize room) {
    const double grow = std::max(1.0, scalePercent / 100.0);
    double w = atNormal.w * grow, h = atNormal.h * grow;
    // At 100 % and below the window keeps the size it has at 100 %, whatever the display.
    if (grow > 1.0 && room.w > 0 && room.h > 0) {
        // One factor for both sides keeps the aspect: 540x960 at 150 % wants 810x1440, and a room
        // of 1000x1080 gives 0.75, so 608x1080.
        const double fit = std::min({1.0, room.w / w, room.h / h});
        w *= fit;
        h *= fit;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

WindowSize roomInside(ScreenArea area, WindowFrame frame) {
    return {std::max(0, area.w - frame.left - frame.right), std::max(0, area.h - frame.top - frame.bottom)};
}

WindowPos placeInArea(WindowPos at, WindowSize size, ScreenArea area, WindowFrame frame) {
    if (area.w <= 0 || area.h <= 0) return at;
    // std::clamp needs lo <= hi, which fails when the window is larger than the area.
    auto fit = [](int p, int lo, int hi) { return hi < lo ? lo : std::clamp(p, lo, hi); };
    return {fit(at.x, area.x + frame.left, area.x + area.w - frame.right - size.w),
            fit(at.y, area.y + frame.top, area.y + area.h - frame.bottom - size.h)};
}

WindowSize normalSizeOf(WindowSize window, int scalePercent) {
    const double grow = std::max(1.0, scalePercent / 100.0);
    return {std::max(1, static_cast<int>(std::lround(window.w / grow))),
            std::max(1, static_cast<int>(std::lround(window.h / grow)))};
}

}  // namespace tenfold::client
