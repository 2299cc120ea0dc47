#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "core/SafeValues.h"

namespace tenfold {
namespace {

// Salts fill their whole range evenly and do not repeat a pattern, on every thread that writes.
TEST(Salts, SpreadOverTheWholeRangeOnEveryThread) {
    auto draw = [](std::set<std::int32_t>& salts) {
        for (int i = 0; i < 20000; ++i) salts.insert(SafeInt(i).salt);
    };
    std::set<std::int32_t> here, there;
    draw(here);
    std::thread other([&] { draw(there); });
    other.join();
    for (const auto* salts : {&here, &there}) {
        EXPECT_GE(*salts->begin(), -1'000'000);
        EXPECT_LE(*salts->rbegin(), 1'000'000);
        EXPECT_LT(*salts->begin(), -990'000);
        EXPECT_GT(*salts->rbegin(), 990'000);
        EXPECT_GT(salts->size(), 19'800u);  // 20 000 draws from two million values barely collide
        const auto negative =
            std::count_if(salts->begin(), salts->end(), [](std::int32_t s) { return s < 0; });
        EXPECT_NEAR(static_cast<double>(negative) / static_cast<double>(salts->size()), 0.5, 0.03);
    }
    std::vector<std::int32_t> common;
    std::set_intersection(here.begin(), here.end(), there.begin(), there.end(), std::back_inserter(common));
    EXPECT_LT(common.size(), 2000u);  // two threads draw streams of their own
}

}  // namespace
}  // namespace tenfold
