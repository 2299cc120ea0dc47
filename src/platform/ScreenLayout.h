// Where every shown object is on screen this frame, in reference units (540 x 960): the one walk of
// the active widget tree that drawing, sound and hit-testing all use, so a tap lands on what is drawn.
#pragma once

#include <utility>
#include <vector>

#include "platform/SceneObject.h"

namespace tenfold {

class Runtime;

struct ScreenNode {
    SceneObject* object = nullptr;
    Rect rect;            // absolute, reference units
    Rect clip;            // the area it may draw into (scroll views clip their content)
    bool greyed = false;  // inside a button that is not interactable or refuses
    int depth = 0;
};

class ScreenLayout {
public:
    // Walks the active objects under root, parents before children, in child order (the draw
    // order: later nodes are drawn over earlier ones); append adds another root after the first.
    void build(SceneObject& root, bool append = false);
    // The whole screen of a runtime: the loaded scene, then the objects kept across scene loads.
    void build(Runtime& runtime);
    const std::vector<ScreenNode>& nodes() const { return nodes_; }
    // The node of an object, or nullptr when it is not on screen (only the address is compared).
    const ScreenNode* find(const SceneObject* object) const;
    // The innermost scroll view under the point.
    const ScreenNode* scrollAt(float x, float y) const;
    // Height of a scroll view's content, for clamping its scroll.
    float contentHeight(const SceneObject& scroll) const;

private:
    void visit(SceneObject& o, float parentX, float parentY, const Rect& clip, bool greyed, int depth);
    std::vector<ScreenNode> nodes_;
    std::vector<std::pair<const SceneObject*, float>> contentHeights_;
};

Rect intersect(const Rect& a, const Rect& b);

}  // namespace tenfold
