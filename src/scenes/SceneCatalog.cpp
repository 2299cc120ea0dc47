/*
 * Loads the content once, keeps it with the component factory in the runtime's statics, and builds
 * scenes from there on request. installContent has to run before a scene is loaded, since
 * buildScene takes everything from that shared entry. As its last step it builds the start scenes
 * in throwaway runtimes, so a layout error surfaces during installation.
 */
#include "scenes/SceneCatalog.h"

#include "core/GuardSettings.h"
#include "persistence/ServiceSettings.h"
#include "scenes/GameModules.h"
#include "scenes/MainScene.h"
#include "scenes/StartScenes.h"

namespace tenfold::scenes {

namespace {
void checkStartScenes(const Runtime& runtime, const LoadedContent& loaded, const ServiceSettings& services);
}  // namespace

void installContent(Runtime& runtime, const std::string& dir) {
    // Content and service settings are read before the runtime is touched, so an error in either
    // leaves it as it was.
    auto content = std::make_shared<const GameContent>(loadGameContent(dir));
    const ServiceSettings services = readServiceSettings(dir + "/services.json");
    auto components = std::make_shared<ComponentFactory>();
    for (const GameModule* m : gameModules()) m->registerComponents(*components);
    runtime.contentDir = dir;
    runtime.statics<GuardSettings>() = content->guard;
    useServiceSettings(runtime, services);
    auto& loaded = runtime.statics<LoadedContent>();
    loaded.content = std::move(content);
    loaded.components = std::move(components);
    runtime.setSceneBuilder(buildScene);
    // This comes last: an error thrown here leaves the new content already installed in the
    // runtime.
    checkStartScenes(runtime, loaded, services);
}

namespace {

// The loader, the tutorial and the refused start are built in the middle of a frame, where a broken layout
// could not stop the start with its message: each is built once now, in a runtime of its own.
void checkStartScenes(const Runtime& runtime, const LoadedContent& loaded, const ServiceSettings& services) {
    for (int index : {kLoaderScene, kTutorialScene, kRefusedScene}) {
        // A fresh runtime for each index keeps one scene's objects and statics out of the next;
        // the content and the factory are shared through their pointers, not loaded again.
        Runtime scratch;
        scratch.contentDir = runtime.contentDir;
        scratch.statics<GuardSettings>() = loaded.content->guard;
        useServiceSettings(scratch, services);
        scratch.statics<LoadedContent>() = loaded;
        scratch.setSceneBuilder(buildScene);
        scratch.loadScene(index);
    }
}

}  // namespace

void buildScene(Runtime& runtime, int index, SceneObject& root) {
    const auto& loaded = runtime.statics<LoadedContent>();
    // Before installContent has run there is nothing to build from, so the root stays empty, as it
    // does for an unknown index.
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
        case kRefusedScene:
            buildStartScene(runtime, root, *loaded.content, *loaded.components, "scenes/refused.json");
            break;
        default:
            break;
    }
}

}  // namespace tenfold::scenes
