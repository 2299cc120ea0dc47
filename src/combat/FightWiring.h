// The references every fight's layout wires the same way: the main fight, the tutorial's fight and
// the daily boss's room. Each fight adds its own after these.
#pragma once

#include <string>
#include <vector>

#include "combat/FonChanger.h"
#include "core/ComponentFactory.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

// The enemy's HP read-out and bar, the timer, the shield and the hit effects.
template <class Fight>
ComponentType<Fight>& wireFightParts(ComponentType<Fight>& type) {
    return type.template component<Label>("_hpText", &Fight::_hpText)
        .object("_hp", &Fight::_hp)
        .object("_time", &Fight::_time)
        .object("_protect", &Fight::_protect)
        .object("effectAttack", &Fight::effectAttack)
        .object("effectParent", &Fight::effectParent);
}

// The fights that walk levels add the enemy models (the boss first: each object, its animation
// player and the icon of its model), the level and enemy read-outs and the background.
template <class Fight>
ComponentType<Fight>& wireLevelFightParts(ComponentType<Fight>& type) {
    auto enemies = [](Fight& a, const std::vector<EnemyAnimation*>& models) {
        for (EnemyAnimation* anim : models) {
            a._mobs.push_back(&anim->object());
            a._Anim.push_back(anim);
            a._icons.push_back("icon/" + anim->model);
        }
    };
    type.template components<EnemyAnimation>("enemies", enemies)
        .template component<Image>("_icon", &Fight::_icon)
        .template component<Label>("_lvlText", &Fight::_lvlText)
        .template component<Label>("_mobText", &Fight::_mobText)
        .template component<FonChanger>("fonChanger", &Fight::fonChanger);
    return wireFightParts(type);
}

}  // namespace tenfold
