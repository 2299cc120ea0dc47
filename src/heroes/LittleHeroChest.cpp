/*
 * Opens hero chests, singly or as packs bought with ore or gold. OpenChest draws a roster slot,
 * lets GiveShards add shards to a copy of that hero, and writes the copy back. openPack checks the
 * price, runs its OpenChest calls between beginOpening and endOpening, and takes the payment
 * before the listeners of OnOpened are told.
 */
#include "heroes/LittleHeroChest.h"

#include "combat/DropPopup.h"
#include "core/ChestRewards.h"
#include "core/FightCounters.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "goals/QuestsLog.h"
#include "heroes/HeroTexts.h"
#include "heroes/RarityRules.h"
#include "platform/Runtime.h"

namespace tenfold {

void LittleHeroChest::onCreated() {
    registerSingleton<LittleHeroChest>();
    // Only the registered instance listens; a second listener would open another chest for the
    // same signal.
    if (runtime().instance<LittleHeroChest>() != this) return;
    rewards_ = runtime().statics<ChestRewards>().openChest.connect([this] { OpenChest(); });
}

void LittleHeroChest::onDestroyed() {
    rewards_.disconnect();
}

void LittleHeroChest::OpenChest() {
    Runtime& rt = runtime();
    std::optional<std::int64_t> best;
    // A missing key stays an empty optional, which ChestHeroSlot can tell from a stored level of
    // 0.
    if (rt.prefs().hasKey(kBestSavedLevelKey)) best = rt.prefs().getInt(kBestSavedLevelKey, 0);
    const std::int32_t slot = ChestHeroSlot(best, rt.random().range(0, 100));
    auto& heroes = gameContext(rt).get<GameInfo>().Heroes;
    if (slot >= 0 && static_cast<std::size_t>(slot) < heroes.size()) {
        const std::int32_t before = heroes[static_cast<std::size_t>(slot)].priceShardsHave;
        Hero h = GiveShards(heroes[static_cast<std::size_t>(slot)]);
        // GiveShards returns the new total, so the gain is the difference: 12 shards before and 17
        // after record 5.
        lastOpened.push_back({slot, h.priceShardsHave - before});
        heroes[static_cast<std::size_t>(slot)] = std::move(h);
    }
    requestSave(rt);
}

Hero LittleHeroChest::GiveShards(Hero hero) {
    Runtime& rt = runtime();
    hero.priceShardsHave += ChestShards(rt.random().range(0, 100), hero.priceShards);
    // A chest given alone (a quest's or a gift's) is announced by a pop-up; a pack's or the altar's
    // are shown by the opening instead of a pile of pop-ups.
    if (DropPopup* popup = gameContext(rt).find<DropPopup>(); popup && !opening_)
        popup->CreatePopup(hero.nameId.empty() ? hero.name : heroText(rt, hero.nameId), hero.icon);
    return hero;
}

void LittleHeroChest::OpenChestType(std::int32_t type) {
    openPack(type, &Money::ore, &QuestsLog::boughtChestWithHeroesForOre);
}

void LittleHeroChest::OpenGoldChestType(std::int32_t type) {
    openPack(type, &Money::gold, &QuestsLog::boughtChestWithHeroesForGold);
}

void LittleHeroChest::openPack(std::int32_t type, SafeBigInt Money::*currency,
                               std::int32_t QuestsLog::*counter) {
    Runtime& rt = runtime();
    GameContext ctx(rt);
    GameInfo& game = ctx.get<GameInfo>();
    const std::optional<ChestPack> pack = chestPack(type);
    // An unknown type or a short purse leaves before the counter, roster or purse changes; a purse
    // holding exactly the price is enough.
    if (!pack || static_cast<BigNum>(game.money.*currency) < BigNum(pack->price)) return;
    ctx.get<QuestsLog>().*counter += pack->chests;
    beginOpening();
    for (std::int32_t i = 0; i < pack->chests; ++i) OpenChest();
    // The chests changed only the roster: the purse is taken from the game after them.
    Money purse = game.money;
    purse.add(currency, BigNum(-pack->price));
    game.money = purse;
    requestSave(rt);
    // Comes last, so listeners of OnOpened find the price already taken.
    endOpening();
}

}  // namespace tenfold
