// The autoplayer elevates only once the cycle's climb has stalled for three hours and the
// entities collected since the last elevation would raise the entities' bonus by half; a climb
// that still goes on is never left, however many entities it has collected.
#include <gtest/gtest.h>

#include "autoplay/ElevationChore.h"
#include "core/GameInfo.h"

namespace tenfold::testing {
namespace {

using autoplay::ElevationChore;

TEST(ElevationChore, ElevatesOnlyOnceTheCycleStalledAndTheEntitiesPay) {
    struct Case {
        int kept, collected;
        double hoursSinceCycleBestRose;
        bool elevates;
    };
    const Case cases[] = {
        {0, 5, 3, true},        // the bonus 10 tenths -> 15: half as much again, stalled three hours
        {0, 4, 30, false},      // stalled, but the elevation would not pay
        {90, 49, 10, false},    // bonus 100 -> 149
        {90, 50, 10, true},     // bonus 100 -> 150
        {0, 1000, 2.9, false},  // entities a hundredfold, but the cycle still climbs
        {90, 500, 0, false},    // a new best level of this cycle just now
    };
    for (const Case& c : cases) {
        GameInfo info;
        info.money.entities = c.kept;
        info.money.entitiesInactive = c.collected;
        autoplay::PlayContext context;
        context.secondsSinceCycleBestRose = c.hoursSinceCycleBestRose * 3600;
        EXPECT_EQ(ElevationChore::worthElevating(info, context), c.elevates)
            << c.kept << " kept, " << c.collected << " collected, " << c.hoursSinceCycleBestRose << " h";
    }
}

}  // namespace
}  // namespace tenfold::testing
