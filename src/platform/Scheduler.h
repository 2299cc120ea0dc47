// Repeating calls by name and the routines of every component, on one thread.
//
// Repeating calls run on scaled time. Scheduling a name that already runs adds a second schedule
// (both run; the fight relies on this for its two damage ticks); cancel(name) ends every schedule
// of that name. Each call is due at an absolute moment, the last due moment plus its period, so
// late frames never make it drift; a frame longer than a period fires the call once per elapsed
// period, in order. Due calls run in order of due time, ties broken by the order in which they
// were scheduled (due moments within the time tolerance of each other count as the same moment).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"

namespace tenfold {

class Component;
class FrameClock;

using RoutineId = std::uint64_t;

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Repeating calls. A period of 0 or less makes a call that runs once after the delay.
    void scheduleRepeating(Component* owner, std::string name, double firstDelay, double period,
                           std::function<void()> fn);
    bool isScheduled(const Component* owner, std::string_view name) const;  // "" = any name
    void cancel(const Component* owner, std::string_view name);             // "" = all names
    void runDueCalls();

    // Routines.
    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component* owner);
    bool isRunning(RoutineId id) const;
    std::size_t routineCount(const Component* owner = nullptr) const;
    void resumeDueRoutines();

    void forget(const Component* owner);  // a destroyed owner: drop everything it had

    const FrameClock& clock() const { return clock_; }

private:
    struct Call {
        std::uint64_t seq;
        Component* owner;
        std::string name;
        double due;
        double period;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    friend struct Routine::promise_type;
    // Sets a routine's timed wait; true when the routine must suspend on it.
    bool beginTimedWait(Routine::promise_type& routine, RoutineWait::Kind kind, double seconds);
    bool waitIsOver(const Entry& e) const;
    void destroyEntry(Entry& e);
    void sweep();
    // The earliest moment anything may be due, so a frame with nothing due returns at once: the
    // calls' earliest due moment, and the earliest end of the routines' timed waits on each clock
    // (any other wait is looked at every frame). They only ever come earlier between the passes
    // that work them out again, so a pass never misses what is due.
    void noteWait(const RoutineWait& wait);
    void recountRoutineWaits();
    double callsDue_ = 0;
    bool callsCancelled_ = false;
    double routinesScaledDue_ = 0, routinesRealDue_ = 0;
    bool routinesUntimed_ = false;
    bool routinesStopped_ = false;

    const FrameClock& clock_;
    std::vector<Call> calls_;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::uint64_t nextSeq_ = 1;
    RoutineId nextRoutine_ = 1;
    int resumeDepth_ = 0;
    std::vector<Entry*> snapshot_;
    bool snapshotInUse_ = false;
};

// The two time bases and the frame counter, advanced by the runtime once per frame.
class FrameClock {
public:
    double scaledTime() const { return scaled_; }
    double realTime() const { return real_; }
    double deltaTime() const { return scaledDelta_; }
    double realDeltaTime() const { return realDelta_; }
    double timeScale() const { return timeScale_; }
    std::uint64_t frameCount() const { return frame_; }

    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
    void advance(double realDelta) {
        if (!(realDelta > 0)) realDelta = 0;
        realDelta_ = realDelta;
        scaledDelta_ = realDelta * timeScale_;
        real_ += realDelta_;
        scaled_ += scaledDelta_;
        ++frame_;
    }

private:
    double scaled_ = 0, real_ = 0, scaledDelta_ = 0, realDelta_ = 0, timeScale_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace tenfold
