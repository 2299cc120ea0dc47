// The fourteen achievement ladders: the authored thresholds are the one copy of the rules'
// ladders, each level is reached exactly at its target, and the statistics move as the rules say.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include "goals/AchievementLadder.h"
#include "goals/ProgressInfo.h"
#include "support/ContentCopy.h"
#include "support/GameFixture.h"

namespace tenfold::testing {
namespace {

using testsupport::GameWorld;

BigNum pow10(unsigned n, long factor = 1) {
    mpz_class v;
    mpz_ui_pow_ui(v.get_mpz_t(), 10, n);
    return BigNum(mpz_class(v * factor));
}

// The ladders as the rules give them: the targets of levels 1, 2, ... of each achievement.
std::vector<std::vector<BigNum>> rulesLadders() {
    return {
        {1000, 25000, 100000, 250000, 500000},
        {pow10(4), pow10(20), pow10(53), pow10(100), pow10(500)},
        {pow10(5), pow10(20, 5), pow10(50, 5), pow10(150), pow10(600)},
        {1000, 10000, 100000, 500000, 1000000},
        {15, 20, 30},
        {100, 500, 1000, 1500, 2500, 4500},
        {7000, 10000, 15000, 20000, 25000},
        {pow10(4), pow10(5), pow10(20), pow10(50), pow10(100)},
        {10, 100, 1000, 5000, 10000, 50000},
        {10, 50, 250, 500, 1000, 1500},
        {1000, 10000, 100000, 1000000},
        {1000, 10000, 100000, 500000, 1000000, 2500000},
        {100, 300, 500, 1000, 2000, 4000, 7000, 10000, 15000},
        {10, 25, 50, 75, 100},
    };
}

TEST(AchievementLadder, TheAuthoredThresholdsAreTheRulesLadders) {
    const auto& achievements = testsupport::authoredContent().achievements;
    const auto rules = rulesLadders();
    ASSERT_EQ(achievements.size(), rules.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const AchievementLadder ladder = AchievementLadder::of(achievements[i]);
        EXPECT_EQ(ladder.targets, rules[i]) << achievements[i].name;
        EXPECT_EQ(achievements[i].lvlMax, rules[i].size()) << achievements[i].name << ": the panel's levels";
    }
}

TEST(AchievementLadder, EachLevelIsReachedAtItsTargetAndNotBefore) {
    const auto& achievements = testsupport::authoredContent().achievements;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const AchievementLadder ladder = AchievementLadder::of(achievements[i]);
        EXPECT_EQ(ladder.LevelFor(BigNum(0)), 0u);
        EXPECT_EQ(ladder.LevelFor(BigNum(-5)), 0u);
        for (std::uint64_t k = 1; k <= ladder.top(); ++k) {
            const BigNum& target = ladder.targets[k - 1];
            EXPECT_EQ(ladder.LevelFor(target - BigNum(1)), k - 1) << achievements[i].name << " below " << k;
            EXPECT_EQ(ladder.LevelFor(target), k) << achievements[i].name << " at " << k;
            EXPECT_EQ(ladder.LevelFor(target + BigNum(1)), k) << achievements[i].name << " above " << k;
        }
        // Far beyond the last target the level stays the top one: no step past the ladder.
        EXPECT_EQ(ladder.LevelFor(pow10(2000)), ladder.top()) << achievements[i].name;
    }
}

class AuthoredAchievements : public testsupport::ContentCopy {};

TEST_F(AuthoredAchievements, TheGameCountsLevelsOnTheAuthoredThresholds) {
    replace("achievements.json", "[\"0\", \"1000\", \"25000\"", "[\"0\", \"700\", \"25000\"");
    const GameContent content = loadGameContent(dir.string());
    testsupport::GameSetup setup;
    setup.content = &content;
    GameWorld g(std::move(setup));
    g.progress->DemonSlayer(BigNum(699));
    EXPECT_EQ(g.progress->Achievements[0].lvlNow, 0u);
    g.progress->DemonSlayer(BigNum(1));
    EXPECT_EQ(g.progress->Achievements[0].lvlNow, 1u);
}

TEST_F(AuthoredAchievements, ALadderThatDoesNotFitItsLevelsStopsTheStart) {
    const struct {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"\"500000\"],\n   \"bonus\"", "\"500000\", \"500000\"],\n   \"bonus\"",
         "entry '#0 Demon Slayer': field 'threshold': expected 6 targets"},
        {"[\"0\", \"1000\", \"25000\"", "[\"0\", \"25000\", \"1000\"",
         "entry '#0 Demon Slayer': field 'threshold': expected ascending targets, found '1000'"},
        {"[\"0\", \"1000\", \"25000\"", "[\"5\", \"1000\", \"25000\"",
         "entry '#0 Demon Slayer': field 'threshold': expected \"0\" as the target of level 0"},
        {"\"values\": [1, 2, 3, 5, 10]}", "\"values\": [1, 2, 3, 5]}",
         "entry '#0 Demon Slayer': field 'bonus.values': expected 5 values"},
        {"\"index\": 1,", "\"index\": 2,", "entry '#1 Silver Bag': field 'index'"},
    };
    for (const auto& c : cases) {
        SetUp();
        replace("achievements.json", c.from, c.to);
        std::string error;
        try {
            loadGameContent(dir.string());
        } catch (const ContentError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

TEST(ProgressInfoRules, TheStatisticsMoveAsTheirRulesSay) {
    GameWorld g;
    ProgressInfo& p = *g.progress;
    // 999 kills give nothing, the thousandth the first level; offline progress jumps several.
    p.DemonSlayer(BigNum(999));
    EXPECT_EQ(p.Achievements[0].lvlNow, 0u);
    p.DemonSlayer(BigNum(1));
    EXPECT_EQ(p.Achievements[0].lvlNow, 1u);
    p.DemonSlayer(BigNum(150000));
    EXPECT_EQ(p.Achievements[0].lvlNow, 3u);
    // Silver held: exactly 10^20 is the second level.
    g.setCurrency(&Money::silver, pow10(20));
    p.SilverBag();
    EXPECT_EQ(p.Achievements[1].lvlNow, 2u);
    // The best DPS stays when the damage falls.
    g.setDps(pow10(21));
    p.Wimp();
    g.setDps(5);
    p.Wimp();
    EXPECT_EQ(p.wimp, pow10(21));
    EXPECT_EQ(p.Achievements[7].lvlNow, 3u);
    // Leader counts the heroes above level 0 afresh at every call.
    g.clearRoster();
    for (std::size_t slot = 1; slot <= 9; ++slot) g.hero(slot).lvlNow = 1;
    p.Leader();
    EXPECT_EQ(p.Achievements[13].lvlNow, 0u);
    g.hero(10).lvlNow = 3;
    p.Leader();
    EXPECT_EQ(p.leader, 10);
    EXPECT_EQ(p.Achievements[13].lvlNow, 1u);
}

TEST(ProgressInfoRules, TapsPerSecondCountWithinOneWindow) {
    const struct {
        const char* what;
        int before, after;  // taps before and after the window closes
        std::uint64_t level;
    } cases[] = {{"15 in one second", 15, 0, 1},
                 {"15 over two windows", 8, 7, 0},
                 {"30 in one second", 30, 0, 3},
                 {"the best window counts", 29, 20, 2}};
    for (const auto& c : cases) {
        testsupport::GameSetup setup;
        setup.withSave = false;  // no load in the middle of the taps
        GameWorld g(std::move(setup));
        g.rt.runFor(0.1);
        for (int i = 0; i < c.before; ++i) g.progress->Newbie();
        g.rt.runFor(1.0);  // the window opened at the start has passed a second
        for (int i = 0; i < c.after; ++i) g.progress->Newbie();
        EXPECT_EQ(g.progress->Achievements[4].lvlNow, c.level) << c.what;
    }
}

TEST(ProgressInfoRules, ARisingLevelIsAnnouncedOnce) {
    GameWorld g;
    std::vector<std::pair<int, std::uint64_t>> heard;
    Connection c =
        g.progress->levelReached.connect([&](int i, std::uint64_t l) { heard.emplace_back(i, l); });
    g.progress->DemonSlayer(BigNum(500));
    g.progress->DemonSlayer(BigNum(120000));  // from 0 straight to 3
    g.progress->DemonSlayer(BigNum(1));
    // A level set above its statistic (a stored one) falls back without a word at the next update.
    Achievement a = g.progress->Achievements[3];
    a.lvlNow = 4;
    g.progress->Achievements[3] = a;
    g.progress->Press();
    EXPECT_EQ(g.progress->Achievements[3].lvlNow, 0u);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(0, std::uint64_t{3}));
}

TEST(ProgressInfoRules, AStoredLevelAboveTheTopReadsAsMissing) {
    GameWorld g;
    g.store().setString("achievement4", "4");   // Newbie tops out at 3
    g.store().setString("achievement12", "9");  // Fighter's top
    g.save->LoadGame();
    EXPECT_EQ(g.progress->Achievements[4].lvlNow, 0u);
    EXPECT_EQ(g.progress->Achievements[12].lvlNow, 9u);
}

}  // namespace
}  // namespace tenfold::testing
