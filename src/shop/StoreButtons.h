// The shop's product buttons and its panel. A button asks the store for its product
// (core/StoreRequests.h) and shows the product's price; the button of a hero owned already says so
// and takes no press. The shop panel holds the pause rule while it is open, as the payment is made
// from it.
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
    std::int32_t heroSlot = -1;    // the hero it grants alone, or -1
    SceneObject* owned = nullptr;  // shown once that hero is owned

    void onShown() override;
    void onAfterFrame() override;
    void Buy();
};

// A button of a hero the store grants alone: it also shows when the hero is owned.
class HeroStoreButton : public StoreButton {};

class StorePanel : public Component {
public:
    void onShown() override { pauseHold_.hold(runtime()); }
    void onHidden() override { pauseHold_.release(); }

private:
    PauseHold pauseHold_;
};

}  // namespace tenfold
