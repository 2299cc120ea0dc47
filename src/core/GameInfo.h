// The player's possessions: the hero roster, the artifacts, the purse, the rarity frames and the
// two elevation counters. One registered instance per process; other components read and change
// its records directly (copy a record, change the copy, write it back to the same slot).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Artifact.h"
#include "core/Hero.h"
#include "core/Money.h"
#include "platform/Component.h"

namespace tenfold {

class GameInfo : public Component {
public:
    std::vector<std::function<void()>> OnDPSChange;  // for the scene's listeners; rules never raise it
    std::vector<std::function<void()>> OnDPCChange;
    std::vector<Hero> Heroes;
    std::vector<Artifact> Artifacts;
    Money money;
    std::vector<std::string> pales;  // rarity frame pictures, one per tier (11)
    std::int32_t elevations = 0;
    std::int32_t elevationsInfo = 0;

    void onCreated() override;

    void DamageStringUpdate();
    void MaxLvlUpdate();
    void RarityPale();

    static std::string RarityTxt(int rarity);
    static int RarityTier(int rarity);
    static std::int32_t RarityLvlMax(int rarity);
    // The cap of the highest rarity: no hero levels past it.
    static std::int32_t TopHeroLevel();
};

}  // namespace tenfold
