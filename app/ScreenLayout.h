// Where every visible object is on screen this frame, in reference units: the one walk of the
// active widget tree that both drawing and hit-testing use, so a tap lands on what is drawn.
#pragma once

#include <vector>

#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold::client {

struct ScreenNode {
    SceneObject* object = nullptr;
    Rect rect;            // absolute, reference units
    Rect clip;            // the area it may draw into (scroll views clip their content)
    bool greyed = false;  // inside a button that is not interactable
    int depth = 0;
};

class ScreenLayout {
public:
    // Walks the active objects under root, parents before children, in child order; append adds
    // another root (the objects kept across scene loads) after the first.
    void build(SceneObject& root, bool append = false);
    const std::vector<ScreenNode>& nodes() const { return nodes_; }
    // The topmost node under the point that takes input: a button, toggle, input field, scroll view
    // or an image marked as a raycast target (which swallows the tap). nullptr when none.
    const ScreenNode* hitTest(float x, float y) const;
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

}  // namespace tenfold::client
