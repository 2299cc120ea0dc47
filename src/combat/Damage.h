// The damage model: damage per second of the hired heroes and damage per click of the tap hero,
// with every bonus of heroes, artifacts, achievements, VIP, entities, skills and boosts.
// The values and skill flags live in DamageValues; a recount is asked for by whoever changes
// something they depend on.
#pragma once

#include <vector>

#include "core/BigNum.h"
#include "core/DamageValues.h"
#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

class GameInfo;
class ProgressInfo;
class VipSystem;

class Damage : public Component {
public:
    void onCreated() override { registerSingleton<Damage>(); }

    BigNum RecountDPS();
    BigNum RecountDPС();  // the С is Cyrillic, as the rules spell it

    static BigNum GetStaticModifierRarity(std::int32_t heroRarity);
    static BigNum GetStaticModifierSkills(std::int32_t heroLvl);
    BigNum DamageVipBuff() const;
    BigNum DamageBuff() const;
    BigNum DPCBuff() const;

    // The shared values, for readers that hold the runtime.
    static DamageValues& values(Runtime& rt);

private:
    GameInfo& game() const;
    ProgressInfo& progress() const;
    // A hero's modifier (rarity times level step, plus one) as last counted for its slot: the
    // recount at every level bought takes a power only for the hero whose step or rarity changed.
    struct HeroModifier {
        std::int32_t rarity = -1, lvl = -1;
        BigNum mod;
    };
    const BigNum& heroModifier(std::size_t slot, std::int32_t rarity, std::int32_t lvl);
    std::vector<HeroModifier> modifiers_;
};

// Recounts through the game's damage model.
BigNum RecountDPS(Runtime& rt);
BigNum RecountDPC(Runtime& rt);

}  // namespace tenfold
