// Limited offers that appear at progress milestones. The fight and the save ask it to check for
// offers; the offers themselves (panels, store keys, pop-ups) are added with the shop.
#pragma once

#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

class Sales : public Component {
public:
    void onCreated() override { registerFirstInstance<Sales>(); }
    void CheckSales() { ++checks; }
    int checks = 0;  // how often an offer check was asked for
};

}  // namespace tenfold
