// The base of every game component and widget.
//
// Lifecycle, in the order the runtime guarantees:
//   1. onCreated  - once, when the component's object is first active in the hierarchy (at once
//                   for an object built active; components of an object built hidden are created
//                   when it is first shown). Runs before anything else of the component.
//   2. onShown    - every time the component becomes active (object active in the hierarchy and
//                   component enabled); the first showing comes right after onCreated.
//   3. onStarted  - once, at the start of the first frame after the component was first shown,
//                   before any onFrame of that frame.
//   4. Each frame: onStarted of newly shown components, then onFrame of every active component,
//                   then due repeating calls (by due time, then scheduling order), then due
//                   routines (in the order they were started), then onAfterFrame of every active
//                   component, then destruction of objects marked during the frame, then the store
//                   commit.
//   5. onHidden   - every time it stops being active; its routines are stopped (repeating calls
//                   survive hiding).
//   6. onDestroyed- once, when its object is destroyed (only for components that were created);
//                   a shown component is hidden first. Repeating calls and routines end with it.
//   Application events reach every created component: onFocus, onPause, onQuit.
// Objects are visited parent first, depth first, components in the order they were added.
// The frame hooks reach only the components whose class overrides them: the runtime keeps them in
// a list of their own, in that same order.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Scheduler.h"

namespace tenfold {

class Runtime;
class SceneObject;
class ReferenceMap;

// A cheap identity per type for the runtime's registries: the address of a constant of its own.
using TypeKey = const void*;
template <class T>
TypeKey typeKey() {
    static constexpr char kTag = 0;
    return &kTag;
}

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = default;  // for template copies; the runtime sets the owner
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActive() const { return shown_; }
    bool isCreated() const { return created_; }
    bool isStarted() const { return started_; }
    bool isDestroyed() const { return destroyed_; }
    // Released when the component is destroyed; Ref<T> watches it.
    const LifeToken& lifeToken() const { return lifeToken_; }

    // Lifecycle hooks.
    virtual void onCreated() {}
    virtual void onStarted() {}
    virtual void onShown() {}
    virtual void onHidden() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onDestroyed() {}
    virtual void onFocus(bool /*focused*/) {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}

    // Copies of template objects: a copyable component returns a copy of itself, and moves the
    // references it holds into the copied hierarchy.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // Which of the widgets a finger can meet this is, so the hit test and the screen layout tell
    // them apart without a cast per component.
    enum class WidgetKind : unsigned char { None, Button, Toggle, InputField, ScrollView, Image };
    virtual WidgetKind widgetKind() const { return WidgetKind::None; }
    virtual void remapReferences(const ReferenceMap&) {}

    // Repeating calls on scaled time, by name.
    void scheduleRepeating(std::string name, double firstDelay, double period, std::function<void()> fn);
    void scheduleOnce(std::string name, double delay, std::function<void()> fn);
    bool isScheduled(std::string_view name = {}) const;
    void cancelScheduled(std::string_view name = {});

    // Routines. Starting one on a component that is not active (nor being created) does nothing
    // and returns 0.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;

    // The registered-singleton rule shared by every process-wide component: the first object of
    // type T becomes the instance; a later one destroys its whole object. Both survive scene loads.
    // Returns true when this component is (now) the instance.
    template <class T>
    bool registerSingleton(bool destroyDuplicates = true, bool surviveLoads = true);
    // The weaker rule: the first one registers; nothing else happens.
    template <class T>
    bool registerFirstInstance();

    // The per-frame hooks a component's class overrides.
    enum FrameHooks : std::uint8_t { kNoFrameHooks = 0, kFrameHook = 1, kAfterFrameHook = 2 };
    std::uint8_t frameHooks() const { return frameHooks_; }

private:
    friend class SceneObject;
    friend class Runtime;
    void refreshActive();
    void destroyNow();

    SceneObject* object_ = nullptr;
    // Set from the class by SceneObject::addComponent and copied with a clone; a component that
    // came another way counts as having both.
    std::uint8_t frameHooks_ = kFrameHook | kAfterFrameHook;
    bool enabled_ = true;
    bool created_ = false;
    bool shown_ = false;
    bool creating_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    TypeKey singletonType_ = nullptr;
    bool registered_ = false;  // set once it is some type's instance in the runtime's registry
    LifeToken lifeToken_;
};

// The frame hooks class T overrides, read off the types of its members: &T::onFrame names
// Component's own hook unless T or a class between them declares one. An override the caller
// cannot see (a private one) counts as there.
template <class T>
constexpr std::uint8_t frameHooksOf() {
    std::uint8_t hooks = Component::kNoFrameHooks;
    if constexpr (requires { &T::onFrame; }) {
        if constexpr (!std::same_as<decltype(&T::onFrame), void (Component::*)()>)
            hooks |= Component::kFrameHook;
    } else {
        hooks |= Component::kFrameHook;
    }
    if constexpr (requires { &T::onAfterFrame; }) {
        if constexpr (!std::same_as<decltype(&T::onAfterFrame), void (Component::*)()>)
            hooks |= Component::kAfterFrameHook;
    } else {
        hooks |= Component::kAfterFrameHook;
    }
    return hooks;
}

// A component that copies itself with its copy constructor.
template <class Derived, class Base = Component>
class Copyable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace tenfold
