/*
 * Draws the rarity panel for the sheet's hero and sells the next rarity. current() gathers what
 * the drawing depends on, RarityInfo keeps it in shown_ and draws, and onFrame draws again once
 * the two differ. RarityUpgrade takes the price from gold or ether, raises the hero's rarity, then
 * redraws and asks for a save.
 */
#include "heroes/HeroRarity.h"

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "heroes/HeroInfo.h"
#include "heroes/HeroTexts.h"
#include "heroes/RarityChange.h"
#include "heroes/RarityRules.h"
#include "localization/LocalizationManager.h"
#include "localization/RarityTitle.h"
#include "localization/TextKey.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr TextKey kRaise{"Button_ID_2"};
constexpr TextKey kTopReached{"Button_ID_21"};
constexpr TextKey kNoPrice{"Button_ID_22"};

}  // namespace

std::int32_t HeroRarity::RarityPrice(std::int32_t rar) {
    // The namespace must be named: a bare RarityPrice would find this member first and call itself
    // without end.
    return tenfold::RarityPrice(rar);
}

// Gives -1 without a sheet or when its slot lies outside the roster, so callers test for a
// negative before they index Heroes.
std::int32_t HeroRarity::heroId() const {
    const auto& heroes = gameContext(runtime()).get<GameInfo>().Heroes;
    if (!_heroInfo || _heroInfo->heroIdInfo < 0 ||
        static_cast<std::size_t>(_heroInfo->heroIdInfo) >= heroes.size())
        return -1;
    return _heroInfo->heroIdInfo;
}

HeroRarity::Shown HeroRarity::current() const {
    Runtime& rt = runtime();
    Shown s;
    s.hero = heroId();
    s.language = rt.statics<Localization>().SelectedLanguage;
    // Without a hero the rarity and affordable keep their defaults, so the result stays equal from
    // frame to frame.
    if (s.hero < 0) return s;
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    s.rarity = game.Heroes[static_cast<std::size_t>(s.hero)].rarity;
    const RarityCurrency currency = RarityRaiseCurrency(s.rarity);
    if (currency != RarityCurrency::None) {
        const SafeBigInt& purse = currency == RarityCurrency::Gold ? game.money.gold : game.money.ether;
        // The currency is asked for the rarity held, the price for the one bought: at 10,
        // RarityRaiseCurrency(10) and RarityPrice(11). Keeping only the yes or no spares a redraw
        // for purse changes that don't cross the price.
        s.affordable = static_cast<BigNum>(purse) >= BigNum(RarityPrice(s.rarity + 1));
    }
    return s;
}

void HeroRarity::onFrame() {
    if (!(current() == shown_)) RarityInfo();
}

void HeroRarity::RarityInfo() {
    Runtime& rt = runtime();
    // Stored before the early return, or a sheet without a hero would come back here every frame.
    shown_ = current();
    const std::int32_t id = heroId();
    if (id < 0) return;
    GameInfo& game = gameContext(rt).get<GameInfo>();
    const std::int32_t r = game.Heroes[static_cast<std::size_t>(id)].rarity;
    _heroInfo->UpdateHeroInfo(id);
    if (_rankNowTxt) _rankNowTxt->text = RarityTitle(rt, r);
    if (_nowPale) _nowPale->picture = game.Heroes[static_cast<std::size_t>(id)].pale;
    for (Image* portrait : _portraits)
        if (portrait) portrait->picture = game.Heroes[static_cast<std::size_t>(id)].icon;
    const RarityCurrency currency = RarityRaiseCurrency(r);
    if (currency == RarityCurrency::None) {
        if (_priceIcon) {
            _priceIcon->picture.clear();
            // Alpha 0 hides the icon; the branch for a priced rarity sets it back to 1, as the
            // same panel serves the next hero shown.
            _priceIcon->color = Color{1, 1, 1, 0};
        }
        if (_infoTxt) _infoTxt->text = heroText(rt, kTopReached);
        if (_priceTxt) _priceTxt->text = heroText(rt, kNoPrice);
        if (_rankNextTxt) _rankNextTxt->text = RarityTitle(rt, r);
        if (_nextPale) _nextPale->picture = game.Heroes[static_cast<std::size_t>(id)].pale;
        if (_upgradeButton) _upgradeButton->interactable = false;
        return;
    }
    const std::size_t icon = currency == RarityCurrency::Gold ? 0 : 1;
    if (_priceIcon) {
        // A short list or an empty entry leaves the picture as it was.
        if (icon < _priceIcons.size() && _priceIcons[icon]) _priceIcon->picture = _priceIcons[icon]->picture;
        _priceIcon->color = Color{1, 1, 1, 1};
    }
    if (_infoTxt) _infoTxt->text = heroText(rt, kRaise);
    const std::int32_t price = RarityPrice(r + 1);
    if (_priceTxt) _priceTxt->text = std::to_string(price);
    if (_rankNextTxt) _rankNextTxt->text = RarityTitle(rt, r + 1);
    if (_nextPale) {
        const auto tier = static_cast<std::size_t>(GameInfo::RarityTier(r + 1));
        if (tier < game.pales.size()) _nextPale->picture = game.pales[tier];
    }
    if (_upgradeButton) {
        const SafeBigInt& purse = currency == RarityCurrency::Gold ? game.money.gold : game.money.ether;
        _upgradeButton->interactable = static_cast<BigNum>(purse) >= BigNum(price);
    }
}

void HeroRarity::RarityUpgrade() {
    Runtime& rt = runtime();
    const std::int32_t id = heroId();
    if (id < 0) return;
    GameInfo& game = gameContext(rt).get<GameInfo>();
    Hero h = game.Heroes[static_cast<std::size_t>(id)];
    const RarityCurrency currency = RarityRaiseCurrency(h.rarity);
    if (currency == RarityCurrency::None) return;
    // One member pointer picks the purse for both the check and the payment, so they can't part.
    SafeBigInt Money::*purse = currency == RarityCurrency::Gold ? &Money::gold : &Money::ether;
    const BigNum price(RarityPrice(h.rarity + 1));
    // Checked here again, whatever state the button was last drawn in.
    if (static_cast<BigNum>(game.money.*purse) < price) return;
    Money money = game.money;
    money.add(purse, -price);
    game.money = money;
    h.rarity += 1;
    game.Heroes[static_cast<std::size_t>(id)] = h;
    // Runs once the new rarity is in Heroes; the redraw and the save request follow it.
    afterRarityChange(rt);
    RarityInfo();
    requestSave(rt);
}

}  // namespace tenfold
