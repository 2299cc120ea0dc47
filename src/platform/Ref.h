// A pointer that knows when its target is gone. Components and scene objects carry a LifeToken that
// they release when they are destroyed; a Ref to them reads as null from then on. Components that
// survive scene loads hold their pointers into a scene as Refs, so unloading the scene lets go of
// them without anyone undoing the wiring by hand.
#pragma once

#include <cstddef>
#include <memory>

namespace tenfold {

class LifeToken {
public:
    LifeToken() = default;
    // A copy (a component copied from a template) is a new life of its own.
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<const void> watch() const {
        if (!alive_ && !released_) alive_ = std::make_shared<const char>(0);
        return alive_;
    }
    void release() {
        alive_.reset();
        released_ = true;
    }

private:
    mutable std::shared_ptr<const char> alive_;
    bool released_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) alive_ = target->lifeToken().watch();
    }
    Ref& operator=(T* target) { return *this = Ref(target); }

    T* get() const { return alive_.expired() ? nullptr : target_; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace tenfold
