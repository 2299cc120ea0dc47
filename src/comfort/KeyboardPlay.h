// Playing from the keyboard: each key of the binding table does what a finger does on screen.
// A press lands on the middle of its button through the same hit test as a tap, so a window over
// the button takes it as it takes a finger's; the tap key taps the fight's tap area at most at the
// rate of TapRate, pressed again and again or held down. Clicks and touches are the player's own
// hand and are never held back: the taps-per-second achievement asks for up to 30 in one second.
#pragma once

#include <string>
#include <string_view>

#include "comfort/KeyBindings.h"

namespace tenfold {

class Runtime;
class SceneObject;

// At most kTapsPerSecond taps of the enemy from the tap key, pressed or held.
class TapRate {
public:
    static constexpr double kTapsPerSecond = 10;
    // True, and the tap counted, when a tap at this real-time moment keeps to the rate.
    bool allow(double now);

private:
    double last_ = -1e300;
};

class KeyboardPlay {
public:
    explicit KeyboardPlay(KeyBindings bindings) : bindings_(std::move(bindings)) {}

    // A key went down; `repeat` is the system's repetition of a held key, which only holds it.
    // True when the key is bound.
    bool keyDown(Runtime& rt, std::string_view key, bool repeat = false);
    void keyUp(std::string_view key);
    // Every frame: a held tap key taps again as the rate allows.
    void update(Runtime& rt);
    void releaseAll() { heldTap_.clear(); }

    const KeyBindings& bindings() const { return bindings_; }

private:
    void tapEnemy(Runtime& rt);
    KeyBindings bindings_;
    TapRate rate_;
    std::string heldTap_;  // the tap key held down, empty when none
};

// The object a Press of the path or a Close would press now, nullptr when nothing on screen can
// be pressed so.
SceneObject* closeTarget(Runtime& rt, const KeyBindings& bindings);

}  // namespace tenfold
