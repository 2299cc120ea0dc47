// The authored content the rules rely on, loaded and validated once per process.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Achievement.h"
#include "core/Artifact.h"
#include "core/GuardSettings.h"
#include "core/Hero.h"
#include "platform/Component.h"  // typeKey

namespace tenfold {

class GameModule;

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

    // Reads the modules' records (the roster, the artifacts), the shared settings, then each
    // module's own files, in the modules' order. Throws ContentError naming the file, the entry and the field
    // of the first fault. The game's modules are scenes/GameModules.h's loadGameContent.
    static GameContent load(const std::string& dir, const std::vector<const GameModule*>& modules);

    // The content a subsystem reads for itself, one value per type, set by its module.
    template <class T>
    void put(T value) {
        extra_[typeKey<T>()] = std::make_shared<const T>(std::move(value));
    }
    // The value a module put; nullptr when none did (a test's hand-made content).
    template <class T>
    const T* find() const {
        auto it = extra_.find(typeKey<T>());
        return it == extra_.end() ? nullptr : static_cast<const T*>(it->second.get());
    }

private:
    std::unordered_map<TypeKey, std::shared_ptr<const void>> extra_;
};

}  // namespace tenfold
