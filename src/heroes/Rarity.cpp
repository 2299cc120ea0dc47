#include "heroes/Rarity.h"

#include "core/GameSignals.h"

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/RarityRewards.h"
#include "core/SaveRequest.h"
#include "heroes/RarityChange.h"
#include "localization/RarityTitle.h"
#include "platform/Runtime.h"

namespace tenfold {

std::vector<Rar> Rarity::Candidates(const std::vector<Hero>& heroes) {
    std::vector<Rar> list;
    // Neither the tap hero nor the last hero of the roster; only heroes a step can still raise
    // (a step to 65 would take the rarity factor of the damage to 0).
    for (std::size_t j = 1; j + 1 < heroes.size(); ++j)
        if (heroes[j].lvlNow > 0 && heroes[j].rarity < kRarityTop)
            list.push_back({static_cast<std::int32_t>(j), heroes[j].rarity});
    return list;
}

void Rarity::FindLowerRarity() {
    Runtime& rt = runtime();
    const auto& heroes = gameContext(rt).get<GameInfo>().Heroes;
    rars = Candidates(heroes);
    rars = BubbleSort(std::move(rars));
    for (std::size_t s = 0; s < 3; ++s) {
        Image* icon = s < icons.size() ? icons[s] : nullptr;
        Label* rank = s < ranks.size() ? ranks[s] : nullptr;
        if (s < rars.size()) {
            const Hero& h = heroes[static_cast<std::size_t>(rars[s].id)];
            if (icon) icon->picture = h.icon;
            if (s < pales.size() && pales[s]) pales[s]->picture = h.pale;
            if (rank) rank->text = RarityTitle(rt, h.rarity);
        } else {
            if (icon && item) icon->picture = item->picture;
            if (rank) rank->text = " ";
        }
    }
}

void Rarity::UpgradeRarity(std::int32_t id) {
    Runtime& rt = runtime();
    if (id < 0 || static_cast<std::size_t>(id) >= rars.size()) return;
    auto& heroes = gameContext(rt).get<GameInfo>().Heroes;
    const auto slot = static_cast<std::size_t>(rars[static_cast<std::size_t>(id)].id);
    rars.clear();
    // The candidate may have changed since the panel opened (the sheet's own raise).
    object().setActive(false);
    if (slot < heroes.size() && heroes[slot].rarity < kRarityTop) {
        Hero h = heroes[slot];
        h.rarity += 1;
        heroes[slot] = h;
        afterRarityChange(rt);
        rt.statics<RarityRewards>().stepTaken.emit();  // the step is spent: saved with the hero
        requestSave(rt);
    }
}

void RarityRewardServer::onCreated() {
    Runtime& rt = runtime();
    offer_ = rt.statics<RarityRewards>().offerStep.connect([&rt](bool& opened) {
        Rarity* panel = rt.findComponent<Rarity>();
        if (!panel || Rarity::Candidates(gameContext(rt).get<GameInfo>().Heroes).empty()) return;
        if (panel->object().activeSelf()) panel->FindLowerRarity();
        panel->object().setActive(true);
        opened = true;
    });
    // A daily-boss kill's free step (taken on the boss's reward panel) opens the same panel.
    freeStep_ = rt.statics<GameSignals>().freeRarityStep.connect(
        [&rt] { rt.statics<RarityRewards>().OfferFreeStep(); });
}

}  // namespace tenfold
