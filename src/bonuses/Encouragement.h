// The one-time encouragement: 300 gold when the player first closes its panel. The panel opens
// with the offers' check while the reward has not been paid.
#pragma once

#include "platform/Component.h"

namespace tenfold {

class Encouragement : public Component {
public:
    static constexpr long kGold = 300;
    // The panel's close button: pays the reward once ever, then closes the panel. A panel hidden
    // another way (the scene unloading at a quit) pays nothing.
    void Close();
};

}  // namespace tenfold
