/*
 * Keeps a tree of scene objects in which each owns its children and components and caches whether
 * it and its ancestors are all active. A change of flag or parent runs in two passes:
 * refreshInHierarchy() corrects the cached flags down the subtree, then propagateActive() lets
 * components react. destroy() and destroyAfter() only mark the object with runtime_;
 * destroySubtreeNow() does the teardown.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace tenfold {

SceneObject::SceneObject(Runtime& runtime, std::string name, SceneObject* parent)
    : runtime_(runtime),
      name_(std::move(name)),
      parent_(parent),
      activeInHierarchy_(!parent || parent->activeInHierarchy_) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
    // The root's name is left out below it: Play under Menu under the root gives "Menu/Play". Only
    // the root itself returns its own name.
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->path() + "/" + name_;
}

SceneObject& SceneObject::addChild(std::string name, bool active) {
    children_.push_back(std::make_unique<SceneObject>(runtime_, std::move(name), this));
    SceneObject& c = *children_.back();
    // The constructor assumed an active child. Nothing is attached to it yet, so both flags are
    // set directly, with no handlers to run.
    c.activeSelf_ = active;
    c.activeInHierarchy_ = active && activeInHierarchy_;
    return c;
}

SceneObject* SceneObject::child(std::string_view name) const {
    // Objects marked for destruction are passed over, so a replacement with the same name is found
    // while the old one still exists.
    for (auto& c : children_)
        if (c->name_ == name && !c->markedForDestruction_) return c.get();
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    // Walks one name at a time and gives null at the first that is missing. An empty path returns
    // this object, and "Menu/" finds the same object as "Menu".
    const SceneObject* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        cur = cur->child(part);
        if (!cur) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

void SceneObject::setParent(SceneObject& newParent) {
    if (!parent_ || parent_ == &newParent) return;
    const bool wasActive = activeInHierarchy();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    // Ownership is taken out before the erase; erasing the slot while it still held the pointer
    // would destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    runtime_.hierarchyMoved();
    refreshInHierarchy();
    if (wasActive != activeInHierarchy()) propagateActive();
}

bool SceneObject::refreshInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Descendants depend on this object only through this flag, so when it is unchanged the
    // subtree is already right and the walk stops.
    if (now == activeInHierarchy_) return false;
    activeInHierarchy_ = now;
    // Only objects with frame hooks change the frame's passes; a label shown or hidden does not.
    for (const auto& c : components_)
        if (c->frameHooks_ != Component::kNoFrameHooks) {
            runtime_.activityChanged();
            break;
        }
    for (auto& c : children_) c->refreshInHierarchy();
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    DestructionHold hold(runtime_);
    activeSelf_ = active;
    // The whole subtree's flags change before any handler runs, so every handler reads them right.
    if (refreshInHierarchy()) propagateActive();
}

void SceneObject::propagateActive() {
    // Handlers may add components or children, or move a child elsewhere: the components there
    // were (they are only ever added to) and a snapshot of the children, on the stack when few.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) components_[i]->refreshActive();
    constexpr std::size_t kFew = 16;
    SceneObject* few[kFew];
    std::vector<SceneObject*> many;
    // Counted after the component handlers, so children they added are included; those added while
    // the children are visited are not.
    const std::size_t count = children_.size();
    SceneObject** kids = few;
    if (count > kFew) {
        many.resize(count);
        kids = many.data();
    }
    for (std::size_t i = 0; i < count; ++i) kids[i] = children_[i].get();
    // A child switched off by its own flag stays inactive whatever its ancestors do, so its
    // subtree has nothing to react to.
    for (std::size_t i = 0; i < count; ++i)
        if (kids[i]->activeSelf_) kids[i]->propagateActive();
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    components_.push_back(std::move(c));
    // Refers to the component, not to its slot in the vector, so it stays good if a handler
    // attaches more components and the vector grows.
    Component& ref = *components_.back();
    DestructionHold hold(runtime_);
    ref.refreshActive();
    return ref;
}

void SceneObject::destroy() {
    runtime_.markForDestruction(*this, 0.0);
}

void SceneObject::destroyAfter(double seconds) {
    runtime_.markForDestruction(*this, seconds);
}

void SceneObject::destroySubtreeNow() {
    // Marked and released before any teardown, so component code run below already sees this
    // object as gone. Children go before this object's own components.
    markedForDestruction_ = true;
    lifeToken_.release();
    for (auto& c : children_) c->destroySubtreeNow();
    for (auto& c : components_) c->destroyNow();
}

// Summed up the parents on each call, so a moved ancestor counts at once: x 20 under a root at 100
// gives 120.
float SceneObject::worldX() const {
    return rect.x + (parent_ ? parent_->worldX() : 0.0f);
}
float SceneObject::worldY() const {
    return rect.y + (parent_ ? parent_->worldY() : 0.0f);
}

}  // namespace tenfold
