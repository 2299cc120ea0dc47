/*
 * Plugs the VIP system, the boosts and the sales into the game as one module. It names their scene
 * references for the component factory, adds the three components to the game object and provides
 * them to the context, declares their save keys and reports the active boosts. The save
 * declaration and the state report fetch components from the context, so addComponents has to come
 * before any call of theirs that is given that context.
 */
#include "rewards/RewardsModule.h"

#include <string>

#include "platform/widgets/Widgets.h"
#include "rewards/Bonuses.h"
#include "rewards/Sales.h"
#include "rewards/StoreBoundKey.h"
#include "rewards/VipSystem.h"

namespace tenfold {
namespace {

class RewardsModule : public GameModule {
public:
    const char* name() const override { return "rewards"; }

    void registerComponents(ComponentFactory& factory) const override {
        auto sales = factory.add<Sales>("Sales");
        for (int i = 0; i < Sales::kOffers; ++i) {
            // Scene names count from 1 and slots from 0: "saleButton1" fills saleButtons[0]. The
            // lambdas capture n by value, so each keeps its own slot after the loop moves on.
            const auto n = static_cast<std::size_t>(i);
            sales.object("saleButton" + std::to_string(i + 1),
                         [n](Sales& s, SceneObject& o) { s.saleButtons[n] = &o; });
            sales.object("salePanel" + std::to_string(i + 1),
                         [n](Sales& s, SceneObject& o) { s.salePanels[n] = &o; });
        }
        sales.object("encouragementPanel1", &Sales::encouragementPanel1);
        factory.add<Bonuses>("Bonuses")
            .component<Image>("_imgMoneyBonus", &Bonuses::_imgMoneyBonus)
            .component<Image>("_imgDpsBonus", &Bonuses::_imgDpsBonus);
    }

    void addComponents(SceneObject& game, const GameContent&, GameContext& ctx,
                       const ManagerParts&) const override {
        ctx.provide(game.addComponent<VipSystem>());
        ctx.provide(game.addComponent<Bonuses>());
        ctx.provide(game.addComponent<Sales>());
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        // Without a context the keys are still declared with their kinds, ranges and state paths,
        // but vip and rt stay null and the VIP values are not bound to a component.
        VipSystem* vip = ctx ? &ctx->get<VipSystem>() : nullptr;
        Runtime* rt = ctx ? &ctx->runtime() : nullptr;
        SaveSection& s = catalog.section("vip", "VIP");
        // level and converted are bound further down, after more keys have joined the section, so
        // the references returned by key() must stay valid while it grows.
        SaveKey& level = s.key("VipLvl", SaveKind::Int)
                             .reset(std::int64_t{0})
                             .state("/vipLvl")
                             .settable(-1, "", 0, 10, "needs 0 to 10");
        SaveKey& converted = s.key("EtherConverted", SaveKind::Big).reset(BigNum()).state("/etherConverted");
        // The end of the month whose progress is current; the month check writes it.
        bindToStore(s.key("VipLastTime", SaveKind::Text).state("/vipLastTime"), rt);
        s.setPart = SaveSection::SetPart{"vipLvl", "", "", "field"};
        // The lambdas hold the bare component pointer, so these bindings may be used only while
        // that VipSystem lives.
        if (vip) {
            level.bind([vip] { return SaveValue(vip->vipLvl); },
                       [vip](const SaveValue& v) { vip->vipLvl = v.asInt32(); });
            converted.bind([vip] { return SaveValue(vip->etherConverted); },
                           [vip](const SaveValue& v) { vip->etherConverted = v.asBig(); });
        }

        // The offers and the boosts keep their own keys in the store; the full reset keeps them.
        SaveSection& o = catalog.section("offers", "Offers and boosts");
        // Each offer is a 0 or 1 under the name from Sales::StoredKey, used alike for the save
        // key, the state path and the settable name, which keeps the three in step.
        for (int i = 0; i < Sales::kOffers; ++i) {
            const std::string key = Sales::StoredKey(i);
            bindToStore(o.key(key, SaveKind::Int)
                            .range(0, 1)
                            .state("/offers/" + key)
                            .settable(-1, key, 0, 1, "needs 0 or 1"),
                        rt);
        }
        bindToStore(o.key(Sales::kEncouragementKey, SaveKind::Int)
                        .range(0, 1)
                        .state(std::string("/offers/") + Sales::kEncouragementKey)
                        .settable(-1, Sales::kEncouragementKey, 0, 1, "needs 0 or 1"),
                    rt);
        // The boosts' keys hold purchase moments as text, not flags, so they go through
        // storedMoment and take no 0 to 1 range.
        for (const char* key : {Bonuses::kMoneyKey, Bonuses::kDpsKey})
            storedMoment(o.key(key, SaveKind::Text).state(std::string("/offers/") + key), key, rt);
        o.setPart = SaveSection::SetPart{"offers", "", "", "field"};
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        // Reports the flags as the last CheckBonuses left them, without reading the clock again; a
        // boost that has just run out can still show as active until the next check.
        const Bonuses& b = ctx.get<Bonuses>();
        state["offers"]["moneyBonusActive"] = b.moneyBonus;
        state["offers"]["dpsBonusActive"] = b.dpsBonus;
    }
};

}  // namespace

const GameModule& rewardsModule() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The module has no fields; what it works on arrives as arguments.
    static const RewardsModule kModule;
    return kModule;
}

}  // namespace tenfold
