/*
 * Turns game events into achievement levels. An update operation moves its statistic, either
 * adding to it, keeping the best value seen or counting afresh, then updateLevel reads the level
 * off the ladder and signals a rise. Statistics, records and ladders share the achievement's
 * index, so the number passed to updateLevel must match the order in counter and in the authored
 * list.
 */
#include "goals/ProgressInfo.h"

#include <algorithm>
#include <string>

#include "core/DamageValues.h"
#include "core/FightCounters.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

void raiseTo(BigNum& stat, const BigNum& v) {
    if (v > stat) stat = v;
}

}  // namespace

void ProgressInfo::onCreated() {
    registerSingleton<ProgressInfo>();
}

// Clicks are counted in windows of just over a second: once the timer passes 1 the count starts
// again and the leftover fraction is dropped. Newbie keeps the best count of a window.
void ProgressInfo::onFrame() {
    _timer += static_cast<float>(runtime().clock().deltaTime());
    if (_timer > 1.0f) {
        _timer = 0;
        mouseclicks = 0;
    }
}

// The order repeats kCounterKeys and both must change together, or values would be saved under the
// wrong keys. An index past 15 gives the last counter.
BigNum& ProgressInfo::counter(std::size_t i) {
    BigNum* all[16] = {&demonEvent, &entitiesEvent, &demonSlayer, &silverBag, &thrifty,   &press,
                       &newbie,     &firstStep,     &terrorize,   &wimp,      &whatWasIt, &wokeUp,
                       &firstTen,   &tester,        &fighter,     &leader};
    return *all[std::min<std::size_t>(i, 15)];
}

// Skips the two event counters in front: index 0 gives demonSlayer at 2 and index 13 gives leader
// at 15. Other indexes are clamped to those ends.
BigNum& ProgressInfo::statistic(int index) {
    return counter(static_cast<std::size_t>(std::clamp(index, 0, 13)) + 2);
}

void ProgressInfo::setAchievements(std::vector<Achievement> records) {
    Achievements = std::move(records);
    ladders_.clear();
    for (const Achievement& a : Achievements) ladders_.push_back(AchievementLadder::of(a));
}

const AchievementLadder& ProgressInfo::ladder(int index) const {
    static const AchievementLadder kNone;
    if (index < 0 || static_cast<std::size_t>(index) >= ladders_.size()) return kNone;
    return ladders_[static_cast<std::size_t>(index)];
}

std::uint64_t ProgressInfo::LevelFor(int index, const BigNum& stat) const {
    return ladder(index).LevelFor(stat);
}

// The level may also fall: a loaded level 3 whose statistic reaches just 2 becomes 2 without a
// signal.
void ProgressInfo::updateLevel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Achievements.size()) return;
    // In place: only the level changes (a copy of the record copied its texts at every tap).
    Achievement& a = Achievements[static_cast<std::size_t>(index)];
    const std::uint64_t before = a.lvlNow;
    // Written even when it did not change: the level follows the statistic, never the old level.
    const std::uint64_t now = LevelFor(index, statistic(index));
    a.lvlNow = now;
    if (now > before) levelReached.emit(index, now);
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
    // Counted afresh from the heroes, so unlike the sums above it can go down.
    leader = 0;
    for (const auto& h : gameContext(runtime()).get<GameInfo>().Heroes)
        if (h.lvlNow > 0) leader += 1;
    updateLevel(13);
}

}  // namespace tenfold
