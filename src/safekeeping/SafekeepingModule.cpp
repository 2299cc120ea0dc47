/*
 * Plugs safekeeping into the game as a module: it registers the layout components, adds the backup
 * keeper and reports the store's condition as JSON. The module object holds no data of its own;
 * the report is read from the runtime's StoreShelf and PrefStore at each call.
 */
#include "safekeeping/SafekeepingModule.h"

#include "platform/StoreShelf.h"
#include "safekeeping/BackupKeeper.h"
#include "safekeeping/SafekeepingComponents.h"

namespace tenfold {
namespace {

class SafekeepingModule : public GameModule {
public:
    const char* name() const override { return "safekeeping"; }

    void registerComponents(ComponentFactory& factory) const override {
        registerSafekeepingComponents(factory);
    }

    void addComponents(SceneObject& game, const GameContent&, GameContext& ctx,
                       const ManagerParts& parts) const override {
        // The keeper is added only along with a save, since TakeIfChanged refuses to work without
        // one beside it.
        if (parts.save) ctx.provide(game.addComponent<BackupKeeper>());
    }

    // How the store is doing: where it is, whether saves reach it, what was recovered at the start.
    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        Runtime& rt = ctx.runtime();
        const auto& shelf = rt.statics<StoreShelf>();
        const PrefStore& store = rt.prefs();
        nlohmann::json out = {{"onDisk", shelf.onDisk},
                              {"saving", store.failing() ? problemName(store.failure().problem) : "ok"},
                              {"failedCommits", store.failedCommits()}};
        if (store.failing()) out["failure"] = store.failure().message;
        // Stays null when nothing was recovered, so the "recovered" key is present either way.
        nlohmann::json recovered = nullptr;
        if (shelf.recovery.happened) {
            const StoreRecovery& r = shelf.recovery;
            recovered = {{"chosenByPlayer", r.chosenByPlayer},
                         {"reason", r.chosenByPlayer ? "" : problemName(r.fault.problem)},
                         {"keptAs", r.keptAs},
                         {"backup", r.restored ? nlohmann::json(r.restored->name) : nlohmann::json(nullptr)}};
        }
        out["recovered"] = recovered;
        // Entries are counted without looking at their check, while SavesPanel::Refresh drops
        // those that fail it, so the two numbers can differ.
        out["backups"] =
            shelf.listBackups ? nlohmann::json(shelf.listBackups(false).size()) : nlohmann::json(0);
        state["store"] = out;
    }
};

}  // namespace

const GameModule& safekeepingModule() {
    static const SafekeepingModule kModule;
    return kModule;
}

}  // namespace tenfold
