// What the main fight and the tutorial's fight do alike with the enemy on screen: choosing and
// showing its model, playing its clips and filling its HP bar.
#pragma once

#include <string>
#include <vector>

#include "platform/widgets/Widgets.h"

namespace tenfold {

class Random;

namespace enemy {

// Plays a clip on model `model` (0 is the boss, whose clips have their own names).
void playClip(const std::vector<EnemyAnimation*>& anims, int model, const char* ordinary, const char* boss,
              bool looped);
inline void playStand(const std::vector<EnemyAnimation*>& anims, int model) {
    playClip(anims, model, "Idle", "stop2", true);
}
// The model of the enemy `lvlMob`: the boss on every tenth, otherwise one of the others at random.
int chooseModel(Random& random, int lvlMob, int models);
// Shows the chosen model alone and puts its icon up.
void showModel(const std::vector<SceneObject*>& mobs, Image* icon, const std::vector<std::string>& icons,
               int model);
// After the death clip: the fallen model rises (or the boss stands) while the next one comes.
void rise(const std::vector<EnemyAnimation*>& anims, int died);
// The HP bar's fill for the natural logarithms of the HP left and the full HP; empty at 0.1 or less.
float hpFraction(double lnLeft, double lnFull);
// Whether the hit clip has played out, so the enemy may stand again.
bool clipDone(const std::vector<EnemyAnimation*>& anims, int model);

}  // namespace enemy
}  // namespace tenfold
