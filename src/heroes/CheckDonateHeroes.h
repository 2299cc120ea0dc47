// The card of the paid heroes' offers: shows the offers that fit the highest paid hero owned.
#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace tenfold {

class CheckDonateHeroes : public Component {
public:
    SceneObject *first = nullptr, *second = nullptr, *third = nullptr, *fours = nullptr, *fives = nullptr,
                *sixth = nullptr, *seventh = nullptr, *eighth = nullptr;

    void onShown() override { CheckHeroes(); }
    void CheckHeroes();
};

}  // namespace tenfold
