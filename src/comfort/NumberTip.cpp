/*
 * Finds the label whose full number the pointer asks for: numberTipNow decides whether the pointer
 * counts at this moment, and numberUnder then walks the laid-out nodes from last to first.
 */
#include "comfort/NumberTip.h"

#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

bool holds(const Rect& r, float x, float y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Something drawn over a label that would take the press in its place: a panel's backdrop.
bool covers(const SceneObject& o) {
    const Image* image = o.getComponent<Image>();
    return image && image->raycastTarget;
}

}  // namespace

const Label* numberUnder(const ScreenLayout& layout, float x, float y) {
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // The clipped box counts too, so a label scrolled out of its view shows no tip.
        if (!holds(it->rect, x, y) || !holds(intersect(it->rect, it->clip), x, y)) continue;
        if (const Label* label = it->object->getComponent<Label>();
            label && label->isActive() && !label->inFull.empty() && !label->text.empty())
            return label;
        // Reached also by a label without a full form, which hides what lies below only when its
        // object has such an image.
        if (covers(*it->object)) return nullptr;
    }
    return nullptr;
}

const Label* numberTipNow(const ScreenLayout& layout, const Pointer& pointer, double realNow) {
    const bool held = pointer.held && realNow - pointer.heldSince >= kNumberTipHoldSeconds;
    if (!pointer.hovering && !held) return nullptr;
    return numberUnder(layout, pointer.x, pointer.y);
}

}  // namespace tenfold
