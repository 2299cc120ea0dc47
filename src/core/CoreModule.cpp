#include "core/CoreModule.h"

#include <array>
#include <limits>

#include "core/GameInfo.h"
#include "core/Limits.h"

namespace tenfold {
namespace {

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

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), kInt32Max));
}

// An older store kept the currencies as plain decimal texts; its sign is gold without "isLoad".
bool olderCurrencyFormat(const PrefStore& store) {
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
    purse.customLoad = [game, &purse](PrefStore& store, const GuardSettings& guard, const LoadContext&) {
        Money money = game->money;
        const bool older = olderCurrencyFormat(store);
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

void declareHeroes(SaveCatalog& catalog, const GameContent& content, GameInfo* game) {
    SaveSection& heroes = catalog.section("heroes", "Heroes");
    for (std::size_t slot = 0; slot < content.roster.size(); ++slot) {
        const Hero& authored = content.roster[slot];
        const std::int32_t id = authored.id;
        const std::string at = "/heroes/" + std::to_string(slot) + "/";
        const auto index = static_cast<std::int64_t>(slot);
        const std::string label = "slot " + std::to_string(slot) + " " + authored.name;
        auto field = [&](const char* prefix, SaveKind kind, const char* name) -> SaveKey& {
            return heroes.key(storeKeyOf(prefix, id), kind).state(at + name).label(label);
        };
        // Binds a field of the hero record: copy the record, change the copy, write it back.
        auto bindInt = [game, slot](SaveKey& k, std::int32_t Hero::*member) {
            if (game)
                k.bind([game, slot, member] { return SaveValue(game->Heroes[slot].*member); },
                       [game, slot, member](const SaveValue& v) {
                           Hero h = game->Heroes[slot];
                           h.*member = v.asInt32();
                           game->Heroes[slot] = std::move(h);
                       });
        };
        auto bindFlag = [game, slot](SaveKey& k, bool Hero::*member) {
            if (game)
                k.bind([game, slot, member] { return SaveValue(game->Heroes[slot].*member); },
                       [game, slot, member](const SaveValue& v) {
                           Hero h = game->Heroes[slot];
                           h.*member = v.asFlag();
                           game->Heroes[slot] = std::move(h);
                       });
        };
        const std::string heroRange = "needs a whole number from 0 to ";
        const std::int64_t tapHeroStart = slot == 0 ? 1 : 0;  // the tap hero starts at level 1
        bindInt(field("lvlNow", SaveKind::Int, "lvlNow")
                    .firstStart(tapHeroStart)
                    .range(0, kMaxPlausibleHeroLevel)
                    .reset(std::int64_t{0})  // the tap hero too
                    .settable(index, "lvlNow", 0, kMaxPlausibleHeroLevel,
                              heroRange + std::to_string(kMaxPlausibleHeroLevel))
                    .reachable(0, GameInfo::TopHeroLevel()),
                &Hero::lvlNow);
        bindInt(field("rarity", SaveKind::Int, "rarity")
                    .reset(std::int64_t{0})
                    .settable(index, "rarity", 0, kInt32Max, heroRange + std::to_string(kInt32Max)),
                &Hero::rarity);
        bindFlag(field("isDead", SaveKind::Flag, "isDead").settable(index, "isDead"), &Hero::isDead);
        bindInt(field("deadCallDown", SaveKind::Int, "deadCallDown")
                    .settable(index, "deadCallDown", 0, kInt32Max, heroRange + std::to_string(kInt32Max)),
                &Hero::deadCallDown);
        bindFlag(field("isBoughtDonate", SaveKind::Flag, "isBoughtDonate")
                     .reset(false)
                     .settable(index, "isBoughtDonate"),
                 &Hero::isBoughtDonate);
        // Only the shard heroes store whether they were crafted and their shards.
        const bool sharded = authored.isSharded;
        bindFlag(field("isBought", SaveKind::Flag, "isBought")
                     .reset(false)
                     .storedWhen([sharded] { return sharded; })
                     .settable(index, "isBought"),
                 &Hero::isBought);
        bindInt(field("shards", SaveKind::Int, "priceShardsHave")
                    .reset(std::int64_t{0})
                    .storedWhen([sharded] { return sharded; })
                    .settable(index, "priceShardsHave", 0, kInt32Max, heroRange + std::to_string(kInt32Max)),
                &Hero::priceShardsHave);
    }
    heroes.setPart = SaveSection::SetPart{"heroes", "slot", "each hero needs a slot of the roster", "field"};
    if (!game) return;
    // The death countdowns run on while the game is closed.
    heroes.afterLoad = [game](const LoadContext& context) {
        for (auto& slot : game->Heroes) {
            Hero h = slot;
            const std::int64_t left = static_cast<std::int64_t>(h.deadCallDown) - context.secondsAway;
            if (left < 0) {
                h.isDead = false;
                h.deadCallDown = 0;
            } else {
                h.deadCallDown = clampToInt32(left);
            }
            slot = std::move(h);
        }
        game->MaxLvlUpdate();
    };
    heroes.afterSet = [game] {
        game->MaxLvlUpdate();
        game->RarityPale();
    };
}

void declareArtifacts(SaveCatalog& catalog, const GameContent& content, GameInfo* game) {
    SaveSection& artifacts = catalog.section("artifacts", "Artifacts");
    for (std::size_t i = 0; i < content.artifacts.size(); ++i) {
        const Artifact& authored = content.artifacts[i];
        SaveKey& k =
            artifacts.key(storeKeyOf("artifact", authored.id), SaveKind::Level)
                .reset(std::uint64_t{0})
                .state("/artifacts/" + std::to_string(i) + "/lvlNow")
                .label("#" + std::to_string(authored.id) + " " + authored.name)
                .settable(static_cast<std::int64_t>(i), "lvlNow", 0, 1000000000, "needs a whole number");
        if (game)
            k.bind([game, i] { return SaveValue(game->Artifacts[i].lvlNow); },
                   [game, i](const SaveValue& v) {
                       Artifact a = game->Artifacts[i];
                       a.lvlNow = v.asLevel();
                       game->Artifacts[i] = std::move(a);
                   });
    }
    artifacts.setPart =
        SaveSection::SetPart{"artifacts", "index", "each artifact needs an index of the list", "field"};
}

void declareElevations(SaveCatalog& catalog, GameInfo* game) {
    SaveSection& elevations = catalog.section("elevations", "Elevations");
    SaveKey& count = elevations.key("Elevations", SaveKind::Int)
                         .reset(std::int64_t{0})
                         .state("/elevations")
                         .settable(-1, "elevations", 0, kInt32Max, "needs a whole number from 0");
    SaveKey& hints = elevations.key("ElevationsInfo", SaveKind::Int)
                         .reset(std::int64_t{0})
                         .state("/elevationsInfo")
                         .settable(-1, "elevationsInfo", 0, kInt32Max, "needs a whole number from 0");
    elevations.setPart = SaveSection::SetPart{"elevation", "", "", "field"};
    if (!game) return;
    count.bind([game] { return SaveValue(game->elevations); },
               [game](const SaveValue& v) { game->elevations = v.asInt32(); });
    hints.bind([game] { return SaveValue(game->elevationsInfo); },
               [game](const SaveValue& v) { game->elevationsInfo = v.asInt32(); });
}

class CoreModule : public GameModule {
public:
    const char* name() const override { return "core"; }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        auto& info = game.addComponent<GameInfo>();
        info.Heroes = content.roster;
        info.Artifacts = content.artifacts;
        info.pales = content.pales;
        ctx.provide(info);
    }

    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        GameInfo* game = ctx ? &ctx->get<GameInfo>() : nullptr;
        declarePurse(catalog, game);
        declareHeroes(catalog, content, game);
        declareArtifacts(catalog, content, game);
        declareElevations(catalog, game);
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        const GameInfo& game = ctx.get<GameInfo>();
        nlohmann::json heroes = nlohmann::json::array();
        for (std::size_t i = 0; i < game.Heroes.size(); ++i) {
            const Hero& h = game.Heroes[i];
            heroes.push_back({{"slot", i},
                              {"id", h.id},
                              {"lvlMax", h.lvlMax},
                              {"upgradeDamage", h.upgradeDamage.toString()}});
        }
        state["heroes"] = heroes;
        nlohmann::json artifacts = nlohmann::json::array();
        for (const auto& a : game.Artifacts) artifacts.push_back({{"lvlMax", a.lvlMax}});
        state["artifacts"] = artifacts;
        state["purse"] = nlohmann::json::object();
    }
};

}  // namespace

std::string storeKeyOf(std::string_view prefix, std::int64_t id) {
    std::string key(prefix);
    key += std::to_string(id);
    return key;
}

const GameModule& coreModule() {
    static const CoreModule kModule;
    return kModule;
}

}  // namespace tenfold
