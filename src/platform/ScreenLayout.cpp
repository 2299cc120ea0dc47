/*
 * Flattens the widget trees into a list of nodes with absolute rectangles. A build starts the
 * recursive walk at each active child of a root, handing position, clip area and greyed state down
 * from parent to child. The queries then search the finished list, so they answer for the last
 * build, and a node pointer they return lasts only until the next one.
 */
#include "platform/ScreenLayout.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

// Areas that do not overlap give a size of 0, not a negative one: spans 0 to 100 and 150 to 250
// give x 150 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ScreenLayout::build(SceneObject& root, bool append) {
    if (!append) {
        nodes_.clear();
        contentHeights_.clear();
    }
    const Rect everything{-100000, -100000, 200000, 200000};
    for (auto& child : root.children())
        if (child->activeSelf()) visit(*child, 0, 0, everything, false, 0);
}

void ScreenLayout::build(Runtime& runtime) {
    build(runtime.sceneRoot());
    // Appending keeps the scene's nodes and puts these after them, so they are drawn on top.
    build(runtime.persistentRoot(), true);
}

void ScreenLayout::visit(SceneObject& o, float parentX, float parentY, const Rect& clip, bool greyed,
                         int depth) {
    if (o.isMarkedForDestruction()) return;
    const Rect rect{parentX + o.rect.x, parentY + o.rect.y, o.rect.w, o.rect.h};
    // The first live button and scroll view, as getComponent finds them, in one pass.
    const Button* b = nullptr;
    const ScrollView* scroll = nullptr;
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        const Component::WidgetKind kind = c->widgetKind();
        if (kind == Component::WidgetKind::Button && !b) b = static_cast<const Button*>(c.get());
        if (kind == Component::WidgetKind::ScrollView && !scroll)
            scroll = static_cast<const ScrollView*>(c.get());
    }
    // Only ever set here, never reset, so everything below a greyed button stays greyed.
    if (b && b->greys && (!b->interactable || b->refused)) greyed = true;
    nodes_.push_back({&o, rect, clip, greyed, depth});

    if (scroll) {
        // The list lays its children out one below the other, from its top, moved by the scroll.
        const Rect inner = intersect(clip, rect);
        float y = 0;
        for (auto& child : o.children()) {
            if (!child->activeSelf()) continue;
            // Subtracting the child's own y cancels the one visit adds, so only the stacking
            // decides. With the list's top at 100, a scroll of 30 and a first child 80 high plus
            // spacing 10, the second child lands at 100 + 90 - 30 = 160.
            visit(*child, rect.x, rect.y + y - scroll->scroll - child->rect.y, inner, greyed, depth + 1);
            y += child->rect.h + scroll->spacing;
        }
        // Takes off the gap counted after the last child; an empty list would come out negative
        // without the max.
        contentHeights_.emplace_back(&o, std::max(0.0f, y - scroll->spacing));
        return;
    }
    for (auto& child : o.children())
        if (child->activeSelf()) visit(*child, rect.x, rect.y, clip, greyed, depth + 1);
}

const ScreenNode* ScreenLayout::find(const SceneObject* object) const {
    for (const auto& n : nodes_)
        if (n.object == object) return &n;
    return nullptr;
}

const ScreenNode* ScreenLayout::scrollAt(float x, float y) const {
    // Children follow their parents in the list, so walking backwards meets an inner scroll view
    // before the one around it.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (it->rect.contains(x, y) && it->clip.contains(x, y) && it->object->getComponent<ScrollView>())
            return &*it;
    return nullptr;
}

float ScreenLayout::contentHeight(const SceneObject& scroll) const {
    for (auto& [o, h] : contentHeights_)
        if (o == &scroll) return h;
    return 0;
}

}  // namespace tenfold
