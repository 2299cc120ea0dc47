#include "scenes/SceneCatalog.h"

#include "core/GuardSettings.h"
#include "persistence/ServiceSettings.h"
#include "scenes/GameModules.h"
#include "scenes/MainScene.h"
#include "scenes/StartScenes.h"

namespace tenfold::scenes {

void installContent(Runtime& runtime, const std::string& dir) {
    auto content = std::make_shared<const GameContent>(GameContent::load(dir));
    ServiceSettings services = readServiceSettings(dir + "/services.json");
    auto components = std::make_shared<ComponentFactory>();
    for (const GameModule* m : gameModules()) m->registerComponents(*components);
    runtime.contentDir = dir;
    runtime.statics<GuardSettings>() = content->guard;
    useServiceSettings(runtime, std::move(services));
    auto& loaded = runtime.statics<LoadedContent>();
    loaded.content = std::move(content);
    loaded.components = std::move(components);
    runtime.setSceneBuilder(buildScene);
}

void buildScene(Runtime& runtime, int index, SceneObject& root) {
    const auto& loaded = runtime.statics<LoadedContent>();
    if (!loaded.content || !loaded.components) return;
    switch (index) {
        case kMainScene:
            buildMainScene(runtime, root, *loaded.content, *loaded.components);
            break;
        case kLoaderScene:
            buildStartScene(runtime, root, *loaded.content, *loaded.components, "scenes/loader.json");
            break;
        case kTutorialScene:
            buildStartScene(runtime, root, *loaded.content, *loaded.components, "scenes/tutorial.json");
            break;
        default:
            break;
    }
}

}  // namespace tenfold::scenes
