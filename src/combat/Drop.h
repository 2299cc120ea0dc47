// What a killed enemy yields: silver for every kill, entities from level 105 on.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "core/LootFlags.h"
#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

class Drop : public Component {
public:
    void onCreated() override { registerSingleton<Drop>(); }

    // One kill's silver, not added anywhere. `lvl` is accepted and not used.
    BigNum DropSilver(bool useProgress, const BigNum& enemyHP, std::int32_t lvl);
    // The entity drop check for enemy `lvlMob` of level `lvl`; adds to the purse itself.
    void DropEntities(std::int32_t lvl, std::int32_t lvlMob);

    static LootFlags& flags(Runtime& rt);
};

}  // namespace tenfold
