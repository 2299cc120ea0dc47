#include "core/CoreModule.h"

#include <array>
#include <limits>

#include "core/GameInfo.h"
#include "core/Limits.h"

namespace tenfold {
namespace {

// Each row ties a store key to its field in Money and to its starting amounts. An empty reset
// means that no reset value is declared: ether starts at 100 and resets to 0, while entitie has no
// reset at all.
struct Currency {
    const char* key;
    SafeBigInt Money::*field;
    long firstStart;            // the amount of a new game
    std::optional<long> reset;  // after the full reset; the entities of the hand stay
};

// The order in which the save writes them.
const std::array<Currency, 7> kCurrencies = {{
    {"gold", &Money::gold, 0, 0},
    {"ore", &Money::ore, 0, 0},
    {"silver", &Money::silver, 10, 10},
    {"entitie", &Money::entitie, 0, std::nullopt},
    {"ether", &Money::ether, 100, 0},
    {"entities", &Money::entities, 0, 0},
    {"entitiesInactive", &Money::entitiesInactive, 0, 0},
}};

// An older store kept the currencies as plain decimal texts; its sign is gold without "isLoad".
bool olderCurrencyFormat(const PrefStore& store) {
    // Both conditions matter: a new store has neither key and must not count as older, and a store
    // with "isLoad" is read through the guarded keys although it may have "gold" too.
    return !store.hasKey("isLoad") && store.hasKey("gold");
}

void declarePurse(SaveCatalog& catalog, GameInfo* game) {
    SaveSection& purse = catalog.section("purse", "Currencies");
    for (const Currency& c : kCurrencies) {
        SaveKey& k = purse.key(c.key, SaveKind::GuardedBig)
                         .firstStart(BigNum(c.firstStart))
                         .state(std::string("/purse/") + c.key)
                         .settable(-1, c.key, 0, 0, "needs a decimal number");
        if (c.reset) k.reset(BigNum(*c.reset));
        if (game)
            k.bind([game, f = c.field] { return SaveValue(static_cast<BigNum>(game->money.*f)); },
                   [game, f = c.field](const SaveValue& v) {
                       // Goes through a copy of the whole Money, so the other currencies are
                       // written back unchanged.
                       Money purse = game->money;
                       purse.*f = v.asBig();
                       game->money = purse;
                   });
    }
    // Written by the load once the currencies have been read: from then on they are guarded.
    purse.key("isLoad", SaveKind::Int);
    purse.olderFormat = olderCurrencyFormat;
    purse.setPart = SaveSection::SetPart{"purse", "", "", "currency"};
    if (!game) return;
    // The closure refers to its own section, so the catalog must keep that section at the same
    // address for as long as it can load.
    purse.customLoad = [game, &purse](PrefStore& store, const GuardSettings& guard, const LoadContext&) {
        Money money = game->money;
        const bool older = olderCurrencyFormat(store);
        // Pairs table rows with keys by position. The currency keys must therefore be declared
        // first and in table order, with "isLoad" after them, or amounts would land in the wrong
        // fields.
        for (std::size_t i = 0; i < kCurrencies.size(); ++i) {
            const SaveKey& key = *purse.keys()[i];
            if (older) {
                // A plain amount that does not parse keeps the amount already held.
                if (auto v = readPlainBig(store, key.storeKey())) money.*kCurrencies[i].field = *v;
            } else {
                money.*kCurrencies[i].field = key.read(store, guard).value.asBig();
            }
        }
        game->money = money;
        store.setInt("isLoad", 1);
    };
}

class CoreModule : public GameModule {
public:
    const char* name() const override { return "core"; }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        auto& info = game.addComponent<GameInfo>();
        // Copies the authored records, so changes during play stay in GameInfo and leave the
        // content as it was. The copies keep their order, which the bindings in declareSave rely
        // on when they index by position.
        info.Heroes = content.roster;
        info.Artifacts = content.artifacts;
        info.pales = content.pales;
        // declareSave and describeState fetch the component through ctx.get, so it has to be
        // provided before either uses this context.
        ctx.provide(info);
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        GameInfo* game = ctx ? &ctx->get<GameInfo>() : nullptr;
        declarePurse(catalog, game);
    }

    void describeState(const GameContext&, nlohmann::json& state) const override {
        state["purse"] = nlohmann::json::object();
    }
};

}  // namespace

// One shared instance, built at the first call. CoreModule adds no fields of its own and keeps the
// game state in the context, so the instance can serve more than one context.
const GameModule& coreModule() {
    static const CoreModule kModule;
    return kModule;
}

}  // namespace tenfold
