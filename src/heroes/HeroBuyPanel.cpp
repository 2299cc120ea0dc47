/*
 * Drives one hero's row: its price, level and damage, buying levels with silver, crafting from
 * shards, and the death countdown with its paid respawn. The roster record in GameInfo holds the
 * state; the actions change a copy, put it back with writeBack and only then refresh, because the
 * display methods read the roster again. Pricing leads to price_, which showAffordable later
 * compares with the purse. The countdown is one named repeating call, started by onShown or
 * StartCastCheck, that runs CastCheck each second and cancels itself once the hero is alive.
 */
#include "heroes/HeroBuyPanel.h"

#include <algorithm>

#include "combat/Damage.h"
#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/NumberDisplay.h"
#include "core/SaveRequest.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "heroes/HeroInfo.h"
#include "heroes/HeroKeys.h"
#include "heroes/HeroLvlCount.h"
#include "heroes/HeroPrice.h"
#include "heroes/HeroTexts.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// Both places that start the countdown look for this name first, so a row never has two running,
// which would count two seconds for each one.
constexpr const char* kCastCheck = "CastCheck";

// The level of the discount artifact, or 0 while the artifact list is too short to hold it.
std::uint64_t firstArtifactDiscount(const GameInfo& game) {
    return game.Artifacts.size() > kArtifactHeroDiscount ? game.Artifacts[kArtifactHeroDiscount].lvlNow : 0;
}

}  // namespace

// Returns the live record, so a change through it takes effect at once; the actions copy it first.
// A heroId outside the roster throws.
Hero& HeroBuyPanel::record() const {
    return gameContext(runtime()).get<GameInfo>().Heroes.at(static_cast<std::size_t>(heroId));
}

// Replaces the whole record, so the copy passed in must be a recent one: any change made to the
// record since it was copied is lost.
void HeroBuyPanel::writeBack(const Hero& h) const {
    gameContext(runtime()).get<GameInfo>().Heroes.at(static_cast<std::size_t>(heroId)) = h;
}

bool HeroBuyPanel::countdownKnown() const {
    return storedGameLoaded(runtime());
}

void HeroBuyPanel::requestSave() const {
    tenfold::requestSave(runtime());
}

void HeroBuyPanel::onShown() {
    UpdatePriceInfo();
    UpdateInfo();
    // This is started for a living hero too; its first check then finds nothing to count and
    // cancels the repeat.
    if (!isScheduled(kCastCheck)) scheduleRepeating(kCastCheck, 1.0, 1.0, [this] { CastCheck(); });
}

// Prices the whole purchase from level lvl, not a single level. While the row buys as many as it
// can, the number of levels comes from most_, so countMostLevels has to run first.
BigNum HeroBuyPanel::HeroPrice(std::int32_t lvl) const {
    const Hero& h = record();
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    return tenfold::HeroPrice(h.startPrice, lvl, levelsToBuy(), firstArtifactDiscount(game));
}

std::int32_t HeroBuyPanel::levelsToBuy() const {
    const Hero& h = record();
    if (!heroLvlCount || !heroLvlCount->buysMost())
        return LevelsToBuy(heroLvlCount ? heroLvlCount->step() : 1, h.lvlNow, h.lvlMax);
    // The stored count can be 0 or older than the hero's present level. The lower bound makes a
    // purse that pays for nothing offer the one-level step, and the upper bound keeps the count
    // within the levels left.
    return std::clamp(most_.levels, LevelsToBuy(1, h.lvlNow, h.lvlMax),
                      LevelsToBuy(h.lvlMax, h.lvlNow, h.lvlMax));
}

