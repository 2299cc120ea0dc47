// The achievements panel and the toast as the player sees them: each row's name, level, progress
// toward the next target, level icons and bonus, in both languages.
#include <gmpxx.h>

#include "goals/GoalsSession.h"
#include "goals/ProgressInfoPanel.h"
#include "localization/LocalizationManager.h"

namespace tenfold::testing {
namespace {

// A row's index is appended directly, so row 4 is ".../Row4" and its parts follow after a slash.
const std::string kRows = "Canvas/Panels/Achievements/List/Row";

class AchievementsPanelTest : public GoalsSession {
public:
    ProgressInfo& progress() { return gameContext(rt()).get<ProgressInfo>(); }
    // The panel is reached as a player would, through the quests board. The chain stops at the
    // first step that fails, so false means some part of the way did not open.
    bool openPanel() {
        return openBoard() && press("Canvas/Panels/Quests/Achievements") &&
               shown("Canvas/Panels/Achievements");
    }
    // Closes the panel and goes in again through the board, so the texts are read after a fresh
    // opening.
    void reopenPanel() {
        press("Canvas/Panels/Achievements/Close");
        openPanel();
    }
    // Nine slots are probed because the longest ladder has nine levels; each visible one adds 1.
    int shownSlots(int row) {
        int n = 0;
        for (int s = 0; s < 9; ++s) n += shown(kRows + std::to_string(row) + "/Slot" + std::to_string(s));
        return n;
    }
};

TEST_F(AchievementsPanelTest, ARowShowsTheLevelTheNextTargetAndTheBonus) {
    const struct {
        const char* what;
        long kills;
        const char* name;
        const char* level;
        const char* progress;
        const char* bonus;
    } cases[] = {
        {"none yet", 0, "Demon Slayer", "Level 0/5", "0/1000", "Hero damage +0% \u00b7 next +1%"},
        {"between levels", 30000, "Demon Slayer II", "Level 2/5", "30k/100k",
         "Hero damage +2% \u00b7 next +3%"},
        // At the top the last target stays: there is no target after it.
        {"at the top", 600000, "Demon Slayer V", "Level 5/5", "600k/500k",
         "Hero damage +10% \u00b7 top level"},
    };
    ASSERT_TRUE(openPanel());
    for (const auto& c : cases) {
        // DemonSlayer adds to the running total, so it is zeroed for each case. Otherwise the last
        // one would stand at 630000 kills and show 630k.
        progress().demonSlayer = 0;
        // Also brings the level up to date: 30000 lies between the targets 25000 and 100000, which
        // gives level 2 and 100k as the next target.
        progress().DemonSlayer(BigNum(c.kills));
        reopenPanel();
        const std::string row = kRows + "0";
        EXPECT_EQ(text(row + "/Name"), c.name) << c.what;
        EXPECT_EQ(text(row + "/Level"), c.level) << c.what;
        EXPECT_EQ(text(row + "/Progress"), c.progress) << c.what;
        EXPECT_EQ(text(row + "/Bonus"), c.bonus) << c.what;
        EXPECT_EQ(text(row + "/Description"), "Defeat enemies");
    }
    // One slot per level, the reached ones in full colour.
    EXPECT_EQ(shownSlots(0), 5);
    // Achievements 4 and 12 have not been advanced here, yet show 3 and 9 slots: the count follows
    // the ladder's length, not the level reached.
    EXPECT_EQ(shownSlots(4), 3);
    EXPECT_EQ(shownSlots(12), 9);
}

TEST_F(AchievementsPanelTest, TargetsBeyondSixtyFourBitsAndOtherBonuses) {
    mpz_class big;
    // 10^53 does not fit a built-in integer, so GMP builds it. It is exactly the third silver
    // target, so reaching a target counts as having passed it.
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 53);
    Money m = game().money;
    m.silver = BigNum(big);
    game().money = m;
    // The level is worked out from the silver held at this moment, so the purse has to be filled
    // first.
    progress().SilverBag();
    ASSERT_TRUE(openPanel());
    EXPECT_EQ(text(kRows + "1/Level"), "Level 3/5");
    EXPECT_EQ(text(kRows + "1/Bonus"), "Silver drops \u00d74 \u00b7 next \u00d76");
    EXPECT_EQ(text(kRows + "8/Bonus"), "Critical damage +0% \u00b7 next +20%");
    EXPECT_EQ(text(kRows + "9/Bonus"), "For glory alone, no bonus");
}

TEST_F(AchievementsPanelTest, RowsFollowTheLanguage) {
    LocalizationManager::SetLanguage(rt(), 1);
    ASSERT_TRUE(openPanel());
    EXPECT_EQ(text(kRows + "0/Name"), "Истребитель демонов");
    EXPECT_EQ(text(kRows + "0/Level"), "Уровень 0/5");
    EXPECT_EQ(text(kRows + "0/Bonus"), "Урон героев +0% \u00b7 далее +1%");
    EXPECT_EQ(text("Canvas/Panels/Achievements/Title"), "Достижения");
}

TEST_F(AchievementsPanelTest, AnIndexOutsideTheListLeavesTheRowAsItIs) {
    auto& row = *object(kRows + "3")->getComponent<ProgressInfoPanel>();
    // The fourteen achievements have indexes 0 to 13, so 14 is the first one past the end. The
    // marker text below would be overwritten if the row were still filled in.
    row.progressInfoId = 14;
    row.progress->text = "as authored";
    row.ProgressInfoBlock();
    EXPECT_EQ(row.progress->text, "as authored");
}

TEST_F(AchievementsPanelTest, ALevelReachedShowsAToastForAFewSeconds) {
    const std::string box = "Canvas/Toasts/AchievementToast/Box";
    EXPECT_FALSE(shown(box));
    progress().DemonSlayer(BigNum(25000));  // level 2 at once
    progress().FirstStep();                 // level 1 is 100: nothing
    progress().Terrorize();
    progress().WhatWasIt();
    // With the call above this makes ten, the first target of that ladder, so a second toast is
    // due while the first is still up.
    for (int i = 0; i < 9; ++i) progress().WhatWasIt();  // ten critical hits: level 1
    rt().frame(1.0 / 60);
    EXPECT_TRUE(shown(box));
    EXPECT_EQ(text(box + "/Name"), "Demon Slayer II");
    // The checks leave room around the switch: about 2.9 s after the first toast the second is
    // showing, and 3 s later that one has gone too.
    rt().runFor(2.6);
    // The next one follows in turn.
    rt().runFor(0.3);
    EXPECT_TRUE(shown(box));
    EXPECT_EQ(text(box + "/Name"), "What Was It? I");
    rt().runFor(3.0);
    EXPECT_FALSE(shown(box));
}

}  // namespace
}  // namespace tenfold::testing
