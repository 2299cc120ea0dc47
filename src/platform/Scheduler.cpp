#include "platform/Scheduler.h"

#include <algorithm>
#include <limits>

namespace tenfold {
namespace {
// Frame times and due moments are sums of decimal steps that binary floating point rounds: six
// frames of 1/60 s add up to a hair less than 0.1 s. Within this they count as the same moment,
// so a wait that lands on a frame boundary ends in that frame rather than, by rounding, the next.
constexpr double kTimeTolerance = 1e-7;
// A call or a routine whose step is far smaller than the frame cannot stall the frame forever.
constexpr int kMaxCallsPerFrame = 1000000;
constexpr int kMaxCatchUpsPerFrame = 1000000;
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

// Routine waits read the clock of the scheduler that runs them.
bool Routine::promise_type::waitScaled(double seconds) {
    return scheduler->beginTimedWait(*this, RoutineWait::Kind::Scaled, seconds);
}
bool Routine::promise_type::waitReal(double seconds) {
    return scheduler->beginTimedWait(*this, RoutineWait::Kind::Real, seconds);
}
void Routine::promise_type::waitNextFrame() {
    wait = RoutineWait{RoutineWait::Kind::NextFrame, 0.0, scheduler->clock().frameCount(), {}};
    scheduler->noteWait(wait);
}
void Routine::promise_type::waitUntil(std::function<bool()> condition) {
    wait = RoutineWait{RoutineWait::Kind::Until, 0.0, scheduler->clock().frameCount(), std::move(condition)};
    scheduler->noteWait(wait);
}

void Scheduler::noteWait(const RoutineWait& wait) {
    switch (wait.kind) {
        case RoutineWait::Kind::Scaled:
            routinesScaledDue_ = std::min(routinesScaledDue_, wait.due);
            break;
        case RoutineWait::Kind::Real:
            routinesRealDue_ = std::min(routinesRealDue_, wait.due);
            break;
        default:
            routinesUntimed_ = true;
    }
}

void Scheduler::recountRoutineWaits() {
    routinesScaledDue_ = routinesRealDue_ = kNever;
    routinesUntimed_ = false;
    for (const auto& e : routines_)
        if (!e->stopped && e->handle) noteWait(e->handle.promise().wait);
}

bool Scheduler::beginTimedWait(Routine::promise_type& routine, RoutineWait::Kind kind, double seconds) {
    const double now = kind == RoutineWait::Kind::Real ? clock_.realTime() : clock_.scaledTime();
    const std::uint64_t frame = clock_.frameCount();
    // The routine runs, so the wait it last set is over: on the same clock, the next one follows
    // from the moment that one was due. A wait of zero would follow from it forever in one frame.
    const bool carries = seconds > 0 && routine.wait.kind == kind;
    const double due = (carries ? routine.wait.due : now) + seconds;
    routine.wait = RoutineWait{kind, due, frame, {}};
    noteWait(routine.wait);
    if (!carries || now + kTimeTolerance < due) return true;
    if (routine.catchUpFrame != frame) {
        routine.catchUpFrame = frame;
        routine.catchUps = 0;
    }
    return ++routine.catchUps > kMaxCatchUpsPerFrame;
}

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
}

void Scheduler::scheduleRepeating(Component* owner, std::string name, double firstDelay, double period,
                                  std::function<void()> fn) {
    calls_.push_back(Call{nextSeq_++, owner, std::move(name), clock_.scaledTime() + std::max(0.0, firstDelay),
                          period, std::move(fn)});
    callsDue_ = std::min(callsDue_, calls_.back().due);
}

bool Scheduler::isScheduled(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && (name.empty() || c.name == name);
    });
}

void Scheduler::cancel(const Component* owner, std::string_view name) {
    for (Call& c : calls_)
        if (c.owner == owner && (name.empty() || c.name == name)) {
            c.cancelled = true;
            callsCancelled_ = true;
        }
}

void Scheduler::runDueCalls() {
    const double now = clock_.scaledTime() + kTimeTolerance;
    if (now < callsDue_ && !callsCancelled_) return;
    for (int fired = 0; fired < kMaxCallsPerFrame; ++fired) {
        // The earliest due moment, then the first scheduled of the calls due at that moment. The
        // calls are held by value and found by index: a call may schedule others, which can move them.
        // The same look finds the earliest moment of all, kept for the frames that follow.
        const std::size_t none = calls_.size();
        std::size_t earliest = none;
        int due = 0;
        double soonest = kNever;
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.cancelled) continue;
            soonest = std::min(soonest, c.due);
            if (c.due > now) continue;
            ++due;
            if (earliest == none || c.due < calls_[earliest].due) earliest = i;
        }
        if (earliest == none) {
            callsDue_ = soonest;
            break;
        }
        std::size_t next = earliest;
        const double earliestDue = calls_[earliest].due;
        if (due > 1)
            for (std::size_t i = 0; i < calls_.size(); ++i)
                if (const Call& c = calls_[i]; !c.cancelled && c.due <= now &&
                                               c.due <= earliestDue + kTimeTolerance &&
                                               c.seq < calls_[next].seq)
                    next = i;
        Call& call = calls_[next];
        std::function<void()> fn;  // the call may cancel itself or schedule others
        if (call.period > 0) {
            call.due += call.period;
            fn = call.fn;
        } else {
            call.cancelled = true;
            callsCancelled_ = true;
            fn = std::move(call.fn);  // never runs again
        }
        fn();
        callsDue_ = -kNever;  // until the next look (a frame capped by the call limit looks again)
    }
    if (callsCancelled_) {
        callsCancelled_ = false;
        std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    }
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
    if (e->stopped || handle.done())
        destroyEntry(*e);
    else
        noteWait(handle.promise().wait);
    return e->id;
}

void Scheduler::destroyEntry(Entry& e) {
    e.stopped = true;
    routinesStopped_ = true;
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
    if (!routinesUntimed_ && clock_.scaledTime() + kTimeTolerance < routinesScaledDue_ &&
        clock_.realTime() + kTimeTolerance < routinesRealDue_) {
        if (routinesStopped_) sweep();
        return;
    }
    // Routines started while this runs wait for the next frame: the snapshot does not hold them. The
    // outermost pass reuses one buffer, so a frame allocates nothing for it.
    std::vector<Entry*> local;
    std::vector<Entry*>& snapshot = resumeDepth_ == 0 && !snapshotInUse_ ? snapshot_ : local;
    const bool ownsBuffer = &snapshot == &snapshot_;
    if (ownsBuffer) snapshotInUse_ = true;
    snapshot.clear();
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
    if (ownsBuffer) snapshotInUse_ = false;
    sweep();
    if (resumeDepth_ == 0) recountRoutineWaits();
}

void Scheduler::sweep() {
    if (resumeDepth_ > 0) return;
    routinesStopped_ = false;
    std::erase_if(routines_, [](const auto& e) { return e->stopped && !e->handle; });
}

void Scheduler::forget(const Component* owner) {
    cancel(owner, "");
    stopAll(owner);
}

}  // namespace tenfold
