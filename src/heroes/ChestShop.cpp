/*
 * Sells chest packs and plays back what was won. A pack button passes its type to LittleHeroChest,
 * whose OnOpened signal makes ChestOpening start at the first entry of lastOpened and show its
 * window. Next then walks that list by index, and a short routine holds the hero's part back until
 * the chest has brightened. The list is not copied, so each entry is read at the moment it is
 * shown.
 */
#include "heroes/ChestShop.h"

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "heroes/HeroTexts.h"
#include "heroes/LittleHeroChest.h"
#include "heroes/RarityRules.h"
#include "localization/TextKey.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr TextKey kShardsWon{"Chest_Shards"};

}  // namespace

void ChestPackButton::onFrame() {
    if (!button) return;
    const std::optional<ChestPack> pack = chestPack(type);
    const Money& money = gameContext(runtime()).get<GameInfo>().money;
    const BigNum have = gold ? static_cast<BigNum>(money.gold) : static_cast<BigNum>(money.ore);
    // A type without a pack keeps the button off, and the test order keeps the price of an empty
    // pack from being read.
    button->interactable = pack && have >= BigNum(pack->price);
}

void ChestPackButton::Buy() {
    LittleHeroChest& chest = gameContext(runtime()).get<LittleHeroChest>();
    if (gold)
        chest.OpenGoldChestType(type);
    else
        chest.OpenChestType(type);
}

void ChestOpening::onCreated() {
    LittleHeroChest& chest = gameContext(runtime()).get<LittleHeroChest>();
    // The callback captures this component, so onDestroyed has to disconnect it.
    opened_ = chest.OnOpened.connect([this] {
        index_ = 0;
        if (gameContext(runtime()).get<LittleHeroChest>().lastOpened.empty()) return;
        // Must come before showCurrent, which starts the burst only when the window is active in
        // the hierarchy.
        if (window) window->setActive(true);
        showCurrent();
    });
}

void ChestOpening::onDestroyed() {
    opened_.disconnect();
}

void ChestOpening::showCurrent() {
    Runtime& rt = runtime();
    const auto& opened = gameContext(rt).get<LittleHeroChest>().lastOpened;
    if (index_ >= opened.size()) return;
    const auto& heroes = gameContext(rt).get<GameInfo>().Heroes;
    const auto& o = opened[index_];
    const Hero& h = heroes.at(static_cast<std::size_t>(o.slot));
    if (heroIcon) heroIcon->picture = h.icon;
    if (heroName) heroName->text = h.nameId.empty() ? h.name : heroText(rt, h.nameId);
    if (shardsText)
        shardsText->text = heroText(rt, kShardsWon, std::to_string(o.shards)) + "  " +
                           std::to_string(h.priceShardsHave) + "/" + std::to_string(h.priceShards);
    if (countText) countText->text = std::to_string(index_ + 1) + "/" + std::to_string(opened.size());
    if (window && window->activeInHierarchy()) {
        if (reveal) reveal->setActive(false);
        // After a quick press the previous burst may still be running; left alone, it would reveal
        // this hero too early.
        if (isRoutineRunning(burst_)) stopRoutine(burst_);
        // When this component is inactive no burst is started, and the hero is shown at once
        // instead of staying hidden.
        if (isActive())
            burst_ = startRoutine(Burst());
        else if (reveal)
            reveal->setActive(true);
    }
}

Routine ChestOpening::Burst() {
    // The chest swells for a moment, then opens on the hero.
    for (int i = 0; i < 6; ++i) {
        // Opacity climbs from 0.4 to 0.9 in six steps, about 0.3 s in all.
        if (chest) chest->color = Color{1, 1, 1, 0.4f + 0.1f * static_cast<float>(i)};
        co_await waitReal(0.05);
    }
    if (chest) chest->color = Color{1, 1, 1, 1};
    if (reveal) reveal->setActive(true);
}

void ChestOpening::Next() {
    const auto& opened = gameContext(runtime()).get<LittleHeroChest>().lastOpened;
    // With three chests, index 2 is the last: 3 < 3 fails and the window closes.
    if (index_ + 1 < opened.size()) {
        ++index_;
        showCurrent();
        return;
    }
    if (window) window->setActive(false);
}

}  // namespace tenfold
