/*
 * Plugs the artifacts into the game's module interface: it loads their records and prices,
 * registers their components, and declares their levels and draws to the save. Prices travel from
 * the content into the runtime's ArtifactDraws, the same object that the save keys bind and the
 * draw component reads. The module keeps no state of its own, so one constant instance serves
 * everyone.
 */
#include "artifacts/ArtifactsModule.h"

#include "artifacts/ArtifactDraws.h"
#include "artifacts/ArtifactList.h"
#include "artifacts/ArtifactRandom.h"
#include "artifacts/ArtifactsComponents.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

class ArtifactsModule : public GameModule {
public:
    const char* name() const override { return "artifacts"; }

    void readRecords(const std::string& dir, GameContent& content) const override {
        content.artifacts = readArtifacts(dir);
    }

    void readContent(const std::string& dir, GameContent& content) const override {
        content.put(ArtifactPrices::read(dir));
    }

    void registerComponents(ComponentFactory& factory) const override {
        registerArtifactsComponents(factory);
    }

    // Copies just the prices into the shared draw state; the count and the offer are left for the
    // save to fill.
    void addComponents(SceneObject& game, const GameContent& content, GameContext&,
                       const ManagerParts&) const override {
        if (const auto* prices = content.find<ArtifactPrices>())
            game.runtime().statics<ArtifactDraws>().prices = *prices;
    }

    // Without a context the keys are declared but not bound, which describes the save's shape
    // without a running game.
    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        declareArtifactLevels(catalog, content, ctx ? &ctx->get<GameInfo>() : nullptr);
        SaveSection& s = catalog.section("artifactDraw", "Artifact draws");
        // The size is made signed before subtracting, so an empty list gives -1 and leaves "no
        // offer" as the one permitted value. With 15 artifacts the offer ranges from -1 to 14.
        const auto last = static_cast<std::int64_t>(content.artifacts.size()) - 1;
        const auto draws = static_cast<std::int64_t>(ArtifactPrices::kDraws);
        // A count outside 0..12 is damaged data and reads as no draws made.
        SaveKey& count = s.key(kArtifactCountKey, SaveKind::Int)
                             .range(0, draws)
                             .reset(std::int64_t{0})
                             .state("/artifactDraw/count")
                             .settable(-1, "count", 0, draws, "needs 0 to " + std::to_string(draws));
        // The artifact on offer while a paid draw waits for its answer; -1 for none.
        SaveKey& offer = s.key(kArtifactOfferKey, SaveKind::Int)
                             .firstStart(std::int64_t{-1})
                             .range(-1, last)
                             .state("/artifactDraw/offer")
                             .settable(-1, "offer", -1, last, "needs -1 or an index of the artifact list");
        s.setPart = SaveSection::SetPart{"artifactDraw", "", "", "field"};
        if (!ctx) return;
        // The bindings and callbacks keep raw pointers to the runtime and its draw state, so they
        // must not be used once that runtime is gone.
        Runtime* rt = &ctx->runtime();
        ArtifactDraws* d = &rt->statics<ArtifactDraws>();
        count.bind([d] { return SaveValue(d->artifactCount); },
                   [d](const SaveValue& v) { d->artifactCount = v.asInt32(); });
        offer.bind([d] { return SaveValue(d->offer); }, [d](const SaveValue& v) { d->offer = v.asInt32(); });
        // The component is looked up at each call, so a scene without the draw panel is simply
        // skipped.
        auto restore = [rt] {
            if (ArtifactRandom* draw = rt->findComponent<ArtifactRandom>()) draw->RestoreOffer();
        };
        s.afterLoad = [restore](const LoadContext&) { restore(); };
        s.afterSet = restore;
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        describeArtifactList(ctx.get<GameInfo>(), state);
    }
};

}  // namespace

const GameModule& artifactsModule() {
    static const ArtifactsModule kModule;
    return kModule;
}

}  // namespace tenfold
