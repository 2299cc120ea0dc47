/*
 * Gathers what the game modules contribute: each value here is built by asking them one after
 * another, in list order.
 */
#include "scenes/GameModules.h"

#include "platform/Runtime.h"

namespace tenfold {

const SceneLandmarks& sceneLandmarks() {
    // Built on the first call and kept, so the modules declare their landmarks once.
    static const SceneLandmarks kLandmarks = [] {
        SceneLandmarks landmarks;
        for (const GameModule* m : gameModules()) m->declareLandmarks(landmarks);
        return landmarks;
    }();
    return kLandmarks;
}

SceneObject* fightTapArea(Runtime& rt) {
    const auto& areas = sceneLandmarks().tapAreas;
    SceneObject* area = areas.empty() ? nullptr : rt.find(areas.front());
    // The last active area wins; the first one is the fallback even while it is hidden.
    for (std::size_t i = 1; i < areas.size(); ++i)
        if (SceneObject* o = rt.find(areas[i]); o && o->activeInHierarchy()) area = o;
    return area;
}

GameContent loadGameContent(const std::string& dir) {
    return GameContent::load(dir, gameModules());
}

SaveCatalog buildSaveCatalog(const GameContent& content, const GameContext* game) {
    SaveCatalog catalog;
    for (const GameModule* m : gameModules()) m->declareSave(catalog, content, game);
    return catalog;
}

}  // namespace tenfold
