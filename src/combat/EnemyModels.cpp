/*
 * Helpers without state of their own, tied together by one index. The number chooseModel returns
 * is a position in the caller's lists of models, animations and icons, and position 0 is the boss.
 * An index outside a list, or an empty slot in it, is passed over.
 */
#include "combat/EnemyModels.h"

#include <cmath>

#include "platform/Random.h"

namespace tenfold::enemy {
namespace {

EnemyAnimation* at(const std::vector<EnemyAnimation*>& anims, int model) {
    if (model < 0 || static_cast<std::size_t>(model) >= anims.size()) return nullptr;
    return anims[static_cast<std::size_t>(model)];
}

}  // namespace

void playClip(const std::vector<EnemyAnimation*>& anims, int model, const char* ordinary, const char* boss,
              bool looped) {
    if (EnemyAnimation* anim = at(anims, model)) anim->play(model == 0 ? boss : ordinary, looped);
}

int chooseModel(Random& random, int lvlMob, int models) {
    return lvlMob % 10 != 0 ? random.range(1, models) : 0;
}

void showModel(const std::vector<SceneObject*>& mobs, Image* icon, const std::vector<std::string>& icons,
               int model) {
    for (std::size_t i = 0; i < mobs.size(); ++i)
        if (mobs[i]) mobs[i]->setActive(static_cast<int>(i) == model);
    if (icon && model >= 0 && static_cast<std::size_t>(model) < icons.size())
        icon->picture = icons[static_cast<std::size_t>(model)];
}

// The clip last played decides, not the index: after any clip but the two death clips the model is
// left as it is.
void rise(const std::vector<EnemyAnimation*>& anims, int died) {
    EnemyAnimation* anim = at(anims, died);
    if (!anim) return;
    if (anim->lastClip() == "Death")
        anim->play("Rise", true);
    else if (anim->lastClip() == "dead")
        anim->play("stop2", true);
}

// Subtracting logarithms divides the HP values: half the HP left gives a difference of about
// -0.693, and exp turns that into 0.5.
float hpFraction(double lnLeft, double lnFull) {
    const float bar = static_cast<float>(std::exp(lnLeft - lnFull));
    return bar > 0.1f ? bar : 0.0f;
}

bool clipDone(const std::vector<EnemyAnimation*>& anims, int model) {
    EnemyAnimation* anim = at(anims, model);
    // A missing model counts as done.
    return !anim || anim->isCompleted();
}

}  // namespace tenfold::enemy
