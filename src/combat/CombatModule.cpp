/*
 * Plugs the fight into the game as a module: it registers the component types, puts the damage,
 * loot and pop-up components on the game object, and declares what is saved and reported. The save
 * keys read and write the live FightCounters through bindings. Hooks that run after a set then
 * bring the maximum level, the enemy on screen and the damage values into line. Without a context
 * the fight section is still declared, but with no bindings and no hooks.
 */
#include "combat/CombatModule.h"

#include "combat/Attack.h"
#include "combat/CombatComponents.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "combat/DropPopup.h"
#include "core/Limits.h"

namespace tenfold {
namespace {

void bindCounter(SaveKey& key, FightCounters* fight, std::int32_t FightCounters::*member) {
    // Without counters the key is declared but stays unbound. The lambdas keep the raw pointer, so
    // the counters must outlive the bindings.
    if (fight)
        key.bind([fight, member] { return SaveValue(fight->*member); },
                 [fight, member](const SaveValue& v) { fight->*member = v.asInt32(); });
}

// The enemy on screen starts again where the fight was moved to.
void restartFight(Runtime& rt) {
    // A missing or inactive Attack is skipped, since there is no running fight to start again.
    if (Attack* attack = rt.findComponent<Attack>(); attack && attack->isActive()) attack->Restart();
}

class CombatModule : public GameModule {
public:
    const char* name() const override { return "combat"; }

    void declareLandmarks(SceneLandmarks& landmarks) const override {
        landmarks.windows.insert(landmarks.windows.end(),
                                 {"Canvas/Fight/ElevationInfo", "Canvas/Fight/ElevationInfo2"});
        landmarks.tapAreas.push_back("Canvas/Fight/TapArea");
    }

    void registerComponents(ComponentFactory& factory) const override { registerCombatComponents(factory); }

    void addComponents(SceneObject& game, const GameContent&, GameContext& ctx,
                       const ManagerParts&) const override {
        // RecountDPS and RecountDPC fetch Damage from the context, so it has to be provided before
        // the first recount. Damage and Drop register as singletons on creation, DropPopup only
        // once it is started.
        ctx.provide(game.addComponent<Damage>());
        ctx.provide(game.addComponent<Drop>());
        ctx.provide(game.addComponent<DropPopup>());
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        FightCounters* fight = ctx ? &Attack::counters(ctx->runtime()) : nullptr;
        SaveSection& s = catalog.section("fight", "Fight");
        // A position outside the plausible one is damaged data and reads as the first enemy.
        bindCounter(s.key("lvl", SaveKind::Int)
                        .firstStart(1)
                        .range(1, kMaxPlausibleLevel)
                        .reset(1)
                        .state("/fight/lvl")
                        .settable(-1, "lvl", 1, kMaxPlausibleLevel, "needs 1 or more"),
                    fight, &FightCounters::lvl);
        // Unlike lvl and lvlMob, this key is given no reset value.
        bindCounter(s.key("lvlMax", SaveKind::Int)
                        .firstStart(1)
                        .range(1, kMaxPlausibleLevel)
                        .state("/fight/lvlMax")
                        .settable(-1, "lvlMax", 1, kMaxPlausibleLevel, "needs 1 or more"),
                    fight, &FightCounters::lvlMax);
        // Positions run from 1 to 10 within a level; EntityDrops gives 5 and 10 a marker each, so
        // only those two can drop entities.
        bindCounter(s.key("lvlMob", SaveKind::Int)
                        .firstStart(1)
                        .range(1, 10)
                        .reset(1)
                        .state("/fight/lvlMob")
                        .settable(-1, "lvlMob", 1, 10, "needs 1 to 10"),
                    fight, &FightCounters::lvlMob);
        // The best level ever saved: the chests draw their heroes by it, and a reset keeps it.
        SaveKey& best = s.key(kBestSavedLevelKey, SaveKind::Int).onlyRises();
        // The key reads lvlMax but its setter drops the value, because lvlMax is restored through
        // its own key and must not be overwritten from here.
        if (fight) best.bind([fight] { return SaveValue(fight->lvlMax); }, [](const SaveValue&) {});
        s.setPart = SaveSection::SetPart{"fight", "", "", "field"};
        // From here on a runtime is needed, so without a context the entity markers are not
        // declared either.
        if (!ctx) return;
        Runtime& rt = ctx->runtime();
        // Setting lvl to 50 while lvlMax is 30 raises lvlMax to 50. This comes before the restart,
        // so the new enemy starts with both counters in agreement.
        s.afterSet = [fight, &rt] {
            if (fight->lvlMax < fight->lvl) fight->lvlMax = fight->lvl;
            restartFight(rt);
        };
        // Damage depends on heroes, artifacts and more outside this section, hence the hook on any
        // set. RecountDPC runs RecountDPS first, so both values are renewed.
        catalog.afterAnySet.push_back([&rt] { RecountDPC(rt); });
        declareEntityMarkers(catalog, rt);
    }

    // The entity drops keep their markers in the store themselves (written at the first check);
    // the section makes them known, and the full reset sets them back to their start.
    static void declareEntityMarkers(SaveCatalog& catalog, Runtime& rt) {
        SaveSection& s = catalog.section("entityDrops", "Entity drops");
        // The lambdas copy the key pointer, which points at a string constant and so stays valid
        // after the loop.
        for (const char* key : {kEntitiesDropKey, kEntitiesDropBossKey}) {
            s.key(key, SaveKind::Int)
                .firstStart(kEntitiesDropStart)
                .reset(std::int64_t{kEntitiesDropStart})
                .storedWhen([&rt, key] { return rt.prefs().hasKey(key); })
                .bind([&rt, key] { return SaveValue(rt.prefs().getInt(key)); },
                      [&rt, key](const SaveValue& v) { rt.prefs().setInt(key, v.asInt32()); });
        }
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        Runtime& rt = ctx.runtime();
        if (Attack* attack = rt.findComponent<Attack>()) {
            state["fight"]["enemyHP"] = attack->enemyHP.toString();
            state["fight"]["enemyHPNow"] = attack->enemyHPNow.toString();
            state["fight"]["isDead"] = attack->isDead;
        }
        // Damage values live in the runtime's statics, not in Attack, so they are reported even
        // when there is no fight component.
        const DamageValues& dv = Damage::values(rt);
        state["DPS"] = dv.DPS.toString();
        state["DPC"] = dv.DPC.toString();
    }
};

}  // namespace

const GameModule& combatModule() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const CombatModule kModule;
    return kModule;
}

}  // namespace tenfold
