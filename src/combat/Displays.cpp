#include "combat/Displays.h"

#include "combat/DamageValues.h"
#include "core/BigNumText.h"
#include "core/GameInfo.h"
#include "platform/Runtime.h"

namespace tenfold {

void DisplayDamage::onFrame() {
    const DamageValues& v = runtime().statics<DamageValues>();
    if (dpsText) dpsText->text = BigNumToString(v.DPS);
    if (dpcText) dpcText->text = BigNumToString(v.DPC);
}

void DisplayMoney::onAfterFrame() {
    GameInfo* game = runtime().instance<GameInfo>();
    if (!game) return;
    const Money& m = game->money;
    auto plain = [](Label* l, const SafeBigInt& v) {
        if (l) l->text = static_cast<BigNum>(v).toString();
    };
    auto suffix = [](Label* l, const SafeBigInt& v) {
        if (l) l->text = BigNumToString(static_cast<BigNum>(v));
    };
    plain(_gold, m.gold);
    plain(_ore, m.ore);
    suffix(_silver, m.silver);
    plain(_entitie, m.entitie);
    plain(_ether, m.ether);
    suffix(_entitiesMain, m.entities);
    suffix(_entities, m.entities);
    suffix(_entitiesInactive, m.entitiesInactive);
    suffix(_entitiesInactiveEv, m.entitiesInactive);
}

}  // namespace tenfold
