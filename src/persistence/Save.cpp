// [SECTION] Store helpers  [SECTION] Save  [SECTION] Load  [SECTION] Lifecycle  [SECTION] Offline progress
#include "persistence/Save.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/SafePrefs.h"
#include "goals/ProgressInfo.h"
#include "persistence/Simulation.h"
#include "platform/Http.h"
#include "platform/Runtime.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"

namespace tenfold {

// ---------------------------------------------------------------------------------------------
// [SECTION] Store helpers
// ---------------------------------------------------------------------------------------------
namespace {

struct Currency {
    std::string_view key;
    SafeBigInt Money::*field;
    long firstStart;  // the amount of a new game
};

// The order in which the save writes them.
constexpr std::array<Currency, 7> kCurrencies = {{
    {"gold", &Money::gold, 0},
    {"ore", &Money::ore, 0},
    {"silver", &Money::silver, 10},
    {"entitie", &Money::entitie, 0},
    {"ether", &Money::ether, 100},
    {"entities", &Money::entities, 0},
    {"entitiesInactive", &Money::entitiesInactive, 0},
}};

std::string keyOf(std::string_view prefix, std::int64_t number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

// A stored big number; a missing key or a text that is not a decimal integer gives nothing.
std::optional<BigNum> readBig(const PrefStore& store, std::string_view key) {
    if (!store.hasKey(key)) return std::nullopt;
    return BigNum::parse(store.getString(key));
}

// A stored unsigned 64-bit level: decimal digits only, within range; anything else gives nothing.
std::optional<std::uint64_t> readLevel(const PrefStore& store, std::string_view key) {
    if (!store.hasKey(key)) return std::nullopt;
    const std::string text = store.getString(key);
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

bool readFlag(const PrefStore& store, std::string_view key) {
    return store.getInt(key, 0) == 1;
}

std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

SafePrefs guardedStore(Runtime& rt) {
    return SafePrefs(rt.prefs(), rt.statics<GuardSettings>());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Save
// ---------------------------------------------------------------------------------------------

void Save::SaveGame() {
    Runtime& rt = runtime();
    GameInfo* game = rt.instance<GameInfo>();
    if (!game) return;
    const Money purse = game->money;
    // A purse with nothing in it is not a game worth keeping: the store keeps what it had.
    const bool anyCurrency = std::any_of(kCurrencies.begin(), kCurrencies.end(), [&](const Currency& c) {
        return static_cast<BigNum>(purse.*c.field) > 0;
    });
    if (!anyCurrency) return;

    PrefStore& store = rt.prefs();
    SafePrefs guarded = guardedStore(rt);
    for (const Currency& c : kCurrencies) guarded.SetBigInt(c.key, static_cast<BigNum>(purse.*c.field));

    for (const Hero& h : game->Heroes) {
        store.setInt(keyOf("lvlNow", h.id), h.lvlNow);
        store.setInt(keyOf("rarity", h.id), h.rarity);
        store.setInt(keyOf("isDead", h.id), h.isDead ? 1 : 0);
        store.setInt(keyOf("deadCallDown", h.id), h.deadCallDown);
        store.setInt(keyOf("isBoughtDonate", h.id), h.isBoughtDonate ? 1 : 0);
        if (h.isSharded) {
            store.setInt(keyOf("isBought", h.id), h.isBought ? 1 : 0);
            store.setInt(keyOf("shards", h.id), h.priceShardsHave);
        }
    }
    for (const Artifact& a : game->Artifacts)
        store.setString(keyOf("artifact", a.id), std::to_string(a.lvlNow));

    const FightCounters& fight = Attack::counters(rt);
    store.setInt("lvl", fight.lvl);
    store.setInt("lvlMax", fight.lvlMax);
    store.setInt("lvlMob", fight.lvlMob);
    if (store.getInt("lvlMaxHave", 0) < fight.lvlMax) store.setInt("lvlMaxHave", fight.lvlMax);

    if (ProgressInfo* progress = rt.instance<ProgressInfo>()) {
        for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i)
            store.setString(ProgressInfo::kCounterKeys[i], progress->counter(i).toString());
        for (std::size_t k = 0; k < progress->Achievements.size(); ++k)
            store.setString(keyOf("achievement", static_cast<std::int64_t>(k)),
                            std::to_string(progress->Achievements[k].lvlNow));
    }

    store.setString("ExitTime", rt.deviceClock().now().toStoredText());

    if (VipSystem* vip = rt.instance<VipSystem>()) {
        store.setInt("VipLvl", vip->vipLvl);
        store.setString("EtherConverted", vip->etherConverted.toString());
    }
    store.setInt("Elevations", game->elevations);
    store.setInt("ElevationsInfo", game->elevationsInfo);

    if (Sales* sales = rt.instance<Sales>()) sales->CheckSales();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Load
// ---------------------------------------------------------------------------------------------

void Save::LoadGame() {
    Runtime& rt = runtime();
    GameInfo* game = rt.instance<GameInfo>();
    if (!game) return;
    PrefStore& store = rt.prefs();

    Money purse = game->money;
    if (store.hasKey("isLoad") || !store.hasKey("gold")) {
        const SafePrefs guarded = guardedStore(rt);
        // A pair that fails its check reads as the amount of a new game, as a missing one does.
        for (const Currency& c : kCurrencies)
            purse.*c.field =
                guarded.HasKey(c.key) ? guarded.GetBigInt(c.key, BigNum(c.firstStart)) : BigNum(c.firstStart);
    } else {
        // An older store kept the currencies as plain decimal texts; the next save guards them.
        for (const Currency& c : kCurrencies)
            if (auto v = readBig(store, c.key)) purse.*c.field = *v;
    }
    store.setInt("isLoad", 1);

    // Seconds away on the device clock, kept whole in 64 bits for the cooldowns; the fight's budget
    // is the 32-bit value capped at one day below.
    std::int64_t away = 0;
    if (store.hasKey("ExitTime"))
        if (auto exit = DateTime::parseStoredText(store.getString("ExitTime")))
            away = (rt.deviceClock().now() - *exit).wholeSeconds();
    timeInSeconds = clampToInt32(away);

    game->money = purse;

    for (std::size_t slot = 0; slot < game->Heroes.size(); ++slot) {
        Hero h = game->Heroes[slot];
        const std::int32_t id = h.id;
        h.lvlNow = store.getInt(keyOf("lvlNow", id), slot == 0 ? 1 : 0);
        if (h.lvlNow < 0 || h.lvlNow > kMaxPlausibleHeroLevel) h.lvlNow = slot == 0 ? 1 : 0;
        h.rarity = store.getInt(keyOf("rarity", id), 0);
        h.isDead = readFlag(store, keyOf("isDead", id));
        h.isBoughtDonate = readFlag(store, keyOf("isBoughtDonate", id));
        if (h.isSharded) {
            h.isBought = readFlag(store, keyOf("isBought", id));
            h.priceShardsHave = store.getInt(keyOf("shards", id), 0);
        }
        const std::int64_t left =
            static_cast<std::int64_t>(store.getInt(keyOf("deadCallDown", id), 0)) - away;
        if (left < 0) {
            h.isDead = false;
            h.deadCallDown = 0;
        } else {
            h.deadCallDown = clampToInt32(left);
        }
        game->Heroes[slot] = std::move(h);
    }

    for (Artifact& slot : game->Artifacts) {
        Artifact a = slot;
        a.lvlNow = readLevel(store, keyOf("artifact", a.id)).value_or(0);
        slot = std::move(a);
    }

    game->MaxLvlUpdate();

    FightCounters& fight = Attack::counters(rt);
    fight.lvl = store.getInt("lvl", 1);
    fight.lvlMax = store.getInt("lvlMax", 1);
    fight.lvlMob = store.getInt("lvlMob", 1);
    sanitizeFightCounters(fight);

    if (ProgressInfo* progress = rt.instance<ProgressInfo>()) {
        for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i)
            progress->counter(i) = readBig(store, ProgressInfo::kCounterKeys[i]).value_or(BigNum());
        for (std::size_t k = 0; k < progress->Achievements.size(); ++k) {
            Achievement a = progress->Achievements[k];
            a.lvlNow = readLevel(store, keyOf("achievement", static_cast<std::int64_t>(k))).value_or(0);
            progress->Achievements[k] = std::move(a);
        }
    }

    if (VipSystem* vip = rt.instance<VipSystem>()) {
        vip->vipLvl = store.getInt("VipLvl", 0);
        vip->etherConverted = readBig(store, "EtherConverted").value_or(BigNum());
    }
    game->elevations = store.getInt("Elevations", 0);
    game->elevationsInfo = store.getInt("ElevationsInfo", 0);

    if (timeInSeconds > kMaxOfflineSeconds) timeInSeconds = kMaxOfflineSeconds;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Lifecycle
// ---------------------------------------------------------------------------------------------

void Save::onCreated() {
    startRoutine(GetOnlineTime());
}

void Save::onStarted() {
    runtime().screen().sleepTimeout = Screen::Sleep::NeverSleep;
    startRoutine(CountOffline());
    scheduleRepeating("SaveGame", 5.0, 5.0, [this] { SaveGame(); });
}

void Save::onPause(bool paused) {
    if (paused && canPaused) runtime().app().quit();
}

void Save::onQuit() {
    SaveGame();
}

Routine Save::CountOffline() {
    co_await waitScaled(1.0);
    LoadGame();
    co_await waitScaled(0.5);
    // Tap damage too: the fight counted it 0.3 s after it was shown, before the heroes were loaded.
    RecountDPC(runtime());
    Calculate();
}

Routine Save::GetOnlineTime() {
    if (gameTimeUrl.empty()) co_return;
    Runtime& rt = runtime();
    const HttpResponse reply = co_await awaitHttp(rt.http().get(gameTimeUrl));
    if (!reply.ok) {
        rt.log().write("Ошибка: " + reply.error);
        co_return;
    }
    if (auto moment = DateTime::parseServiceText(reply.body)) networkDateTime = *moment;
}

Save* Save::beside(Runtime& rt) {
    GameInfo* game = rt.instance<GameInfo>();
    return game ? game->object().getComponent<Save>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Offline progress
// ---------------------------------------------------------------------------------------------

void Save::MobHPUpdate(std::int32_t lvlNow) {
    advanceEnemyModel(lvlNow, hpPow, hpFraction, hpMob);
}

void Save::Calculate() {
    Runtime& rt = runtime();
    FightCounters& fight = Attack::counters(rt);
    sanitizeFightCounters(fight);
    drop = rt.instance<Drop>();
    const BigNum dps = Damage::values(rt).DPS;
    const std::int64_t budget = timeInSeconds;
    const std::int32_t startLevel = fight.lvl;

    std::int32_t lvl = fight.lvl;
    std::int32_t mob = fight.lvlMob;
    std::int64_t used = 0;
    std::int32_t kills = 0;
    BigNum silver;
    setEnemyModel(lvl, hpPow, hpFraction, hpMob);

    // Without damage no enemy dies; a negative value (never produced by the damage model) counts
    // as none rather than as enemies that die in a second each.
    if (dps > 0) {
        const BigNum bossReach = dps * 30;
        KillClock clock(dps);
        EntityChecks entities(drop);
        BigNum bossHp;
        while (used <= budget) {
            for (std::int32_t i = mob; i <= 10; ++i) {
                if (i == 10) {
                    bossHp = hpMob;
                    bossHp *= 10;
                    if (bossReach >= bossHp) {
                        entities.kill(lvl, mob);
                        lvl += 1;
                        if (drop) silver += drop->DropSilver(false, bossHp, lvl);
                        used = clock.add(used, bossHp);
                        kills += 1;
                        MobHPUpdate(lvl);
                    } else {
                        used += kBossSeconds;
                    }
                    mob = 1;
                } else {
                    used = clock.add(used, hpMob);
                    entities.kill(lvl, mob);
                    mob += 1;
                    kills += 1;
                    if (drop) silver += drop->DropSilver(false, hpMob, lvl);
                }
                if (used > budget) break;
            }
        }
        if (GameInfo* game = rt.instance<GameInfo>()) {
            game->money.add(&Money::silver, silver);
        }
        if (ProgressInfo* progress = rt.instance<ProgressInfo>()) {
            progress->SilverBag();
            progress->Thrifty(silver);
            progress->DemonSlayer(BigNum(kills));
        }
    }

    placeFight(rt, attack.get(), lvl, mob);
    SaveGame();

    offline.ready = true;
    offline.seconds = budget;
    offline.kills = kills;
    offline.levels = lvl - startLevel;
    offline.silver = silver;
    if (onOfflineReport) onOfflineReport(offline);
}

}  // namespace tenfold
