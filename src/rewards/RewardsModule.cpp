#include "rewards/RewardsModule.h"

#include "rewards/Bonuses.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"

namespace tenfold {
namespace {

class RewardsModule : public GameModule {
public:
    const char* name() const override { return "rewards"; }

    void addComponents(SceneObject& game, const GameContent&, GameContext& ctx,
                       const ManagerParts&) const override {
        ctx.provide(game.addComponent<VipSystem>());
        ctx.provide(game.addComponent<Bonuses>());
        ctx.provide(game.addComponent<Sales>());
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        VipSystem* vip = ctx ? &ctx->get<VipSystem>() : nullptr;
        SaveSection& s = catalog.section("vip", "VIP");
        SaveKey& level = s.key("VipLvl", SaveKind::Int)
                             .reset(std::int64_t{0})
                             .state("/vipLvl")
                             .settable(-1, "", 0, 10, "needs 0 to 10");
        SaveKey& converted = s.key("EtherConverted", SaveKind::Big).reset(BigNum()).state("/etherConverted");
        s.setPart = SaveSection::SetPart{"vipLvl", "", "", "field"};
        if (!vip) return;
        level.bind([vip] { return SaveValue(vip->vipLvl); },
                   [vip](const SaveValue& v) { vip->vipLvl = v.asInt32(); });
        converted.bind([vip] { return SaveValue(vip->etherConverted); },
                       [vip](const SaveValue& v) { vip->etherConverted = v.asBig(); });
    }
};

}  // namespace

const GameModule& rewardsModule() {
    static const RewardsModule kModule;
    return kModule;
}

}  // namespace tenfold
