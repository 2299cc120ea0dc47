// The fourteen achievements, their statistics and the two event counters.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/Achievement.h"
#include "core/BigNum.h"
#include "platform/Component.h"

namespace tenfold {

class ProgressInfo : public Component {
public:
    BigNum demonEvent;
    BigNum entitiesEvent;
    BigNum demonSlayer, silverBag, thrifty, press, newbie, firstStep, terrorize, wimp, whatWasIt, wokeUp,
        firstTen, tester, fighter, leader;
    std::vector<Achievement> Achievements;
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

    // The level a statistic reaches on the ladder of an achievement.
    static std::uint64_t LevelFor(int achievementIndex, const BigNum& statistic);

private:
    void updateLevel(int index);
};

}  // namespace tenfold
