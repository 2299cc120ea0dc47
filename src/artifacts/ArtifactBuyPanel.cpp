/*
 * Drives one artifact's row in the shop: its texts, price, buttons and hints, and the spending
 * that raises its level. UpdateInfo redraws the row from the artifact's record and remembers what
 * it drew; onFrame compares that with the present state and redraws only on a difference. The two
 * buying methods change copies of the purse and the record, store both in GameInfo, then recount
 * damage, refresh the row and request a save. An artifactId outside the list makes the row do
 * nothing to either.
 */
#include "artifacts/ArtifactBuyPanel.h"

#include "artifacts/ArtifactDraws.h"
#include "artifacts/ArtifactLvlCount.h"
#include "combat/Damage.h"
#include "combat/DropPopup.h"
#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/NumberDisplay.h"
#include "core/SaveRequest.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr long kStarTalismanEntities = 25000;

const Color kAffordable{1, 1, 1, 1};
const Color kTooDear{1.0f, 0.55f, 0.5f, 1};

// Accepts null, so a row may lack any of its buttons or hints.
void show(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// The pointer leads into the live artifact list, or is null when artifactId is out of range.
// Callers that change an artifact work on a copy and store it back by index.
const Artifact* ArtifactBuyPanel::record() const {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    if (artifactId < 0 || static_cast<std::size_t>(artifactId) >= game.Artifacts.size()) return nullptr;
    return &game.Artifacts[static_cast<std::size_t>(artifactId)];
}

// Without a level selector the step is 0.
int ArtifactBuyPanel::step() const {
    return artifactLvlCount ? artifactLvlCount->lvlStat : 0;
}

BigNum ArtifactBuyPanel::CalculatePrice(std::uint64_t lvl, std::int32_t id) const {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    if (id < 0 || static_cast<std::size_t>(id) >= game.Artifacts.size()) return BigNum(0);
    return CalculateArtifactPrice(runtime().statics<ArtifactDraws>().prices,
                                  game.Artifacts[static_cast<std::size_t>(id)], static_cast<std::size_t>(id),
                                  lvl, step());
}

void ArtifactBuyPanel::UpdateInfo() {
    const Artifact* a = record();
    if (!a) return;
    Runtime& rt = runtime();
    if (artifactName) artifactName->text = LocalizationManager::GetTranslate(rt, a->nameId);
    if (artifactBonus) artifactBonus->text = LocalizationManager::GetTranslate(rt, a->bonusId);
    if (icon) icon->picture = a->icon;
    if (lvlNow)
        lvlNow->text =
            ShownNumber(runtime(), BigNum(a->lvlNow)) + "/" + ShownNumber(runtime(), BigNum(a->lvlMax));
    isPurchase = a->isPurchase;
    // The price is asked for the next level, so an artifact at level 4 is priced with 5. onFrame
    // reuses this stored value for the tint.
    price_ = CalculatePrice(a->lvlNow + 1, artifactId);
    const bool capped = a->lvlNow >= a->lvlMax;
    if (isPurchase) {
        show(priceButtonPurchase, true);
        if (pricePurchase) pricePurchase->text = price_.toString();
        show(priceButtonBuy, false);
        show(priceButtonUpdate, false);
    } else if (a->lvlNow > 0) {
        show(priceButtonUpdate, true);
        ShowNumberOn(runtime(), priceUpdate, price_);
        show(priceButtonPurchase, false);
        show(priceButtonBuy, false);
    } else {
        // A level 0 artifact that is not a purchase one gets no button at all, only the draw hint
        // below.
        ShowNumberOn(runtime(), priceBuy, CalculatePrice(1, artifactId));
        show(priceButtonBuy, false);
        show(priceButtonUpdate, false);
        show(priceButtonPurchase, false);
    }
    // Runs after the three cases so that it overrides whichever button they switched on.
    if (capped) {
        show(priceButtonBuy, false);
        show(priceButtonUpdate, false);
        show(priceButtonPurchase, false);
    }
    // The hints exclude each other. At level 0 of 0, an artifact that is not a purchase one is
    // capped yet shows neither.
    show(drawHint, !isPurchase && a->lvlNow == 0 && !capped);
    show(maxHint, capped && (isPurchase || a->lvlNow > 0));
    // Holds everything onFrame watches. The step belongs here because the price depends on it;
    // without this assignment the row would be rebuilt on every frame.
    shown_ = Shown{a->lvlNow, a->lvlMax, step(), LocalizationManager::SelectedLanguage(rt)};
}

// Whatever changed the record (a draw, an elevation, a load, the driver) or the language, the row
// follows; its price is tinted while the purse cannot pay it.
void ArtifactBuyPanel::onFrame() {
    const Artifact* a = record();
    if (!a) return;
    const Shown now{a->lvlNow, a->lvlMax, step(), LocalizationManager::SelectedLanguage(runtime())};
    if (!(now == shown_)) UpdateInfo();
    // The purse is not part of Shown, so the tint is worked out each frame. Ether counts only for
    // purchase artifacts, matching what UpgradeArtifact accepts.
    const Money& purse = gameContext(runtime()).get<GameInfo>().money;
    const bool canPay = price_ <= static_cast<BigNum>(purse.entities) ||
                        (isPurchase && price_ <= static_cast<BigNum>(purse.ether));
    Label* price = isPurchase ? pricePurchase : priceUpdate;
    if (price) price->color = canPay ? kAffordable : kTooDear;
}

void ArtifactBuyPanel::UpgradeArtifact() {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    if (const Artifact* current = record(); current && current->lvlNow < current->lvlMax) {
        Artifact a = *current;
        Money purse = game.money;
        // Priced afresh from the current level and step, not taken from price_, which dates from
        // the last redraw.
        const BigNum price = CalculatePrice(a.lvlNow + 1, artifactId);
        bool bought = false;
        // Ether is tried first. With a price of 500, 300 ether and 800 entities, this branch is
        // skipped and the next one leaves 300 entities.
        if (a.isPurchase && price <= static_cast<BigNum>(purse.ether)) {
            purse.ether = static_cast<BigNum>(purse.ether) - price;
            if (static_cast<std::size_t>(artifactId) == kArtifactStar)
                purse.entities = static_cast<BigNum>(purse.entities) + BigNum(kStarTalismanEntities);
            a.lvlNow += 1;
            bought = true;
        }
        // The flag keeps one press from being charged in both currencies.
        if (!bought && price <= static_cast<BigNum>(purse.entities)) {
            // A purchase artifact short of ether is paid with entities, still one level a press.
            purse.entities = static_cast<BigNum>(purse.entities) - price;
            a.lvlNow += a.isPurchase ? 1 : ArtifactStepLevels(step(), a.lvlNow, a.lvlMax);
            bought = true;
        }
        if (bought) {
            game.money = purse;
            game.Artifacts[static_cast<std::size_t>(artifactId)] = std::move(a);
        }
    }
    // Reached even when nothing was bought, so a refused press also recounts, redraws and requests
    // a save.
    afterPurchase();
}

void ArtifactBuyPanel::PurchaseArtifact() {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    const Artifact* current = record();
    // Unlike UpgradeArtifact, this takes ether only, charges the record's own price field, and
    // returns without a recount or save when refused.
    if (!current || current->lvlNow >= current->lvlMax ||
        BigNum(current->price) > static_cast<BigNum>(game.money.ether))
        return;
    Artifact a = *current;
    a.lvlNow += 1;
    Money purse = game.money;
    purse.ether = static_cast<BigNum>(purse.ether) - BigNum(a.price);
    if (static_cast<std::size_t>(artifactId) == kArtifactStar)
        purse.entities = static_cast<BigNum>(purse.entities) + BigNum(kStarTalismanEntities);
    game.money = purse;
    // Copied, not moved, because the popup below still reads the name and icon from it.
    game.Artifacts[static_cast<std::size_t>(artifactId)] = a;
    requestSave(rt);
    gameContext(rt).get<DropPopup>().CreatePopup(LocalizationManager::GetTranslate(rt, a.nameId), a.icon);
    RecountDPS(rt);
    RecountDPC(rt);
    UpdateInfo();
}

void ArtifactBuyPanel::afterPurchase() {
    Runtime& rt = runtime();
    RecountDPS(rt);
    RecountDPC(rt);
    UpdateInfo();
    requestSave(rt);
}

}  // namespace tenfold
