// The paid draw that first brings an artifact: at most twelve accepted draws in the life of a
// save, each offering a random artifact not yet owned (one whose cap lets it take a level), with
// a paid offer of another before it is taken. The offer is stored as soon as it is paid for, so a
// restart shows it again; taking it removes it. When no artifact is left to offer, a draw is
// refused like any other.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class ArtifactBuyPanel;
struct ArtifactDraws;

class ArtifactRandom : public Component {
public:
    // Wired by the layout.
    std::vector<ArtifactBuyPanel*> Artifacts;  // the rows that take part in the draw
    SceneObject* ConfirmArtifactPanel = nullptr;
    Image* ArtifactImg = nullptr;
    Label* ArtifactText = nullptr;
    Label* ArtifactBonus = nullptr;       // what the artifact on offer does
    Label* ArtifactChangeText = nullptr;  // the price of another offer
    Button* changeButton = nullptr;       // another offer; refused at the twelfth draw
    Label* drawPriceText = nullptr;       // the price of the next draw on the draw button
    Button* drawButton = nullptr;
    // In place of the draw button's caption while the purse cannot pay: the entities it needs.
    Label* drawNeedText = nullptr;

    std::int32_t dropArtifact = -1;  // the row on offer

    void onShown() override;
    void onFrame() override;

    void BuyArtifact();
    void ChangeArtifact();
    void ConfirmArtifact();
    // A row whose artifact is at level 0 and may take a level, uniformly; -1 when none is left.
    int RandomArt() const;
    std::optional<std::int64_t> GetFirstPrice() const;
    std::optional<std::int64_t> GetChangePrice() const;

    // Shows the stored offer again (after a load): the artifacts panel opens on it.
    void RestoreOffer();

private:
    ArtifactDraws& draws() const;
    bool pay(std::int64_t price);
    void drawFor(std::int64_t price);
    void showOffer();
    void storeDraws();
    int rowOf(std::int32_t artifactIndex) const;
    void showDrawNeed(const std::optional<std::int64_t>& price);
    std::int32_t shownCount_ = -1;
    int shownNeed_ = -1;  // 1 while the need is shown, 0 while the caption is
    std::int32_t shownLanguage_ = -1;
};

}  // namespace tenfold
