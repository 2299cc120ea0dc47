/*
 * Publishes the artifact panel's three component types to the factory, so a layout can create them
 * by name, fill their fields and connect buttons to their methods. Each entry pairs a name with a
 * member pointer, and the rows, the selector and the draw find one another through these fields.
 * The names are plain strings that the compiler cannot check against a layout, so renaming one
 * means changing the layouts that use it.
 */
#include "artifacts/ArtifactsComponents.h"

#include "artifacts/ArtifactBuyPanel.h"
#include "artifacts/ArtifactLvlCount.h"
#include "artifacts/ArtifactRandom.h"

namespace tenfold {

void registerArtifactsComponents(ComponentFactory& factory) {
    // The row's artifactId is limited to 0 to 1000 here, which does not prove that such an
    // artifact exists; the draw still checks it against the list.
    factory.add<ArtifactBuyPanel>("ArtifactBuyPanel")
        .component<ArtifactLvlCount>("artifactLvlCount", &ArtifactBuyPanel::artifactLvlCount)
        .number("artifactId", &ArtifactBuyPanel::artifactId, 0, 1000)
        .component<Label>("artifactName", &ArtifactBuyPanel::artifactName)
        .component<Label>("artifactBonus", &ArtifactBuyPanel::artifactBonus)
        .component<Image>("icon", &ArtifactBuyPanel::icon)
        .component<Label>("lvlNow", &ArtifactBuyPanel::lvlNow)
        .component<Label>("priceBuy", &ArtifactBuyPanel::priceBuy)
        .component<Label>("priceUpdate", &ArtifactBuyPanel::priceUpdate)
        .component<Label>("pricePurchase", &ArtifactBuyPanel::pricePurchase)
        .object("priceButtonBuy", &ArtifactBuyPanel::priceButtonBuy)
        .object("priceButtonUpdate", &ArtifactBuyPanel::priceButtonUpdate)
        .object("priceButtonPurchase", &ArtifactBuyPanel::priceButtonPurchase)
        .object("drawHint", &ArtifactBuyPanel::drawHint)
        .object("maxHint", &ArtifactBuyPanel::maxHint)
        .action("UpgradeArtifact", &ArtifactBuyPanel::UpgradeArtifact)
        .action("PurchaseArtifact", &ArtifactBuyPanel::PurchaseArtifact);

    // The link runs both ways: the selector lists the rows that follow its step, and a row points
    // back to its selector.
    factory.add<ArtifactLvlCount>("ArtifactLvlCount")
        .component<Label>("_lvlCountText", &ArtifactLvlCount::_lvlCountText)
        .components<ArtifactBuyPanel>("artifactBuyPanel", &ArtifactLvlCount::artifactBuyPanel)
        .action("LvlCount", &ArtifactLvlCount::LvlCount);

    // This list of rows decides which artifacts can be drawn: an artifact whose row is left out is
    // never a candidate, and a stored offer of it lapses.
    factory.add<ArtifactRandom>("ArtifactRandom")
        .components<ArtifactBuyPanel>("Artifacts", &ArtifactRandom::Artifacts)
        .object("ConfirmArtifactPanel", &ArtifactRandom::ConfirmArtifactPanel)
        .component<Image>("ArtifactImg", &ArtifactRandom::ArtifactImg)
        .component<Label>("ArtifactText", &ArtifactRandom::ArtifactText)
        .component<Label>("ArtifactBonus", &ArtifactRandom::ArtifactBonus)
        .component<Label>("ArtifactChangeText", &ArtifactRandom::ArtifactChangeText)
        .component<Button>("changeButton", &ArtifactRandom::changeButton)
        .component<Label>("drawPriceText", &ArtifactRandom::drawPriceText)
        .component<Button>("drawButton", &ArtifactRandom::drawButton)
        .component<Label>("drawNeedText", &ArtifactRandom::drawNeedText)
        .action("BuyArtifact", &ArtifactRandom::BuyArtifact)
        .action("ChangeArtifact", &ArtifactRandom::ChangeArtifact)
        .action("ConfirmArtifact", &ArtifactRandom::ConfirmArtifact);
}

}  // namespace tenfold
