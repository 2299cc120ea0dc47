/*
 * Trades picked shard heroes for hero chests and keeps the slots and the chest total in step with
 * the roster. UpdateAltar first lets each slot copy its hero's figures from GameInfo, then
 * CountChests sums the yields of the picked slots; a toggle change reaches the same sum through
 * PickStat. ConvertShards repeats that refresh before it opens chests, so that the payout and the
 * shards taken rest on the same figures. Whether the altar is open is kept in the preferences, not
 * in the component.
 */
#include "heroes/Altar.h"

#include "core/FightCounters.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "heroes/HeroKeys.h"
#include "heroes/LittleHeroChest.h"
#include "heroes/RarityChange.h"
#include "heroes/RarityRules.h"
#include "platform/Runtime.h"

namespace tenfold {

void HeroShardInfo::bind() {
    // CountChests reads isPick, which this listener writes, so it has to run before the altar's
    // own listener on the same toggle.
    if (shardsToggle) shardsToggle->onValueChanged.push_back([this](bool) { PickStat(); });
}

void HeroShardInfo::UpdateInfo() {
    const auto& heroes = gameContext(runtime()).get<GameInfo>().Heroes;
    // Zero takes the slot out of the count, so an id outside the roster or a hero without a shard
    // price yields nothing.
    shardsNeed = 0;
    if (shardsHeroId < 0 || static_cast<std::size_t>(shardsHeroId) >= heroes.size()) return;
    const Hero& h = heroes[static_cast<std::size_t>(shardsHeroId)];
    if (!h.isSharded || h.priceShards <= 0) {
        object().setActive(false);
        return;
    }
    if (shardsHeroIcon) shardsHeroIcon->picture = h.icon;
    isHeroShardsHave = h.isBought;
    shardsHave = h.priceShardsHave;
    shardsNeed = h.priceShards;
    if (shardsStat) shardsStat->text = std::to_string(shardsHave) + "/" + std::to_string(shardsNeed);
    // With 30 of 50 shards the slot shows only if the hero is owned; with 50 it shows either way.
    object().setActive(isHeroShardsHave || shardsHave >= shardsNeed);
    PickStat();
}

void HeroShardInfo::PickStat() {
    isPick = shardsToggle && shardsToggle->isOn;
}

void Altar::bind() {
    // The layout's rectangles are recorded before UpdateAltar moves any slot. Call bind once: a
    // second call would append them again.
    for (HeroShardInfo* slot : heroShardInfo)
        if (slot) places_.push_back(slot->object().rect);
    for (HeroShardInfo* slot : heroShardInfo)
        if (slot && slot->shardsToggle)
            slot->shardsToggle->onValueChanged.push_back([this](bool) { CountChests(); });
}

bool Altar::isOpened() const {
    return runtime().prefs().getInt(kAltarOpenedKey, 0) == 1;
}

void Altar::onShown() {
    Runtime& rt = runtime();
    const std::int64_t best = rt.statics<FightCounters>().lvlMax;
    // Once the flag is stored, isOpened no longer depends on the best level.
    if (best >= 400 && !isOpened()) rt.prefs().setInt(kAltarOpenedKey, 1);
    if (AltarIsOpened) AltarIsOpened->setActive(!isOpened());
    rt.log().write("altar: stored best level " + std::to_string(best));
    UpdateAltar();
}

void Altar::UpdateAltar() {
    std::size_t place = 0;
    for (HeroShardInfo* slot : heroShardInfo) {
        if (!slot) continue;
        slot->UpdateInfo();
        // The shown slots stand side by side, without gaps for the hidden ones.
        if (slot->object().activeSelf() && place < places_.size()) slot->object().rect = places_[place++];
    }
    CountChests();
}

std::int32_t Altar::HaveOrShards(std::int32_t altarId) const {
    if (altarId < 0 || static_cast<std::size_t>(altarId) >= heroShardInfo.size()) return 0;
    const HeroShardInfo* s = heroShardInfo[static_cast<std::size_t>(altarId)];
    if (!s || !s->isShardHero()) return 0;
    return AltarChests(s->isHeroShardsHave, s->shardsHave, s->shardsNeed, s->priceInChests);
}

void Altar::CountChests() {
    chestsCount = 0;
    for (std::size_t i = 0; i < heroShardInfo.size(); ++i)
        if (heroShardInfo[i] && heroShardInfo[i]->isPick && heroShardInfo[i]->isShardHero())
            chestsCount += HaveOrShards(static_cast<std::int32_t>(i));
    if (chestsCountText) chestsCountText->text = std::to_string(chestsCount);
    if (convertButton) convertButton->interactable = chestsCount > 0 && isOpened();
}

void Altar::ConvertShards() {
    Runtime& rt = runtime();
    if (!isOpened()) return;
    UpdateAltar();
    if (chestsCount <= 0) return;
    GameContext ctx(rt);
    LittleHeroChest& chest = ctx.get<LittleHeroChest>();
    chest.beginOpening();
    for (std::int32_t i = 0; i < chestsCount; ++i) chest.OpenChestType();
    auto& heroes = ctx.get<GameInfo>().Heroes;
    for (HeroShardInfo* slot : heroShardInfo) {
        if (!slot || !slot->isPick || !slot->isShardHero()) continue;
        Hero h = heroes[static_cast<std::size_t>(slot->shardsHeroId)];
        // An owned hero short of a full set is itself given back and keeps its loose shards. One
        // with 130 shards at a price of 50 stays owned and keeps 30.
        if (h.priceShardsHave < h.priceShards)
            h.isBought = false;
        else
            h.priceShardsHave %= h.priceShards;
        heroes[static_cast<std::size_t>(slot->shardsHeroId)] = h;
        // A second press must not give the same hero back again.
        if (slot->shardsToggle) slot->shardsToggle->isOn = false;
        slot->isPick = false;
    }
    // A hero given back no longer fights.
    afterRarityChange(rt);
    requestSave(rt);
    UpdateAltar();
    chest.endOpening();
}

}  // namespace tenfold
