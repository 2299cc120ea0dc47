// The interface scale in the client's window: below 100 % the layout shrinks inside the window,
// above it the window grows to hold it as far as the display has room, and a window the player
// sized is that scale's size.
#include <gtest/gtest.h>

#include "UiScale.h"

namespace tenfold::client {
namespace {

TEST(UiScale, TheLayoutShrinksInsideTheWindowBelowOneHundred) {
    EXPECT_FLOAT_EQ(layoutShare(75), 0.75f);
    EXPECT_FLOAT_EQ(layoutShare(100), 1.0f);
    EXPECT_FLOAT_EQ(layoutShare(150), 1.0f);
}

TEST(UiScale, TheWindowGrowsAboveOneHundredWithinTheDisplay) {
    const WindowSize normal{540, 960}, roomy{3840, 2160}, small{1920, 1080};
    EXPECT_EQ(windowForScale(normal, 75, roomy), normal);
    EXPECT_EQ(windowForScale(normal, 100, roomy), normal);
    EXPECT_EQ(windowForScale({1080, 1920}, 100, small), (WindowSize{1080, 1920})) << "100 % changes nothing";
    EXPECT_EQ(windowForScale(normal, 125, roomy), (WindowSize{675, 1200}));
    EXPECT_EQ(windowForScale(normal, 150, roomy), (WindowSize{810, 1440}));
    // A display without the room: as large as it holds, keeping the portrait shape.
    EXPECT_EQ(windowForScale(normal, 150, small), (WindowSize{608, 1080}));
    EXPECT_EQ(windowForScale(normal, 150, {0, 0}), (WindowSize{810, 1440})) << "a display that tells no size";
}

TEST(UiScale, AGrownWindowAndItsFrameStayInTheUsableArea) {
    // A 1280 x 1024 screen with a 32-pixel panel at the top; the frame has a 30-pixel title bar.
    const ScreenArea area{0, 32, 1280, 992};
    const WindowFrame frame{30, 2, 2, 2};
    const WindowSize room = roomInside(area, frame);
    EXPECT_EQ(room, (WindowSize{1276, 960}));
    const WindowSize grown = windowForScale({540, 960}, 125, room);
    EXPECT_EQ(grown, (WindowSize{540, 960})) << "no taller than the room under the title bar";
    EXPECT_EQ(placeInArea({400, 200}, grown, area, frame), (WindowPos{400, 62}))
        << "moved up as far as needed";
    EXPECT_EQ(placeInArea({400, 62}, {500, 600}, area, frame), (WindowPos{400, 62}))
        << "a window that fits stays";
    EXPECT_EQ(placeInArea({1000, 62}, {500, 600}, area, frame), (WindowPos{778, 62}))
        << "and off the right edge";
    EXPECT_EQ(placeInArea({-50, -50}, {2000, 2000}, area, frame), (WindowPos{2, 62}))
        << "too large: top left";
    EXPECT_EQ(placeInArea({7, 9}, grown, {}, frame), (WindowPos{7, 9})) << "a display that tells no area";
}

TEST(UiScale, AWindowThePlayerSizedIsThatScalesSize) {
    EXPECT_EQ(normalSizeOf({810, 1440}, 150), (WindowSize{540, 960}));
    EXPECT_EQ(normalSizeOf({700, 1000}, 75), (WindowSize{700, 1000}));
    EXPECT_EQ(windowForScale(normalSizeOf({900, 1200}, 125), 125, {}), (WindowSize{900, 1200}));
}

}  // namespace
}  // namespace tenfold::client
