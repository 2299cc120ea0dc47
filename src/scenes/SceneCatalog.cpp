#include "scenes/SceneCatalog.h"

#include "core/GuardSettings.h"
#include "scenes/MainScene.h"

namespace tenfold::scenes {

void installContent(Runtime& runtime, const std::string& dir) {
    auto content = std::make_shared<const GameContent>(GameContent::load(dir));
    runtime.contentDir = dir;
    runtime.statics<GuardSettings>() = content->guard;
    runtime.statics<LoadedContent>().content = std::move(content);
    runtime.setSceneBuilder(buildScene);
}

void buildScene(Runtime& runtime, int index, SceneObject& root) {
    const auto& content = runtime.statics<LoadedContent>().content;
    if (!content) return;
    switch (index) {
        case kMainScene:
            buildMainScene(runtime, root, *content);
            break;
        default:
            // The loader and the tutorial come with their own work; until then both lead to the game.
            detachSceneReferences(runtime);
            runtime.loadScene(kMainScene);
            break;
    }
}

}  // namespace tenfold::scenes
