#include "heroes/HeroesModule.h"

#include <limits>

#include "heroes/Altar.h"
#include "heroes/DeadCountStarter.h"
#include "heroes/HeroInfo.h"
#include "heroes/HeroKeys.h"
#include "heroes/HeroLvlCount.h"
#include "heroes/HeroSheet.h"
#include "heroes/HeroesComponents.h"
#include "heroes/LittleHeroChest.h"
#include "heroes/Rarity.h"
#include "heroes/RarityRules.h"
#include "heroes/Roster.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The rows on screen show the game as it now is, and new countdowns start.
void refreshHeroList(Runtime& rt) {
    if (HeroLvlCount* list = rt.findComponent<HeroLvlCount>()) list->RefreshRows();
    if (DeadCountStarter* starter = rt.findComponent<DeadCountStarter>(); starter && starter->isActive())
        starter->UpdateHeroes();
}

class HeroesModule : public GameModule {
public:
    const char* name() const override { return "heroes"; }

    void declareLandmarks(SceneLandmarks& landmarks) const override {
        landmarks.windows.push_back("Canvas/RarityReward/Window");
    }

    void readRecords(const std::string& dir, GameContent& content) const override {
        content.roster = readRoster(dir);
    }

    void readContent(const std::string& dir, GameContent& content) const override {
        content.put(readHeroSheets(dir, content.roster));
    }

    void registerComponents(ComponentFactory& factory) const override { registerHeroesComponents(factory); }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        // The sheets the hero sheet shows, for every scene that has one.
        if (const auto* sheets = content.find<HeroSheets>()) game.runtime().statics<HeroSheets>() = *sheets;
        // The chests serve the shop, the altar and the chest rewards whether a panel was shown or not.
        ctx.provide(game.addComponent<LittleHeroChest>());
        game.addComponent<RarityRewardServer>();
    }

    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        declareRoster(catalog, content, ctx ? &ctx->get<GameInfo>() : nullptr);
        declareHiring(catalog, ctx);
        // Rarity rises to its top and no further. Silver hires count again after every reset (which
        // keeps the count), so a thousand rounds of the whole roster bound them, far past play.
        if (const SaveSection* heroes = catalog.find("heroes"))
            for (const auto& key : heroes->keys())
                if (key->statePath().ends_with("/rarity")) key->reachable(0, kRarityTop);
        if (const SaveSection* hiring = catalog.find("hiring"))
            for (const auto& key : hiring->keys())
                if (key->storeKey() == kHiredHeroesKey)
                    key->reachable(0, static_cast<std::int64_t>(content.roster.size()) * 1000);
        declareAltar(catalog, ctx ? &ctx->runtime() : nullptr);
    }

    static void declareHiring(SaveCatalog& catalog, const GameContext* ctx) {
        SaveSection& s = catalog.section("hiring", "Hero hiring");
        // The silver heroes hired so far: each reveals the next row of the silver page. The full
        // reset keeps it.
        SaveKey& hired = s.key(kHiredHeroesKey, SaveKind::Int)
                             .range(0, kInt32Max)
                             .state("/simpleHeroes")
                             .settable(-1, "", 0, kInt32Max, "needs a whole number from 0");
        s.setPart = SaveSection::SetPart{"simpleHeroes", "", "", "field"};
        if (!ctx) return;
        Runtime& rt = ctx->runtime();
        // The rules count on the store itself; the section makes the key known to the state, `set`
        // and `inspect`, and the save writes nothing the rules have not written (the full clear of
        // the store leaves it missing until the next hire).
        hired.storedWhen([&rt] { return rt.prefs().hasKey(kHiredHeroesKey); });
        hired.bind([&rt] { return SaveValue(rt.prefs().getInt(kHiredHeroesKey, 0)); },
                   [&rt](const SaveValue& v) { rt.prefs().setInt(kHiredHeroesKey, v.asInt32()); });
        catalog.afterAnySet.push_back([&rt] { refreshHeroList(rt); });
        // The list on screen shows the reset heroes at once.
        s.afterReset = [&rt] { refreshHeroList(rt); };
    }

    // "isAltarOpened" belongs to the altar, which writes the store itself once the best level
    // reaches 400; only clearing the whole store removes it, so the full reset keeps it.
    static void declareAltar(SaveCatalog& catalog, Runtime* runtime) {
        SaveSection& s = catalog.section("altar", "Altar");
        SaveKey& opened = s.key(kAltarOpenedKey, SaveKind::Int)
                              .range(0, 1)
                              .state("/altar/isAltarOpened")
                              .settable(-1, "isAltarOpened", 0, 1, "needs 0 or 1");
        s.setPart = SaveSection::SetPart{"altar", "", "", "field"};
        if (!runtime) return;
        Runtime& rt = *runtime;
        opened.storedWhen([&rt] { return rt.prefs().hasKey(kAltarOpenedKey); });
        opened.bind([&rt] { return SaveValue(rt.prefs().getInt(kAltarOpenedKey, 0)); },
                    [&rt](const SaveValue& v) { rt.prefs().setInt(kAltarOpenedKey, v.asInt32()); });
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        describeRoster(ctx.get<GameInfo>(), state);
        Runtime& rt = ctx.runtime();
        const HeroLvlCount* list = rt.findComponent<HeroLvlCount>();
        const HeroInfo* sheet = rt.findComponent<HeroInfo>();
        if (const LittleHeroChest* chest = ctx.find<LittleHeroChest>()) {
            nlohmann::json opened = nlohmann::json::array();
            for (const auto& o : chest->lastOpened)
                opened.push_back({{"slot", o.slot}, {"shards", o.shards}});
            state["chests"] = {{"lastOpened", opened}};
        }
        if (const Altar* altar = rt.findComponent<Altar>())
            state["altar"]["chestsCount"] = altar->chestsCount;
        if (const Rarity* reward = rt.findComponent<Rarity>()) {
            nlohmann::json candidates = nlohmann::json::array();
            for (const Rar& r : reward->rars) candidates.push_back({{"slot", r.id}, {"rarity", r.rarity}});
            state["rarityReward"] = {{"open", reward->object().activeInHierarchy()},
                                     {"candidates", candidates}};
        }
        if (!list && !sheet) return;
        nlohmann::json heroList = nlohmann::json::object();
        if (list) heroList["step"] = list->buysMost() ? nlohmann::json("most") : nlohmann::json(list->step());
        heroList["sheet"] = sheet && sheet->isOpen() ? nlohmann::json(sheet->heroIdInfo) : nlohmann::json();
        state["heroList"] = heroList;
    }
};

}  // namespace

const GameModule& heroesModule() {
    static const HeroesModule kModule;
    return kModule;
}

}  // namespace tenfold
