#include "devtools/GameState.h"

#include <set>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "persistence/Simulation.h"
#include "rewards/VipSystem.h"

namespace tenfold::devtools {
namespace {

using nlohmann::json;

// The purse's currencies by field name.
SafeBigInt* currency(Money& m, const std::string& name) {
    if (name == "gold") return &m.gold;
    if (name == "ore") return &m.ore;
    if (name == "silver") return &m.silver;
    if (name == "entitie") return &m.entitie;
    if (name == "ether") return &m.ether;
    if (name == "entities") return &m.entities;
    if (name == "entitiesInactive") return &m.entitiesInactive;
    return nullptr;
}
constexpr const char* kCurrencies[] = {"gold",  "ore",      "silver",          "entitie",
                                       "ether", "entities", "entitiesInactive"};

// The panels and windows a player can see, reported by name when shown.
constexpr const char* kPanels[] = {"Canvas/OfflinePanel",        "Canvas/WaitScreen",
                                   "Canvas/UpdateWindow",        "Canvas/NoInternetWindow",
                                   "Canvas/Fight/ElevationInfo", "Canvas/Fight/ElevationInfo2"};

std::optional<BigNum> bigFrom(const json& v) {
    if (v.is_string()) return BigNum::parse(v.get<std::string>());
    if (v.is_number_integer()) return BigNum(v.get<std::int64_t>());
    return std::nullopt;
}

bool intFrom(const json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (!v.is_number_integer()) return false;
    out = v.get<std::int64_t>();
    return out >= lo && out <= hi;
}

}  // namespace

json stateToJson(Runtime& rt) {
    json out;
    GameInfo* game = rt.instance<GameInfo>();
    json purse = json::object();
    if (game)
        for (const char* c : kCurrencies)
            purse[c] = static_cast<BigNum>(*currency(game->money, c)).toString();
    out["purse"] = purse;
    const FightCounters& fc = rt.statics<FightCounters>();
    json fight{{"lvl", fc.lvl}, {"lvlMax", fc.lvlMax}, {"lvlMob", fc.lvlMob}};
    if (Attack* attack = rt.findComponent<Attack>()) {
        fight["enemyHP"] = attack->enemyHP.toString();
        fight["enemyHPNow"] = attack->enemyHPNow.toString();
        fight["isDead"] = attack->isDead;
    }
    out["fight"] = fight;
    const DamageValues& dv = rt.statics<DamageValues>();
    out["DPS"] = dv.DPS.toString();
    out["DPC"] = dv.DPC.toString();
    json heroes = json::array();
    if (game) {
        for (std::size_t i = 0; i < game->Heroes.size(); ++i) {
            const Hero& h = game->Heroes[i];
            heroes.push_back({{"slot", i},
                              {"id", h.id},
                              {"lvlNow", h.lvlNow},
                              {"lvlMax", h.lvlMax},
                              {"rarity", h.rarity},
                              {"isDead", h.isDead},
                              {"deadCallDown", h.deadCallDown},
                              {"isBought", h.isBought},
                              {"priceShardsHave", h.priceShardsHave},
                              {"isBoughtDonate", h.isBoughtDonate},
                              {"upgradeDamage", h.upgradeDamage.toString()}});
        }
    }
    out["heroes"] = heroes;
    json artifacts = json::array();
    if (game)
        for (const auto& a : game->Artifacts)
            artifacts.push_back({{"lvlNow", a.lvlNow}, {"lvlMax", a.lvlMax}});
    out["artifacts"] = artifacts;
    json achievements{{"levels", json::array()}, {"counters", json::object()}};
    if (ProgressInfo* p = rt.instance<ProgressInfo>()) {
        for (const auto& a : p->Achievements) achievements["levels"].push_back(a.lvlNow);
        for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i)
            achievements["counters"][std::string(ProgressInfo::kCounterKeys[i])] = p->counter(i).toString();
    }
    out["achievements"] = achievements;
    json quests = json::object();
    if (QuestsLog* q = rt.instance<QuestsLog>())
        for (std::size_t i = 0; i < QuestsLog::kKeys.size(); ++i)
            quests[std::string(QuestsLog::kKeys[i])] = q->counter(i);
    out["quests"] = quests;
    VipSystem* vip = rt.instance<VipSystem>();
    out["vipLvl"] = vip ? vip->vipLvl : 0;
    out["etherConverted"] = vip ? vip->etherConverted.toString() : "0";
    out["elevations"] = game ? game->elevations : 0;
    out["elevationsInfo"] = game ? game->elevationsInfo : 0;
    json panels = json::array();
    for (const char* path : kPanels)
        if (SceneObject* o = rt.find(path); o && o->activeInHierarchy()) panels.push_back(path);
    if (SceneObject* list = rt.find("Canvas/Panels"))
        for (const auto& child : list->children())
            if (child->activeInHierarchy()) panels.push_back(child->path());
    out["panels"] = panels;
    out["scene"] = rt.activeScene();
    return out;
}

