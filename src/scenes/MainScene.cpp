#include "scenes/MainScene.h"

#include "combat/Drop.h"
#include "comfort/KeyBindings.h"
#include "core/ContentError.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "persistence/NetworkClock.h"
#include "persistence/Save.h"
#include "persistence/ServiceSettings.h"
#include "scenes/LayoutLoader.h"
#include "scenes/Managers.h"

namespace tenfold::scenes {
namespace {
constexpr const char* kLayout = "scenes/main.json";
}  // namespace

void buildMainScene(Runtime& rt, SceneObject& root, const GameContent& content,
                    const ComponentFactory& components) {
    const LayoutWiring wiring = loadLayout(content.dir + "/" + kLayout, root);
    rt.app().version = content.version;
    // The managers survive scene loads: the first build adds them, later builds find them.
    GameInfo* survivor = gameContext(rt).find<GameInfo>();
    SceneObject& game = survivor ? survivor->object() : addManagers(root, content);
    game.setActive(true);
    if (auto* save = game.getComponent<Save>()) {
        save->drop = &gameContext(rt).get<Drop>();
        save->gameTimeUrl = serviceSettings(rt).gameTimeService.url(kGameTimeServicePath);
    }
    WiringValues values;
    values.numbers = {{"hitEffectSeconds", content.hitEffectSeconds},
                      {"critEffectSeconds", content.critEffectSeconds},
                      {"version", content.version}};
    components.build(wiring, root, values);
    // A key that presses nothing would do nothing in silence: its target must be in the scene.
    if (const auto* bindings = content.find<KeyBindings>())
        for (const KeyBinding& b : bindings->rows)
            if (!b.target.empty() && !root.find(b.target))
                throw ContentError(content.dir + "/keys.json", "key '" + b.key + "'", "target",
                                   "names no object of the game ('" + b.target + "')");
}

}  // namespace tenfold::scenes
