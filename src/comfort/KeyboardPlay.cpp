#include "comfort/KeyboardPlay.h"

#include <algorithm>

#include "comfort/ComfortSettings.h"
#include "platform/HitTest.h"
#include "platform/Runtime.h"
#include "platform/ScreenLayout.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

// Taps the middle of the object as a finger does; false when it is not on screen.
bool tapMiddle(Runtime& rt, const ScreenLayout& layout, const SceneObject* object) {
    const ScreenNode* node = object ? layout.find(object) : nullptr;
    if (!node) return false;
    tapAt(rt, node->rect.x + node->rect.w / 2, node->rect.y + node->rect.h / 2);
    return true;
}

}  // namespace

// last_ moves only when a tap is allowed, so refused tries do not push the next one back: after a
// tap at 5.00, one at 5.05 is refused and one at 5.10 passes.
bool TapRate::allow(double now) {
    // A hair of tolerance, so taps a tenth of a second apart on a frame clock are never refused.
    if (now - last_ < 1.0 / kTapsPerSecond - 1e-6) return false;
    last_ = now;
    return true;
}

SceneObject* closeTarget(Runtime& rt, const KeyBindings& bindings) {
    ScreenLayout layout;
    layout.build(rt);
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        SceneObject* o = it->object;
        if (!o->getComponent<Button>()) continue;
        // An entry is a button's name, or the path of one button whose name other windows use
        // for something else (the welcome's "Take" closes it; an artifact offer's takes it).
        if (std::none_of(bindings.closeButtons.begin(), bindings.closeButtons.end(),
                         [&](const std::string& entry) {
                             return entry == o->name() ||
                                    (entry.find('/') != std::string::npos && rt.find(entry) == o);
                         }))
            continue;
        // Only a button a finger could reach: nothing over its middle takes the tap.
        const ScreenNode* hit = hitTest(layout, it->rect.x + it->rect.w / 2, it->rect.y + it->rect.h / 2);
        if (hit && hit->object == o) return o;
    }
    return nullptr;
}

// The first area on screen ends the loop even when the rate refuses the tap. With no area on
// screen the rate is not asked, so no tap is counted.
void KeyboardPlay::tapEnemy(Runtime& rt) {
    ScreenLayout layout;
    layout.build(rt);
    for (const std::string& path : bindings_.tapAreas) {
        SceneObject* area = rt.find(path);
        if (!area || !layout.find(area)) continue;
        if (rate_.allow(rt.clock().realTime())) tapMiddle(rt, layout, area);
        return;
    }
}

bool KeyboardPlay::keyDown(Runtime& rt, std::string_view key, bool repeat) {
    const KeyBinding* b = bindings_.find(key);
    if (!b) return false;
    if (repeat) return true;  // a held key acts through update(), never through the repetition
    switch (b->action) {
        case KeyBinding::Action::Tap:
            // A second tap key takes the first one's place here; letting go of the first then
            // leaves the second held.
            heldTap_ = b->key;
            tapEnemy(rt);
            break;
        case KeyBinding::Action::Press: {
            ScreenLayout layout;
            layout.build(rt);
            tapMiddle(rt, layout, rt.find(b->target));
            break;
        }
        case KeyBinding::Action::Close:
            if (SceneObject* close = closeTarget(rt, bindings_)) {
                ScreenLayout layout;
                layout.build(rt);
                tapMiddle(rt, layout, close);
            }
            break;
        case KeyBinding::Action::Mute:
            comfort::toggleMute(rt.prefs());
            break;
    }
    return true;
}

void KeyboardPlay::keyUp(std::string_view key) {
    if (const KeyBinding* b = bindings_.find(key); b && b->key == heldTap_) heldTap_.clear();
}

void KeyboardPlay::update(Runtime& rt) {
    if (!heldTap_.empty()) tapEnemy(rt);
}

}  // namespace tenfold
