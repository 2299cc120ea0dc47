/*
 * Plugs the tutorial into the game as a module: it tells the component factory how to build the
 * training components, and it writes the tutorial's live state into the JSON that describes a
 * scene. Registration binds names to members and methods; describeScene later looks up the built
 * fight in the runtime and reads those members, with shownHints collecting the visible hints. The
 * module keeps no data of its own, so one shared constant object serves every caller.
 */
#include "training/TrainingModule.h"

#include "combat/FonChanger.h"

#include "combat/FightWiring.h"
#include "platform/Runtime.h"
#include "training/TrainingAttack.h"
#include "training/TrainingGame.h"

namespace tenfold {
namespace {

// The hints on screen, by object path.
nlohmann::json shownHints(const TrainingAttack& t) {
    // An explicit array, because a default json value is null: with no hint on screen the result
    // is [] and not null.
    nlohmann::json hints = nlohmann::json::array();
    // Unbound pointers are skipped, and an object that is active itself but sits under an inactive
    // parent does not count. Paths come out in the order of this list, not in the order the hints
    // appeared.
    for (const SceneObject* o : {t.startPlayerAttackTryToHit, t.startPlayerAttackInfo,
                                 t.startPlayerNeedDiedInfo, t.startPlayerNeedDiedUpgradeInfo, t.TryOpenShop,
                                 t.upgradeHero, t.playerCanBuySimon, t.playerAfterBuySimon})
        if (o && o->activeInHierarchy()) hints.push_back(o->path());
    return hints;
}

class TrainingModule : public GameModule {
public:
    const char* name() const override { return "training"; }

    void registerComponents(ComponentFactory& factory) const override {
        auto training = factory.add<TrainingAttack>("TrainingAttack");
        // The call hands back the registration, so the chain can go on with the tutorial's own
        // parts. Each string is separate from the member's C++ name, so renaming a member must
        // leave its string alone.
        wireLevelFightParts(training)
            .component<Label>("clickText", &TrainingAttack::clickText)
            .component<Label>("dpsText", &TrainingAttack::dpsText)
            .component<Label>("_gold", &TrainingAttack::_gold)
            .component<Label>("_silver", &TrainingAttack::_silver)
            .component<Label>("_ether", &TrainingAttack::_ether)
            .object("startPlayerAttackTryToHit", &TrainingAttack::startPlayerAttackTryToHit)
            .object("startPlayerAttackInfo", &TrainingAttack::startPlayerAttackInfo)
            .object("startPlayerNeedDiedInfo", &TrainingAttack::startPlayerNeedDiedInfo)
            .object("startPlayerNeedDiedUpgradeInfo", &TrainingAttack::startPlayerNeedDiedUpgradeInfo)
            .component<Label>("heroLvlText", &TrainingAttack::heroLvlText)
            .component<Label>("heroDmgText", &TrainingAttack::heroDmgText)
            .component<Button>("upgradeButton", &TrainingAttack::upgradeButton)
            .object("TryOpenShop", &TrainingAttack::TryOpenShop)
            .object("upgradeHero", &TrainingAttack::upgradeHero)
            .object("playerCanBuySimon", &TrainingAttack::playerCanBuySimon)
            .component<Label>("simonLvlText", &TrainingAttack::simonLvlText)
            .component<Label>("simonDmgText", &TrainingAttack::simonDmgText)
            .object("upgradeSimon", &TrainingAttack::upgradeSimon)
            .object("playerAfterBuySimon", &TrainingAttack::playerAfterBuySimon)
            .number("gold", &TrainingAttack::gold, 0, 1000000)
            .number("silver", &TrainingAttack::silver, 0, 1000000)
            .number("ether", &TrainingAttack::ether, 0, 1000000)
            .action("PlayerAttack", &TrainingAttack::PlayerAttack)
            .action("UpgradeHero", &TrainingAttack::UpgradeHero)
            .action("UpgradeSimon", &TrainingAttack::UpgradeSimon)
            .action("Load", &TrainingAttack::Load);
        factory.add<TrainingDisplayDamage>("TrainingDisplayDamage")
            .component<Label>("dpsText", &TrainingDisplayDamage::dpsText)
            .component<Label>("dpcText", &TrainingDisplayDamage::dpcText);
        factory.add<TrainingGame>("TrainingGame").object("firstStart", &TrainingGame::firstStart);
    }

    void describeScene(Runtime& rt, nlohmann::json& state) const override {
        // In a scene without the tutorial fight, state gets no "tutorial" key at all, so a reader
        // has to test for the key first.
        TrainingAttack* t = rt.findComponent<TrainingAttack>();
        if (!t) return;
        // lvl and lvlMob are fetched through the runtime; the other values below are members of
        // the component just found.
        const TrainingCounters& c = TrainingAttack::counters(rt);
        state["tutorial"] = {{"lvl", c.lvl},
                             {"lvlMob", c.lvlMob},
                             {"enemyHPNow", t->enemyHPNow},
                             {"isDead", t->isDead},
                             {"purse", {{"gold", t->gold}, {"silver", t->silver}, {"ether", t->ether}}},
                             {"heroLvl", t->heroLvl},
                             {"heroDmg", t->heroDmg},
                             {"simonLvl", t->simonLvl},
                             {"simonDmg", t->simonDmg},
                             {"kills", t->startPlayerKill},
                             {"hints", shownHints(*t)}};
    }
};

}  // namespace

const GameModule& trainingModule() {
    // Built on the first call, once even if threads race for it, and alive until the program ends,
    // so callers may keep the reference.
    static const TrainingModule kModule;
    return kModule;
}

}  // namespace tenfold
