/*
 * Plugs the daily boss into the game: its component types, its keeper, its save keys and its part
 * of the described state. Saved values live in two places. Level, kills and last try stay in the
 * preference store, where the fight uses them directly, while the waiting steps and the running
 * attempt sit in the BossRecord static; declareSave binds both kinds into one section.
 */
#include "boss/BossModule.h"

#include <limits>
#include "boss/AttackDaylyBoss.h"
#include "boss/BossComponents.h"
#include "boss/BossKeeper.h"
#include "boss/BossRules.h"
#include "boss/NeedRoom.h"

namespace tenfold {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

class BossModule : public GameModule {
public:
    const char* name() const override { return "boss"; }

    void declareLandmarks(SceneLandmarks& landmarks) const override {
        landmarks.windows.push_back("Canvas/BossReward");
        // While the daily boss's room replaces the fight, taps land on its tap area.
        landmarks.tapAreas.push_back("Canvas/BossRoom/Arena/TapArea");
    }

    void registerComponents(ComponentFactory& factory) const override { registerBossComponents(factory); }

    void addComponents(SceneObject& game, const GameContent&, GameContext&,
                       const ManagerParts&) const override {
        game.addComponent<BossKeeper>();
    }

    // The fight reads and writes its keys in the store itself, as the rules count on a missing key;
    // the section makes them known to the state, `set` and `inspect`, writes only what the rules
    // wrote, and the full reset keeps them.
    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        SaveSection& s = catalog.section("boss", "Daily boss");
        // The message spells out the bounds as text, so it must be changed together with
        // kFirstLevel and kTopLevel.
        SaveKey& level = s.key(boss::kLevelKey, SaveKind::Int)
                             .firstStart(boss::kFirstLevel)
                             .range(boss::kFirstLevel, boss::kTopLevel)
                             .state("/boss/BossLvl")
                             .settable(-1, "BossLvl", boss::kFirstLevel, boss::kTopLevel, "needs 13 to 1000");
        // The limit for `set` is the 32-bit maximum, 2147483647, because the value is written
        // through asInt32. The range has its own limit, kMaxKills, which is also given to
        // outsideReads.
        SaveKey& kills = s.key(boss::kKillsKey, SaveKind::Int)
                             .range(0, boss::kMaxKills)
                             .outsideReads(boss::kMaxKills)
                             .state("/boss/BossKills")
                             .settable(-1, "BossKills", 0, kInt32Max, "needs a whole number from 0");
        SaveKey& last = s.key(boss::kLastTryKey, SaveKind::Text).state("/boss/BossTryToKill");
        // Kept by the game itself (rt.statics<BossRecord>()), written by every save.
        SaveKey& steps = s.key(boss::kRarityStepsKey, SaveKind::Int)
                             .range(0, boss::kMaxWaitingSteps)
                             .state("/boss/rarityStepsWaiting");
        // Carries a running attempt across a quit: BuyBoss fills it and storeLastTry clears it. If
        // the text still parses as a moment at the next load, SettleQuitAttempt ends that attempt
        // as a time-out.
        SaveKey& attempt =
            s.key(boss::kAttemptKey, SaveKind::Text).reset(std::string()).state("/boss/attemptBought");
        s.setPart = SaveSection::SetPart{"boss", "", "", "field"};
        // The bindings below need a Runtime; without a context only the keys' names, kinds and
        // limits are declared.
        if (!ctx) return;
        Runtime& rt = ctx->runtime();
        auto storeInt = [&rt](SaveKey& key, std::int32_t missing) {
            // The name is copied into the closures because they are kept after this function
            // returns. The hasKey test keeps a missing key apart from a stored default: with no
            // level stored, the read gives kFirstLevel while storedWhen says false.
            const std::string name = key.storeKey();
            key.storedWhen([&rt, name] { return rt.prefs().hasKey(name); });
            key.bind([&rt, name, missing] { return SaveValue(rt.prefs().getInt(name, missing)); },
                     [&rt, name](const SaveValue& v) { rt.prefs().setInt(name, v.asInt32()); });
        };
        storeInt(level, boss::kFirstLevel);
        storeInt(kills, 0);
        last.storedWhen([&rt] { return rt.prefs().hasKey(boss::kLastTryKey); });
        last.bind([&rt] { return SaveValue(rt.prefs().getString(boss::kLastTryKey)); },
                  [&rt](const SaveValue& v) { rt.prefs().setString(boss::kLastTryKey, v.asText()); });
        // The closures hold this reference beyond the call, so the record must stay at the same
        // place for as long as the catalog is used.
        BossRecord& record = rt.statics<BossRecord>();
        steps.bind([&record] { return SaveValue(record.rarityStepsWaiting); },
                   [&record](const SaveValue& v) { record.rarityStepsWaiting = v.asInt32(); });
        attempt.bind([&record] { return SaveValue(record.attemptBought); },
                     [&record](const SaveValue& v) { record.attemptBought = v.asText(); });
        // A running attempt keeps the level it was bought at, since its HP and silver drop are
        // worked out from it. An idle fight takes the new level at once, and BuyBoss computes the
        // HP to match.
        s.afterSet = [&rt] {
            if (AttackDaylyBoss* fight = rt.findComponent<AttackDaylyBoss>(); fight && !fight->isFighting)
                fight->lvl = boss::StoredLevel(rt.prefs());
        };
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        Runtime& rt = ctx.runtime();
        nlohmann::json& b = state["boss"];
        // Worked out from the stored counter, so it is present even without a fight component.
        // Unlike BuyBoss, this does not call StartDayIfNew first.
        b["price"] = boss::BossPrice(boss::StoredKills(rt.prefs())).toString();
        if (AttackDaylyBoss* fight = rt.findComponent<AttackDaylyBoss>()) {
            b["lvl"] = fight->lvl;
            b["isFighting"] = fight->isFighting;
            b["isDead"] = fight->isDead;
            b["isNoTime"] = fight->isNoTime;
            b["timeLeft"] = fight->_timeCount;
            b["enemyHP"] = fight->enemyHP.toString();
            b["enemyHPNow"] = fight->enemyHPNow.toString();
            b["rarityStepWaiting"] = rt.statics<BossRecord>().rarityStepsWaiting > 0;
        }
        if (NeedRoom* room = rt.findComponent<NeedRoom>())
            b["room"] = room->bossRoomShown() ? "boss" : "main";
    }
};

}  // namespace

// The static is built on the first call and lives until the program ends, so callers may keep the
// reference.
const GameModule& bossModule() {
    static const BossModule kModule;
    return kModule;
}

}  // namespace tenfold
