#include "platform/HitTest.h"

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
    if (shown<Button>(o) || shown<Toggle>(o) || shown<InputField>(o) || shown<ScrollView>(o)) return true;
    const Image* image = shown<Image>(o);
    return image && image->raycastTarget;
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
