// A named node of a scene: children, an own active flag, components and a layout rectangle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"

namespace tenfold {

class Runtime;

// Position and size in reference units (a 540 x 960 portrait screen), relative to the parent.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class SceneObject {
public:
    SceneObject(Runtime& runtime, std::string name, SceneObject* parent);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Runtime& runtime() const { return runtime_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::string path() const;  // names from the scene root joined by "/"

    SceneObject& addChild(std::string name, bool active = true);
    SceneObject* child(std::string_view name) const;
    SceneObject* find(std::string_view path) const;  // a path relative to this object
    void setParent(SceneObject& newParent);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* findComponentInChildren() const;  // this object first, then its subtree, hidden ones included
    template <class T>
    void collectComponents(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destruction happens at the end of the frame (or after a delay in scaled seconds).
    void destroy();
    void destroyAfter(double seconds);
    bool isMarkedForDestruction() const { return markedForDestruction_; }
    // Released when the object is destroyed; Ref<SceneObject> watches it.
    const LifeToken& lifeToken() const { return lifeToken_; }

    Rect rect;
    float worldX() const;
    float worldY() const;

private:
    friend class Runtime;
    friend class Component;
    Component& attach(std::unique_ptr<Component> c);
    void propagateActive();
    // Brings the kept activeInHierarchy of this object and its subtree up to date; true when this
    // object's changed.
    bool refreshInHierarchy();
    void destroySubtreeNow();

    Runtime& runtime_;
    std::string name_;
    SceneObject* parent_;
    bool activeSelf_ = true;
    bool activeInHierarchy_;  // its own flag and all its ancestors', kept as they change
    bool markedForDestruction_ = false;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken lifeToken_;
};

// Old-to-new pointers of a copied hierarchy, for components that refer to their own objects.
class ReferenceMap {
public:
    void add(const SceneObject* from, SceneObject* to) { objects_[from] = to; }
    void add(const Component* from, Component* to) { components_[from] = to; }
    SceneObject* map(SceneObject* o) const {
        auto it = objects_.find(o);
        return it == objects_.end() ? o : it->second;
    }
    template <class T>
    T* map(T* c) const {
        auto it = components_.find(c);
        return it == components_.end() ? c : static_cast<T*>(it->second);
    }
    template <class T>
    void remap(T*& p) const {
        p = map(p);
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*component).frameHooks_ = frameHooksOf<T>();
    // Taken before attaching: a component that destroys itself from its creation call (a duplicate
    // singleton) is gone when attach returns, and a cast of the returned base would read freed memory.
    T* added = component.get();
    attach(std::move(component));
    return *added;
}

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::findComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->findComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
void SceneObject::collectComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    for (auto& ch : children_) ch->collectComponents(out);
}

}  // namespace tenfold
