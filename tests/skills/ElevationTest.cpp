// Elevation through its button in the artifacts panel and its confirmation panel, plain and
// through a rewarded video of the ad service in test mode.
#include "core/GameSignals.h"
#include "goals/QuestsLog.h"
#include "persistence/Save.h"
#include "platform/Ads.h"
#include "skills/Elevation.h"
#include "skills/SkillSceneFixture.h"

namespace tenfold::testing {
namespace {

constexpr const char* kButton = "Canvas/Panels/Artifacts/Elevate";
constexpr const char* kPanel = "Canvas/Panels/ElevationPanel";
constexpr const char* kPlain = "Canvas/Panels/ElevationPanel/Box/Elevate";
constexpr const char* kVideo = "Canvas/Panels/ElevationPanel/Box/Video";

class ElevationTest : public SkillSceneFixture {
public:
    // The game has loaded, the artifacts panel is open and its elevation button has read its moment.
    void openButton() {
        start();
        ads().loadSeconds = 0;  // the next video is there as soon as one is shown
        ASSERT_TRUE(press("Canvas/Tabs/Artifacts"));
        rt().runFor(0.6);
    }
    void readyToElevate() {
        setHeroLevel(19, 100);
        setCurrency(&Money::entitiesInactive, 500);
        setCurrency(&Money::entities, 1000);
        setCurrency(&Money::silver, BigNum::parse("123456789").value());
    }
    Elevation& elevation() { return skill<Elevation>(); }
    SandboxAdService& ads() { return dynamic_cast<SandboxAdService&>(rt().ads()); }
    // The viewer watches the video to its end; its reward notice comes at the next frame.
    void watchToEnd() {
        ads().finishVideo();
        rt().frame(1.0 / 60);
    }
    bool panelShown() { return object(kPanel).activeSelf(); }
};

TEST_F(ElevationTest, SlotNineteenAtNinetyNineOpensNothingAndNeitherVariantActs) {
    openButton();
    readyToElevate();
    setHeroLevel(19, 99);
    EXPECT_TRUE(press(kButton));
    EXPECT_FALSE(panelShown());
    elevation().CastElevation();
    elevation().CastElevationAd();
    rt().runFor(0.1);
    EXPECT_EQ(info().elevations, 0);
    EXPECT_EQ(entities(), 1000);
    EXPECT_TRUE(ads().shown.empty());
    EXPECT_TRUE(object(std::string(kButton) + "/Lock").activeSelf());
}

TEST_F(ElevationTest, APlainElevationCarriesTheEntitiesOverAndStartsTheGameAgain) {
    openButton();
    readyToElevate();
    Hero dead = info().Heroes[3];
    dead.lvlNow = 40;
    dead.isDead = true;
    dead.deadCallDown = 5000;
    info().Heroes[3] = dead;
    fight().lvl = 120;
    fight().lvlMax = 130;
    fight().lvlMob = 7;
    // The entity drops have gone on to level 129, for the mobs and the bosses alike.
    rt().prefs().setInt("isEntitiesDrop", 129);
    rt().prefs().setInt("isEntitiesDropBoss", 129);
    int heroSignals = 0;
    Connection listening = rt().statics<GameSignals>().heroesChanged.connect([&] { ++heroSignals; });

    ASSERT_TRUE(press(kButton));
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(label("Canvas/Panels/ElevationPanel/Box/Gain").text, "+500");
    EXPECT_EQ(label("Canvas/Panels/ElevationPanel/Box/Video/Gain").text, "+1000");
    ASSERT_TRUE(press(kPlain));

    EXPECT_FALSE(panelShown());
    EXPECT_EQ(entities(), 1500);
    EXPECT_EQ(static_cast<BigNum>(info().money.entitiesInactive), 0);
    EXPECT_EQ(static_cast<BigNum>(info().money.silver), 10);
    EXPECT_EQ(info().Heroes[0].lvlNow, 1) << "the tap hero starts where a new game starts it";
    for (std::size_t slot = 1; slot < info().Heroes.size(); ++slot) {
        EXPECT_EQ(info().Heroes[slot].lvlNow, 0) << slot;
        EXPECT_FALSE(info().Heroes[slot].isDead) << slot;
        EXPECT_EQ(info().Heroes[slot].deadCallDown, 0) << slot;
    }
    EXPECT_EQ(fight().lvl, 1);
    EXPECT_EQ(fight().lvlMax, 1);
    EXPECT_EQ(fight().lvlMob, 1);
    EXPECT_EQ(attack().enemyHP, 10);
    EXPECT_EQ(info().elevations, 1);
    EXPECT_EQ(info().Artifacts[14].lvlMax, 1u);
    EXPECT_EQ(heroSignals, 1);
    EXPECT_EQ(rt().instance<QuestsLog>()->elevationCount, 1);
    EXPECT_EQ(rt().prefs().getInt("isEntitiesDrop"), 104);
    EXPECT_EQ(rt().prefs().getInt("isEntitiesDropBoss"), 104) << "the bosses drop again from level 105";
    // The cooldown starts once the game is saved: the button cannot open the panel again.
    EXPECT_EQ(rt().prefs().getInt("Elevations"), 1);
    EXPECT_GT(elevation().callDown, TimeSpan::seconds(elevation()._callDown - 2));
    EXPECT_TRUE(press(kButton));
    EXPECT_FALSE(panelShown());
}

TEST_F(ElevationTest, TheWaystoneSetsTheLevelTheFightResumesAt) {
    openButton();
    readyToElevate();
    Artifact waystone = info().Artifacts[11];
    waystone.lvlNow = 30;
    info().Artifacts[11] = waystone;
    ASSERT_TRUE(press(kButton));
    ASSERT_TRUE(press(kPlain));
    EXPECT_EQ(fight().lvl, 30);
    EXPECT_EQ(fight().lvlMob, 1);
    EXPECT_EQ(fight().lvlMax, 30);
}

TEST_F(ElevationTest, AVideoDoublesTheEntitiesOnceItsRewardIsEarned) {
    openButton();
    readyToElevate();
    ASSERT_TRUE(press(kButton));
    ASSERT_TRUE(press(kVideo));
    EXPECT_FALSE(panelShown());
    ASSERT_EQ(ads().shown.size(), 1u);
    EXPECT_EQ(info().elevations, 0) << "nothing until the reward notice";
    rt().frame(1.0 / 60);
    EXPECT_EQ(info().elevations, 0) << "nothing while the video plays";
    watchToEnd();
    EXPECT_EQ(info().elevations, 1);
    EXPECT_EQ(entities(), 2000);
    EXPECT_EQ(static_cast<BigNum>(info().money.silver), 10);
    EXPECT_GT(elevation().callDown.micros(), 0);
    // The video holds the pause for a minute: going to the background does not end the game.
    rt().sendPause(true);
    EXPECT_FALSE(rt().app().quitRequested());
    rt().sendPause(false);
    rt().runFor(60.5);
    EXPECT_TRUE(rt().instance<Save>()->pauseQuits());
}

TEST_F(ElevationTest, AVideoWatchedOnlyPartlyOrNotLoadedChangesNothing) {
    openButton();
    readyToElevate();
    ASSERT_TRUE(press(kButton));
    ASSERT_TRUE(press(kVideo));
    rt().runFor(1.0);
    ads().closeVideo();
    rt().runFor(1.0);
    EXPECT_EQ(info().elevations, 0);
    EXPECT_EQ(entities(), 1000);
    EXPECT_FALSE(panelShown());
    EXPECT_LT(elevation().callDown.micros(), 0) << "the cooldown did not start";

    // A service with no video to give: the button does nothing at all.
    ads().fillRate = 0;
    elevation().rewardedAd->show();  // spend the video loaded after the last one
    ads().closeVideo();
    ASSERT_TRUE(press(kButton));
    ASSERT_TRUE(press(kVideo));
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(ads().shown.size(), 2u);
}

TEST_F(ElevationTest, TheVideoVariantKeepsWorkingAfterTheButtonIsHiddenAndShown) {
    openButton();
    readyToElevate();
    const int loads = ads().loads;
    ASSERT_TRUE(press("Canvas/Tabs/Artifacts"));  // closes the panel
    rt().runFor(0.5);
    ASSERT_TRUE(press("Canvas/Tabs/Artifacts"));
    rt().runFor(0.6);
    ASSERT_TRUE(press(kButton));
    ASSERT_TRUE(press(kVideo));
    EXPECT_EQ(ads().loads, loads + 1) << "a fresh video after the one shown";
    watchToEnd();
    EXPECT_EQ(info().elevations, 1);
    EXPECT_EQ(entities(), 2000);

    // The next elevation, an hour later, finds a video loaded again.
    elevation().callDown = TimeSpan::seconds(-1);
    readyToElevate();
    ASSERT_TRUE(press(kButton));
    ASSERT_TRUE(press(kVideo));
    watchToEnd();
    EXPECT_EQ(info().elevations, 2);
}

TEST_F(ElevationTest, ArtifactFourteensCapAndTheHeroListsFollowTheStoredCountAfterALoad) {
    openButton();
    readyToElevate();
    ASSERT_TRUE(press(kButton));
    ASSERT_TRUE(press(kPlain));
    std::string error;
    ASSERT_TRUE(session->restart(error)) << error;
    int heroSignals = 0;
    Connection listening = rt().statics<GameSignals>().heroesChanged.connect([&] { ++heroSignals; });
    start();
    EXPECT_EQ(info().elevations, 1);
    EXPECT_EQ(info().Artifacts[14].lvlMax, 1u);
    EXPECT_GE(heroSignals, 1);

    // The full reset takes the elevations back to none, and the cap with them.
    rt().statics<SaveCatalog>().reset();
    EXPECT_EQ(info().elevations, 0);
    EXPECT_EQ(info().Artifacts[14].lvlMax, 0u);
}

}  // namespace
}  // namespace tenfold::testing
