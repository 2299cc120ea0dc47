#include "goals/ProgressInfo.h"
#include "core/GameContext.h"

#include <algorithm>
#include <string>

#include "core/DamageValues.h"
#include "core/FightCounters.h"
#include "core/GameInfo.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// Thresholds of levels 1, 2, ... per achievement; "1e20" style texts are expanded once.
const std::vector<std::vector<BigNum>>& ladders() {
    static const std::vector<std::vector<BigNum>> kLadders = [] {
        auto pow10 = [](unsigned n, long mul = 1) {
            mpz_class v;
            mpz_ui_pow_ui(v.get_mpz_t(), 10, n);
            return BigNum(mpz_class(v * mul));
        };
        return std::vector<std::vector<BigNum>>{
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
    }();
    return kLadders;
}

void raiseTo(BigNum& stat, const BigNum& v) {
    if (v > stat) stat = v;
}

}  // namespace

void ProgressInfo::onCreated() {
    registerSingleton<ProgressInfo>();
}

void ProgressInfo::onFrame() {
    _timer += static_cast<float>(runtime().clock().deltaTime());
    if (_timer > 1.0f) {
        _timer = 0;
        mouseclicks = 0;
    }
}

BigNum& ProgressInfo::counter(std::size_t i) {
    BigNum* all[16] = {&demonEvent, &entitiesEvent, &demonSlayer, &silverBag, &thrifty,   &press,
                       &newbie,     &firstStep,     &terrorize,   &wimp,      &whatWasIt, &wokeUp,
                       &firstTen,   &tester,        &fighter,     &leader};
    return *all[std::min<std::size_t>(i, 15)];
}

BigNum& ProgressInfo::statistic(int index) {
    return counter(static_cast<std::size_t>(std::clamp(index, 0, 13)) + 2);
}

std::uint64_t ProgressInfo::LevelFor(int index, const BigNum& stat) {
    const auto& ladder = ladders()[static_cast<std::size_t>(std::clamp(index, 0, 13))];
    std::uint64_t level = 0;
    for (const auto& t : ladder) {
        if (stat < t) break;
        ++level;
    }
    return level;
}

void ProgressInfo::updateLevel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Achievements.size()) return;
    Achievement a = Achievements[static_cast<std::size_t>(index)];
    a.lvlNow = LevelFor(index, statistic(index));
    Achievements[static_cast<std::size_t>(index)] = std::move(a);
}

void ProgressInfo::DemonSlayer(const BigNum& killCount) {
    demonSlayer += killCount;
    updateLevel(0);
}

void ProgressInfo::SilverBag() {
    raiseTo(silverBag, static_cast<BigNum>(gameContext(runtime()).get<GameInfo>().money.silver));
    updateLevel(1);
}

void ProgressInfo::Thrifty(const BigNum& addMoney) {
    thrifty += addMoney;
    updateLevel(2);
}

void ProgressInfo::Press() {
    press += 1;
    updateLevel(3);
}

void ProgressInfo::Newbie() {
    mouseclicks += 1;
    raiseTo(newbie, BigNum(mouseclicks));
    updateLevel(4);
}

void ProgressInfo::FirstStep() {
    raiseTo(firstStep, BigNum(runtime().statics<FightCounters>().lvl));
    updateLevel(5);
}

void ProgressInfo::Terrorize() {
    terrorize += 1;
    updateLevel(6);
}

void ProgressInfo::Wimp() {
    raiseTo(wimp, runtime().statics<DamageValues>().DPS);
    updateLevel(7);
}

void ProgressInfo::WhatWasIt() {
    whatWasIt += 1;
    updateLevel(8);
}

void ProgressInfo::WokeUp() {
    wokeUp += 1;
    updateLevel(9);
}

void ProgressInfo::FirstTen() {
    firstTen += 1;
    updateLevel(10);
}

void ProgressInfo::Tester(const BigNum& upgrade) {
    tester += upgrade;
    updateLevel(11);
}

void ProgressInfo::Fighter(const BigNum& heroLvl) {
    raiseTo(fighter, heroLvl);
    updateLevel(12);
}

void ProgressInfo::Leader() {
    leader = 0;
    for (const auto& h : gameContext(runtime()).get<GameInfo>().Heroes)
        if (h.lvlNow > 0) leader += 1;
    updateLevel(13);
}

}  // namespace tenfold
