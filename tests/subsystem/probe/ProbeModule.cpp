/*
 * Carries one counter from content to save: the start value read from probe.json becomes the save
 * key's first value, and the component put in the context is what that key loads into and saves
 * from. Content must therefore be read before the save is declared, and the component provided
 * before it is bound.
 */
#include "probe/ProbeModule.h"

#include "core/ContentReader.h"
#include "probe/ProbeCounter.h"

namespace tenfold {
namespace {

class ProbeModule : public GameModule {
public:
    const char* name() const override { return "probe"; }

    void readContent(const std::string& dir, GameContent& content) const override {
        const ContentFile file = ContentFile::read(dir + "/probe.json");
        content.put(ProbeSettings{static_cast<std::int32_t>(file.root().integer("start", 0, 1000))});
    }

    void addComponents(SceneObject& game, const GameContent&, GameContext& ctx,
                       const ManagerParts&) const override {
        ctx.provide(game.addComponent<ProbeCounter>());
    }

    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        SaveSection& s = catalog.section("probe", "Probe");
        const ProbeSettings* settings = content.find<ProbeSettings>();
        SaveKey& count = s.key("probeCount", SaveKind::Int)
                             .firstStart(settings ? settings->start : 0)
                             .range(0, 1000000)
                             .reset(0)
                             .state("/probe/count");
        // Without a context the key is still declared, with its range and defaults, but stays
        // unbound.
        if (!ctx) return;
        ProbeCounter& c = ctx->get<ProbeCounter>();
        count.bind([&c] { return SaveValue(c.count); }, [&c](const SaveValue& v) { c.count = v.asInt32(); });
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        // Adds to the object that also holds the key's "/probe/count", so assigning state["probe"]
        // whole could drop the count.
        state["probe"]["even"] = ctx.get<ProbeCounter>().count % 2 == 0;
    }
};

}  // namespace

const GameModule& probeModule() {
    static const ProbeModule kModule;
    return kModule;
}

}  // namespace tenfold
