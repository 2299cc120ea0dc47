// One row of the artifact list: its name, bonus, picture and level, and the button that levels it
// (entities for an ordinary artifact, ether first for a purchase artifact). An artifact at level 0
// has no button: it is found by a draw. A capped one has none either.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class ArtifactLvlCount;
struct Artifact;

class ArtifactBuyPanel : public Component {
public:
    // Wired by the layout.
    ArtifactLvlCount* artifactLvlCount = nullptr;
    std::int32_t artifactId = 0;  // the index of its record in the artifact list
    Label* artifactName = nullptr;
    Label* artifactBonus = nullptr;
    Image* icon = nullptr;
    Label* lvlNow = nullptr;
    bool isPurchase = false;
    Label* priceBuy = nullptr;
    Label* priceUpdate = nullptr;
    Label* pricePurchase = nullptr;
    SceneObject* priceButtonBuy = nullptr;
    SceneObject* priceButtonUpdate = nullptr;
    SceneObject* priceButtonPurchase = nullptr;
    SceneObject* drawHint = nullptr;  // "found by a draw", at level 0
    SceneObject* maxHint = nullptr;   // at the cap

    void onShown() override { UpdateInfo(); }
    void onFrame() override;

    void UpdateInfo();
    BigNum CalculatePrice(std::uint64_t lvl, std::int32_t artifactId) const;
    void UpgradeArtifact();
    void PurchaseArtifact();

private:
    const Artifact* record() const;
    int step() const;
    void afterPurchase();

    struct Shown {
        std::uint64_t lvlNow = 0, lvlMax = 0;
        int step = 0;
        int language = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
    BigNum price_;  // of the button on show, to tint it when the purse cannot pay
};

}  // namespace tenfold
