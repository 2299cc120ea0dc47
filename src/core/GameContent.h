// The authored content the rules rely on, loaded and validated once per process.
#pragma once

#include <string>
#include <vector>

#include "core/Achievement.h"
#include "core/Artifact.h"
#include "core/GuardSettings.h"
#include "core/Hero.h"

namespace tenfold {

struct GameContent {
    std::vector<Hero> roster;
    std::vector<Artifact> artifacts;
    std::vector<Achievement> achievements;
    std::vector<std::string> pales;
    GuardSettings guard = GuardSettings::kDefault;
    int version = 1;
    float hitEffectSeconds = 0.45f;  // how long a hit effect stays before it removes itself
    float critEffectSeconds = 0.7f;
    std::string dir;  // the folder it came from

    // Throws ContentError naming the file, the entry and the field of the first fault.
    static GameContent load(const std::string& dir);
};

}  // namespace tenfold
