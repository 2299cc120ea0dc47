// The boss timer of the main scene, played at the frame rates players have.
#include <functional>

#include "combat/CombatFixture.h"

namespace tenfold::testing {
namespace {

class BossTimerTest : public MainSceneFixture {
public:
    // Puts a boss of level 2 up and runs frames from `nextFrame` until the fight is back at its
    // first enemy; returns the scaled seconds the boss stood and the scaled length of the last frame.
    std::pair<double, double> bossStands(const std::function<double()>& nextFrame) {
        fight().lvl = 2;
        fight().lvlMob = 10;
        attack().MobType();
        attack().SetActiveNeedMob();
        attack().UpdateHP();
        const double start = rt().clock().scaledTime();
        while (fight().lvlMob == 10 && rt().clock().scaledTime() - start < 60) rt().frame(nextFrame());
        EXPECT_EQ(fight().lvlMob, 1);
        EXPECT_FALSE(rt().find("Canvas/Fight/TimeBar")->activeSelf());
        return {rt().clock().scaledTime() - start, rt().clock().deltaTime()};
    }
    void expectThirtySecondsWithinOneFrame(std::pair<double, double> stood, const std::string& what) {
        const auto [seconds, lastFrame] = stood;
        EXPECT_GE(seconds, 30.0 - 1e-6) << what;
        EXPECT_LT(seconds - lastFrame, 30.0) << what << ": the boss stood " << seconds << " s";
    }
};

TEST_F(BossTimerTest, TheTimerEndsWithinOneFrameOfThirtySecondsAtAnyFrameRate) {
    rt().runFor(2.0);  // the game loads and the fight sets up; no hero deals damage yet
    for (const double fps : {7.0, 30.0, 59.0, 60.0, 62.5, 144.0, 240.0})
        expectThirtySecondsWithinOneFrame(bossStands([fps] { return 1.0 / fps; }),
                                          std::to_string(fps) + " fps");
}

TEST_F(BossTimerTest, TheTimerEndsWithinOneFrameOfThirtySecondsWithUnevenFrames) {
    rt().runFor(2.0);
    // Whole milliseconds as the client measures them, hitches, and a stall of a quarter second.
    const double frames[] = {0.016, 0.017, 0.016, 0.033, 0.016, 0.001, 0.25, 0.016, 0.1, 0.015};
    std::size_t i = 0;
    expectThirtySecondsWithinOneFrame(bossStands([&] { return frames[i++ % std::size(frames)]; }), "uneven");
}

TEST_F(BossTimerTest, TheTimerRunsOnScaledTime) {
    rt().runFor(2.0);
    rt().setTimeScale(2);
    const double realStart = rt().clock().realTime();
    expectThirtySecondsWithinOneFrame(bossStands([] { return 0.016; }), "time scale 2");
    EXPECT_NEAR(rt().clock().realTime() - realStart, 15.0, 0.02);
}

}  // namespace
}  // namespace tenfold::testing
