// Hero chests: each gives shards of one hero drawn by the band of the best level ever reached.
// One process-wide instance on the game's object serves the packs of the chest shop, the altar and
// the chest rewards of core/ChestRewards.h; every chest reads the game's roster and draws from the
// runtime's random source.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Hero.h"
#include "core/Money.h"
#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class QuestsLog;

class LittleHeroChest : public Component {
public:
    // What one chest gave: the hero's roster slot and the shards added.
    struct Opening {
        std::int32_t slot = 0;
        std::int32_t shards = 0;
    };
    // The chests of the last pack or conversion, in order, for the opening on screen.
    std::vector<Opening> lastOpened;
    // Raised after a pack or a conversion opened its chests (not for single reward chests).
    Signal<> OnOpened;

    void onCreated() override;
    void onDestroyed() override;

    void OpenChest();
    void OpenChestType() { OpenChest(); }
    // The ore packs (type 0, 1, 2: 1, 5 or 25 chests); any other type changes nothing.
    void OpenChestType(std::int32_t type);
    void OpenGoldChestType(std::int32_t type);
    Hero GiveShards(Hero hero);

    // Begins a run of chests that the opening on screen shows one by one (no pop-ups meanwhile);
    // ends it with OnOpened.
    void beginOpening() {
        lastOpened.clear();
        opening_ = true;
    }
    void endOpening() {
        opening_ = false;
        OnOpened.emit();
    }

private:
    void openPack(std::int32_t type, SafeBigInt Money::*currency, std::int32_t QuestsLog::*counter);
    Connection rewards_;
    bool opening_ = false;
};

}  // namespace tenfold
