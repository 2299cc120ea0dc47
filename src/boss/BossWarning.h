// The Boss tab's warning before an attempt that cannot win: 30 s of the heroes' DPS and of DPC at
// the player's tap rate of the last minute (5 a second before the first tap) against the next
// boss's HP. Critical hits and skills are left out. While the attempt looks lost, the warning
// stands in place of the panel's note (its label is empty otherwise); it is checked when the panel
// opens and every second.
#pragma once

#include "core/BigNum.h"
#include "platform/Component.h"

namespace tenfold {

class Label;
class SceneObject;

class BossWarning : public Component {
public:
    static constexpr double kTapsBeforeAny = 5;

    Label* warningText = nullptr;
    SceneObject* note = nullptr;  // the note the warning replaces

    void onShown() override;
    void Check();

    // The damage an attempt is expected to deal.
    static BigNum ExpectedDamage(const BigNum& dps, const BigNum& dpc, double tapsPerSecond);
};

}  // namespace tenfold
