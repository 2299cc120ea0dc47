/*
 * Runs the paid draw from price to reward. A press checks the purse, picks a row whose artifact is
 * still at level 0, takes the entities and puts the artifact on offer; a paid change repeats this,
 * and confirming grants the level and counts the draw. The count and the offer live in the
 * runtime's ArtifactDraws, which the save also binds, so this component holds just the matching
 * row and what it last displayed. Two kinds of index meet here: the stored offer is a position in
 * the artifact list, while dropArtifact is a position among the rows.
 */
#include "artifacts/ArtifactRandom.h"

#include "artifacts/ArtifactBuyPanel.h"
#include "artifacts/ArtifactDraws.h"
#include "combat/Damage.h"
#include "combat/DropPopup.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/SaveRequest.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {

ArtifactDraws& ArtifactRandom::draws() const {
    return runtime().statics<ArtifactDraws>();
}

// The accepted count is itself the table index: with draws of 2, 4, 16, a save with two accepted
// draws pays 16 for its third.
std::optional<std::int64_t> ArtifactRandom::GetFirstPrice() const {
    return draws().prices.drawPrice(draws().artifactCount);
}

std::optional<std::int64_t> ArtifactRandom::GetChangePrice() const {
    return draws().prices.redrawPrice(draws().artifactCount);
}

// Translates a list index into a row position, skipping unwired rows; -1 means that no row shows
// the artifact.
int ArtifactRandom::rowOf(std::int32_t artifactIndex) const {
    for (std::size_t i = 0; i < Artifacts.size(); ++i)
        if (Artifacts[i] && Artifacts[i]->artifactId == artifactIndex) return static_cast<int>(i);
    return -1;
}

// A row takes part while its artifact has level 0 and a cap above 0. A negative artifactId turns
// into a huge unsigned value and fails the size test, so it is passed over.
int ArtifactRandom::RandomArt() const {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    std::vector<int> candidates;
    for (std::size_t i = 0; i < Artifacts.size(); ++i) {
        if (!Artifacts[i]) continue;
        const auto id = static_cast<std::size_t>(Artifacts[i]->artifactId);
        if (id < game.Artifacts.size() && game.Artifacts[id].lvlNow == 0 && game.Artifacts[id].lvlMax > 0)
            candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) return -1;
    return candidates[static_cast<std::size_t>(
        runtime().random().range(0, static_cast<int>(candidates.size())))];
}

// Leaves the purse untouched and returns false when the price exceeds it; a price equal to the
// whole purse is accepted and leaves 0.
bool ArtifactRandom::pay(std::int64_t price) {
    GameInfo& game = gameContext(runtime()).get<GameInfo>();
    if (BigNum(price) > static_cast<BigNum>(game.money.entities)) return false;
    Money purse = game.money;
    purse.entities = static_cast<BigNum>(purse.entities) - BigNum(price);
    game.money = purse;
    return true;
}

// Writes the count and the offer together before asking for a save, so the two stored values
// describe the same moment of the draw.
void ArtifactRandom::storeDraws() {
    Runtime& rt = runtime();
    rt.prefs().setInt(kArtifactCountKey, draws().artifactCount);
    rt.prefs().setInt(kArtifactOfferKey, draws().offer);
    requestSave(rt);
}

// Fills the confirmation panel from dropArtifact, so that must be set first; an index outside the
// rows or the list leaves the panel as it was.
void ArtifactRandom::showOffer() {
    if (dropArtifact < 0 || static_cast<std::size_t>(dropArtifact) >= Artifacts.size()) return;
    const ArtifactBuyPanel* row = Artifacts[static_cast<std::size_t>(dropArtifact)];
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    const auto id = static_cast<std::size_t>(row->artifactId);
    if (id >= game.Artifacts.size()) return;
    if (ArtifactImg) ArtifactImg->picture = game.Artifacts[id].icon;
    if (ArtifactText)
        ArtifactText->text = LocalizationManager::GetTranslate(runtime(), game.Artifacts[id].nameId);
    if (ArtifactBonus)
        ArtifactBonus->text = LocalizationManager::GetTranslate(runtime(), game.Artifacts[id].bonusId);
    const std::int64_t change = GetChangePrice().value_or(0);
    if (ArtifactChangeText) ArtifactChangeText->text = std::to_string(change);
    // A count of 10 is the eleventh draw, the last that allows a change. At 11, the twelfth draw,
    // the first offer has to be taken, whatever the table says.
    if (changeButton) changeButton->interactable = change > 0 && draws().artifactCount <= 10;
    if (ConfirmArtifactPanel) ConfirmArtifactPanel->setActive(true);
}

// Forgetting the shown count makes the next frame rewrite the price and the need text, even if no
// draw was made meanwhile.
void ArtifactRandom::onShown() {
    shownCount_ = -1;
    RestoreOffer();
}