void HeroBuyPanel::countMostLevels(const BigNum& silver) {
    const Hero& h = record();
    const std::uint64_t discount = firstArtifactDiscount(gameContext(runtime()).get<GameInfo>());
    MostCount& m = most_;
    const bool sameHero = m.lvlNow == h.lvlNow && m.lvlMax == h.lvlMax && m.discount == discount &&
                          m.startPrice == h.startPrice;
    // The last count stands while the hero and discount are the same and the purse still lies
    // between what that count costs and what one more level would. If 5 levels cost 100 and 6 cost
    // 130, a purse of 100 to 129 is not recounted, while 99 or 130 is. A count of 0 has no lower
    // limit, and one that reaches the cap has no upper limit.
    if (sameHero && (m.levels == 0 || m.paid <= silver) && (!m.hasNext || silver < m.next)) return;
    m.lvlNow = h.lvlNow;
    m.lvlMax = h.lvlMax;
    m.discount = discount;
    m.startPrice = h.startPrice;
    const std::int32_t left = LevelsToBuy(h.lvlMax, h.lvlNow, h.lvlMax);
    m.levels = MostLevelsAffordable(h.startPrice, h.lvlNow, left, discount, silver);
    m.paid = m.levels > 0 ? tenfold::HeroPrice(h.startPrice, h.lvlNow, m.levels, discount) : BigNum();
    m.hasNext = m.levels < left;
    if (m.hasNext) m.next = tenfold::HeroPrice(h.startPrice, h.lvlNow, m.levels + 1, discount);
}

void HeroBuyPanel::UpdatePriceInfo() {
    const Hero& h = record();
    if (heroLvlCount && heroLvlCount->buysMost()) {
        // The count's price is known from counting it: the price of the count, or of one level
        // while the purse pays for none.
        countMostLevels(gameContext(runtime()).get<GameInfo>().money.silver);
        price_ = most_.levels > 0 ? most_.paid : most_.hasNext ? most_.next : BigNum();
    } else {
        price_ = HeroPrice(h.lvlNow);
    }
    ShowNumberOn(runtime(), priceText, price_);
    showStep();
    showAffordable(gameContext(runtime()).get<GameInfo>().money.silver);
}

void HeroBuyPanel::showStep() {
    if (!stepText) return;
    Runtime& rt = runtime();
    const Hero& h = record();
    const std::int32_t n = levelsToBuy();
    if (h.lvlNow > 0)
        stepText->text = heroText(rt, "Hero_LevelUp", std::to_string(n));
    else
        stepText->text = n > 1 ? heroText(rt, "Hero_HireMany", std::to_string(n)) : heroText(rt, "Hero_Hire");
}

void HeroBuyPanel::UpdateInfo() {
    // The recount comes first because it writes the damage that showInfo then displays.
    RecountDPC(runtime());
    showInfo();
}

void HeroBuyPanel::showInfo() {
    const Hero& h = record();
    if (icon) icon->picture = h.icon;
    if (pale) pale->picture = h.pale;
    refreshTexts();
    setText(lvlText, std::to_string(h.lvlNow));
    setText(lvlMaxText, "/ " + std::to_string(h.lvlMax));
    // The tap hero's row shows the damage its levels give a tap now (the recount writes it), not its
    // base damage, which never moves; a hero not yet hired shows what hiring brings.
    const bool tapHero = heroId == 0;
    const bool counted = tapHero ? h.upgradeDamage > 0 : h.lvlNow != 0;
    ShowNumberOn(runtime(), dpsText, counted ? h.upgradeDamage : h.startDamage);

    // A sharded hero not yet owned swaps the level and price parts for the craft button, slider
    // and shard count; the two sets never show together here.
    const bool toCraft = h.isSharded && !h.isBought;
    setShown(createButton, toCraft);
    setShown(createSlider, toCraft);
    setShown(heroShardsCount ? &heroShardsCount->object() : nullptr, toCraft);
    for (SceneObject* o : {dpsTextInfo, lvlTextInfo, upgradeButton}) setShown(o, !toCraft);
    for (Label* l : {lvlText, lvlMaxText, dpsText, priceText}) setShown(l ? &l->object() : nullptr, !toCraft);
    if (toCraft) {
        setText(heroShardsCount, std::to_string(h.priceShardsHave) + " / " + std::to_string(h.priceShards));
        if (createSlider)
            if (Slider* s = createSlider->getComponent<Slider>())
                s->value = h.priceShards > 0 ? static_cast<float>(h.priceShardsHave) / h.priceShards : 0.0f;
        // Like the buy button, the craft button greys out until the shards are there.
        if (Button* b = createButton ? createButton->getComponent<Button>() : nullptr)
            b->interactable = h.priceShardsHave >= h.priceShards;
    } else {
        // A dead hero shows its countdown and the respawn instead of a purchase until it is back.
        setShown(upgradeButton, h.lvlNow < h.lvlMax && !h.isDead);
    }
    showCountdown(h.isDead && !toCraft, h.deadCallDown);
}

