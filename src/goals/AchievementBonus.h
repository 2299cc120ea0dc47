// What the levels of an achievement give, as the achievements panel shows it. The fight applies the
// same values in its formulas (a test holds the two together).
#pragma once

#include <vector>

namespace tenfold {

struct AchievementBonus {
    enum class Kind { None, Damage, CritDamage, Silver };
    Kind kind = Kind::None;
    std::vector<long> values;  // levels 1..top: points of a percentage, or the silver factor
};

}  // namespace tenfold
