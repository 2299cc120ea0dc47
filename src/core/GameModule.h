// The face of a subsystem: the content it reads, the component types its layouts name, what it adds
// to the game's managers, the save section it declares and what it adds to the state JSON.
// Every subsystem folder has one, listed by the build from src/CMakeLists.txt; the world, the save,
// the reset, the driver's state and set step and `inspect` iterate the list and never name a key.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ComponentFactory.h"
#include "core/GameContent.h"
#include "core/GameContext.h"
#include "core/SaveCatalog.h"
#include "platform/SceneObject.h"

namespace tenfold {

// Parts of the game a world can leave out.
struct ManagerParts {
    bool networkTime = true;  // the network clock asks the time service from its start
    bool save = true;         // the save loads the store at start and saves every 5 s
};

// The objects of the scene the driver looks at, by path: the windows `state` names while they are
// shown, the lists whose shown children it names, and the areas a `tap` step presses (the first is
// the fight's; a later one that is shown stands over it, as the boss room's does).
struct SceneLandmarks {
    std::vector<std::string> windows;
    std::vector<std::string> windowLists;
    std::vector<std::string> tapAreas;
};

class GameModule {
public:
    virtual ~GameModule() = default;
    virtual const char* name() const = 0;

    // Reads the content of the shared records the subsystem owns (the roster, the artifacts) into
    // the content's own fields; every module's records are read before the shared settings and
    // before any module's own files.
    virtual void readRecords(const std::string& /*dir*/, GameContent&) const {}
    // Reads the subsystem's own content files (through core/ContentReader) into the content's
    // extension slots; a fault throws ContentError naming the file, the entry and the field.
    virtual void readContent(const std::string& /*dir*/, GameContent&) const {}
    // Registers the component types the scene layouts may name, with their references and actions.
    virtual void registerComponents(ComponentFactory&) const {}
    // Adds the subsystem's process-wide components to the game's object and provides them to
    // the context, in the order they are to be created.
    virtual void addComponents(SceneObject& /*game*/, const GameContent&, GameContext&,
                               const ManagerParts&) const {}
    // Declares the subsystem's save sections. `game` is null when only a store is read (`inspect`):
    // keys are then declared without being bound to the running game.
    virtual void declareSave(SaveCatalog&, const GameContent&, const GameContext* /*game*/) const {}
    // Adds what the state JSON shows beyond the stored keys (derived values, the fight on screen).
    virtual void describeState(const GameContext&, nlohmann::json& /*state*/) const {}
    // Adds what the state JSON shows of the loaded scene whether or not the game's managers exist
    // (the tutorial runs without them).
    virtual void describeScene(Runtime&, nlohmann::json& /*state*/) const {}
    // Adds the windows and tap areas of the subsystem's part of the scene.
    virtual void declareLandmarks(SceneLandmarks&) const {}
};

}  // namespace tenfold
