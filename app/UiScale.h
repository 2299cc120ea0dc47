// The interface scale of the settings (75 % to 150 %) in the window: the layout is drawn at the
// scale of the window's size "at 100 %" — the size the window opened with, or the one the player
// last gave it. Below 100 % the layout shrinks inside that window; above, the window grows to hold
// the larger layout, as far as the display has room, and the layout fits what the window became,
// so it is never cut.
#pragma once

namespace tenfold::client {

struct WindowSize {
    int w = 0, h = 0;
    bool operator==(const WindowSize&) const = default;
};

// The share of the window's fit the layout takes: the scale below 100 %, all of it above.
float layoutShare(int scalePercent);

// The window for a scale: the size at 100 % (whatever the display), grown by the scale above
// 100 % within `room` (the display's usable area; none when its sides are 0), keeping the aspect.
WindowSize windowForScale(WindowSize atNormal, int scalePercent, WindowSize room);

// The size at 100 % of a window the player gave this size at this scale.
WindowSize normalSizeOf(WindowSize window, int scalePercent);

// A display's usable area (the desktop without its panels) and the frame the window manager draws
// around a window's inside; positions are of the inside, as the window system gives them.
struct ScreenArea {
    int x = 0, y = 0, w = 0, h = 0;
};
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};
struct WindowPos {
    int x = 0, y = 0;
    bool operator==(const WindowPos&) const = default;
};

// The room the inside of a window has in an area once its frame is drawn.
WindowSize roomInside(ScreenArea area, WindowFrame frame);
// Where a window of this size goes so that it and its frame lie in the area: moved as little as
// it takes, and to the area's top left when it is larger than the area.
WindowPos placeInArea(WindowPos at, WindowSize size, ScreenArea area, WindowFrame frame);

}  // namespace tenfold::client
