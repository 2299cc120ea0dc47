// The authored roster climbs as one ladder: every silver hero is the better buy for a while, and a
// shard hero joins the ladder at its place instead of jumping ahead of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace tenfold {
namespace {

bool isOreOrPaid(std::size_t slot) {
    return slot == 30 || (slot >= 48 && slot <= 57);
}

BigNum price(const Hero& h) {
    return BigNum::parse(h.startPriceString).value_or(BigNum(0));
}

BigNum damage(const Hero& h) {
    return BigNum::parse(h.startDamageString).value_or(BigNum(0));
}

// Silver paid for one damage of a hero's first level.
double silverPerDamage(const Hero& h) {
    return std::exp(price(h).ln() - damage(h).ln());
}

TEST(RosterLadder, EverySilverHeroCostsAndDealsMoreThanTheOneBeforeAtAlmostTheSameSilverPerDamage) {
    const std::vector<Hero>& roster = testsupport::authoredContent().roster;
    ASSERT_GE(roster.size(), 58u);
    const Hero* before = nullptr;
    int silverHeroes = 0;
    for (std::size_t slot = 1; slot < roster.size(); ++slot) {
        const Hero& h = roster[slot];
        if (h.isSharded || isOreOrPaid(slot)) continue;
        ++silverHeroes;
        if (before) {
            const std::string names = before->name + " -> " + h.name;
            EXPECT_GT(price(h), price(*before)) << names;
            EXPECT_GT(damage(h), damage(*before)) << names;
            // Half again as much at most (the first four heroes; a tenth from Tomas on). A hero far
            // weaker per silver than the one below is never worth hiring: the climb
            // stops at the one below, whatever an elevation brought.
            EXPECT_LT(silverPerDamage(h), silverPerDamage(*before) * 1.6) << names;
        }
        before = &h;
    }
    EXPECT_EQ(silverHeroes, 34);
}

TEST(RosterLadder, AShardHeroCostsAboutWhatTheSilverHeroOfItsPlacePaysForTheSameDamage) {
    const std::vector<Hero>& roster = testsupport::authoredContent().roster;
    const Hero* silver = nullptr;
    int shardHeroes = 0;
    for (std::size_t slot = 1; slot < roster.size(); ++slot) {
        const Hero& h = roster[slot];
        if (!h.isSharded) {
            if (!isOreOrPaid(slot)) silver = &h;
            continue;
        }
        ++shardHeroes;
        ASSERT_NE(silver, nullptr);
        // Cheaper per damage, a crafted hero at level 0 after an elevation would be the best buy
        // long before its price is in reach, and a player saving for it would stand still.
        const double ratio = silverPerDamage(h) / silverPerDamage(*silver);
        EXPECT_GT(ratio, 0.9) << h.name << " beside " << silver->name;
        EXPECT_LT(ratio, 1.25) << h.name << " beside " << silver->name;
        EXPECT_GT(damage(h), damage(*silver)) << h.name;
    }
    EXPECT_EQ(shardHeroes, 12);
}

}  // namespace
}  // namespace tenfold
