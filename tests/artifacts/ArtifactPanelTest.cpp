// The artifacts panel as the player uses it: the rows' level buttons, the step selector and the
// paid draw with its offer.
#include "artifacts/ArtifactBuyPanel.h"
#include "artifacts/ArtifactDraws.h"
#include "artifacts/ArtifactLvlCount.h"
#include "artifacts/ArtifactRandom.h"
#include "combat/Damage.h"
#include "persistence/Reseter.h"
#include "skills/SkillSceneFixture.h"

namespace tenfold::testing {
namespace {

// Drives the artifacts panel in a running game: tests press objects by their path in the scene,
// then check labels, active flags, stored preferences and the artifact records. They call open()
// to start the game and switch to the tab, and use setLevel, setCurrency and selectStep to reach
// the state they need. A draw pays and leaves an offer, and only taking that offer raises the
// level and the draw count. Where a button is hidden or disabled, tests also call the component
// behind it, so the rule is checked apart from the button.
constexpr const char* kPanel = "Canvas/Panels/Artifacts";
constexpr const char* kOffer = "Canvas/Panels/ArtifactOffer";
constexpr const char* kDraw = "Canvas/Panels/Artifacts/Draw";
constexpr const char* kStep = "Canvas/Panels/Artifacts/Step";
constexpr const char* kTake = "Canvas/Panels/ArtifactOffer/Box/Take";
constexpr const char* kAnother = "Canvas/Panels/ArtifactOffer/Box/Change";
// Artifacts 12 and 13 are left out because they are bought rather than drawn. Artifact 14 is in
// the list, but it cannot be offered before the first elevation.
constexpr std::size_t kDrawList[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};

std::string row(std::size_t artifact) {
    return std::string(kPanel) + "/List/Artifact" + std::to_string(artifact);
}

class ArtifactPanelTest : public SkillSceneFixture {
public:
    // The frame after the press lets the panel settle before a test reads it. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void open() {
        start();
        ASSERT_TRUE(press("Canvas/Tabs/Artifacts"));
        rt().frame(1.0 / 60);
    }
    // Writes the level straight into the record: nothing is paid and no draw is counted, so
    // artifactCount stays 0 even after ownAllBut.
    void setLevel(std::size_t artifact, std::uint64_t level) {
        Artifact a = info().Artifacts.at(artifact);
        a.lvlNow = level;
        info().Artifacts[artifact] = a;
        rt().frame(1.0 / 60);  // the rows follow
    }
    std::uint64_t level(std::size_t artifact) { return info().Artifacts.at(artifact).lvlNow; }
    ArtifactDraws& draws() { return rt().statics<ArtifactDraws>(); }
    // Owns every artifact of the draw but `left`, so the draw can only offer that one.
    void ownAllBut(std::size_t left) {
        for (std::size_t a : kDrawList)
            if (a != left) setLevel(a, 1);
    }
    // The selector goes round x1, x10, x25, x100 as steps 0 to 3, so three presses at most reach
    // the step asked for. A step outside 0 to 3 would never match, and the loop would not end.
    void selectStep(int step) {
        while (skill<ArtifactLvlCount>().lvlStat != step) ASSERT_TRUE(press(kStep));
    }
    bool offerShown() { return object(kOffer).activeSelf(); }
};

TEST_F(ArtifactPanelTest, ARowLevelsWithEntitiesAndStopsAtItsCap) {
    open();
    setLevel(0, 47);
    setCurrency(&Money::entities, 1000000);
    selectStep(2);  // x25, three levels left
    EXPECT_EQ(label("Canvas/Panels/Artifacts/Step/Label").text, "x25");
    // Takes the first level to be bought, 48, not the level owned. It is worked out before the
    // press, while levels 48 to 50 are still unbought.
    const BigNum price = skill<ArtifactBuyPanel>().CalculatePrice(48, 0);
    ASSERT_TRUE(press(row(0) + "/Upgrade"));
    EXPECT_EQ(level(0), 50u);
    EXPECT_EQ(entities(), BigNum(1000000) - price);
    EXPECT_EQ(label(row(0) + "/Level").text, "50/50");
    // At the cap the upgrade button gives way to the hint.
    EXPECT_FALSE(object(row(0) + "/Upgrade").activeSelf());
    EXPECT_TRUE(object(row(0) + "/MaxHint").activeSelf());
}

TEST_F(ArtifactPanelTest, ALevelAboveItsCapBuysNothingAtAnyStep) {
    open();
    // Levels are unsigned, so a plain 50 - 60 would wrap to a huge number and leave the full step
    // of ten levels on sale.
    setLevel(3, 60);  // above its cap of 50, as a damaged store or a lowered cap leaves it
    setCurrency(&Money::entities, 1000000);
    selectStep(1);
    // Calls the row's own component instead of pressing, so the purchase rule is tested whatever
    // the button shows.
    auto* row3 = object(row(3)).getComponent<ArtifactBuyPanel>();
    row3->UpgradeArtifact();
    EXPECT_EQ(level(3), 60u);
    EXPECT_EQ(entities(), 1000000);
}

TEST_F(ArtifactPanelTest, ThePriceOfEveryRowFollowsTheStepSelector) {
    open();
    setLevel(0, 1);
    // The game starts at x1, so the first press gives x10 and the fourth comes back to x1. With
    // level 1 owned, x10 prices levels 2 to 11 and x1 only level 2.
    const char* labels[] = {"x10", "x25", "x100", "x1"};
    std::vector<std::string> prices;
    for (const char* expected : labels) {
        ASSERT_TRUE(press(kStep));
        EXPECT_EQ(label("Canvas/Panels/Artifacts/Step/Label").text, expected);
        prices.push_back(label(row(0) + "/Upgrade/Price").text);
    }
    // x100 stops at the cap of 50.
    EXPECT_EQ(prices, (std::vector<std::string>{"290", "2168", "10.2k", "5"}));
}

TEST_F(ArtifactPanelTest, APurchaseArtifactTakesEtherFirstThenEntitiesOneLevelAPress) {
    open();
    setLevel(12, 1);
    selectStep(3);  // x100: a press still grants one level, at the one level's price
    EXPECT_EQ(label(row(12) + "/Purchase/Price").text, "1000");
    setCurrency(&Money::ether, 1500);
    ASSERT_TRUE(press(row(12) + "/Purchase"));
    EXPECT_EQ(level(12), 2u);
    EXPECT_EQ(static_cast<BigNum>(info().money.ether), 500);
    // Too little ether: the entities pay, still one level.
    setCurrency(&Money::entities, 2000);
    // Level 3 costs 3 * 500 = 1500. The 500 ether left cannot cover it and is not used in part:
    // the entities pay it all, 2000 - 1500 = 500.
    ASSERT_TRUE(press(row(12) + "/Purchase"));
    EXPECT_EQ(level(12), 3u);
    EXPECT_EQ(entities(), 500);
    EXPECT_EQ(static_cast<BigNum>(info().money.ether), 500);
}

TEST_F(ArtifactPanelTest, ADrawOffersAnArtifactNotOwnedAndTakingItCountsAtOnce) {
    open();
    // Gives the heroes damage for the banner's bonus to raise, so the DPS comparison at the end
    // has something to show.
    for (std::size_t slot : {1, 2, 3}) setHeroLevel(slot, 50);
    ownAllBut(5);  // only the banner is left to draw
    setCurrency(&Money::entities, 10);
    const BigNum dps = Damage::values(rt()).DPS;
    EXPECT_TRUE(object(row(5) + "/DrawHint").activeSelf());
    EXPECT_EQ(label("Canvas/Panels/Artifacts/Draw/Price").text, "2");

    ASSERT_TRUE(press(kDraw));
    ASSERT_TRUE(offerShown());
    EXPECT_EQ(entities(), 8);
    EXPECT_EQ(draws().offer, 5);
    // The offer is stored as soon as it is drawn, which lets a restart bring it back. -1 stands
    // for no offer.
    EXPECT_EQ(rt().prefs().getInt("ArtifactOffer"), 5);
    EXPECT_EQ(label("Canvas/Panels/ArtifactOffer/Box/Name").text, "War Banner");
    EXPECT_EQ(label("Canvas/Panels/ArtifactOffer/Box/Change/Price").text, "2");
    EXPECT_EQ(level(5), 0u) << "not given before it is taken";
    // Another offer may be the same artifact again: it is not given yet.
    ASSERT_TRUE(press(kAnother));
    EXPECT_EQ(draws().offer, 5);
    EXPECT_EQ(entities(), 6);

    ASSERT_TRUE(press(kTake));
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(level(5), 1u);
    EXPECT_EQ(draws().artifactCount, 1);
    EXPECT_EQ(rt().prefs().getInt("ArtifactCount"), 1);
    EXPECT_EQ(rt().prefs().getInt("ArtifactOffer"), -1);
    EXPECT_GT(Damage::values(rt()).DPS, dps) << "the new artifact's bonus counts without waiting";
    // The price label follows on the next frame. One draw is counted now, so it shows the second
    // draw's price.
    rt().frame(1.0 / 60);
    EXPECT_EQ(label("Canvas/Panels/Artifacts/Draw/Price").text, "4");
}

TEST_F(ArtifactPanelTest, TheEleventhDrawMayOfferAnotherTheTwelfthNotAndThenNoneIsLeft) {
    open();
    setCurrency(&Money::entities, 1000000);
    // Ten draws counted with no artifact owned: the count alone sets the prices, and the draw
    // still has plenty to choose from.
    draws().artifactCount = 10;
    ASSERT_TRUE(press(kDraw));
    // Read after the draw is paid, so the difference below is the price of the second offer alone.
    // The count is still 10 here, as it rises only on taking.
    const BigNum paid = entities();
    ASSERT_TRUE(press(kAnother));
    EXPECT_EQ(entities(), paid - BigNum(17500));
    ASSERT_TRUE(press(kTake));

    ASSERT_TRUE(press(kDraw));  // the twelfth
    // A price of 0 means that no other offer can be had, not that it is free.
    EXPECT_EQ(label("Canvas/Panels/ArtifactOffer/Box/Change/Price").text, "0");
    EXPECT_FALSE(button(kAnother).interactable);
    const std::int32_t offered = draws().offer;
    const BigNum before = entities();
    // Goes past the disabled button to show that the method itself refuses too.
    skill<ArtifactRandom>().ChangeArtifact();
    EXPECT_EQ(draws().offer, offered);
    EXPECT_EQ(entities(), before);
    ASSERT_TRUE(press(kTake));
    EXPECT_EQ(draws().artifactCount, 12);

    rt().frame(1.0 / 60);
    EXPECT_FALSE(button(kDraw).interactable);
    // With twelve draws counted there is no next price. The purse still equals the amount read
    // after the twelfth draw was paid, so neither refused call took anything.
    skill<ArtifactRandom>().BuyArtifact();
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(entities(), before);
}

TEST_F(ArtifactPanelTest, ADrawWithNoArtifactLeftToOfferIsRefused) {
    open();
    ownAllBut(14);  // artifact 14 takes no level before the first elevation
    setCurrency(&Money::entities, 1000);
    // The count is still 0 and the purse holds far more than the first price of 2, so the refusal
    // can only come from having no artifact to offer.
    skill<ArtifactRandom>().BuyArtifact();
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(entities(), 1000);
    EXPECT_EQ(skill<ArtifactRandom>().RandomArt(), -1);
}

TEST_F(ArtifactPanelTest, APaidOfferSurvivesARestartAndTakingItRemovesIt) {
    open();
    ownAllBut(7);
    setCurrency(&Money::entities, 10);
    ASSERT_TRUE(press(kDraw));
    ASSERT_TRUE(offerShown());
    std::string error;
    ASSERT_TRUE(session->restart(error)) << error;
    start();
    EXPECT_TRUE(offerShown()) << "the offer is shown again at the next start";
    // The tab was not pressed after this start: the waiting offer opens the panel by itself.
    EXPECT_TRUE(object(kPanel).activeSelf());
    EXPECT_EQ(label("Canvas/Panels/ArtifactOffer/Box/Name").text, "Old Compass");
    EXPECT_EQ(entities(), 8);
    ASSERT_TRUE(press(kTake));
    EXPECT_EQ(level(7), 1u);
    // The second restart shows that taking was stored as well: the offer stays gone and the draw
    // stays counted.
    ASSERT_TRUE(session->restart(error)) << error;
    start();
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(draws().artifactCount, 1);
}

TEST_F(ArtifactPanelTest, TheFullResetClearsTheDrawCountWithTheArtifacts) {
    open();
    // All twelve draws used up, a state in which no draw is possible. The press at the end works
    // only if the reset brings the count back to 0 and the price to 2.
    draws().artifactCount = 12;
    setLevel(2, 9);
    rt().findComponent<Reseter>()->ResetAll();
    EXPECT_EQ(level(2), 0u);
    EXPECT_EQ(draws().artifactCount, 0);
    EXPECT_EQ(rt().prefs().getInt("ArtifactCount"), 0);
    setCurrency(&Money::entities, 2);
    rt().frame(1.0 / 60);
    ASSERT_TRUE(press(kDraw));
    EXPECT_TRUE(offerShown());
}

TEST_F(ArtifactPanelTest, AStoredCountOutsideTheDrawsReadsAsNoneMade) {
    // One past the last valid count, far past it, and below zero. 12 itself is valid and means
    // that every draw was made.
    for (std::int32_t damaged : {12 + 1, 40, -3}) {
        // Sets the fixture up again so that each value meets a new game. The preference has to be
        // written before open(), because the count is checked when the game starts.
        SetUp();
        rt().prefs().setInt("ArtifactCount", damaged);
        open();
        EXPECT_EQ(draws().artifactCount, 0) << damaged;
        setCurrency(&Money::entities, 2);
        // Two entities pay only for the first draw, so an offer shows that the price was reset
        // along with the count.
        skill<ArtifactRandom>().BuyArtifact();
        EXPECT_TRUE(offerShown()) << damaged;
    }
}

}  // namespace
}  // namespace tenfold::testing

