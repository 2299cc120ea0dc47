#include "skills/Elevation.h"

#include <algorithm>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/Limits.h"
#include "core/NumberDisplay.h"
#include "core/SaveRequest.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "platform/Runtime.h"
#include "rewards/Sales.h"

namespace tenfold {
namespace {}  // namespace

void Elevation::onCreated() {
    // Only created and loaded here; onShown attaches the listener.
    rewardedAd = runtime().ads().createRewarded(rewardedUnitId);
    rewardedAd->load();
}

// The reward handler of the loaded video listens whenever the button is shown, and a video is
// loaded for each showing, so the video variant keeps working however often the button is hidden
// and shown.
void Elevation::onShown() {
    SkillCooldown::onShown();
    if (!rewardedAd) loadFreshVideo();
    if (!rewardedAd->isLoaded()) rewardedAd->load();
    listenForRewards();
}

// A video on screen keeps its listener: the reward earned by watching it is granted whatever
// becomes of the panel the button stands on.
void Elevation::onHidden() {
    SkillCooldown::onHidden();
    reward_.disconnect();
    pauseHold_.release();  // the routine that would have let go stops with the hiding
}

void Elevation::onDestroyed() {
    pauseHold_.release();
}

void Elevation::loadFreshVideo() {
    // The old connection has to go first: listenForRewards skips an ad whose connection still
    // stands, and the new one would stay unheard.
    reward_.disconnect();
    rewardedAd = runtime().ads().createRewarded(rewardedUnitId);
    rewardedAd->load();
    if (isActive()) listenForRewards();
}

// Connects only what is not connected yet, so repeated calls do not make one notice pay twice.
void Elevation::listenForRewards() {
    if (rewardedAd && !reward_.connected())
        reward_ = rewardedAd->onUserEarnedReward.connect([this] { HandleUserEarnedReward(); });
    if (shownAd_ && !shownReward_.connected())
        shownReward_ = shownAd_->onUserEarnedReward.connect([this] {
            shownReward_.disconnect();
            HandleUserEarnedReward();
        });
}

void Elevation::OpenElevationPanel() {
    if (!mayCast()) return;
    if (elevationPanel) elevationPanel->setActive(true);
    showGain();
}

void Elevation::showGain() {
    const BigNum inactive = gameContext(runtime()).get<GameInfo>().money.entitiesInactive;
    ShowNumberOn(runtime(), gainText, inactive, "+");
    ShowNumberOn(runtime(), gainAdText, inactive * BigNum(2), "+");
}

void Elevation::CastElevation() {
    if (!mayCast()) return;
    if (elevationPanel) elevationPanel->setActive(false);
    Elevate(1);
    startCooldown();
}

void Elevation::CastElevationAd() {
    // No cooldown starts here: it begins with the reward, so a video that brings none leaves the
    // skill ready.
    if (!mayCast() || !rewardedAd || !rewardedAd->isLoaded()) return;
    if (elevationPanel) elevationPanel->setActive(false);
    // An earlier routine is stopped so that its release cannot cut the new hold short.
    stopRoutine(gameAdd_);
    gameAdd_ = startRoutine(GameAdd());
    // The video on screen keeps its listener until its notice; the next one loads at once.
    shownReward_.disconnect();
    shownAd_ = std::move(rewardedAd);
    reward_.disconnect();
    // The listener is attached before the video is shown, so its notice cannot come too early.
    listenForRewards();
    shownAd_->show();
    loadFreshVideo();
}

void Elevation::HandleUserEarnedReward() {
    Elevate(2);
    startCooldown();
}

// The hold lasts kVideoSeconds and does not wait for the ad's own notice.
Routine Elevation::GameAdd() {
    pauseHold_.hold(runtime());
    co_await waitReal(kVideoSeconds);
    pauseHold_.release();
}

void Elevation::OpenHeroes(std::int32_t) {
    runtime().statics<GameSignals>().heroesChanged.emit();
}

void Elevation::Elevate(int carry) {
    Runtime& rt = runtime();
    const GameContext ctx(rt);
    GameInfo& game = ctx.get<GameInfo>();
    ctx.get<QuestsLog>().elevationCount += 1;

    for (std::size_t slot = 0; slot < game.Heroes.size(); ++slot) {
        Hero h = game.Heroes[slot];
        h.lvlNow = slot == kSlotTapHero ? 1 : 0;  // the tap hero starts where a new game starts it
        h.isDead = false;
        h.deadCallDown = 0;
        game.Heroes[slot] = std::move(h);
    }

    Money purse = game.money;
    const BigNum inactive = purse.entitiesInactive;
    purse.entities = static_cast<BigNum>(purse.entities) + inactive * BigNum(carry);
    purse.entitiesInactive = BigNum(0);
    purse.silver = BigNum(10);
    game.money = purse;

    FightCounters& fight = Attack::counters(rt);
    fight.lvl = 1;
    fight.lvlMax = 1;
    if (game.Artifacts.size() > kArtifactWaystone && game.Artifacts[kArtifactWaystone].lvlNow != 0)
        fight.lvl = static_cast<std::int32_t>(
            std::min<std::uint64_t>(game.Artifacts[kArtifactWaystone].lvlNow, kMaxPlausibleLevel));
    fight.lvlMob = 1;
    RecountDPC(rt);

    Drop::ResetEntityMarkers(rt);

    if (attack && attack->isActive()) attack->Restart();
    if (fight.lvlMax < fight.lvl) fight.lvlMax = fight.lvl;

    if (game.Artifacts.size() > kArtifactFlatDamage) {
        Artifact a = game.Artifacts[kArtifactFlatDamage];
        a.lvlMax = std::max<std::uint64_t>(a.lvlMax, 1);
        game.Artifacts[kArtifactFlatDamage] = std::move(a);
    }
    game.elevations += 1;
    ctx.get<Sales>().CheckSales();
    OpenHeroes(game.elevations);
    ctx.get<ProgressInfo>().WokeUp();
    requestSave(rt);
}

// Sets the cap from the authored value and the elevation count, never from the current cap, so
// calling it again gives the same result. An authored cap of 0 stays 0 before the first elevation
// and becomes 1 after it; 5 stays 5 in both cases.
void FollowElevations(Runtime& rt, std::uint64_t authoredCapOf14) {
    const GameContext ctx(rt);
    GameInfo& game = ctx.get<GameInfo>();
    if (game.Artifacts.size() > kArtifactFlatDamage) {
        Artifact a = game.Artifacts[kArtifactFlatDamage];
        a.lvlMax = game.elevations > 0 ? std::max<std::uint64_t>(authoredCapOf14, 1) : authoredCapOf14;
        game.Artifacts[kArtifactFlatDamage] = std::move(a);
    }
    rt.statics<GameSignals>().heroesChanged.emit();
}

}  // namespace tenfold