// Rebuilds the row from the stored list index, since the row position itself is not saved. It is
// reached both when the panel is shown and after the save section is loaded or set.
void ArtifactRandom::RestoreOffer() {
    ArtifactDraws& d = draws();
    if (d.offer < 0) return;
    dropArtifact = rowOf(d.offer);
    if (dropArtifact < 0) {  // the offered artifact no longer takes part: the offer lapses
        d.offer = -1;
        return;
    }
    if (!object().activeSelf()) object().setActive(true);  // shows it through onShown
    showOffer();
}

// The draw button shows the next draw's price, and looks spent once all twelve are made.
void ArtifactRandom::onFrame() {
    const auto price = GetFirstPrice();
    // This must run before shownCount_ is updated below: it compares the same field to notice that
    // the count, and with it the price, has changed.
    showDrawNeed(price);
    if (draws().artifactCount == shownCount_) return;
    shownCount_ = draws().artifactCount;
    if (drawPriceText) drawPriceText->text = price ? std::to_string(*price) : "-";
    if (drawButton) drawButton->interactable = price.has_value();
}

// A draw the purse cannot pay looks refused and says what it needs; the press still reaches
// BuyArtifact, which refuses it silently.
void ArtifactRandom::showDrawNeed(const std::optional<std::int64_t>& price) {
    Runtime& rt = runtime();
    const bool need =
        price && BigNum(*price) > static_cast<BigNum>(gameContext(rt).get<GameInfo>().money.entities);
    if (drawButton) drawButton->refused = need;
    const std::int32_t language = LocalizationManager::SelectedLanguage(rt);
    // The count is compared too because a new price needs new text even when the purse was short
    // before and still is.
    if ((need ? 1 : 0) == shownNeed_ && language == shownLanguage_ && draws().artifactCount == shownCount_)
        return;
    shownNeed_ = need ? 1 : 0;
    shownLanguage_ = language;
    if (!drawNeedText) return;
    drawNeedText->object().setActive(need);
    if (SceneObject* caption =
            drawNeedText->object().parent() ? drawNeedText->object().parent()->child("Caption") : nullptr)
        caption->setActive(!need);
    if (need)
        drawNeedText->text =
            LocalizationManager::GetTranslateWith(rt, "Artifacts_DrawNeeds", {std::to_string(*price)});
}

// Draws an artifact for `price` entities when the purse holds them, and offers it.
void ArtifactRandom::drawFor(std::int64_t price) {
    if (BigNum(price) > static_cast<BigNum>(gameContext(runtime()).get<GameInfo>().money.entities)) return;
    const int row = RandomArt();
    if (row < 0) return;
    pay(price);
    dropArtifact = row;
    draws().offer = Artifacts[static_cast<std::size_t>(row)]->artifactId;
    showOffer();
    storeDraws();
}

void ArtifactRandom::BuyArtifact() {
    ArtifactDraws& d = draws();
    if (d.offer >= 0) return;  // an offer waits for its answer
    // The count is checked before the table is read: twelve draws made, or damaged data, end here.
    const auto price = GetFirstPrice();
    if (!price || d.artifactCount > 11) return;
    drawFor(*price);
}

// A change needs a pending offer and a price above 0, since 0 in the table means that no change is
// sold. It leaves the count alone, so further changes during the same draw cost the same.
void ArtifactRandom::ChangeArtifact() {
    ArtifactDraws& d = draws();
    const auto price = GetChangePrice();
    if (d.offer < 0 || !price || *price <= 0 || d.artifactCount > 10) return;
    drawFor(*price);
}

void ArtifactRandom::ConfirmArtifact() {
    ArtifactDraws& d = draws();
    if (d.offer < 0) return;
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    const auto id = static_cast<std::size_t>(d.offer);
    if (id < game.Artifacts.size()) {
        Artifact a = game.Artifacts[id];
        // The level never passes the cap here; the draw is counted below even when the level could
        // not rise.
        if (a.lvlNow < a.lvlMax) a.lvlNow += 1;
        game.Artifacts[id] = a;
        gameContext(rt).get<DropPopup>().CreatePopup(LocalizationManager::GetTranslate(rt, a.nameId), a.icon);
    }
    if (ConfirmArtifactPanel) ConfirmArtifactPanel->setActive(false);
    // The row is looked up from the offer, so this has to come before the offer is cleared.
    if (const int row = rowOf(d.offer); row >= 0) Artifacts[static_cast<std::size_t>(row)]->UpdateInfo();
    d.artifactCount += 1;
    d.offer = -1;
    dropArtifact = -1;
    // The new artifact counts at once.
    RecountDPS(rt);
    RecountDPC(rt);
    storeDraws();
}

}  // namespace tenfold
