// Elevation, the rebirth: once the hero in slot 19 has reached level 100 and the cooldown has run
// out, every hero goes back to the start (the tap hero to level 1, the others to 0, all alive),
// the fight to level 1 (or the waystone's level), silver to 10, and the entities collected since
// the last elevation become spendable entities, twice over through a rewarded video. Every
// elevation lets artifact 14 take one level, which follows the stored elevation count after every
// load.
#pragma once

#include <memory>
#include <string>

#include "core/ContentSlots.h"
#include "persistence/PauseHold.h"
#include "platform/Ads.h"
#include "skills/SkillCooldown.h"

namespace tenfold {

class Attack;

class Elevation : public SkillCooldown {
public:
    static constexpr std::int32_t kUnlockLevel = 100;
    static constexpr double kVideoSeconds = 60.0;  // a pause does not quit while a video plays

    // Wired by the layout.
    Ref<Attack> attack;
    Ref<SceneObject> elevationPanel;  // the confirmation panel
    Label* gainText = nullptr;        // the entities a plain elevation makes spendable
    Label* gainAdText = nullptr;      // and an elevation through a video
    std::string rewardedUnitId;
    // `_skillIcon`, the button's image, is the cooldown's _skillIconImg.

    std::unique_ptr<RewardedAd> rewardedAd;

    Elevation() : SkillCooldown("Elevation", kSlotElevationHero, kUnlockLevel) {}

    void onCreated() override;
    void onShown() override;
    void onHidden() override;
    void onDestroyed() override;

    void OpenElevationPanel();
    void CastElevation();
    void CastElevationAd();
    void HandleUserEarnedReward();
    // The hero lists refresh (heroesChanged). Elevations open no rows of their own: every hero row
    // a player needs, the first elevation's slot 19 among them, is open before it.
    void OpenHeroes(std::int32_t elevations);
    Routine GameAdd();

    // The elevation itself: everything but the checks, the panel and the cooldown; `carry` times
    // the inactive entities become spendable.
    void Elevate(int carry);

protected:
    bool unlockOnTwoLines() const override { return false; }

private:
    void loadFreshVideo();
    void listenForRewards();
    void showGain();

    Connection reward_;
    std::unique_ptr<RewardedAd> shownAd_;  // the video on screen, until its reward notice
    Connection shownReward_;
    RoutineId gameAdd_ = 0;
    PauseHold pauseHold_;
};

// The elevation count's lasting effects, applied after every load, reset and `set`: artifact 14
// can take one level from the first elevation on (else its authored cap), and the hero lists
// refresh.
void FollowElevations(Runtime& rt, std::uint64_t authoredCapOf14);

}  // namespace tenfold
