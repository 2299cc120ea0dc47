// The driver's `set` step and the state JSON for the skills' end moments, the elevation counters
// and the artifact draws.
#include "artifacts/ArtifactDraws.h"
#include "devtools/GameState.h"
#include "skills/FlagSkills.h"
#include "skills/SkillSceneFixture.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

class SkillStateTest : public SkillSceneFixture {};

TEST_F(SkillStateTest, SetReachesTheMomentsTheCountersAndTheDrawsAndStateShowsThem) {
    start();
    std::string error;
    ASSERT_TRUE(devtools::applySet(rt(), json::parse(R"({"skills": {"NaturalSprout": "2026-01-01 12:10:02"},
                                                   "elevation": {"elevations": 3, "elevationsInfo": 2},
                                                   "artifactDraw": {"count": 4}})"),
                                   error))
        << error;
    // The 0.6 s run outlasts the 0.5 s a shown skill takes to read its moment.
    rt().runFor(0.6);  // the skill on screen reads its new moment
    const json state = devtools::stateToJson(rt());
    EXPECT_EQ(state["skills"]["NaturalSprout"], "2026-01-01 12:10:02");
    EXPECT_EQ(state["elevations"], 3);
    EXPECT_EQ(state["elevationsInfo"], 2);
    EXPECT_EQ(state["artifactDraw"]["count"], 4);
    // The step named only a count, so the offer stays at -1.
    EXPECT_EQ(state["artifactDraw"]["offer"], -1);
    EXPECT_EQ(state["skillEffects"]["NaturalSprout"], false);
    EXPECT_EQ(info().Artifacts[14].lvlMax, 1u);
    // With a clock that began at 12:00:00, start() has moved it to 12:00:02, so 12:10:02 lies 600
    // s ahead; the 1 s tolerance absorbs the frames run since the set.
    EXPECT_NEAR(skill<NaturalSprout>().callDown.totalSeconds(), 600, 1.0);
}

TEST_F(SkillStateTest, ABadValueIsRefusedAndChangesNothing) {
    start();
    const std::string before = stored("NaturalSproutTime");
    // Each step breaks one rule: an unreadable moment, an unknown skill, a negative counter, then
    // a count and an offer out of range.
    const char* bad[] = {R"({"skills": {"NaturalSprout": "soon"}})",
                         R"({"skills": {"Teleport": "2026-01-01 12:00:00"}})",
                         R"({"elevation": {"elevations": -1}})", R"({"artifactDraw": {"count": 13}})",
                         R"({"artifactDraw": {"offer": 15}})"};
    for (const char* step : bad) {
        // A fresh string for each step, so an earlier message cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(devtools::applySet(rt(), json::parse(step), error)) << step;
        EXPECT_FALSE(error.empty()) << step;
    }
    // The steps share one game with no reset between them, so a value written by a refused step
    // would still show here.
    EXPECT_EQ(stored("NaturalSproutTime"), before);
    EXPECT_EQ(info().elevations, 0);
    EXPECT_EQ(rt().statics<ArtifactDraws>().artifactCount, 0);
}

}  // namespace
}  // namespace tenfold::testing
