// The client's frame pacing on a simulated clock: how often the rules run and the screen is drawn.
#include "FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tenfold::client {
namespace {

constexpr int kCheckedQuickTurns = 30;  // the presents the pacer needs to see that vsync does not wait

// A client loop on a simulated clock. Each turn costs `work` seconds; a drawn frame `drawCost` more
// and, on a display with vsync, its present then waits for the next refresh.
struct SimulatedLoop {
    FramePacer::Rates rates;
    bool vsyncClaimed = false;
    bool presentWaits = false;  // the display really holds presents until its next refresh
    double work = 0.003, drawCost = 0.004;
    double inputEvery = 0;  // seconds between inputs; 0: none

    struct Count {
        int turns = 0, draws = 0;
    };

    // Runs from 0 to `until` with the window visible as `visibleAt` says; counts from `from` on.
    template <class Visible>
    Count run(double from, double until, Visible visibleAt) {
        FramePacer pacer(rates, vsyncClaimed, 0);
        const double refresh = 1.0 / rates.refresh;
        double t = 0, nextInput = inputEvery;
        Count count;
        while (t < until) {
            if (inputEvery > 0 && t >= nextInput) {
                pacer.noteInput(t);
                nextInput += inputEvery;
            }
            pacer.setVisible(visibleAt(t), t);
            const double turnStart = t;
            t += work;
            const bool draw = pacer.shouldDraw(turnStart);
            if (draw) {
                t += drawCost;
                if (presentWaits) t = std::ceil(t / refresh + 1e-9) * refresh;
                pacer.presented(t);
            }
            t += pacer.sleepAfterTurn(t);
            if (turnStart >= from) {
                ++count.turns;
                count.draws += draw;
            }
        }
        return count;
    }
    Count run(double from, double until) {
        return run(from, until, [](double) { return true; });
    }
};

TEST(FramePacerTest, RulesRunAtTheRefreshRateAndDrawingSlowsWhenNobodyIsThere) {
    SimulatedLoop loop;  // no vsync: the pacer sleeps between turns
    // While the player is about: 60 turns and 60 drawings a second, on average exactly, although
    // every turn costs time (a rounded sleep made it 62.5).
    loop.inputEvery = 1;
    auto active = loop.run(0, 10);
    EXPECT_NEAR(active.turns, 600, 1);
    EXPECT_NEAR(active.draws, 600, 1);

    // Five seconds after the last input: the rules still at 60, drawing at 30.
    loop.inputEvery = 0;
    auto idle = loop.run(6, 16);
    EXPECT_NEAR(idle.turns, 600, 1);
    EXPECT_NEAR(idle.draws, 300, 1);

    // A window that cannot be seen: 4 drawings a second, the rules at full rate.
    auto hidden = loop.run(1, 11, [](double) { return false; });
    EXPECT_NEAR(hidden.turns, 600, 1);
    EXPECT_NEAR(hidden.draws, 40, 1);
}

TEST(FramePacerTest, InputAndAWindowComingBackDrawAtOnce) {
    FramePacer pacer({}, false, 0);
    EXPECT_TRUE(pacer.shouldDraw(0));
    EXPECT_DOUBLE_EQ(pacer.drawRate(6), 30);
    EXPECT_TRUE(pacer.shouldDraw(6));
    EXPECT_FALSE(pacer.shouldDraw(6 + 1.0 / 60));  // idle: every other turn
    pacer.noteInput(6 + 1.0 / 60);
    EXPECT_TRUE(pacer.shouldDraw(6 + 1.0 / 60));
    EXPECT_DOUBLE_EQ(pacer.drawRate(7), 60);

    pacer.setVisible(false, 7);
    EXPECT_DOUBLE_EQ(pacer.drawRate(7), 4);
    EXPECT_TRUE(pacer.shouldDraw(7));
    EXPECT_FALSE(pacer.shouldDraw(7.1));
    pacer.setVisible(true, 7.12);
    EXPECT_TRUE(pacer.shouldDraw(7.12));
    EXPECT_DOUBLE_EQ(pacer.drawRate(7.12), 60);
}

TEST(FramePacerTest, VsyncPacesTheLoopAndAPromiseItDoesNotKeepNeverSpins) {
    SimulatedLoop loop;
    loop.vsyncClaimed = loop.presentWaits = true;
    loop.inputEvery = 1;
    auto held = loop.run(0, 10);
    EXPECT_NEAR(held.turns, 600, 2);
    EXPECT_NEAR(held.draws, 600, 2);

    // Vsync promised, presents return at once: a handful of quick turns, then the pacer sleeps.
    loop.presentWaits = false;
    auto broken = loop.run(0, 10);
    EXPECT_LE(broken.turns, 600 + kCheckedQuickTurns);
    EXPECT_NEAR(broken.draws, broken.turns, 1);

    // Idle on a vsync display: drawing every other refresh, the rules at every one.
    loop.presentWaits = true;
    loop.inputEvery = 0;
    auto idle = loop.run(6, 16);
    EXPECT_NEAR(idle.turns, 600, 2);
    EXPECT_NEAR(idle.draws, 300, 2);
}

TEST(FramePacerTest, AStallIsNotCaughtUpWithABurstOfTurns) {
    FramePacer pacer({}, false, 0);
    double t = 0;
    for (int i = 0; i < 10; ++i) t += pacer.sleepAfterTurn(t);
    t += 2.0;  // the machine stood still for two seconds
    int burst = 0;
    while (pacer.sleepAfterTurn(t) == 0 && burst < 100) ++burst;
    EXPECT_LE(burst, 1);
}

}  // namespace
}  // namespace tenfold::client