namespace tenfold::testing {
namespace {

TEST_F(ArtifactPanelTest, ADrawThePurseCannotPayLooksRefusedSaysWhatItNeedsAndChangesNothing) {
    open();
    setCurrency(&Money::entities, 1);
    rt().frame(1.0 / 60);
    // Refused is not the same as disabled: the button still takes the press, and the draw rule
    // turns it down. The reference stays good below because the game is not restarted.
    const Button& draw = *object(kDraw).getComponent<Button>();
    EXPECT_TRUE(draw.refused);
    EXPECT_TRUE(object(std::string(kDraw) + "/Need").activeSelf());
    EXPECT_FALSE(object(std::string(kDraw) + "/Caption").activeSelf());
    EXPECT_EQ(label(std::string(kDraw) + "/Need").text, "Needs 2 entities");
    EXPECT_TRUE(press(kDraw)) << "the press reaches the rules";
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(entities(), 1);

    // Exactly the price is enough.
    setCurrency(&Money::entities, 2);
    rt().frame(1.0 / 60);
    EXPECT_FALSE(draw.refused);
    EXPECT_TRUE(object(std::string(kDraw) + "/Caption").activeSelf());
    EXPECT_FALSE(object(std::string(kDraw) + "/Need").activeSelf());
}

}  // namespace
}  // namespace tenfold::testing
