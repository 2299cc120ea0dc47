// The game without a scene: the managers on the content, a hidden fight without widgets, the guard
// settings of the content. The one world that tools, benchmarks and tests build when they need the
// rules without a screen. Nothing runs until show().
#pragma once

#include "core/GameModule.h"
#include "scenes/Managers.h"

namespace tenfold {

class Attack;

struct HeadlessOptions {
    ManagerParts parts{.networkTime = false, .save = true};
    // The save stands as after this run's load, so the world saves what it is given; false leaves
    // it as a fresh start has it, saving nothing before its load.
    bool storeLoaded = true;
    bool withFight = true;  // the hidden main fight the simulations place their result in
};

class HeadlessGame {
public:
    HeadlessGame(Runtime& rt, const GameContent& content, HeadlessOptions options = {});

    // Creates the managers (their objects become active); with the fight, its enemy stands and its
    // ticks run with the frames.
    void show(bool showFight = false);

    SceneObject* object = nullptr;  // the managers' object ("Game"); gameContext(rt) reaches them
    Attack* attack = nullptr;       // null without the fight
    SceneObject* fight = nullptr;   // the fight's object, hidden until shown
};

}  // namespace tenfold
