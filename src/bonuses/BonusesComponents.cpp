/*
 * Binds the component types of the bonus panels to text names: each type gets its own name, the
 * references it holds and the actions that can be called on it. In each pair the text is the
 * outside name and the member pointer says where the reference goes or which method runs.
 * DailyReward is the exception: its panels and claims come from two name tables walked in one
 * loop. A reference that is never filled stays null, which BoostRow and BonusPurchasing, for
 * instance, check before use.
 */
#include "bonuses/BonusesComponents.h"

#include "bonuses/BonusPurchasing.h"
#include "bonuses/BoostRow.h"
#include "bonuses/DailyGift.h"
#include "bonuses/DailyReward.h"
#include "bonuses/Encouragement.h"
#include "bonuses/EtherExchanger.h"
#include "bonuses/VipTimer.h"
#include "persistence/TimeScroller.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

// The claim buttons' actions, in the rewards' order.
constexpr const char* kClaims[DailyReward::kRewards] = {
    "GetStarReward",      "GetDragon1Reward",     "GetDragon2Reward",   "GetDragon3Reward",
    "GetGod1Reward",      "GetGod2Reward",        "GetGod3Reward",      "GetGoldenWeekReward",
    "GetEtherWeekReward", "GetGoldenMonthReward", "GetEtherMonthReward"};
// Entry i must belong to the same reward as kClaims[i] and as value i of DailyReward::Reward; a
// swapped pair would show one reward's panel and claim another. The array size is fixed by
// kRewards, so a forgotten name compiles and leaves a null pointer at the end.
constexpr const char* kPanels[DailyReward::kRewards] = {
    "starRewardPanel",      "dragon1RewardPanel",     "dragon2RewardPanel",   "dragon3RewardPanel",
    "god1RewardPanel",      "god2RewardPanel",        "god3RewardPanel",      "goldenWeekRewardPanel",
    "etherWeekRewardPanel", "goldenMonthRewardPanel", "etherMonthRewardPanel"};

}  // namespace

void registerBonusesComponents(ComponentFactory& factory) {
    factory.add<EtherExchanger>("EtherExchanger")
        .component<InputField>("exchangeCountText", &EtherExchanger::exchangeCountText)
        .component<Label>("vipLvlText", &EtherExchanger::vipLvlText)
        .component<Slider>("vipSlider", &EtherExchanger::vipSlider)
        .component<Label>("vipSliderText", &EtherExchanger::vipSliderText)
        .component<Label>("dpsText", &EtherExchanger::dpsText)
        .component<Label>("silverText", &EtherExchanger::silverText)
        .component<Label>("entitiesText", &EtherExchanger::entitiesText)
        .component<Label>("eventsText", &EtherExchanger::eventsText)
        .component<Label>("cashBackText", &EtherExchanger::cashBackText)
        .component<Label>("messageText", &EtherExchanger::messageText)
        .components<Label>("ladderLevels", &EtherExchanger::ladderLevels)
        .action("TryExchange", &EtherExchanger::TryExchange);

    factory.add<VipTimer>("VipTimer")
        .component<Label>("timerDaysText", &VipTimer::timerDaysText)
        .component<Label>("timerHoursText", &VipTimer::timerHoursText)
        .component<Label>("timerMinText", &VipTimer::timerMinText)
        .component<Label>("timerSecText", &VipTimer::timerSecText);

    factory.add<DailyBonus>("DailyBonus")
        .object("nonActivePanel", &DailyBonus::nonActivePanel)
        .component<Toggle>("todayToggle", &DailyBonus::todayToggle)
        .component<Label>("giftText", &DailyBonus::giftText)
        .component<Image>("heroIcon", &DailyBonus::heroIcon)
        .component<Image>("currencyIcon", &DailyBonus::currencyIcon);

    // The order of dailyBonuses is the order of the days, since DailyGift hands gift i to entry i.
    factory.add<DailyGift>("DailyGift")
        .components<DailyBonus>("dailyBonuses", &DailyGift::dailyBonuses)
        .object("buttonTake", &DailyGift::buttonTake)
        .object("timer", &DailyGift::timer)
        .object("doneText", &DailyGift::doneText)
        .component<Label>("timerHoursText", &DailyGift::timerHoursText)
        .component<Label>("timerMinText", &DailyGift::timerMinText)
        .component<Label>("timerSecText", &DailyGift::timerSecText)
        .action("TakeGift", &DailyGift::TakeGift);

    // Kept in a variable because the loop below adds to the same registration.
    auto rewards = factory.add<DailyReward>("DailyReward");
    rewards.object("emptyText", &DailyReward::emptyText)
        .component<Label>("countdownText", &DailyReward::countdownText)
        .object("getAllButton", &DailyReward::getAllButton)
        .action("GetAll", &DailyReward::GetAll);
    for (int i = 0; i < DailyReward::kRewards; ++i) {
        const auto r = static_cast<DailyReward::Reward>(i);
        // r is captured by value, because the lambda can run after this iteration has ended. For i
        // = 1, dragon1RewardPanel fills d.panels[1] and GetDragon1Reward claims that same reward.
        rewards.object(kPanels[i], [r](DailyReward& d, SceneObject& o) { d.panels[r] = &o; });
        rewards.action(kClaims[i], [r](DailyReward& d) { d.Claim(r); });
    }

    factory.add<Encouragement>("Encouragement").action("Close", &Encouragement::Close);

    // Without _timeScroller, BuyBonus refuses bonus 3 and the button would do no more than save
    // the game.
    factory.add<BonusPurchasing>("BonusPurchasing")
        .component<TimeScroller>("_timeScroller", &BonusPurchasing::_timeScroller)
        .action("BuyBonus3", &BonusPurchasing::BuyBonus3);

    // BoostRow takes every value but 0 for the damage boost, so 0 and 1 cover both rows.
    factory.add<BoostRow>("BoostRow")
        .number("boost", &BoostRow::boost, 0, 1)
        .component<Label>("timeText", &BoostRow::timeText)
        .action("Buy", &BoostRow::Buy);

    // product goes to StoreRequests::Buy unchanged.
    factory.add<SaleOffer>("SaleOffer")
        .text("product", &SaleOffer::product)
        .component<Label>("messageText", &SaleOffer::messageText)
        .action("Buy", &SaleOffer::Buy);
}

}  // namespace tenfold
