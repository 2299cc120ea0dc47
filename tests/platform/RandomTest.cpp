/*
 * Holds the project's generator against std::mt19937, and skip() against drawing the same count
 * one by one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/Random.h"

namespace tenfold {
namespace {

TEST(Mt19937, GivesTheStandardSequence) {
    for (std::uint32_t seed : {0u, 1u, 5489u, 20261223u, 0xFFFFFFFFu}) {
        Mt19937 ours(seed);
        std::mt19937 standard(seed);
        // The generator renews its state of 624 words after 624 outputs, so 2000 outputs cross
        // three renewals and the 700 after reseeding cross one.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", output " << i;
        ours.seed(seed + 7);
        standard.seed(seed + 7);
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ(ours(), standard()) << "reseeded " << seed + 7 << ", output " << i;
    }
}

// A source that scripts its own draws, as the tests' sources do.
class CountingRandom : public Random {
public:
    // Counts, then passes on to the base, so overriding leaves the drawn values alone.
    int range(int a, int b) override {
        ++draws;
        return Random::range(a, b);
    }
    int draws = 0;
};

TEST(RandomSource, SkippedDrawsLeaveTheStateOfAsManyDraws) {
    for (auto [a, b, count] : {std::tuple{0, 3, 2000}, std::tuple{0, 1 << 30, 100}, std::tuple{-5, 7, 1}}) {
        Random drawn(9), skipped(9);
        for (int i = 0; i < count; ++i) drawn.range(a, b);
        skipped.skip(a, b, count);
        // Equal draws afterwards show equal states; the ranges cover a small, a very wide and a
        // negative one.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(drawn.range(0, 1000), skipped.range(0, 1000)) << a << ".." << b;
    }
    CountingRandom counting;
    counting.skip(0, 3, 40);
    EXPECT_EQ(counting.draws, 40);  // a source of its own is asked for every draw
}

}  // namespace
}  // namespace tenfold
