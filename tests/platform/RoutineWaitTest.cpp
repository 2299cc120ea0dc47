// When routine waits and repeating calls are over, at real frame rates and with uneven frames.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"

namespace tenfold {
namespace {

using Kind = RoutineWait::Kind;

struct Step {
    Kind kind;  // Scaled, Real or NextFrame
    double seconds = 0;
};

// A moment something happened: the clock then and the length of the frame that reached it.
struct Moment {
    double time;
    double frame;
    std::uint64_t frameCount;
};

class Stepper : public Component {
public:
    std::vector<Moment> steps;
    // Reads time and frame length from the clock that kind waits on; NextFrame falls to the scaled
    // branch.
    Moment now(Kind kind) const {
        const FrameClock& c = runtime().clock();
        return kind == Kind::Real ? Moment{c.realTime(), c.realDeltaTime(), c.frameCount()}
                                  : Moment{c.scaledTime(), c.deltaTime(), c.frameCount()};
    }
    // plan is taken by value because the coroutine outlives the call: Repeat passes a temporary,
    // and a reference to it would dangle after the first wait.
    Routine Follow(std::vector<Step> plan) {
        for (const Step& s : plan) {
            if (s.kind == Kind::Scaled)
                co_await waitScaled(s.seconds);
            else if (s.kind == Kind::Real)
                co_await waitReal(s.seconds);
            else
                co_await nextFrame();
            steps.push_back(now(s.kind));
        }
    }
    Routine Repeat(Kind kind, int count, double seconds) {
        return Follow(std::vector<Step>(static_cast<std::size_t>(count), Step{kind, seconds}));
    }
};

// Every step must come in the first frame that reaches its due moment, start + (i + 1) x interval.
void expectEachStepOnTime(const std::vector<Moment>& steps, double start, double interval, std::size_t count,
                          const std::string& what) {
    ASSERT_GE(steps.size(), count) << what;
    for (std::size_t i = 0; i < count; ++i) {
        // Multiplied from start instead of summed, so rounding errors don't pile up over 300
        // steps.
        const double due = start + static_cast<double>(i + 1) * interval;
        const Moment& m = steps[i];
        ASSERT_GE(m.time, due - 1e-6) << what << ", step " << i << " came early";
        // time - frame is when the frame began, which must be before the due moment. At 7 fps the
        // step due at 0.2 s comes in the frame from 0.143 to 0.286 s and passes.
        ASSERT_LT(m.time - m.frame, due) << what << ", step " << i << " came a frame late or more";
    }
}

struct RoutineWaitTest : ::testing::Test {
    Runtime rt;
    Stepper& s = rt.createObject("Stepper").addComponent<Stepper>();
};

TEST(RoutineWaits, ThreeHundredWaitsOfATenthEndWithinOneFrameOfThirtySecondsAtAnyFrameRate) {
    // At 7 fps a frame (0.143 s) is longer than the wait, so some frames must end two waits. At
    // 144 fps 0.1 s is 14.4 frames, and waits counted from the frame's end would take 15 frames
    // each and finish at 31.25 s.
    for (const double fps : {7.0, 30.0, 59.0, 60.0, 62.5, 144.0, 240.0}) {
        for (const Kind kind : {Kind::Scaled, Kind::Real}) {
            Runtime rt;
            auto& stepper = rt.createObject("Stepper").addComponent<Stepper>();
            const double start = stepper.now(kind).time;
            stepper.startRoutine(stepper.Repeat(kind, 300, 0.1));
            rt.runFor(30.0 + 1.0 / fps, fps);
            expectEachStepOnTime(stepper.steps, start, 0.1, 300,
                                 std::to_string(fps) + " fps, " + (kind == Kind::Real ? "real" : "scaled"));
        }
    }
}

TEST_F(RoutineWaitTest, UnevenFramesKeepEveryWaitWithinOneFrameOfItsMoment) {
    // Whole milliseconds as the client measures them, a hitch, sub-millisecond frames, a long stall.
    const double frames[] = {0.016, 0.017, 0.016, 0.033, 0.001, 0.0004, 0.25, 0.016, 0.1, 0.007, 0.049};
    s.startRoutine(s.Repeat(Kind::Scaled, 300, 0.1));
    // One round of the frames lasts 0.5054 s, so 300 steps need about 60 rounds. The cap ends the
    // loop if the routine stops advancing, and the check below then reports too few steps.
    for (std::size_t i = 0; s.steps.size() < 300 && i < 100000; ++i) rt.frame(frames[i % std::size(frames)]);
    expectEachStepOnTime(s.steps, 0.0, 0.1, 300, "uneven frames");
}

TEST(RoutineWaits, WhatTheNextWaitCountsFrom) {
    // At 10 fps: frame n ends at n / 10 s.
    struct Case {
        const char* what;
        std::vector<Step> plan;
        // Frame in which each step must end. In the first case 0.25 s is reached in frame 3 and
        // 0.5 s in frame 5; on the other clock the second wait starts at 0.3 s, is due at 0.55 s
        // and ends in frame 6.
        std::vector<std::uint64_t> frames;
    } cases[] = {
        {"an overshoot carries into the next wait", {{Kind::Scaled, 0.25}, {Kind::Scaled, 0.25}}, {3, 5}},
        {"the same on real time", {{Kind::Real, 0.25}, {Kind::Real, 0.25}}, {3, 5}},
        {"a wait on the other clock counts from now", {{Kind::Scaled, 0.25}, {Kind::Real, 0.25}}, {3, 6}},
        {"so does a wait after a frame wait",
         {{Kind::Scaled, 0.25}, {Kind::NextFrame}, {Kind::Scaled, 0.25}},
         {3, 4, 7}},
        {"waits of zero take a frame each",
         {{Kind::Scaled, 0}, {Kind::Scaled, 0}, {Kind::Real, 0}},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Runtime rt;
        auto& stepper = rt.createObject("Stepper").addComponent<Stepper>();
        stepper.startRoutine(stepper.Follow(c.plan));
        rt.runFor(1.0, 10);
        std::vector<std::uint64_t> frames;
        for (const Moment& m : stepper.steps) frames.push_back(m.frameCount);
        EXPECT_EQ(frames, c.frames) << c.what;
    }
}

TEST_F(RoutineWaitTest, AFrameLongerThanAWaitRunsEveryStepItPassed) {
    s.startRoutine(s.Repeat(Kind::Scaled, 10, 0.1));
    rt.frame(0.35);
    EXPECT_EQ(s.steps.size(), 3u);
    rt.frame(0.05);
    EXPECT_EQ(s.steps.size(), 4u) << "the fourth tenth ends at 0.4 s, not 0.45 s";
}

TEST_F(RoutineWaitTest, TheCarryNeverCrossesClocksThatDriftedApart) {
    rt.setTimeScale(0);
    rt.runFor(3.0, 10);  // real time is 3 s ahead of scaled time
    rt.setTimeScale(1);
    // The scaled wait ends at 3.3 s of real time, so the next is due at 3.55 and ends at 3.6. The
    // third carries on from 3.55, is due at 3.8 and ends there, where counting from 3.6 would give
    // 3.9.
    s.startRoutine(s.Follow({{Kind::Scaled, 0.25}, {Kind::Real, 0.25}, {Kind::Real, 0.25}}));
    rt.runFor(1.0, 10);
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_NEAR(s.steps[1].time, 3.6, 1e-9) << "0.25 s of real time after the scaled wait ended";
    EXPECT_NEAR(s.steps[2].time, 3.8, 1e-9);
}

TEST(RoutineWaits, RepeatingCallsKeepTheirMomentsAtAnyFrameRate) {
    for (const double fps : {7.0, 30.0, 59.0, 60.0, 62.5, 144.0, 240.0}) {
        Runtime rt;
        auto& stepper = rt.createObject("Stepper").addComponent<Stepper>();
        // Delay and period are equal, so call i is due at (i + 1) x 0.1 s, the same moments the
        // waits are checked against.
        stepper.scheduleRepeating("Tick", 0.1, 0.1,
                                  [&] { stepper.steps.push_back(stepper.now(Kind::Scaled)); });
        rt.runFor(30.0 + 1.0 / fps, fps);
        expectEachStepOnTime(stepper.steps, 0.0, 0.1, 300, std::to_string(fps) + " fps");
    }
}

}  // namespace
}  // namespace tenfold
