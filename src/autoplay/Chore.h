// One thing a player does now and then while playing: tap, buy upgrades, cast skills, open chests,
// draw and level artifacts, elevate, claim quests, fight the daily boss, take the daily gift and
// rewards, put the offers away, buy boosts, watch the free videos. Each subsystem's panel has
// its own chore, so a new panel (the daily gift, the daily rewards) is one more chore in the list
// of Autoplayer::defaultChores.
#pragma once

#include <string_view>

#include "autoplay/PlayerHands.h"

namespace tenfold::autoplay {

// What the player knows about the run while doing a chore.
struct PlayContext {
    double tapsPerSecond = 0;  // while playing
    // The share of the day the player taps (their taps' damage is worth this much of the heroes').
    double tappingShare = 0;
    // How long ago the best level of the current cycle (since the last elevation, or the run's
    // start) last rose.
    double secondsSinceCycleBestRose = 0;
    // The game stays open between visits, so what runs for hours (a boost) goes on working.
    bool gameStaysOpen = true;
};

class Chore {
public:
    virtual ~Chore() = default;
    virtual std::string_view name() const = 0;
    // Seconds of play until the chore's next run; asked after each run, so a chore in the middle
    // of something (a room opening) can come back sooner.
    virtual double periodSeconds() const = 0;
    virtual void run(PlayerHands& hands, const PlayContext& context) = 0;
    // While true, the chore is in the middle of something on screen (a board counting, a boss
    // fight): the other chores wait, and only the taps go on.
    virtual bool holdsScreen() const { return false; }
    // Taps go on while another chore holds the screen.
    virtual bool isTapping() const { return false; }
    // At the end of a visit: leave the game as a player puts the phone down (no room left open).
    virtual void finish(PlayerHands&) {}
};

}  // namespace tenfold::autoplay
