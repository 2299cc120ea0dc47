/*
 * Copies damage and purse values into their labels during the frame callbacks, rewriting a label
 * only when its value or the number format changed, or when its text is empty. What was last shown
 * is remembered in the components, so an unchanged frame costs just comparisons.
 */
#include "combat/Displays.h"
#include "core/GameContext.h"

#include <utility>

#include "core/DamageValues.h"
#include "core/GameInfo.h"
#include "core/NumberDisplay.h"
#include "platform/Runtime.h"

namespace tenfold {

void DisplayDamage::onFrame() {
    const DamageValues& v = runtime().statics<DamageValues>();
    if (const int format = static_cast<int>(chosen_.get(runtime().prefs())); format != shownFormat_) {
        // Resetting both remembered values to -1 forces the two texts to be written again in the
        // new format.
        shownFormat_ = format;
        shownDps_ = shownDpc_ = -1;
    }
    if (dpsText && (v.DPS != shownDps_ || dpsText->text.empty())) {
        ShowNumberOn(runtime(), dpsText, v.DPS);
        shownDps_ = v.DPS;
    }
    if (dpcText && (v.DPC != shownDpc_ || dpcText->text.empty())) {
        ShowNumberOn(runtime(), dpcText, v.DPC);
        shownDpc_ = v.DPC;
    }
}

void DisplayMoney::onAfterFrame() {
    const Money& m = gameContext(runtime()).get<GameInfo>().money;
    const SafeBigInt* currencies[7] = {&m.gold,  &m.ore,      &m.silver,          &m.entitie,
                                       &m.ether, &m.entities, &m.entitiesInactive};
    const int format = static_cast<int>(chosen_.get(runtime().prefs()));
    const bool newFormat = std::exchange(shownFormat_, format) != format;
    // Changes are worked out once, before any label is written, because currencies 5 and 6 each
    // feed two labels. Updating shown_ while writing the first would leave the second with its old
    // text.
    bool changed[7];
    for (int i = 0; i < 7; ++i) {
        changed[i] = newFormat || currencies[i]->masking() != shown_[i];
        if (changed[i]) shown_[i] = currencies[i]->masking();
    }
    // plain writes the number's full digits, while suffix goes through ShowNumberOn.
    auto plain = [&](Label* l, int i) {
        if (l && (changed[i] || l->text.empty())) l->text = static_cast<BigNum>(*currencies[i]).toString();
    };
    auto suffix = [&](Label* l, int i) {
        if (l && (changed[i] || l->text.empty()))
            ShowNumberOn(runtime(), l, static_cast<BigNum>(*currencies[i]));
    };
    plain(_gold, 0);
    plain(_ore, 1);
    suffix(_silver, 2);
    plain(_entitie, 3);
    plain(_ether, 4);
    suffix(_entitiesMain, 5);
    suffix(_entities, 5);
    suffix(_entitiesInactive, 6);
    suffix(_entitiesInactiveEv, 6);
}

}  // namespace tenfold
