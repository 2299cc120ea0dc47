// What a killed enemy yields: silver for every kill, entities from level 105 on.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "core/LootFlags.h"
#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

// What a kill's silver depends on besides the enemy's HP, read from the game at one moment: the
// silver hero, the silver artifact, and the product of the plain multipliers (the purchase
// artifact, the two silver achievements, VIP, gnome stinginess, the money bonus).
struct SilverRates {
    bool silverHero = false;
    BigNum artifactFactor;        // 3 x the silver artifact's level + 100; 0 while it is not owned
    std::int64_t multiplier = 1;  // at most 1000 x 11 x 11 x 11 x 4
    // One kill's silver for an enemy of that HP.
    BigNum of(const BigNum& enemyHP) const;
    // The same into `out`, which may not be `enemyHP` (no allocation once `out` has grown).
    void of(mpz_srcptr enemyHP, mpz_ptr out) const;
};

class Drop;

// Entity checks made one after another with nothing else between them (a walk without a screen):
// each check draws as DropEntities does, while its effects (the drop markers, the purse and the
// entities counter) are gathered and applied once by apply(). The store's markers are read at the
// first check, which writes the missing ones as 104.
// The store's markers: the last level whose fifth enemy and whose boss dropped entities.
inline constexpr const char* kEntitiesDropKey = "isEntitiesDrop";
inline constexpr const char* kEntitiesDropBossKey = "isEntitiesDropBoss";
inline constexpr std::int32_t kEntitiesDropStart = 104;  // a new game's, and after a reset or an elevation

class EntityDrops {
public:
    explicit EntityDrops(Drop& drop) : drop_(drop) {}
    void check(std::int32_t lvl, std::int32_t lvlMob);
    // The same check `times` times in a row; once the enemy's marker has reached the level a check
    // is a draw alone.
    void checkRepeated(std::int32_t lvl, std::int32_t lvlMob, std::int64_t times);
    void apply();

private:
    struct Marker {
        const char* key;
        std::int32_t level = 0;
        bool dirty = false;
    };
    void readMarkers();
    Marker* markerOf(std::int32_t lvlMob);

    Drop& drop_;
    bool read_ = false;
    Marker normal_{kEntitiesDropKey};
    Marker boss_{kEntitiesDropBossKey};
    bool dropped_ = false;
    BigNum gained_;
};

class Drop : public Component {
public:
    void onCreated() override { registerSingleton<Drop>(); }

    // One kill's silver, not added anywhere. `lvl` is accepted and not used.
    BigNum DropSilver(bool useProgress, const BigNum& enemyHP, std::int32_t lvl);
    // The entity drop check for enemy `lvlMob` of level `lvl`; adds to the purse itself.
    void DropEntities(std::int32_t lvl, std::int32_t lvlMob);

    // The multipliers of DropSilver as the game has them now.
    SilverRates silverRates();

    static LootFlags& flags(Runtime& rt);
    // Both markers back to their start in the store (the full reset, an elevation).
    static void ResetEntityMarkers(Runtime& rt);
};

}  // namespace tenfold