void HeroBuyPanel::showCountdown(bool dead, std::int32_t seconds) {
    setShown(_respawnButton, dead);
    if (_timerTxt) {
        // The label's parent is switched, so whatever surrounds the time goes with it.
        setShown(_timerTxt->object().parent(), dead);
        if (dead) _timerTxt->text = countdownText(seconds);
    }
}

void HeroBuyPanel::refreshTexts() {
    Runtime& rt = runtime();
    const Hero& h = record();
    setText(heroName, heroText(rt, h.nameId));
    // The tap hero's damage is a tap's, every other hero's a second's.
    if (dpsTextInfo)
        if (Label* caption = dpsTextInfo->getComponent<Label>())
            caption->text = heroText(rt, heroId == 0 ? "Hero_TapDamage" : "Hero_Dps");
    showStep();
}

void HeroBuyPanel::showAffordable(const BigNum& silver) {
    if (!upgradeButton) return;
    // This uses the price from the last UpdatePriceInfo and works out nothing itself, so a change
    // of level, step or discount needs that call first. A purse equal to the price is enough.
    if (Button* b = upgradeButton->getComponent<Button>()) b->interactable = price_ <= silver;
}

void HeroBuyPanel::UpgradeHero() {
    Runtime& rt = runtime();
    GameContext ctx(rt);
    // The purse may have changed since the row was last drawn, so the count is brought up to date
    // before the levels and the price are taken from it.
    if (heroLvlCount && heroLvlCount->buysMost()) countMostLevels(ctx.get<GameInfo>().money.silver);
    Hero h = record();
    // Taken once, before the level changes: the price, the new level and the progress below must
    // all speak of the same number of levels.
    const std::int32_t n = levelsToBuy();
    ctx.get<QuestsLog>().heroUpgradeCount += n;  // counted before any check: a refusal counts too

    const bool crafting = h.isSharded && !h.isBought;
    if (crafting && h.priceShardsHave < h.priceShards) return;
    // The record is still unchanged here, so this prices exactly the n levels taken above.
    const BigNum price = HeroPrice(h.lvlNow);
    GameInfo& game = ctx.get<GameInfo>();
    if (h.lvlNow >= h.lvlMax || price > static_cast<BigNum>(game.money.silver)) return;

    // Only a hero at level 0 counts as newly hired; one given back at the altar with its level is
    // not counted again.
    if (h.lvlNow <= 0) {
        rt.prefs().setInt(kHiredHeroesKey, rt.prefs().getInt(kHiredHeroesKey, 0) + 1);
        if (heroLvlCount) heroLvlCount->OpenSimpleHeroes();
    }
    Money purse = game.money;
    purse.add(&Money::silver, -price);
    game.money = purse;
    setText(lvlText, std::to_string(h.lvlNow + n));
    // Buying an unowned shard hero costs a set of shards on top of the silver; with 70 shards at a
    // price of 50, 20 remain.
    if (crafting) {
        h.isBought = true;
        h.priceShardsHave -= h.priceShards;
    }
    h.lvlNow += n;
    writeBack(h);

    // The record has to be written by now, since both calls read the new level from it.
    UpdatePriceInfo();
    UpdateInfo();
    // The sheet follows only the hero it shows.
    if (hero && hero->heroIdInfo == heroId) hero->UpdateHeroInfo(heroId);
    ProgressInfo& progress = ctx.get<ProgressInfo>();
    // One figure is the number of levels just bought, the next the level reached: going from 8 to
    // 13 passes 5 and then 13.
    progress.Tester(BigNum(n));
    progress.Fighter(BigNum(h.lvlNow));
    progress.Leader();
    RecountDPC(rt);
    requestSave();
}

void HeroBuyPanel::CraftHero() {
    Hero h = record();
    if (!h.isSharded || h.priceShardsHave < h.priceShards) return;
    // For a hero already owned no shards are taken and no level is added; the row is only
    // refreshed and a save requested.
    if (!h.isBought) {
        // A hero given back at the altar keeps its level: crafting it again never passes the cap.
        if (h.lvlNow < h.lvlMax) h.lvlNow += 1;
        h.isBought = true;
        h.priceShardsHave -= h.priceShards;
        writeBack(h);
    }
    UpdateInfo();
    requestSave();
}

