// The hero list's shared step selector (x1, x10, x25, x100 and the most the purse pays for), the
// press that buys on every hero, and the page filters: the silver heroes
// are revealed one by one as they are hired, shard heroes once a shard is found, ore and paid heroes
// once owned. It builds the list's rows from the row template, one per roster slot, on the page of
// the hero's kind, and the ore offers from the offer template.
#pragma once

#include <cstdint>
#include <vector>

#include "core/BigNum.h"
#include "core/SafeValues.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class HeroBuy;
class HeroBuyPanel;
class HeroInfo;

class HeroLvlCount : public Component {
public:
    Label* _lvlCountText = nullptr;
    std::int32_t lvlStat = 0;                 // 0: x1, 1: x10, 2: x25, 3: x100, 4: the most
    std::vector<HeroBuyPanel*> heroBuyPanel;  // every row, in slot order
    std::vector<SceneObject*> heroesPanel;    // the silver heroes after the tap hero, in hiring order
    std::vector<SceneObject*> heroesShards;
    std::vector<SceneObject*> heroesOre;
    std::vector<SceneObject*> heroesDonate;
    std::vector<HeroBuy*> oreOffers;

    // From the layout: the templates and the page lists their copies go into.
    SceneObject* rowTemplate = nullptr;
    SceneObject* offerTemplate = nullptr;
    SceneObject* silverList = nullptr;
    SceneObject* shardsList = nullptr;
    SceneObject* oreList = nullptr;
    SceneObject* paidList = nullptr;
    SceneObject* shardsEmpty = nullptr;  // the hint of a shard page without heroes

    void onCreated() override;
    void onShown() override;
    void onAfterFrame() override;

    void LvlCount();
    void OpenSimpleHeroes();
    void OpenHeroes();
    void OpenOreHeroes();
    void OpenDonateHeroes();
    // Buys the cheapest next level of the hired heroes, one level at a time at the one-level
    // price, again and again while the silver lasts; one purchase of the levels each hero got.
    void BuyEveryHero();

    static constexpr std::int32_t kMostStep = 4;
    std::int32_t step() const;  // the levels of the fixed steps (1 with the most step)
    bool buysMost() const { return lvlStat == kMostStep; }
    // One row per roster slot and one offer per ore hero; run once the layout has bound everything.
    void BuildRows();
    // Every row shown again from the game's state (after the developer's `set` step).
    void RefreshRows();
    void OpenFilters();

private:
    void showStepText();

    Connection languageChange_;
    Connection heroesChanged_;
    SafeBigInt shownSilver_;  // the purse the buttons last followed
    SafeBigInt shownOre_;
};

}  // namespace tenfold
