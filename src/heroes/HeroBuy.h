// An ore offer: sells one ore hero once, at its price, at level 1; the offer hides once the hero
// is owned.
#pragma once

#include <cstdint>

#include "core/BigNum.h"

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class HeroLvlCount;

class HeroBuy : public Copyable<HeroBuy> {
public:
    std::int32_t heroIdBlock = 0;  // the roster slot of the hero it sells
    Label* heroName = nullptr;
    Label* priceText = nullptr;
    Image* icon = nullptr;
    Image* pale = nullptr;
    SceneObject* buyButton = nullptr;
    HeroLvlCount* heroLvlCount = nullptr;  // shows the hero's row once bought

    void onShown() override;

    void Buy(std::int32_t heroId);
    // The ore price of a hero; 0 for a hero that is not sold for ore.
    static std::int32_t OrePrice(std::int32_t heroId);

    // Fills the card for its hero and connects the buy button.
    void setUp();
    // The hero's name in the player's language, its portrait and frame.
    void refreshTexts();
    // The buy button greys out while the purse holds less ore than the price.
    void showAffordable(const BigNum& ore);
    void remapReferences(const ReferenceMap& map) override;
};

}  // namespace tenfold
