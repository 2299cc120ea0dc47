// The save catalogue: writes the whole game state to the store every 5 s, on quit and after key
// actions; loads it at start and turns the time away into offline progress.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/BigNum.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Signal.h"

namespace tenfold {

class Attack;
class Drop;

// What the time away brought, for the panel that tells the player.
struct OfflineReport {
    bool ready = false;  // the offline progress has run this start
    std::int64_t seconds = 0;
    std::int32_t kills = 0;
    std::int32_t levels = 0;
    BigNum silver;
    std::int32_t stuckAtBoss = 0;  // the level whose boss the heroes could not beat, 0 when none
    bool timeSkip = false;         // a time skip's summary, not the time away
};

class Save : public Component {
public:
    Ref<Attack> attack;  // the fight of the loaded scene
    // The game's own pause rule; besides it, a pause quits only while no PauseHold is taken.
    bool canPaused = true;
    // Set by the load. Until the stored game has been loaded in this run nothing is saved: a save
    // before it would write a new game over the player's.
    bool hasLoaded = false;
    std::int32_t timeInSeconds = 0;
    Drop* drop = nullptr;
    DateTime networkDateTime;
    BigNum hpMob = 1;
    BigNum hpPow = 1;
    BigNum hpFraction = 1;

    std::string gameTimeUrl;  // the game's web time service, "/time/time.php" on its host
    OfflineReport offline;
    std::function<void(const OfflineReport&)> onOfflineReport;  // the scene shows the panel

    void onCreated() override;
    void onStarted() override;
    void onPause(bool paused) override;
    // True when a pause now would quit the game.
    bool pauseQuits();
    void onQuit() override;

    // The save every rule asks for; a purse with nothing in it is not written over the store.
    bool SaveGame();  // true when it wrote the game
    // Writes the whole game whatever the purse holds (a grant or a settlement that must not be
    // lost to an empty purse); nothing before the load either.
    bool SaveWhole();
    void LoadGame();
    Routine CountOffline();
    Routine GetOnlineTime();
    void Calculate();
    void MobHPUpdate(std::int32_t lvlNow);

    // The Save that sits beside the registered GameInfo, or none.
    static Save* beside(Runtime& rt);

private:
    void writeWhole();
    Connection saveRequests_;
    Connection statusAsks_;
    double retryAt_ = 0;  // real time of the next retry of a store that fails to commit
};

}  // namespace tenfold
