// Builds the game's scenes: 0 the loader, 1 the main game, 2 the tutorial, 3 the screen of a start
// the store refused.
#pragma once

#include <memory>

#include "core/ComponentFactory.h"
#include "core/GameContent.h"
#include "platform/Runtime.h"

namespace tenfold::scenes {

constexpr int kLoaderScene = 0;
constexpr int kMainScene = 1;
constexpr int kTutorialScene = 2;
constexpr int kRefusedScene = 3;

// The content a runtime's scenes are built from: rt.statics<LoadedContent>().
struct LoadedContent {
    std::shared_ptr<const GameContent> content;
    std::shared_ptr<const ComponentFactory> components;  // every component type a layout may name
};

// Loads and validates the content at `dir` (throws ContentError) and prepares the runtime to build
// scenes from it: the scene builder, the guard settings, the service hosts, the content folder.
void installContent(Runtime& runtime, const std::string& dir);

// The scene builder handed to Runtime::setSceneBuilder.
void buildScene(Runtime& runtime, int index, SceneObject& root);

}  // namespace tenfold::scenes
