// A row of the boosts panel: the boost's time left (or that it is not running) and its buy button,
// which the registered Bonuses serves.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace tenfold {

class Label;

class BoostRow : public Component {
public:
    std::int32_t boost = 0;  // 0 the silver boost, 1 the damage boost
    Label* timeText = nullptr;

    void onShown() override;
    void onHidden() override;
    void Buy();
    void Refresh();
};

// The offer pop-up's buy button: asks the store for the offer's product.
class SaleOffer : public Component {
public:
    std::string product;           // "sale_1" .. "sale_4"
    Label* messageText = nullptr;  // says so when the store cannot take the purchase now

    void onShown() override;
    void Buy();
};

}  // namespace tenfold
