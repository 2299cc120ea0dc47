/*
 * Copies the fight, purse and boss read-outs into one plain record, and turns big numbers into
 * logarithms and short text for output.
 */
#include "autoplay/Sample.h"

#include <cmath>
#include <cstdio>

#include "boss/BossRules.h"
#include "core/DamageValues.h"
#include "core/FightCounters.h"
#include "core/GameInfo.h"

namespace tenfold::autoplay {

Sample Sample::read(Runtime& rt, double hours) {
    Sample s;
    s.hours = hours;
    const FightCounters& fight = rt.statics<FightCounters>();
    s.lvl = fight.lvl;
    s.lvlMax = fight.lvlMax;
    const DamageValues& damage = rt.statics<DamageValues>();
    s.DPS = damage.DPS;
    s.DPC = damage.DPC;
    // Without a GameInfo instance the purse, elevation, artifact and hero fields keep their
    // defaults.
    if (GameInfo* info = rt.instance<GameInfo>()) {
        s.silver = info->money.silver;
        s.entities = info->money.entities;
        s.entitiesInactive = info->money.entitiesInactive;
        s.gold = info->money.gold;
        s.elevations = info->elevations;
        for (const Artifact& a : info->Artifacts) s.artifactsOwned += a.lvlNow > 0 ? 1 : 0;
        for (const Hero& h : info->Heroes) s.heroLevels += h.lvlNow;
    }
    s.bossLvl = boss::StoredLevel(rt.prefs());
    return s;
}

double log10Of(const BigNum& value) {
    if (value < BigNum(1)) return 0;
    // The natural logarithm divided by ln 10 gives log10: for 1000, 6.908 / 2.303 = 3.
    return value.ln() / std::log(10.0);
}

std::string scientific(const BigNum& value) {
    if (value == BigNum(0)) return "0";
    if (value < BigNum(0)) return "-" + scientific(BigNum(0) - value);
    const double exponent10 = log10Of(value);
    double exponent = std::floor(exponent10);
    double mantissa = std::pow(10.0, exponent10 - exponent);
    // A mantissa of 9.995 or more would print as 10.00, so 999700, with mantissa 9.997, becomes
    // 1.00e+6.
    if (mantissa >= 9.995) mantissa /= 10, exponent += 1;  // rounding up to the next power
    char text[48];
    std::snprintf(text, sizeof text, "%.2fe%+.0f", mantissa, exponent);
    return text;
}

}  // namespace tenfold::autoplay
