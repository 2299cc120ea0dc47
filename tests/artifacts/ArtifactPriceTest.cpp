// What a press of an artifact's row costs and how many levels it buys, and the draws' prices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "artifacts/ArtifactPrices.h"
#include "core/ContentError.h"
#include "support/GameFixture.h"

namespace tenfold::testing {
namespace {

using testsupport::authoredContent;

// Checks the price rules on the authored content without starting a game. price() takes a copy of
// an authored artifact from record(), with its level and perhaps its cap replaced, and passes it
// with the shared price table to CalculateArtifactPrice. The number of levels a step buys and the
// draw prices are asked for directly, and the last test reads a broken file of its own.
const ArtifactPrices& prices() {
    return *authoredContent().find<ArtifactPrices>();
}

// Works on a copy, so the content shared by the tests keeps its values. An lvlMax of 0 means the
// authored cap, so a cap of 0 cannot be asked for here.
Artifact record(std::size_t index, std::uint64_t lvlNow, std::uint64_t lvlMax = 0) {
    Artifact a = authoredContent().artifacts.at(index);
    a.lvlNow = lvlNow;
    if (lvlMax) a.lvlMax = lvlMax;
    return a;
}

// lvlNow is the level owned and the price starts at the one after it: price(0, 0, x1) is the price
// of level 1.
BigNum price(std::size_t index, std::uint64_t lvlNow, int step, std::uint64_t lvlMax = 0) {
    return CalculateArtifactPrice(prices(), record(index, lvlNow, lvlMax), index, lvlNow + 1, step);
}

// The order matters: the values 0 to 3 are passed as the step number.
enum Step { x1, x10, x25, x100 };

TEST(ArtifactPrice, TheWorkedExamples) {
    struct Case {
        std::size_t artifact;
        std::uint64_t level;  // the level bought
        int step;
        long expected;
    };
    // {0, 10, x1, 50} is level 10 alone, while {0, 1, x10, 234} is levels 1 to 10 together.
    const Case cases[] = {{0, 1, x1, 2},    {0, 2, x1, 5},    {0, 10, x1, 50}, {4, 1, x1, 10},
                          {4, 2, x1, 26},   {4, 10, x1, 251}, {8, 1, x1, 15},  {8, 2, x1, 35},
                          {8, 10, x1, 266}, {0, 1, x10, 234}, {14, 1, x1, 1},  {13, 1, x1, 300}};
    for (const Case& c : cases)
        EXPECT_EQ(price(c.artifact, c.level - 1, c.step), c.expected)
            << "artifact " << c.artifact << " level " << c.level << " step " << c.step;
}

TEST(ArtifactPrice, NearTheCapEveryStepBuysAndPricesOnlyTheLevelsLeft) {
    // Levels 48, 49 and 50, each priced alone.
    const BigNum threeLevels = price(0, 47, x1) + price(0, 48, x1) + price(0, 49, x1);
    for (int step : {x10, x25, x100}) {
        EXPECT_EQ(ArtifactStepLevels(step, 47, 50), 3u) << step;
        // Summed before the fraction is dropped, so at most a unit or two above the sum of the parts.
        const BigNum p = price(0, 47, step);
        EXPECT_GE(p, threeLevels) << step;
        EXPECT_LE(p, threeLevels + BigNum(2)) << step;
    }
    EXPECT_EQ(ArtifactStepLevels(x1, 49, 50), 1u);
    EXPECT_EQ(ArtifactStepLevels(x10, 20, 50), 10u);
}

TEST(ArtifactPrice, ArtifactFiveCostsOneALevel) {
    EXPECT_EQ(price(5, 0, x1), 1);
    EXPECT_EQ(price(5, 0, x10), 10);
    // The cap is raised to 200 so that all 100 levels fit. From 195 only five are left, at one
    // each.
    EXPECT_EQ(price(5, 0, x100, 200), 100);
    EXPECT_EQ(price(5, 195, x100, 200), 5);
}

TEST(ArtifactPrice, ALevelAboveItsCapHasNoLevelsLeftAtAnyStep) {
    for (int step : {x1, x10, x25, x100}) EXPECT_EQ(ArtifactStepLevels(step, 60, 50), 0u) << step;
    EXPECT_EQ(price(3, 60, x100, 50), 0);
    // Without a check, 0 - UINT64_MAX wraps round to 1 and would offer one level.
    EXPECT_EQ(ArtifactStepLevels(x100, UINT64_MAX, 0), 0u);
}

TEST(ArtifactPrice, APurchaseArtifactAsksTheOneLevelPriceAtEveryStep) {
    for (int step : {x1, x10, x25, x100}) {
        // Level 4 is the next one, and its price is its number times 500.
        EXPECT_EQ(price(12, 3, step), 4 * 500) << step;
        EXPECT_EQ(price(13, 0, step), 300) << step;
    }
}

TEST(ArtifactPrice, DrawPricesByTheCountAndNoneOutsideTheTable) {
    EXPECT_EQ(prices().drawPrice(0), 2);
    EXPECT_EQ(prices().drawPrice(11), 50000);
    EXPECT_EQ(prices().redrawPrice(10), 17500);
    EXPECT_EQ(prices().redrawPrice(11), 0);
    // Valid counts run from 0 to 11. Outside them there is no price at all, unlike the 0 stored
    // for another offer on the last draw.
    for (std::int64_t bad : {-1, 12, 40}) {
        EXPECT_FALSE(prices().drawPrice(bad)) << bad;
        EXPECT_FALSE(prices().redrawPrice(bad)) << bad;
    }
}

TEST(ArtifactPrice, ABrokenPriceFileNamesItsField) {
    const std::string dir = ::testing::TempDir() + "/artifact-prices";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir + "/artifact-prices.json") << R"({"levels": [], "draws": [1, 2], "redraws": []})";
    try {
        ArtifactPrices::read(dir);
        FAIL() << "read a broken file";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("draws"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tenfold::testing
