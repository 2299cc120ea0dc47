/*
 * Plays the artifacts panel through the same buttons a player has. A run first settles an offer
 * left on screen, then may pay for one draw and take it, and last buys levels one by one, cheapest
 * first. The tab is opened again between these stages because taking an offer can leave another
 * screen in front.
 */
#include "autoplay/ArtifactChore.h"

#include "artifacts/ArtifactBuyPanel.h"
#include "artifacts/ArtifactLvlCount.h"
#include "artifacts/ArtifactRandom.h"
#include "core/GameInfo.h"

namespace tenfold::autoplay {
namespace {

constexpr const char* kPanel = "Canvas/Panels/Artifacts";

}  // namespace

void ArtifactChore::run(PlayerHands& hands, const PlayContext&) {
    GameInfo* info = hands.rt().instance<GameInfo>();
    if (!info) return;
    // With both purses empty and no offer waiting there is nothing to do, so the panel is not
    // opened.
    if (BigNum(info->money.entities) <= BigNum(0) && BigNum(info->money.ether) <= BigNum(0) &&
        !hands.shown("Canvas/Panels/ArtifactOffer"))
        return;
    if (!hands.shown("Canvas/Panels/ArtifactOffer") && !hands.openTab("Artifacts")) return;
    // An offer on screen (a draw of this run or one paid for before) is taken.
    if (hands.press("Canvas/Panels/ArtifactOffer/Box/Take")) hands.openTab("Artifacts");
    if (auto* draw = hands.component<ArtifactRandom>(kPanel)) {
        const auto price = draw->GetFirstPrice();
        // At a share of 4, a draw priced 16 needs 64 entities. The offer is taken at once, since
        // BuyArtifact refuses while one is pending.
        if (price && BigNum(*price) * kDrawShare <= BigNum(info->money.entities) &&
            hands.press(std::string(kPanel) + "/Draw"))
            hands.press("Canvas/Panels/ArtifactOffer/Box/Take");
    }
    if (!hands.openTab("Artifacts")) return;
    if (auto* step = hands.component<ArtifactLvlCount>(std::string(kPanel) + "/Step"))
        for (int i = 0; i < 4 && step->lvlStat != 0; ++i) hands.press(std::string(kPanel) + "/Step");
    SceneObject* list = hands.rt().find(std::string(kPanel) + "/List");
    // The rows are scanned afresh for each press, as the last one changed both a price and the
    // purse.
    for (int presses = 0; list && presses < kMaxPressesPerRun; ++presses) {
        // The cheapest level within the share.
        Button* cheapest = nullptr;
        BigNum cheapestPrice;
        for (const auto& child : list->children()) {
            auto* row = child->getComponent<ArtifactBuyPanel>();
            if (!row || row->artifactId < 0 ||
                static_cast<std::size_t>(row->artifactId) >= info->Artifacts.size())
                continue;
            const Artifact& a = info->Artifacts[static_cast<std::size_t>(row->artifactId)];
            if (a.lvlNow == 0 || a.lvlNow >= a.lvlMax) continue;
            const BigNum price = row->CalculatePrice(a.lvlNow + 1, row->artifactId);
            const bool purchase = row->priceButtonPurchase && row->priceButtonPurchase->activeInHierarchy();
            // Ether may be spent to the last unit, while a level priced 3 in entities needs 60 of
            // them.
            const bool affordable = purchase ? price <= BigNum(info->money.ether)
                                             : price * kLevelShare <= BigNum(info->money.entities);
            // On equal prices the earlier row is kept.
            if (!affordable || (cheapest && price >= cheapestPrice)) continue;
            SceneObject* button = purchase ? row->priceButtonPurchase : row->priceButtonUpdate;
            if (!button || !button->activeInHierarchy()) continue;
            cheapest = button->getComponent<Button>();
            cheapestPrice = price;
        }
        // A refused press ends the run, because the next scan would choose the same button.
        if (!cheapest || !cheapest->press()) break;
    }
    hands.closeTab("Artifacts");
}

}  // namespace tenfold::autoplay
