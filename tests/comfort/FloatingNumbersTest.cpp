// The fight's floating numbers as a player meets them: a tap raises its damage, a kill its silver,
// from a pool that never grows, and the comfort page's switch turns them off.
#include <gtest/gtest.h>

#include "ComfortWorld.h"
#include "combat/FloatingNumbers.h"
#include "core/DamageValues.h"
#include "core/FloatingNumbersSetting.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

using testsupport::ComfortGame;

// Every test builds its own game and lets it run two seconds before its body starts. The fixture
// uses EXPECT_EQ because a fatal assertion cannot be used in a constructor, so the body still runs
// after a failed wait.
class FloatingNumbersTest : public ::testing::Test {
public:
    FloatingNumbersTest() : game("tenfold-floating") { EXPECT_EQ(game.play("{\"wait\": 2}"), ""); }
    FloatingNumbers& floaters() { return *game.rt().findComponent<FloatingNumbers>(); }
    // Counts the children whether they show or not, so it gives the pool's size, while shownCount
    // gives only those in use.
    std::size_t pooled() { return game.rt().find("Canvas/Fight/Floaters")->children().size(); }
    ComfortGame game;
};

TEST_F(FloatingNumbersTest, ATapRisesAsItsDamageAndFadesFromAPoolThatNeverGrows) {
    const std::size_t pool = pooled();
    EXPECT_EQ(pool, FloatingNumbers::kPool);
    ASSERT_EQ(game.play("{\"press\": \"Canvas/Fight/TapArea\"}"), "");
    EXPECT_EQ(floaters().shownCount(), 1u);
    const SceneObject& first = *game.rt().find("Canvas/Fight/Floaters")->children().front();
    const std::string dpc = game.rt().statics<DamageValues>().DPC.toString();
    // A reference to the label's live text, so it has to be checked before the taps below reuse
    // the label.
    const std::string& shown = first.getComponent<Label>()->text;
    EXPECT_TRUE(shown == dpc || first.getComponent<Label>()->fontSize > 22)
        << shown << ": a tap's DPC, or a crit";
    // With the first tap this makes 41, and the pool's size is compared again only after all of
    // them.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(game.play("{\"press\": \"Canvas/Fight/TapArea\"}"), "");
    EXPECT_EQ(pooled(), pool) << "taps reuse the pool";
    EXPECT_LE(floaters().shownCount(), FloatingNumbers::kPool);
    ASSERT_EQ(game.play("{\"wait\": 1}"), "");
    EXPECT_EQ(floaters().shownCount(), 0u) << "each fades within a second";
}

TEST_F(FloatingNumbersTest, AKillRaisesItsSilver) {
    // Taps until the first enemy dies and its silver comes (0.5 s after the death).
    for (int i = 0; i < 20 && game.state()["fight"]["lvlMob"].get<int>() == 1; ++i)
        ASSERT_EQ(game.play("{\"press\": \"Canvas/Fight/TapArea\"}\n{\"wait\": 0.05}"), "");
    ASSERT_EQ(game.play("{\"wait\": 0.5}"), "");
    bool silver = false;
    // Hidden labels are skipped, since they may still hold an old text. rfind from position 0
    // matches only a leading plus: "+12" counts, "12+" does not.
    for (const auto& c : game.rt().find("Canvas/Fight/Floaters")->children())
        if (c->activeSelf() && c->getComponent<Label>()->text.rfind('+', 0) == 0) silver = true;
    EXPECT_TRUE(silver);
}

TEST_F(FloatingNumbersTest, TheComfortSwitchTurnsThemOffAndOn) {
    ASSERT_EQ(game.play("{\"press\": \"Canvas/Tabs/Settings\"}\n"
                        "{\"press\": \"Canvas/Panels/Settings/ComfortOpen/Open\"}"),
              "");
    Toggle& sw = *game.rt().find("Canvas/Panels/Settings/Comfort/Floating/Switch")->getComponent<Toggle>();
    EXPECT_TRUE(sw.isOn);
    ASSERT_TRUE(sw.set(false));
    EXPECT_FALSE(floatingNumbersShown(game.rt().prefs()));
    // Calls Damage directly, so the count depends on the switch alone and not on a fight going on
    // behind the settings.
    floaters().Damage(BigNum(5), false);
    EXPECT_EQ(floaters().shownCount(), 0u);
    ASSERT_TRUE(sw.set(true));
    floaters().Damage(BigNum(5), true);
    EXPECT_EQ(floaters().shownCount(), 1u);
}

}  // namespace
}  // namespace tenfold
