/*
 * Plugs saving, offline progress and the network clock into the game's module system. The parts
 * flags decide whether the clock and the save are added to the game object, and each one added is
 * provided to the context for others to find. Quests and Drop are looked up there in turn, so they
 * must be provided before addComponents runs.
 */
#include "persistence/PersistenceModule.h"

#include "combat/Drop.h"
#include "core/NetworkClockReader.h"
#include "goals/Quests.h"
#include "persistence/NetworkClock.h"
#include "persistence/NetworkTime.h"
#include "persistence/PersistenceComponents.h"
#include "persistence/Save.h"

namespace tenfold {
namespace {

class PersistenceModule : public GameModule {
public:
    const char* name() const override { return "persistence"; }

    void declareLandmarks(SceneLandmarks& landmarks) const override {
        landmarks.windows.insert(landmarks.windows.end(), {"Canvas/OfflinePanel", "Canvas/WaitScreen"});
    }

    void registerComponents(ComponentFactory& factory) const override {
        registerPersistenceComponents(factory);
    }

    void addComponents(SceneObject& game, const GameContent&, GameContext& ctx,
                       const ManagerParts& parts) const override {
        Runtime& rt = ctx.runtime();
        // Set whether or not the clock part is wanted: without a registered NetworkTime,
        // networkNow gives nullopt, which readers must handle anyway.
        rt.statics<NetworkClockReader>().now = [&rt] { return networkNow(rt); };
        if (parts.networkTime) {
            auto& clock = game.addComponent<NetworkTime>();
            if (Quests* board = ctx.find<Quests>())
                clock.startQuestCheck = [board] { board->startRoutine(board->CheckQuests()); };
            ctx.provide(clock);
        }
        if (parts.save) {
            auto& save = game.addComponent<Save>();
            save.drop = ctx.find<Drop>();
            ctx.provide(save);
        }
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        SaveSection& s = catalog.section("session", "Session");
        // The moment of the last save on the device clock; the next start counts the time away
        // from it before the sections load.
        SaveKey& exit = s.key("ExitTime", SaveKind::Text);
        // Without a running game the key is still declared, but there is no device clock to bind
        // it to.
        if (!ctx) return;
        Runtime& rt = ctx->runtime();
        // The clock is read when the value is asked for, not when it is bound. Loading restores
        // nothing, as no field holds this moment.
        exit.bind([&rt] { return SaveValue(rt.deviceClock().now().toStoredText()); },
                  [](const SaveValue&) {});
    }
};

}  // namespace

// Built on the first call; later calls return the same object.
const GameModule& persistenceModule() {
    static const PersistenceModule kModule;
    return kModule;
}

}  // namespace tenfold
