// The shop's product buttons and its panel. A button asks the store for its product
// (core/StoreRequests.h) and shows the product's price; the button of a product that would gain
// nothing (its heroes all owned already, a subscription that runs) says so and takes no press. The shop panel
// holds the pause rule while it is open, as the payment is made from it.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/PauseHold.h"
#include "platform/Component.h"

namespace tenfold {

class Label;

class StoreButton : public Component {
public:
    std::string productId;
    Label* price = nullptr;
    std::int32_t heroSlot = -1;    // the hero it grants alone, or -1: the product's own heroes
    SceneObject* owned = nullptr;  // shown while a purchase would gain nothing ("Owned", "Active")

    void onShown() override;
    void onAfterFrame() override;
    void Buy();

private:
    bool wouldGainNothing();
};

// A button of a hero the store grants alone.
class HeroStoreButton : public StoreButton {};
// A button of a product that can gain nothing for a while (a hero pack, a subscription), with its
// marker.
class MarkedStoreButton : public StoreButton {};

class StorePanel : public Component {
public:
    void onShown() override { pauseHold_.hold(runtime()); }
    void onHidden() override { pauseHold_.release(); }

private:
    PauseHold pauseHold_;
};

}  // namespace tenfold
