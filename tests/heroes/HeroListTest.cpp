// The hero list: one row per roster slot on the page of its kind, revealed as the rules say, the
// step selector, the paid-hero card, the sheet opened from a row, and both languages.
#include "HeroListFixture.h"
#include "core/GameSignals.h"
#include "devtools/GameState.h"
#include "heroes/CheckDonateHeroes.h"
#include "heroes/HeroPrice.h"
#include "heroes/HeroTestControls.h"
#include "localization/LocalizationManager.h"
#include "persistence/Reseter.h"

namespace tenfold::testing {
namespace {

// Drives the hero list inside a test game: tests change the purse, preferences or hero records
// directly, press buttons by scene path, then read back label texts, row prices, hero levels and
// remaining silver. Rows, sheet and paid card all read the same hero records, so a purchase in one
// place has to appear in the others. Because direct writes bypass the buttons, a test follows them
// with whatever makes the screen catch up: a frame after a purse change, a reveal call after a
// preference or ownership change, or the heroesChanged signal after a record change. Expected
// prices are written out as sums or recomputed with HeroPrice.
class HeroList : public HeroListFixture {};

// The four page lists hold 34 + 12 + 5 + 6 = 57 rows. Slot 0, the tap hero, is counted in none of
// them, which gives the 58 slots of the roster.
TEST_F(HeroList, EveryRosterSlotHasARowOnThePageOfItsKind) {
    // This has to be an ASSERT: the loop below indexes rows by roster slot, so a shorter panel
    // list must end the test first.
    ASSERT_EQ(list().heroBuyPanel.size(), game().Heroes.size());
    EXPECT_EQ(list().heroesPanel.size(), 34u);  // the silver heroes after the tap hero
    EXPECT_EQ(list().heroesShards.size(), 12u);
    EXPECT_EQ(list().heroesOre.size(), 5u);
    EXPECT_EQ(list().heroesDonate.size(), 6u);
    for (std::size_t slot = 0; slot < game().Heroes.size(); ++slot) {
        EXPECT_EQ(row(slot).heroId, static_cast<std::int32_t>(slot));
        EXPECT_NE(rt().find(rowPath(slot)), nullptr) << rowPath(slot);
    }
    EXPECT_EQ(list().oreOffers.size(), kOreOffers.size());
}

// Silver rows open one ahead of the hires: with none hired only slot 1 follows the tap hero, and
// with a count of 3 slots 1 to 4 are active while 5 is not. Shard, ore and paid rows depend on
// ownership instead.
TEST_F(HeroList, PagesRevealHeroesAsTheRulesSay) {
    start();
    openList();
    EXPECT_TRUE(shown(rowPath(0)));  // the tap hero is always there
    EXPECT_TRUE(shown(rowPath(1)));
    EXPECT_FALSE(shown(rowPath(2)));
    // The count is written straight to the preferences, past the purchase code, so
    // OpenSimpleHeroes has to be called for the rows to take it up.
    rt().prefs().setInt("SimpleHeroes", 3);
    list().OpenSimpleHeroes();
    for (std::size_t slot : {1, 2, 3, 4}) EXPECT_TRUE(object(rowPath(slot)).activeSelf()) << slot;
    EXPECT_FALSE(object(rowPath(5)).activeSelf());

    // Slot 53 is a paid hero and slot 30 an ore hero. Owning an ore hero swaps its offer for its
    // row, so Offer30 goes while Offer48, still unowned, stays.
    hero(53).isBoughtDonate = true;
    hero(30).isBoughtDonate = true;
    list().OpenFilters();
    // These checks read activeSelf, the object's own flag, because the paid and ore pages are not
    // the open one; shown() is false for a row whose page is hidden, as the tab checks below rely
    // on.
    EXPECT_TRUE(object(rowPath(53)).activeSelf());
    EXPECT_FALSE(object(rowPath(52)).activeSelf());
    EXPECT_TRUE(object(rowPath(30)).activeSelf());
    EXPECT_FALSE(object(std::string(kPanel) + "/Pages/Ore/List/Offer30").activeSelf());
    EXPECT_TRUE(object(std::string(kPanel) + "/Pages/Ore/List/Offer48").activeSelf());

    // The page tabs show one page at a time.
    ASSERT_TRUE(press(std::string(kPanel) + "/PageTabs/Paid"));
    EXPECT_TRUE(shown(rowPath(53)));
    EXPECT_FALSE(shown(rowPath(1)));
    ASSERT_TRUE(press(std::string(kPanel) + "/PageTabs/Silver"));
    EXPECT_TRUE(shown(rowPath(1)));
}

TEST_F(HeroList, TheFullResetShowsOnTheOpenList) {
    start();
    setCurrency(&Money::silver, 100000);
    openList();
    ASSERT_TRUE(press(rowPath(1, "Buy")));
    ASSERT_EQ(text(rowPath(1, "Level")), "1");
    // The list is not reopened and no frame is run here after the reset, so the open rows have to
    // redraw from the reset itself.
    object("Canvas/Reseter").getComponent<Reseter>()->ResetAll();
    EXPECT_EQ(text(rowPath(1, "Level")), "0");
    EXPECT_EQ(text(rowPath(1, "Buy/Step")), "Hire");
    EXPECT_TRUE(shown(rowPath(2))) << "the hires counted so far stay";
}

TEST_F(HeroList, AnElevationShowsOnTheOpenList) {
    start();
    setCurrency(&Money::silver, 100000);
    openList();
    ASSERT_TRUE(press(rowPath(1, "Buy")));
    ASSERT_EQ(text(rowPath(1, "Level")), "1");
    // What an elevation does to the records, then its signal.
    Hero h = rt().instance<GameInfo>()->Heroes[1];
    h.lvlNow = 0;
    // The record was edited as a copy and is stored back whole, which tells the list nothing; the
    // emit that follows is what makes the row read level 0.
    rt().instance<GameInfo>()->Heroes[1] = h;
    rt().statics<GameSignals>().heroesChanged.emit();
    EXPECT_EQ(text(rowPath(1, "Level")), "0");
}

TEST_F(HeroList, TheSelectorStepsThroughX1X10X25X100AndTheMost) {
    start();
    openList();
    const std::string step = std::string(kPanel) + "/Step";
    EXPECT_EQ(text(step + "/Label"), "x1");
    EXPECT_EQ(row(1).shownPrice(), BigNum(50));
    // The last label is x1 again, so the selector wraps after Max. The extra press after the loop
    // then lands on x10.
    for (const char* label : {"x10", "x25", "x100", "Max", "x1"}) {
        ASSERT_TRUE(press(step));
        EXPECT_EQ(text(step + "/Label"), label);
    }
    ASSERT_TRUE(press(step));
    EXPECT_EQ(list().step(), 10);
    // Ten levels from level 0 cost nine terms of 50 x 1.07^L, each truncated, for L = 1 to 9.
    // Hiring does not apply the milestone factor, so the last term stays 91; the same step from
    // level 1 ends in 4 x 91 and costs 910.
    EXPECT_EQ(row(1).shownPrice(), BigNum(53 + 57 + 61 + 65 + 70 + 75 + 80 + 85 + 91));
    EXPECT_EQ(text(rowPath(1, "Buy/Price")), "637");
}

// The most step buys what the purse pays for, priced as a step of that many levels, and follows
// the purse as it grows.
TEST_F(HeroList, TheMostStepBuysWhatThePursePaysFor) {
    start();
    openList();
    setCurrency(&Money::silver, 100000);
    rt().frame(1.0 / 60);
    ASSERT_TRUE(press(rowPath(1, "Buy")));  // Simon hired at 50
    const std::string step = std::string(kPanel) + "/Step";
    while (!list().buysMost()) ASSERT_TRUE(press(step));
    // The state dump gives the word "most" here, where a fixed step such as x10 is reported as a
    // number.
    EXPECT_EQ(devtools::stateToJson(rt())["heroList"]["step"], "most");
    // x10 at level 1: 53 + 57 + 61 + 65 + 70 + 75 + 80 + 85 + 4 x 91
    setCurrency(&Money::silver, 910);
    rt().frame(1.0 / 60);
    EXPECT_EQ(row(1).levelsToBuy(), 10);
    EXPECT_EQ(row(1).shownPrice(), BigNum(910));
    EXPECT_EQ(text(rowPath(1, "Buy/Step")), "+10 lvl");
    // One silver short of 910 loses the whole tenth level: nine levels are eight terms, 53 to 85,
    // which add up to 546.
    setCurrency(&Money::silver, 909);
    rt().frame(1.0 / 60);
    EXPECT_EQ(row(1).levelsToBuy(), 9);
    EXPECT_EQ(row(1).shownPrice(), BigNum(546));
    setCurrency(&Money::silver, 10);
    rt().frame(1.0 / 60);
    EXPECT_EQ(row(1).levelsToBuy(), 1) << "one level, greyed, while the purse pays for none";
    EXPECT_FALSE(object(rowPath(1, "Buy")).getComponent<Button>()->interactable);

    setCurrency(&Money::silver, 5000);
    rt().frame(1.0 / 60);
    rt().frame(1.0 / 60);
    // Both values are taken before the press, since buying raises the level and the row then
    // quotes its next purchase.
    const std::int32_t n = row(1).levelsToBuy();
    const BigNum price = row(1).shownPrice();
    EXPECT_EQ(price, HeroPrice(hero(1).startPrice, 1, n, 0));
    // Together with the purchase below this pins n as the largest count. From level 1, 27 levels
    // cost the terms L = 1 to 26, with the milestones at 9 and 24 counted four times, or 4693; a
    // 28th level would bring it to 5003.
    EXPECT_GT(HeroPrice(hero(1).startPrice, 1, n + 1, 0), BigNum(5000));
    ASSERT_TRUE(press(rowPath(1, "Buy")));
    EXPECT_EQ(hero(1).lvlNow, 1 + n);
    EXPECT_EQ(silver(), BigNum(5000) - price);
}

// A press on every hero buys the cheapest next level first, one level at a time at the one-level
// price, until the silver runs out; heroes not hired get nothing.
TEST_F(HeroList, BuyingOnEveryHeroTakesTheCheapestLevelFirst) {
    start();
    openList();
    setCurrency(&Money::silver, 100000);
    rt().frame(1.0 / 60);
    ASSERT_TRUE(press(rowPath(1, "Buy")));
    rt().frame(1.0 / 60);
    ASSERT_TRUE(press(rowPath(2, "Buy")));
    // The budget is set after both hires, so their cost of 50 and 370 does not enter the
    // comparison.
    const BigNum budget = 20000;
    setCurrency(&Money::silver, budget);
    rt().frame(1.0 / 60);
    // The same purchase made by hand, one cheapest level after another.
    std::vector<std::int32_t> expected;
    BigNum left = budget;
    for (std::size_t slot = 0; slot < game().Heroes.size(); ++slot) expected.push_back(hero(slot).lvlNow);
    for (;;) {
        // The roster size serves as "nothing chosen yet", so the first candidate is taken whatever
        // it costs.
        std::size_t best = expected.size();
        BigNum bestPrice;
        // Only slots 0, 1 and 2 are owned at this point: the tap hero from the start and the two
        // just hired. A hero hired in the setup above must be added here too.
        for (std::size_t slot : {0u, 1u, 2u}) {
            // The price is taken afresh from the simulated level in every round, so a hero
            // reaching a milestone such as level 9 becomes four times dearer and drops behind the
            // others until they catch up.
            const BigNum p = HeroPrice(hero(slot).startPrice, expected[slot], 1, 0);
            // The comparison is strict, so on equal prices the lower slot wins. The comma keeps
            // both assignments under the one if.
            if (best == expected.size() || p < bestPrice) best = slot, bestPrice = p;
        }
        // If the cheapest level is beyond the remaining silver, so are the others, and the loop
        // can end here.
        if (bestPrice > left) break;
        left -= bestPrice;
        expected[best] += 1;
    }
    // The two hires may already be in this counter, so only the difference is compared: one per
    // level bought, with the three owned heroes each starting from level 1.
    const std::int32_t countBefore = gameContext(rt()).get<QuestsLog>().heroUpgradeCount;
    ASSERT_TRUE(press(std::string(kPanel) + "/BuyEveryHero"));
    // The whole roster is compared, not just the owned three, which is what proves that heroes not
    // hired gained no level.
    for (std::size_t slot = 0; slot < game().Heroes.size(); ++slot)
        EXPECT_EQ(hero(slot).lvlNow, expected[slot]) << slot;
    EXPECT_EQ(silver(), left);
    EXPECT_EQ(gameContext(rt()).get<QuestsLog>().heroUpgradeCount - countBefore,
              expected[0] + expected[1] + expected[2] - 1 - 1 - 1);
    EXPECT_EQ(text(rowPath(1, "Level")), std::to_string(expected[1]));
    setCurrency(&Money::silver, 0);
    ASSERT_TRUE(press(std::string(kPanel) + "/BuyEveryHero"));  // nothing to pay with: nothing changes
    EXPECT_EQ(hero(1).lvlNow, expected[1]);
}

TEST_F(HeroList, TheSheetOpensFromARowAndFollowsOnlyTheHeroItShows) {
    start();
    openList();
    setCurrency(&Money::silver, 100000);
    rt().frame(1.0 / 60);
    ASSERT_TRUE(press(rowPath(1, "Buy")));
    ASSERT_TRUE(press(rowPath(1, "Info")));
    const std::string s = std::string(kPanel) + "/Sheet";
    EXPECT_TRUE(shown(s));
    EXPECT_EQ(sheet().heroIdInfo, 1);
    EXPECT_EQ(devtools::stateToJson(rt())["heroList"]["sheet"], 1);
    EXPECT_EQ(text(s + "/Name"), "Simon");
    EXPECT_EQ(text(s + "/Facts/Level/Value"), "1 / 600");
    ASSERT_TRUE(press(rowPath(1, "Buy")));  // the row stays pressable under a sheet in a test
    EXPECT_EQ(text(s + "/Facts/Level/Value"), "2 / 600") << "its own hero's purchase shows at once";

    // The sheet is switched to hero 2 directly, and hero 1 is then upgraded through its row. An
    // update that followed the last purchase instead of heroIdInfo would put Simon back.
    sheet().UpdateHeroInfo(2);
    row(1).UpgradeHero();  // another hero's purchase does not take the sheet over
    EXPECT_EQ(sheet().heroIdInfo, 2);
    EXPECT_EQ(text(s + "/Name"), "Mira");
    ASSERT_TRUE(press(s + "/Close"));
    EXPECT_FALSE(shown(s));
    // The dump holds the hero's slot while the sheet is open and null once it is closed, so slot 0
    // cannot be mistaken for a closed sheet.
    EXPECT_TRUE(devtools::stateToJson(rt())["heroList"]["sheet"].is_null());
}

TEST_F(HeroList, EveryLabelFollowsTheLanguage) {
    start();
    openList();
    ASSERT_TRUE(press(rowPath(1, "Info")));
    // Language 1 is Russian and 0 is English. List and sheet are both open during the switch, so
    // their texts must change in place, including composed ones such as "25 ур.".
    LocalizationManager::SetLanguage(rt(), 1);
    EXPECT_EQ(text(rowPath(1, "Name")), "Саймон");
    EXPECT_EQ(text(rowPath(1, "LvlCaption")), "Ур.");
    EXPECT_EQ(text(rowPath(1, "DpsCaption")), "Урон/с");
    EXPECT_EQ(text(rowPath(0, "DpsCaption")), "Касание");
    EXPECT_EQ(text(rowPath(1, "Buy/Step")), "Нанять");
    EXPECT_EQ(text(std::string(kPanel) + "/Title"), "Герои");
    EXPECT_EQ(text(std::string(kPanel) + "/Sheet/Name"), "Саймон");
    EXPECT_EQ(text(std::string(kPanel) + "/Sheet/Class"), "Маг");
    EXPECT_EQ(text(std::string(kPanel) + "/Sheet/SkillsBox/List/Skill1/Opens"), "25 ур.");
    LocalizationManager::SetLanguage(rt(), 0);
    EXPECT_EQ(text(rowPath(1, "Name")), "Simon");
    EXPECT_EQ(text(std::string(kPanel) + "/Sheet/SkillsBox/List/Skill1/Opens"), "25lvl");
}

// The highest owned slot from 52 to 57 alone decides the offers: {53} gives the same result as
// {52, 53}. With none owned the first and seventh show, slot 54 shows the fours and the eighth,
// and slot 57 shows nothing.
TEST_F(HeroList, ThePaidCardShowsTheOffersOfTheHighestPaidHeroOwned) {
    start();
    CheckDonateHeroes& card = *rt().findComponent<CheckDonateHeroes>();
    auto shownOffers = [&] {
        std::string out;
        // The order of this list sets the digit positions, so it has to match the "first ..
        // eighth" strings in the cases.
        for (SceneObject* o : {card.first, card.second, card.third, card.fours, card.fives, card.sixth,
                               card.seventh, card.eighth})
            out += o->activeSelf() ? "1" : "0";
        return out;
    };
    struct Case {
        std::vector<std::size_t> owned;
        const char* offers;  // first .. eighth
    };
    const Case cases[] = {{{}, "10000010"},
                          {{52}, "01000000"},
                          {{52, 53}, "00100000"},
                          {{54}, "00010001"},
                          {{52, 53, 54, 55}, "00001000"},
                          {{56}, "00000100"},
                          {{55, 57}, "00000000"},
                          {{53}, "00100000"}};
    for (const Case& c : cases) {
        // All cases share one game, so ownership is cleared first; otherwise slot 57 from the
        // seventh case would still decide the eighth.
        for (std::size_t slot = 52; slot <= 57; ++slot) hero(slot).isBoughtDonate = false;
        for (std::size_t slot : c.owned) hero(slot).isBoughtDonate = true;
        card.CheckHeroes();
        EXPECT_EQ(shownOffers(), c.offers) << c.owned.size();
    }
}

// The picker starts at 1 and runs to 29: 28 calls reach 29 and the next wraps to 1, never to the
// tap hero's slot 0. One more call picks hero 2, whose raise to rarity 1 lifts the cap to 800 and
// is stored under "rarity2".
TEST_F(HeroList, TestControlsPickAHeroAndRaiseItsRarity) {
    start();
    SceneObject& panel = rt().createObject("TestPanel");
    auto& label = panel.addChild("Count").addComponent<Label>();
    auto& pick = panel.addComponent<HeroVibrat>();
    // The two controls are wired by hand because the panel is built in the test: the picker needs
    // its label, and the raise button needs the picker to know which hero is meant.
    pick._heroCountText = &label;
    auto& raise = panel.addComponent<HeroKachnyl>();
    raise._heroVibrat = &pick;
    for (int i = 0; i < 28; ++i) pick.HeroNow();
    EXPECT_EQ(pick.heroStat, 29);
    pick.HeroNow();
    EXPECT_EQ(pick.heroStat, 1);
    EXPECT_EQ(label.text, "1");
    pick.HeroNow();
    raise.UpgradeHero();
    EXPECT_EQ(hero(2).rarity, 1);
    EXPECT_EQ(hero(2).lvlMax, 800);
    EXPECT_EQ(rt().prefs().getInt("rarity2"), 1);
}

}  // namespace
}  // namespace tenfold::testing
