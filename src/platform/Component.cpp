/*
 * Drives a component through its life and forwards its timed calls and routines to the runtime's
 * scheduler under its own pointer. refreshActive compares whether the component should be active
 * with shown_ and fires the hooks for the difference, so calling it again without a change does
 * nothing. destroyNow is final: once destroyed_ is set, both return at once.
 */
#include "platform/Component.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace tenfold {

Runtime& Component::runtime() const {
    return object_->runtime();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    DestructionHold hold(runtime());
    refreshActive();
}

void Component::refreshActive() {
    if (destroyed_) return;
    const bool want = enabled_ && object_->activeInHierarchy() && !object_->isMarkedForDestruction();
    if (want && !shown_) {
        if (!created_) {
            created_ = true;
            creating_ = true;  // routines may start here, as the object is coming into being active
            onCreated();
            creating_ = false;
            // onCreated may itself have disabled, hidden or destroyed the component. Routines it
            // started are then stopped and onShown is left out; created_ stays set, so a later
            // showing goes straight to onShown.
            if (destroyed_ || !(enabled_ && object_->activeInHierarchy())) {
                stopAllRoutines();
                return;
            }
        }
        shown_ = true;
        runtime().componentShown(*this);
        onShown();
    } else if (!want && shown_) {
        // Cleared before the hook, so startRoutine called from onHidden returns 0. Routines
        // already running are stopped only after the hook.
        shown_ = false;
        onHidden();
        stopAllRoutines();
    }
}

void Component::destroyNow() {
    if (destroyed_) return;
    if (shown_) {
        shown_ = false;
        onHidden();
    }
    const bool wasCreated = created_;
    destroyed_ = true;
    // Released before onDestroyed, so whatever watches the token already sees the component as
    // gone while that hook runs.
    lifeToken_.release();
    if (wasCreated) onDestroyed();
    runtime().scheduler().forget(this);
    runtime().componentDestroyed(*this);
}

void Component::scheduleRepeating(std::string name, double firstDelay, double period,
                                  std::function<void()> fn) {
    runtime().scheduler().scheduleRepeating(this, std::move(name), firstDelay, period, std::move(fn));
}

void Component::scheduleOnce(std::string name, double delay, std::function<void()> fn) {
    // A period of 0 marks a call that is made once.
    runtime().scheduler().scheduleRepeating(this, std::move(name), delay, 0.0, std::move(fn));
}

bool Component::isScheduled(std::string_view name) const {
    return runtime().scheduler().isScheduled(this, name);
}

void Component::cancelScheduled(std::string_view name) {
    runtime().scheduler().cancel(this, name);
}

RoutineId Component::startRoutine(Routine routine) {
    if ((!shown_ && !creating_) || destroyed_) return 0;  // the routine's frame is freed with `routine`
    return runtime().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    // 0 is what startRoutine returns when nothing started, so such an id can be passed here
    // without effect.
    if (id != 0) runtime().scheduler().stop(id);
}

void Component::stopAllRoutines() {
    runtime().scheduler().stopAll(this);
}

bool Component::isRoutineRunning(RoutineId id) const {
    return id != 0 && runtime().scheduler().isRunning(id);
}

}  // namespace tenfold
