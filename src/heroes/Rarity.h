// The rarity reward panel: after a daily-boss kill it offers the three owned heroes of lowest
// rarity, and the one the player picks gains a rarity for free. One pick, then the panel closes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Hero.h"
#include "heroes/RarityRules.h"
#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class Rarity : public Component {
public:
    std::vector<Image*> icons;  // three
    std::vector<Image*> pales;
    std::vector<Label*> ranks;
    Image* item = nullptr;  // the picture of a slot without a hero
    std::vector<Rar> rars;

    void onShown() override { FindLowerRarity(); }
    void onHidden() override { rars.clear(); }

    // The heroes a free step can raise, in roster order.
    static std::vector<Rar> Candidates(const std::vector<Hero>& heroes);
    void FindLowerRarity();
    void UpgradeRarity(std::int32_t id);
    static std::vector<Rar> BubbleSort(std::vector<Rar> list) { return tenfold::BubbleSort(std::move(list)); }
};

// Serves core/RarityRewards.h from the game's object: opens the scene's reward panel.
class RarityRewardServer : public Component {
public:
    void onCreated() override;

private:
    Connection offer_;
    Connection freeStep_;
};

}  // namespace tenfold
