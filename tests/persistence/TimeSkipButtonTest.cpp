// The time skip's button on the fight screen, pressed as a player does.
#include "combat/CombatFixture.h"
#include "persistence/TimeScroller.h"

namespace tenfold::testing {
namespace {

class TimeSkipButtonTest : public MainSceneFixture {
public:
    Button& button() { return *rt().find("Canvas/Fight/TimeSkip")->getComponent<Button>(); }
    // Writes back a copy of the whole Money with gold alone changed, so the other currencies keep
    // their amounts.
    void setGold(long gold) {
        Money m = info().money;
        m.gold = gold;
        info().money = m;
    }
};

TEST_F(TimeSkipButtonTest, UsableWithItsPriceInGoldAndGreyedWhileShortOrRunning) {
    rt().runFor(2.0);
    EXPECT_EQ(rt().find("Canvas/Fight/TimeSkip/Price")->getComponent<Label>()->text, "20");
    setGold(19);
    // The greying follows the gold only when a frame runs, so each change of gold needs a frame
    // before the flag is read; 19 is one short of the price.
    rt().frame(1.0 / 60);
    EXPECT_FALSE(button().interactable);
    button().press();  // a greyed button does nothing
    rt().frame(1.0 / 60);
    EXPECT_FALSE(rt().find("Canvas/WaitScreen")->activeSelf());

    setGold(25);
    rt().frame(1.0 / 60);
    ASSERT_TRUE(button().interactable);
    button().press();
    rt().frame(1.0 / 60);
    EXPECT_EQ(static_cast<BigNum>(info().money.gold), 5);
    EXPECT_TRUE(rt().find("Canvas/WaitScreen")->activeSelf());
    // 100 gold would pay for five more skips, so only the running one can keep the button greyed;
    // once it ends, the same gold makes the button usable.
    setGold(100);
    rt().frame(1.0 / 60);
    EXPECT_FALSE(button().interactable) << "a skip is running";
    rt().runFor(1.0);
    EXPECT_FALSE(rt().find("Canvas/WaitScreen")->activeSelf());
    EXPECT_TRUE(button().interactable);
}

}  // namespace
}  // namespace tenfold::testing
