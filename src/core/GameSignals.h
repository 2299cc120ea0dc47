// Requests and notices that cross subsystems without one knowing the other: the fight asks for a
// save, the save (when the game has one) serves it. rt.statics<GameSignals>().
#pragma once

#include "platform/Signal.h"

namespace tenfold {

enum class SaveScope { WorthKeeping, Whole };
struct SaveRequest {
    SaveScope scope = SaveScope::WorthKeeping;
    bool written = false;  // set by the save that served it
};
// What the save answers of itself when asked.
struct SaveStatus {
    bool present = false;  // the game has a save (a tool's world may run without one)
    bool loaded = false;   // the save has read the stored game in this run
};

struct GameSignals {
    // Asked through requestSave (core/SaveRequest.h).
    Signal<SaveRequest&> saveRequested;
    // Asked through saveStatus and storedGameLoaded (core/SaveRequest.h).
    Signal<SaveStatus&> saveStatusAsked;
    // The hero records were rewritten wholesale (an elevation) or the elevation count's effects
    // were applied again (a load, a reset): hero lists refresh.
    Signal<> heroesChanged;
    // A kill of the daily boss gives one free rarity step; the rarity rules take it when they serve
    // this signal (raised when the player takes the step on the boss's reward panel).
    Signal<> freeRarityStep;
    // The stored game has just been loaded in this run (every section read); the seconds away on
    // the device clock since the last save. Rules that settle what the last run left open listen.
    Signal<std::int64_t> gameLoaded;
};

}  // namespace tenfold
