/*
 * Checks the timing of named scheduled calls, of coroutine routines and of background scene loads
 * by stepping a Runtime by hand. Frames have chosen lengths, so the expected counts and frame
 * numbers follow from arithmetic and not from the wall clock. Calls and routines differ in what
 * ends them: a call goes on while its object is hidden, a routine does not, and destroying the
 * object ends both. The routines keep a counting local in their coroutine frame, so a test can see
 * the frame freed as well as the steps stop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"

namespace tenfold {
namespace {

class Probe : public Component {};

struct ScheduleTest : ::testing::Test {
    Runtime rt;
    Probe& probe = rt.createObject("Probe").addComponent<Probe>();
};

TEST_F(ScheduleTest, FirstDelayThenEveryPeriod) {
    std::vector<int> at;  // frame numbers at 10 fps
    // Due at 0.5, 0.7, 0.9, 1.1 and 1.3 s, which are frames 5 to 13 at 0.1 s each; the next, at
    // 1.5 s, lies past the end of the run.
    probe.scheduleRepeating("Tick", 0.5, 0.2,
                            [&] { at.push_back(static_cast<int>(rt.clock().frameCount())); });
    rt.runFor(1.35, 10);
    EXPECT_EQ(at, (std::vector<int>{5, 7, 9, 11, 13}));
    EXPECT_TRUE(probe.isScheduled("Tick"));
    probe.cancelScheduled("Tick");
    rt.runFor(1.0, 10);
    EXPECT_EQ(at.size(), 5u);
    EXPECT_FALSE(probe.isScheduled());
}

TEST_F(ScheduleTest, ALongFrameFiresOncePerElapsedPeriodInOrder) {
    std::vector<std::string> calls;
    probe.scheduleRepeating("A", 0.1, 0.1, [&] { calls.push_back("A"); });
    probe.scheduleRepeating("B", 0.15, 0.3, [&] { calls.push_back("B"); });
    // One frame covers A at 0.1, 0.2, 0.3, 0.4 and 0.5 and B at 0.15 and 0.45. The calls are
    // merged by due moment, not run name by name.
    rt.frame(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A", "A", "A", "B", "A"}));
}

TEST_F(ScheduleTest, CallsDueAtTheSameMomentRunInTheOrderTheyWereScheduled) {
    // Three tenths add up to a few ulps more than 0.3: the moments are still the same.
    std::vector<std::string> calls;
    // An exact comparison would put the third tenth after 0.3, so that it ran behind "Once" or
    // missed this frame. Taken as a tie, the earlier scheduled call goes first.
    probe.scheduleRepeating("Tenths", 0.1, 0.1, [&] { calls.push_back("Tenths"); });
    probe.scheduleRepeating("Once", 0.3, 0, [&] { calls.push_back("Once"); });
    rt.frame(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"Tenths", "Tenths", "Tenths", "Once"}));
}

TEST_F(ScheduleTest, TheSameNameTwiceRunsBothAndCancelEndsBoth) {
    int ticks = 0;
    probe.scheduleRepeating("DPS", 1.0, 1.0, [&] { ++ticks; });
    probe.scheduleRepeating("DPS", 0.3, 0.1, [&] { ++ticks; });
    rt.runFor(2.0, 60);
    // The first call is due at 1.0 and 2.0, the second at 0.3, 0.4 and so on to 2.0, which makes
    // 18.
    EXPECT_EQ(ticks, 2 + 18);
    probe.cancelScheduled("DPS");
    rt.runFor(1.0, 60);
    EXPECT_EQ(ticks, 20);
}

TEST_F(ScheduleTest, CallsSurviveHidingAndEndWithTheObject) {
    int ticks = 0;
    probe.scheduleRepeating("Tick", 0.1, 0.1, [&] { ++ticks; });
    // Hiding leaves scheduled calls running, unlike routines, which end when their object is
    // hidden.
    probe.object().setActive(false);
    rt.runFor(0.5, 10);
    EXPECT_EQ(ticks, 5);
    probe.object().destroy();
    rt.runFor(0.5, 10);
    EXPECT_EQ(ticks, 5);
}

TEST_F(ScheduleTest, CallsRunOnScaledTime) {
    int ticks = 0;
    probe.scheduleRepeating("Tick", 0.1, 0.1, [&] { ++ticks; });
    rt.setTimeScale(0);
    rt.runFor(5, 10);
    EXPECT_EQ(ticks, 0);
    // Half a real second at scale 2 is one scaled second, so ten periods of 0.1. Nothing is made
    // up for the five seconds spent at scale 0.
    rt.setTimeScale(2);
    rt.runFor(0.5, 10);
    EXPECT_EQ(ticks, 10);
}

// Counts live coroutine locals, so a stopped routine is seen to free its frame.
struct Alive {
    explicit Alive(int& n) : n_(n) { ++n_; }
    ~Alive() { --n_; }
    int& n_;
};

// Each routine loops for ever on one kind of wait and counts the times it was resumed, so it ends
// only when something stops it.
class Walker : public Component {
public:
    explicit Walker(int& aliveCount) : alive(aliveCount) {}
    int scaledSteps = 0, realSteps = 0, frames = 0;
    int& alive;  // outlives the walker, so a destroyed walker's frames can still be counted
    Routine Scaled() {
        Alive a(alive);
        for (;;) {
            co_await waitScaled(1.0);
            ++scaledSteps;
        }
    }
    Routine Real() {
        Alive a(alive);
        for (;;) {
            co_await waitReal(1.0);
            ++realSteps;
        }
    }
    Routine EveryFrame() {
        Alive a(alive);
        for (;;) {
            co_await nextFrame();
            ++frames;
        }
    }
};

struct RoutineTest : ::testing::Test {
    // Declared before the runtime and so destroyed after it: routines still alive at teardown
    // count down into this variable.
    int alive = 0;
    Runtime rt;
    Walker& w = rt.createObject("Walker").addComponent<Walker>(alive);
};

TEST_F(RoutineTest, ScaledTimeStandsStillAtScaleZeroWhileRealTimeRuns) {
    w.startRoutine(w.Scaled());
    w.startRoutine(w.Real());
    rt.setTimeScale(0);
    rt.runFor(3.0, 30);
    EXPECT_EQ(w.scaledSteps, 0);
    EXPECT_EQ(w.realSteps, 3);
    // Three real seconds have passed and no scaled ones, so two more seconds give 2 scaled steps
    // and 5 real ones.
    rt.setTimeScale(1);
    rt.runFor(2.0, 30);
    EXPECT_EQ(w.scaledSteps, 2);
    EXPECT_EQ(w.realSteps, 5);
}

TEST_F(RoutineTest, ARoutineRunsAtOnceUntilItsFirstWaitAndThenOncePerFrame) {
    w.startRoutine(w.EveryFrame());
    EXPECT_EQ(w.frames, 0);
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    EXPECT_EQ(w.frames, 2);
}

TEST_F(RoutineTest, HidingDestroyingAndStopAllFreeTheFrames) {
    w.startRoutine(w.Scaled());
    w.startRoutine(w.EveryFrame());
    EXPECT_EQ(w.alive, 2);
    w.object().setActive(false);
    EXPECT_EQ(w.alive, 0);
    rt.runFor(2.0);
    EXPECT_EQ(w.scaledSteps, 0);
    // Id 0 means no routine was started, and the refused routine must not leave a live frame
    // behind either.
    EXPECT_EQ(w.startRoutine(w.Scaled()), 0u) << "a hidden component starts nothing";
    EXPECT_EQ(w.alive, 0);

    w.object().setActive(true);
    const RoutineId id = w.startRoutine(w.Real());
    w.startRoutine(w.Scaled());
    EXPECT_TRUE(w.isRoutineRunning(id));
    w.stopRoutine(id);
    // Only the new Scaled routine is left. The two ended by hiding did not come back when the
    // object was shown again.
    EXPECT_EQ(w.alive, 1);
    w.stopAllRoutines();
    EXPECT_EQ(w.alive, 0);

    w.startRoutine(w.Scaled());
    EXPECT_EQ(alive, 1);
    w.object().destroy();
    // Read from the fixture because the walker has been destroyed; the frame is freed by destroy()
    // itself, before another frame runs.
    EXPECT_EQ(alive, 0);
}

class SelfStopper : public Component {
public:
    int after = 0;
    Routine Run() {
        co_await nextFrame();
        stopAllRoutines();  // stops itself: it goes on to its next wait and ends there
        ++after;
        co_await nextFrame();
        ++after;
    }
};

// Frames with nothing due skip the scheduler's work; what begins while they do is still met on
// time, whether it comes from outside a frame or from a call or a routine of one.
TEST_F(RoutineTest, WaitsAndCallsBegunWhileNothingIsDueAreMetOnTime) {
    std::vector<int> calls;  // frame numbers at 10 fps
    auto frame = [&] { return static_cast<int>(rt.clock().frameCount()); };
    // Keeps a call waiting far in the future, so the scheduler is idle but not empty.
    w.scheduleRepeating("Far", 100, 100, [] {});
    rt.runFor(1.0, 10);  // frames 1-10: nothing due
    // Set at 1.0 s, it is due at 1.2 s, frame 12. From there the nested call is due at frame 15
    // and the routine's first step at frame 22; its second, at frame 32, lies past the end at
    // frame 30.
    w.scheduleOnce("Near", 0.2, [&] {
        calls.push_back(frame());
        w.startRoutine(w.Scaled());  // from a call: a wait of 1 s
        w.scheduleOnce("Nested", 0.3, [&] { calls.push_back(frame()); });
    });
    rt.runFor(2.0, 10);
    EXPECT_EQ(calls, (std::vector<int>{12, 15}));
    EXPECT_EQ(w.scaledSteps, 1);     // frame 22
    w.startRoutine(w.EveryFrame());  // from outside a frame, between idle frames
    rt.runFor(0.5, 10);
    EXPECT_EQ(w.frames, 5);
}

TEST(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
    Runtime rt;
    auto& s = rt.createObject("S").addComponent<SelfStopper>();
    s.startRoutine(s.Run());
    rt.runFor(0.1, 60);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(rt.scheduler().routineCount(&s), 0u);
}

TEST(Scenes, BackgroundLoadReportsProgressThenActivates) {
    Runtime rt;
    std::vector<int> built;
    rt.setSceneBuilder([&](Runtime&, int index, SceneObject& root) {
        built.push_back(index);
        root.addChild("Scene" + std::to_string(index));
    });
    rt.loadScene(0);
    auto load = rt.loadSceneAsync(1);
    std::vector<float> progress;
    // The limit of ten frames keeps a load that never finishes from hanging the test.
    while (!load->isDone && progress.size() < 10) {
        rt.frame(1.0 / 60);
        progress.push_back(load->progress);
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_GE(progress.size(), 3u);
    EXPECT_EQ(built, (std::vector<int>{0, 1}));
    EXPECT_EQ(rt.activeScene(), 1);
    // Activating the new scene removes the old one, along with the child its builder added.
    EXPECT_EQ(rt.find("Scene0"), nullptr);
    EXPECT_NE(rt.find("Scene1"), nullptr);
}

}  // namespace
}  // namespace tenfold
