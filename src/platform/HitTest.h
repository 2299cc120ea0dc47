// Which widget a point of the screen lands on, as a player's finger finds it. Points are in
// reference units of the 540 x 960 screen. The topmost object under the point that catches taps
// wins, topmost in the order the client draws (ScreenLayout: later nodes over earlier ones, the
// objects kept across scene loads over the scene). Objects that catch taps: a button (a greyed one
// too, it takes the tap and does nothing), a toggle, an input field, a scroll view, and an image
// marked as a raycast target, which swallows the tap so that nothing beneath it gets it.
//
// The client's input, the driver's taps and the tests all go through these functions.
#pragma once

#include "platform/ScreenLayout.h"

namespace tenfold {

class Runtime;

// Whether the object has a shown widget that catches taps.
bool catchesTaps(const SceneObject& object);

// The node the point lands on, or nullptr when no object under it catches taps. A point outside
// a scroll view's visible area does not reach the rows scrolled out of it.
const ScreenNode* hitTest(const ScreenLayout& layout, float x, float y);

// The same on the runtime's screen as it stands now.
SceneObject* hitTest(Runtime& runtime, float x, float y);

// A whole tap of a player at the point: the pointer moves there, and what the tap lands on reacts
// as to a press and release in place (a button is pressed, a toggle switched). Returns the object
// the tap landed on, nullptr when none.
SceneObject* tapAt(Runtime& runtime, float x, float y);
// The same on a layout of the screen as it stands now, built by the caller.
SceneObject* tapAt(Runtime& runtime, const ScreenLayout& layout, float x, float y);

}  // namespace tenfold
