/*
 * Finds the object a screen point lands on and applies a tap to it. hitTest() walks the layout's
 * nodes from last to first, so the one drawn on top wins, and tapAt() acts on that result. The
 * overloads without a layout build a fresh one on each call.
 */
#include "platform/HitTest.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

template <class T>
T* shown(const SceneObject& o) {
    T* c = o.getComponent<T>();
    return c && c->isActive() ? c : nullptr;
}

}  // namespace

bool catchesTaps(const SceneObject& o) {
    // The first live widget of each kind decides for its kind, as getComponent finds it.
    bool seen[6] = {};
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        const Component::WidgetKind kind = c->widgetKind();
        // Marks the kind as seen even if this widget is inactive, so a later one of the same kind
        // cannot take its place. Kind values index seen and must stay below its size.
        if (kind == Component::WidgetKind::None || std::exchange(seen[static_cast<int>(kind)], true))
            continue;
        if (!c->isActive()) continue;
        if (kind != Component::WidgetKind::Image || static_cast<const Image&>(*c).raycastTarget) return true;
    }
    return false;
}

const ScreenNode* hitTest(const ScreenLayout& layout, float x, float y) {
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->rect.contains(x, y) && it->clip.contains(x, y) && catchesTaps(*it->object)) return &*it;
    return nullptr;
}

SceneObject* hitTest(Runtime& runtime, float x, float y) {
    ScreenLayout layout;
    layout.build(runtime);
    const ScreenNode* hit = hitTest(layout, x, y);
    return hit ? hit->object : nullptr;
}

SceneObject* tapAt(Runtime& runtime, float x, float y) {
    ScreenLayout layout;
    layout.build(runtime);
    return tapAt(runtime, layout, x, y);
}

SceneObject* tapAt(Runtime& runtime, const ScreenLayout& layout, float x, float y) {
    // The pointer moves even when the tap lands on nothing.
    runtime.pointer().x = x;
    runtime.pointer().y = y;
    const ScreenNode* node = hitTest(layout, x, y);
    SceneObject* hit = node ? node->object : nullptr;
    if (!hit) return nullptr;
    if (auto* button = shown<Button>(*hit)) button->press();
    if (auto* toggle = shown<Toggle>(*hit)) toggle->set(!toggle->isOn);
    return hit;
}

}  // namespace tenfold