bool applySet(Runtime& rt, const json& set, std::string& error) {
    if (!set.is_object()) {
        error = "set needs an object";
        return false;
    }
    static const std::set<std::string> kKnown = {"purse",        "heroes", "artifacts",
                                                 "achievements", "vipLvl", "fight"};
    for (auto it = set.begin(); it != set.end(); ++it)
        if (!kKnown.count(it.key())) {
            error = "set: unknown part '" + it.key() + "'";
            return false;
        }
    GameInfo* game = rt.instance<GameInfo>();
    ProgressInfo* progress = rt.instance<ProgressInfo>();
    if (!game || !progress) {
        error = "set: the game is not running";
        return false;
    }
    // Check everything first, then change: a refused step changes nothing.
    Money money = game->money;
    std::vector<Hero> heroes = game->Heroes;
    std::vector<Artifact> artifacts = game->Artifacts;
    std::vector<Achievement> achievements = progress->Achievements;
    FightCounters fight = rt.statics<FightCounters>();
    std::int64_t vipLvl = rt.instance<VipSystem>() ? rt.instance<VipSystem>()->vipLvl : 0;
    auto bad = [&](const std::string& what) {
        error = "set: " + what;
        return false;
    };
    if (set.contains("purse")) {
        if (!set["purse"].is_object()) return bad("purse needs an object");
        for (auto it = set["purse"].begin(); it != set["purse"].end(); ++it) {
            SafeBigInt* c = currency(money, it.key());
            if (!c) return bad("purse: unknown currency '" + it.key() + "'");
            auto v = bigFrom(it.value());
            if (!v) return bad("purse." + it.key() + " needs a decimal number");
            *c = *v;
        }
    }
    if (set.contains("heroes")) {
        if (!set["heroes"].is_array()) return bad("heroes needs a list");
        for (const auto& h : set["heroes"]) {
            std::int64_t slot;
            if (!h.is_object() || !h.contains("slot") ||
                !intFrom(h["slot"], 0, static_cast<std::int64_t>(heroes.size()) - 1, slot))
                return bad("each hero needs a slot of the roster");
            Hero& hero = heroes[static_cast<std::size_t>(slot)];
            for (auto it = h.begin(); it != h.end(); ++it) {
                std::int64_t v = 0;
                const std::string& k = it.key();
                if (k == "slot") continue;
                if (k == "lvlNow" || k == "rarity" || k == "deadCallDown" || k == "priceShardsHave") {
                    const std::int64_t most = k == "lvlNow" ? kMaxPlausibleHeroLevel : 2147483647;
                    if (!intFrom(it.value(), 0, most, v))
                        return bad("heroes." + k + " needs a whole number from 0 to " + std::to_string(most));
                    (k == "lvlNow"         ? hero.lvlNow
                     : k == "rarity"       ? hero.rarity
                     : k == "deadCallDown" ? hero.deadCallDown
                                           : hero.priceShardsHave) = static_cast<std::int32_t>(v);
                } else if (k == "isDead" || k == "isBought" || k == "isBoughtDonate") {
                    if (!it.value().is_boolean()) return bad("heroes." + k + " needs true or false");
                    (k == "isDead"     ? hero.isDead
                     : k == "isBought" ? hero.isBought
                                       : hero.isBoughtDonate) = it.value().get<bool>();
                } else {
                    return bad("heroes: unknown field '" + k + "'");
                }
            }
        }
    }
    if (set.contains("artifacts")) {
        if (!set["artifacts"].is_array()) return bad("artifacts needs a list");
        for (const auto& a : set["artifacts"]) {
            std::int64_t index, level;
            if (!a.is_object() || !a.contains("index") ||
                !intFrom(a["index"], 0, static_cast<std::int64_t>(artifacts.size()) - 1, index))
                return bad("each artifact needs an index of the list");
            if (!a.contains("lvlNow") || !intFrom(a["lvlNow"], 0, 1000000000, level))
                return bad("artifacts.lvlNow needs a whole number");
            artifacts[static_cast<std::size_t>(index)].lvlNow = static_cast<std::uint64_t>(level);
        }
    }
    if (set.contains("achievements")) {
        if (!set["achievements"].is_array()) return bad("achievements needs a list");
        for (const auto& a : set["achievements"]) {
            std::int64_t index, level;
            if (!a.is_object() || !a.contains("index") ||
                !intFrom(a["index"], 0, static_cast<std::int64_t>(achievements.size()) - 1, index))
                return bad("each achievement needs an index of the list");
            if (!a.contains("lvlNow") || !intFrom(a["lvlNow"], 0, 100, level))
                return bad("achievements.lvlNow needs a whole number");
            achievements[static_cast<std::size_t>(index)].lvlNow = static_cast<std::uint64_t>(level);
        }
    }
    if (set.contains("vipLvl") && !intFrom(set["vipLvl"], 0, 10, vipLvl)) return bad("vipLvl needs 0 to 10");
    bool fightChanged = false;
    if (set.contains("fight")) {
        const json& f = set["fight"];
        if (!f.is_object()) return bad("fight needs an object");
        for (auto it = f.begin(); it != f.end(); ++it) {
            std::int64_t v;
            const std::string& k = it.key();
            if (k == "lvl" || k == "lvlMax") {
                if (!intFrom(it.value(), 1, 1000000, v)) return bad("fight." + k + " needs 1 or more");
                (k == "lvl" ? fight.lvl : fight.lvlMax) = static_cast<std::int32_t>(v);
            } else if (k == "lvlMob") {
                if (!intFrom(it.value(), 1, 10, v)) return bad("fight.lvlMob needs 1 to 10");
                fight.lvlMob = static_cast<std::int32_t>(v);
            } else {
                return bad("fight: unknown field '" + k + "'");
            }
        }
        fightChanged = true;
    }
    game->money = money;
    game->Heroes = std::move(heroes);
    game->Artifacts = std::move(artifacts);
    game->MaxLvlUpdate();
    game->RarityPale();
    progress->Achievements = std::move(achievements);
    if (VipSystem* vip = rt.instance<VipSystem>()) vip->vipLvl = static_cast<std::int32_t>(vipLvl);
    if (fightChanged) {
        if (fight.lvlMax < fight.lvl) fight.lvlMax = fight.lvl;
        rt.statics<FightCounters>() = fight;
    }
    RecountDPC(rt);
    if (fightChanged)
        if (Attack* attack = rt.findComponent<Attack>(); attack && attack->isActive()) {
            attack->stopAllRoutines();
            attack->isDead = false;
            attack->MobType();
            attack->SetActiveNeedMob();
            attack->UpdateHP();
            attack->UpdateTextLvl();
        }
    return true;
}

}  // namespace tenfold::devtools
