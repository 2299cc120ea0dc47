/*
 * Connects the exchange panel to the rules in Exchange. TryExchange copies the purse and VIP
 * progress into an ExchangeState, and writes them back only when the exchange succeeds. Refresh
 * redraws the labels and remembers the language, level and converted total it drew; onFrame
 * compares these with the current values and redraws when one differs.
 */
#include "bonuses/EtherExchanger.h"

#include "bonuses/EtherExchange.h"
#include "bonuses/Grants.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "rewards/VipSystem.h"

namespace tenfold {

std::int64_t EtherExchanger::VipEtherNeed(std::int32_t vipLvl) {
    return VipSystem::VipEtherNeed(vipLvl);
}

void EtherExchanger::onShown() {
    // A refusal from an earlier visit isn't shown again.
    messageKey_.clear();
    Refresh();
}

// The texts follow a change of language, and of the level made elsewhere, while the panel is open.
void EtherExchanger::onFrame() {
    const VipSystem& vip = gameContext(runtime()).get<VipSystem>();
    if (LocalizationManager::SelectedLanguage(runtime()) != language_ || vip.vipLvl != shownLvl_ ||
        vip.etherConverted != shownConverted_)
        Refresh();
}

void EtherExchanger::say(const char* key) {
    // The key is kept, not the translated text, so that Refresh can translate the message again
    // after a change of language.
    messageKey_ = key;
    Refresh();
}

void EtherExchanger::TryExchange() {
    Runtime& rt = runtime();
    GameContext ctx = gameContext(rt);
    GameInfo& game = ctx.get<GameInfo>();
    VipSystem& vip = ctx.get<VipSystem>();
    // A working copy: a refusal returns from the switch below before anything reaches the game.
    ExchangeState state{game.money.ether, game.money.gold, vip.etherConverted, vip.vipLvl};
    // A panel without an input field gives an empty text, which is refused as an amount.
    const std::string typed = exchangeCountText ? exchangeCountText->text : std::string();
    switch (Exchange(state, typed)) {
        case ExchangeRefusal::Amount:
            return say("Vip_RefusedAmount");
        case ExchangeRefusal::TooLittleEther:
            return say("Vip_RefusedEther");
        case ExchangeRefusal::None:
            break;
    }
    // The purse is copied, changed and assigned as a whole, so ether and gold change together and
    // the other currencies stay as they were.
    Money m = game.money;
    m.ether = state.ether;
    m.gold = state.gold;
    game.money = m;
    vip.etherConverted = state.converted;
    // The level isn't taken from state: it is worked out from the converted total, which must
    // therefore be stored first.
    vip.UpdateVipLvl();
    if (exchangeCountText) exchangeCountText->text.clear();
    messageKey_.clear();
    Refresh();
    // Comes after the purse and the level are written, so the recount and the save work from the
    // new values.
    RecountDamage(rt);
    SaveNow(rt);
}

void EtherExchanger::Refresh() {
    Runtime& rt = runtime();
    language_ = LocalizationManager::SelectedLanguage(rt);
    const VipSystem& vip = gameContext(rt).get<VipSystem>();
    const std::int32_t lvl = vip.vipLvl;
    shownLvl_ = lvl;
    shownConverted_ = vip.etherConverted;
    if (vipLvlText) vipLvlText->text = std::to_string(lvl);
    if (vipSlider) {
        const std::int64_t need = VipEtherNeed(lvl);
        // The share is capped at a full bar: 250 of 1000 gives 0.25, and 1200 of 1000 gives 1. A
        // need of 0 or less gives an empty bar and avoids the division.
        vipSlider->value = need > 0 ? std::min(1.0f, static_cast<float>(vip.etherConverted.toDouble() /
                                                                        static_cast<double>(need)))
                                    : 0.0f;
        if (vipSliderText)
            vipSliderText->text = lvl >= VipSystem::kTopLevel
                                      ? LocalizationManager::GetTranslate(rt, "Vip_Maximum")
                                      : vip.etherConverted.toString() + " / " + std::to_string(need);
    }
    if (dpsText) dpsText->text = TextBonusDPS(lvl);
    if (silverText) silverText->text = TextBonusSilver(lvl);
    if (entitiesText) entitiesText->text = TextBonusEntities(lvl);
    if (eventsText) eventsText->text = TextBonusEvents(lvl);
    if (cashBackText) cashBackText->text = TextBonusCashBack(lvl);
    // Index 0 stands for level 1, so level 3 lights entries 0 to 2. The entries must not be null,
    // unlike the optional labels above.
    for (std::size_t i = 0; i < ladderLevels.size(); ++i)
        ladderLevels[i]->color = static_cast<std::int32_t>(i) < lvl ? Color{1.0f, 0.84f, 0.29f, 1.0f}
                                                                    : Color{0.6f, 0.64f, 0.72f, 1.0f};
    if (messageText)
        messageText->text =
            messageKey_.empty() ? std::string() : LocalizationManager::GetTranslate(rt, messageKey_);
}

}  // namespace tenfold
