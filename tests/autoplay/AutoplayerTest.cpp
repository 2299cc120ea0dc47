// The autoplayer: a short run reaches its early milestones, the same way for the same seed; it
// plays through the screen (a panel over the fight takes its taps); the idle player really quits
// and comes back to offline progress; the driver's command writes its CSV and plot.
#include <gtest/gtest.h>

#include <filesystem>

#include "autoplay/Autoplayer.h"
#include "autoplay/PlayerHands.h"
#include "core/FightCounters.h"
#include "scenes/GameSession.h"
#include "support/ChildProcess.h"

namespace tenfold::testing {
namespace {

using autoplay::Autoplayer;
using autoplay::Policy;
using autoplay::Sample;

std::unique_ptr<GameSession> openGame(std::uint32_t seed) {
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.seed = seed;
    std::string error;
    auto session = GameSession::open(o, error);
    EXPECT_TRUE(session) << error;
    if (session) session->setNetworkTime(session->runtime().deviceClock().now());
    return session;
}

struct PlayedRun {
    std::vector<Sample> samples;
    std::vector<autoplay::Milestone> milestones;
    std::uint64_t starts = 0;
};

PlayedRun play(const std::string& policyName, double hours, std::uint32_t seed) {
    PlayedRun run;
    auto session = openGame(seed);
    if (!session) return run;
    Autoplayer player(*session, *Policy::named(policyName));
    player.onSample = [&](const Sample& s) { run.samples.push_back(s); };
    std::string error;
    EXPECT_TRUE(player.run(hours, error)) << error;
    run.milestones = player.milestones().all();
    run.starts = session->starts();
    return run;
}

TEST(Autoplayer, AShortActiveRunReachesItsEarlyMilestonesTheSameWayForASeed) {
    const PlayedRun first = play("active", 2.1, 7);
    // The same seed plays the same game: the first hour and the next visit, sample for sample.
    const PlayedRun again = play("active", 1.1, 7);
    ASSERT_FALSE(first.samples.empty());
    // Level 10 within the first visit (five minutes and the sample after it), and the daily boss beaten once
    // the heroes outgrow it.
    const auto level10 = first.milestones[0];
    ASSERT_EQ(level10.name, "level 10");
    ASSERT_TRUE(level10.hours);
    EXPECT_LE(*level10.hours, 0.1);
    ASSERT_EQ(first.milestones[5].name, "first daily-boss kill");
    EXPECT_TRUE(first.milestones[5].hours);
    EXPECT_GE(first.samples.back().lvlMax, 15);
    EXPECT_GT(first.samples.back().heroLevels, 40);
    // Between visits the heroes fight on and the silver piles up unspent.
    const auto at = [&](double h) {
        for (const Sample& s : first.samples)
            if (s.hours >= h) return s;
        return first.samples.back();
    };
    EXPECT_GT(at(0.9).silver, at(0.1).silver);
    EXPECT_EQ(at(0.9).heroLevels, at(0.2).heroLevels);

    ASSERT_GT(again.samples.size(), 60u);
    ASSERT_GT(first.samples.size(), again.samples.size());
    // The shorter run's last sample is the one at its end, which the longer run does not take.
    for (std::size_t i = 0; i + 1 < again.samples.size(); ++i) {
        EXPECT_EQ(first.samples[i].hours, again.samples[i].hours) << i;
        EXPECT_EQ(first.samples[i].lvlMax, again.samples[i].lvlMax) << i;
        EXPECT_EQ(first.samples[i].silver, again.samples[i].silver) << i;
        EXPECT_EQ(first.samples[i].DPS, again.samples[i].DPS) << i;
    }
    EXPECT_EQ(first.milestones[0].hours, again.milestones[0].hours);
}

TEST(Autoplayer, TheIdlePlayerQuitsAndLivesOnOfflineProgress) {
    const PlayedRun run = play("idle", 24, 7);
    ASSERT_FALSE(run.samples.empty());
    EXPECT_EQ(run.starts, 3u);  // the first start, the return after 12 hours and the one at 24
    Sample left, back;
    for (const Sample& s : run.samples) {
        if (s.hours < 1) left = s;
        if (s.hours >= 12 && s.hours < 12.01 && back.hours == 0) back = s;
    }
    // Nothing is sampled while the game is closed, and the return brings the kills of the time away.
    for (const Sample& s : run.samples) EXPECT_FALSE(s.hours > 1 && s.hours < 12) << s.hours;
    EXPECT_GT(back.silver + BigNum(back.lvlMax), left.silver + BigNum(left.lvlMax));
    EXPECT_GT(run.samples.back().lvlMax, left.lvlMax);
}

TEST(Autoplayer, AGameThatQuitsByItselfIsStartedAgain) {
    auto session = openGame(3);
    ASSERT_TRUE(session);
    Autoplayer player(*session, *Policy::named("active"));
    double last = 0;
    bool paused = false;
    player.onSample = [&](const Sample& s) {
        last = s.hours;
        // The application goes to the background between two visits, which quits the game.
        if (s.hours > 0.5 && !paused) paused = true, session->runtime().sendPause(true);
    };
    std::string error;
    ASSERT_TRUE(player.run(1.2, error)) << error;
    EXPECT_EQ(session->starts(), 2u);
    EXPECT_GE(last, 1.2 - 1e-6);
}

TEST(PlayerHands, TapsOnlyWhatIsOnScreen) {
    auto session = openGame(1);
    ASSERT_TRUE(session);
    autoplay::PlayerHands hands(*session);
    hands.frames(2, 60);
    EXPECT_TRUE(hands.tapFight());
    // A panel over the fight takes the tap, as it takes a finger's.
    ASSERT_TRUE(hands.openTab("Heroes"));
    EXPECT_FALSE(hands.tapFight());
    hands.closeTab("Heroes");
    EXPECT_FALSE(hands.shown("Canvas/Panels/Heroes"));
    EXPECT_TRUE(hands.tapFight());
    // A button that is not on screen does not take a press.
    EXPECT_FALSE(hands.press("Canvas/Panels/Heroes/Step"));
    EXPECT_FALSE(hands.press("Canvas/No/Such/Button"));
}

TEST(AutoplayCommand, WritesItsCsvAndPlotAndRefusesBadArguments) {
    testsupport::ScratchFolder dir("autoplay-cli");
    const std::string csv = dir.path + "/run.csv", png = dir.path + "/run.png";
    const auto r = testsupport::runCli({"autoplay", "--hours", "0.5", "--csv", csv, "--plot", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("| level 10 | 0:0"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("0.5/0.5 h"), std::string::npos) << r.err;  // the progress bar's last state
    const std::string table = testsupport::readFile(csv);
    EXPECT_EQ(table.rfind("hours,level,best_level,DPS,DPC,silver,entities", 0), 0u);
    EXPECT_GE(std::count(table.begin(), table.end(), '\n'), 30);  // a row a simulated minute
    EXPECT_EQ(testsupport::readFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    struct Case {
        std::vector<std::string> words;
        const char* message;
    };
    const Case bad[] = {
        {{"autoplay"}, "--hours"},
        {{"autoplay", "--hours", "-1"}, "--hours needs"},
        {{"autoplay", "--hours", "1", "--policy", "lazy"}, "unknown policy 'lazy'"},
        {{"autoplay", "--hours", "1", "--plot", dir.path + "/no/such/folder/p.png"}, "cannot be written"},
    };
    for (const Case& c : bad) {
        const auto b = testsupport::runCli(c.words);
        EXPECT_EQ(b.exitCode, 2) << c.message;
        EXPECT_NE(b.err.find(c.message), std::string::npos) << b.err;
    }
}

}  // namespace
}  // namespace tenfold::testing
