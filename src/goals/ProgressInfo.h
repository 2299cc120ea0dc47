// The fourteen achievements, their statistics and the two event counters. Each update operation
// moves its statistic and sets the achievement's level from the authored thresholds (one ladder
// per record, built from its `threshold`); a level that rises is announced for the toast.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Achievement.h"
#include "core/BigNum.h"
#include "goals/AchievementBonus.h"
#include "goals/AchievementLadder.h"
#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class ProgressInfo : public Component {
public:
    BigNum demonEvent;
    BigNum entitiesEvent;
    BigNum demonSlayer, silverBag, thrifty, press, newbie, firstStep, terrorize, wimp, whatWasIt, wokeUp,
        firstTen, tester, fighter, leader;
    std::vector<Achievement> Achievements;
    // What the panel shows beside each record: the description's translation key and the bonus.
    std::vector<std::string> descriptionIds;
    std::vector<AchievementBonus> bonuses;
    float _timer = 0;
    std::int32_t mouseclicks = 0;

    static constexpr int kStatistics = 14;
    // The sixteen stored counters in catalogue order, with their store keys.
    static constexpr std::array<std::string_view, 16> kCounterKeys = {
        "demonEvent", "entitiesEvent", "demonSlayer", "silverBag", "thrifty",   "press",
        "newbie",     "firstStep",     "terrorize",   "wimp",      "whatWasIt", "wokeUp",
        "firstTen",   "tester",        "fighter",     "leader"};
    BigNum& counter(std::size_t catalogueIndex);
    BigNum& statistic(int achievementIndex);

    // An achievement reached a higher level than it had: its index and the new level.
    Signal<int, std::uint64_t> levelReached;

    // Sets the records and builds their ladders from the thresholds.
    void setAchievements(std::vector<Achievement> records);
    // The ladder of an achievement (an empty one outside the list).
    const AchievementLadder& ladder(int achievementIndex) const;
    // The level a statistic reaches on the ladder of an achievement.
    std::uint64_t LevelFor(int achievementIndex, const BigNum& statistic) const;

    void onCreated() override;
    void onFrame() override;

    void DemonSlayer(const BigNum& killCount);
    void SilverBag();
    void Thrifty(const BigNum& addMoney);
    void Press();
    void Newbie();
    void FirstStep();
    void Terrorize();
    void Wimp();
    void WhatWasIt();
    void WokeUp();
    void FirstTen();
    void Tester(const BigNum& upgrade);
    void Fighter(const BigNum& heroLvl);
    void Leader();

private:
    void updateLevel(int index);
    std::vector<AchievementLadder> ladders_;
};

}  // namespace tenfold
