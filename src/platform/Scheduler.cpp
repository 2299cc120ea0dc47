#include "platform/Scheduler.h"

#include <algorithm>

namespace tenfold {
namespace {
// Sums of frame times drift by a few ulps: 6 frames of 1/60 s must count as the 0.1 s they are.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

// Routine waits read the clock of the scheduler that runs them.
void Routine::promise_type::waitScaled(double seconds) {
    wait = RoutineWait{RoutineWait::Kind::Scaled,
                       scheduler->clock().scaledTime() + seconds,
                       scheduler->clock().frameCount(),
                       {}};
}
void Routine::promise_type::waitReal(double seconds) {
    wait = RoutineWait{RoutineWait::Kind::Real,
                       scheduler->clock().realTime() + seconds,
                       scheduler->clock().frameCount(),
                       {}};
}
void Routine::promise_type::waitNextFrame() {
    wait = RoutineWait{RoutineWait::Kind::NextFrame, 0.0, scheduler->clock().frameCount(), {}};
}
void Routine::promise_type::waitUntil(std::function<bool()> condition) {
    wait = RoutineWait{RoutineWait::Kind::Until, 0.0, scheduler->clock().frameCount(), std::move(condition)};
}

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
}

void Scheduler::scheduleRepeating(Component* owner, std::string name, double firstDelay, double period,
                                  std::function<void()> fn) {
    calls_.push_back(
        std::make_unique<Call>(Call{nextSeq_++, owner, std::move(name),
                                    clock_.scaledTime() + std::max(0.0, firstDelay), period, std::move(fn)}));
}

bool Scheduler::isScheduled(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->cancelled && c->owner == owner && (name.empty() || c->name == name);
    });
}

void Scheduler::cancel(const Component* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c->owner == owner && (name.empty() || c->name == name)) c->cancelled = true;
}

void Scheduler::runDueCalls() {
    // A call whose period is far smaller than the frame cannot stall the frame forever.
    constexpr int kMaxCallsPerFrame = 1000000;
    const double now = clock_.scaledTime() + kTimeTolerance;
    for (int fired = 0; fired < kMaxCallsPerFrame; ++fired) {
        Call* next = nullptr;
        for (auto& c : calls_) {
            if (c->cancelled || c->due > now) continue;
            if (!next || c->due < next->due || (c->due == next->due && c->seq < next->seq)) next = c.get();
        }
        if (!next) break;
        if (next->period > 0) {
            next->due += next->period;
        } else {
            next->cancelled = true;
        }
        auto fn = next->fn;  // the call may cancel itself or schedule others
        fn();
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

RoutineId Scheduler::start(Component* owner, Routine routine) {
    auto handle = routine.release();
    if (!handle) return 0;
    handle.promise().scheduler = this;
    auto entry = std::make_unique<Entry>(Entry{nextRoutine_++, owner, handle});
    Entry* e = entry.get();
    routines_.push_back(std::move(entry));
    e->running = true;
    ++resumeDepth_;
    handle.resume();
    --resumeDepth_;
    e->running = false;
    if (e->stopped || handle.done()) destroyEntry(*e);
    return e->id;
}

void Scheduler::destroyEntry(Entry& e) {
    e.stopped = true;
    if (e.handle && !e.running) {
        auto h = std::exchange(e.handle, {});
        h.destroy();
    }
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) destroyEntry(*e);
}

void Scheduler::stopAll(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner) destroyEntry(*e);
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t Scheduler::routineCount(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& e) {
        return !e->stopped && (owner == nullptr || e->owner == owner);
    }));
}

bool Scheduler::waitIsOver(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    if (clock_.frameCount() <= w.afterFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::Scaled:
            return clock_.scaledTime() + kTimeTolerance >= w.due;
        case RoutineWait::Kind::Real:
            return clock_.realTime() + kTimeTolerance >= w.due;
        case RoutineWait::Kind::Until:
            return !w.until || w.until();
        default:
            return true;
    }
}

void Scheduler::resumeDueRoutines() {
    // Routines started while this runs wait for the next frame: the snapshot does not hold them.
    std::vector<Entry*> snapshot;
    snapshot.reserve(routines_.size());
    for (auto& e : routines_) snapshot.push_back(e.get());
    for (Entry* e : snapshot) {
        if (e->stopped || !e->handle || !waitIsOver(*e)) continue;
        e->running = true;
        ++resumeDepth_;
        e->handle.resume();
        --resumeDepth_;
        e->running = false;
        if (e->stopped || e->handle.done()) destroyEntry(*e);
    }
    sweep();
}

void Scheduler::sweep() {
    if (resumeDepth_ > 0) return;
    std::erase_if(routines_, [](const auto& e) { return e->stopped && !e->handle; });
}

void Scheduler::forget(const Component* owner) {
    cancel(owner, "");
    stopAll(owner);
}

}  // namespace tenfold