void HeroBuyPanel::RespawnHero() {
    Hero h = record();
    if (!h.isDead) return;  // a second tap on a hero already back costs nothing
    GameInfo& game = gameContext(runtime()).get<GameInfo>();
    Money purse = game.money;
    // With too little gold the hero stays dead and the purse goes back unchanged, so the check at
    // the end requests no save.
    if (static_cast<BigNum>(purse.gold) >= kRespawnGold) {
        h.isDead = false;
        h.deadCallDown = 0;
        writeBack(h);
        purse.add(&Money::gold, BigNum(-kRespawnGold));
        // The buy button is not brought back here: the next CastCheck finds the hero alive, hides
        // the countdown, redraws the row and ends the repeat.
        _callDownNow = 0;
        setShown(_respawnButton, false);
    }
    game.money = purse;
    if (!h.isDead) requestSave();
}

void HeroBuyPanel::CastCheck() {
    // Until this run has read the store, the hero's countdown is not yet its own: a check now
    // would revive a hero that is still dead.
    if (!countdownKnown()) return;
    Hero h = record();
    // The row counts the hero's own countdown down: one given to the hero since the last check (by
    // the daily boss, by the developer's `set`) is the one that runs.
    _callDownNow = h.deadCallDown;
    // A countdown of 3 goes to 2, 1 and 0 on three checks, and the fourth revives the hero, so it
    // is back one check after the display reaches 0.
    if (h.isDead && _callDownNow >= 1) {
        // Repeated at each check because a showInfo in between turns the price label on again.
        for (SceneObject* o : {createButton, createSlider, upgradeButton}) setShown(o, false);
        for (Label* l : {heroShardsCount, priceText}) setShown(l ? &l->object() : nullptr, false);
        for (SceneObject* o : {dpsTextInfo, lvlTextInfo}) setShown(o, true);
        for (Label* l : {lvlText, lvlMaxText, dpsText}) setShown(l ? &l->object() : nullptr, true);
        _callDownNow -= 1;
        h.deadCallDown = _callDownNow;
        writeBack(h);
        showCountdown(true, _callDownNow);
        return;
    }
    // Reached when the time is up, after a paid respawn, or for a hero that was never dead. The
    // record is written before the refresh so that showInfo sees a living hero and offers the
    // purchase again.
    h.isDead = false;
    h.deadCallDown = 0;
    writeBack(h);
    showCountdown(false, 0);
    UpdatePriceInfo();
    UpdateInfo();
    cancelScheduled(kCastCheck);
}

Routine HeroBuyPanel::StartCastCheck() {
    co_await waitScaled(0.25);
    co_await waitUntil([this] { return countdownKnown(); });
    // Asked only after both waits, since the row may have been shown meanwhile and have started
    // the countdown itself.
    if (isScheduled(kCastCheck)) co_return;
    _callDownNow = record().deadCallDown;
    scheduleRepeating(kCastCheck, 1.0, 1.0, [this] { CastCheck(); });
}

void HeroBuyPanel::OpenInfo() {
    if (!hero) return;
    hero->object().setActive(true);
    hero->UpdateHeroInfo(heroId);
}

void HeroBuyPanel::wireButtons() {
    // Each action is a member function called on this row at the press; an absent object, or one
    // without a Button, is passed over. Call wireButtons once per row, because it adds listeners
    // and removes none.
    auto wire = [this](SceneObject* o, void (HeroBuyPanel::*action)()) {
        if (!o) return;
        if (Button* b = o->getComponent<Button>()) b->addListener([this, action] { (this->*action)(); });
    };
    wire(upgradeButton, &HeroBuyPanel::UpgradeHero);
    wire(createButton, &HeroBuyPanel::CraftHero);
    wire(_respawnButton, &HeroBuyPanel::RespawnHero);
    wire(infoButton, &HeroBuyPanel::OpenInfo);
}

// A new pointer into the scene has to be added to these lists, or it is left out when the row's
// references are remapped.
void HeroBuyPanel::remapReferences(const ReferenceMap& map) {
    for (Label** l :
         {&heroName, &lvlText, &lvlMaxText, &priceText, &stepText, &dpsText, &heroShardsCount, &_timerTxt})
        map.remap(*l);
    map.remap(icon);
    map.remap(pale);
    for (SceneObject** o : {&dpsTextInfo, &lvlTextInfo, &upgradeButton, &createButton, &_respawnButton,
                            &createSlider, &infoButton})
        *o = map.map(*o);
    map.remap(hero);
    map.remap(heroLvlCount);
}

}  // namespace tenfold
