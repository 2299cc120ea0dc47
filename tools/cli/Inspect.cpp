// `inspect`: a profile's save catalogue in plain words, read straight from its store without
// starting the game (nothing is loaded, saved or changed). Currencies are decoded through the
// guarded storage; entries that fail their guard or do not read as their kind are flagged.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "cli/Options.h"
#include "core/BigNumText.h"
#include "core/ContentError.h"
#include "core/GameInfo.h"
#include "core/SafePrefs.h"
#include "goals/ProgressInfo.h"
#include "platform/DateTime.h"
#include "platform/Profile.h"
#include "platform/SqlitePrefStore.h"
#include "scenes/GameContent.h"

namespace tenfold::cli {
namespace {

using nlohmann::ordered_json;

constexpr const char* kCurrencies[] = {"gold",  "ore",      "silver",          "entitie",
                                       "ether", "entities", "entitiesInactive"};
constexpr long kFirstStart[] = {0, 0, 10, 0, 100, 0, 0};

// Reads entries of the store and remembers every key it has explained and every entry that is
// not what the catalogue says it is.
class CatalogueReader {
public:
    explicit CatalogueReader(const PrefStore& store) : store_(store) {}

    // An int entry: its value, the default when missing; a problem when it holds another kind.
    std::int64_t integer(const std::string& key, std::int64_t missing) {
        seen(key);
        const auto it = store_.entries().find(key);
        if (it == store_.entries().end()) return missing;
        if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
        problem(key, "holds " + kindOf(it->second) + " where a whole number belongs; reads as missing");
        return missing;
    }
    // A text entry that must parse (a big number, an unsigned level, a moment).
    std::optional<std::string> text(const std::string& key) {
        seen(key);
        const auto it = store_.entries().find(key);
        if (it == store_.entries().end()) return std::nullopt;
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
        problem(key, "holds " + kindOf(it->second) + " where a text belongs; reads as missing");
        return std::nullopt;
    }
    std::optional<BigNum> big(const std::string& key) {
        auto t = text(key);
        if (!t) return std::nullopt;
        auto v = BigNum::parse(*t);
        if (!v) problem(key, "'" + *t + "' is not a decimal whole number; reads as 0");
        return v;
    }
    std::optional<std::uint64_t> level(const std::string& key) {
        auto t = text(key);
        if (!t) return std::nullopt;
        std::uint64_t v = 0;
        auto [ptr, ec] = std::from_chars(t->data(), t->data() + t->size(), v);
        if (t->empty() || ec != std::errc() || ptr != t->data() + t->size()) {
            problem(key, "'" + *t + "' is not an unsigned 64-bit level; reads as 0");
            return std::nullopt;
        }
        return v;
    }

    void seen(const std::string& key) { explained_.insert(key); }
    void problem(const std::string& key, const std::string& what) {
        problems.push_back({{"key", key}, {"problem", what}});
    }
    bool explained(const std::string& key) const { return explained_.count(key) != 0; }

    ordered_json problems = ordered_json::array();

private:
    static std::string kindOf(const PrefValue& v) {
        if (std::holds_alternative<std::int32_t>(v)) return "a whole number";
        if (std::holds_alternative<float>(v)) return "a fraction";
        return "a text";
    }
    const PrefStore& store_;
    std::set<std::string> explained_;
};

std::string keyOf(const char* prefix, std::int64_t n) {
    return prefix + std::to_string(n);
}

ordered_json currencies(PrefStore& store, const GuardSettings& guard, CatalogueReader& r, bool olderFormat) {
    ordered_json out = ordered_json::object();
    const SafePrefs guarded(store, guard);
    for (std::size_t i = 0; i < std::size(kCurrencies); ++i) {
        const std::string key = kCurrencies[i];
        r.seen(SafePrefs::StringHash(key));
        r.seen(SafePrefs::StringHash("_" + key));
        ordered_json c;
        if (olderFormat) {
            if (auto v = r.big(key))
                c = {{"value", v->toString()}, {"state", "plain (older format)"}};
            else
                c = {{"value", nullptr}, {"state", "missing: the purse keeps its amount"}};
        } else if (!guarded.HasKey(key)) {
            c = {{"value", std::to_string(kFirstStart[i])}, {"state", "missing: a new game's amount"}};
        } else {
            // The guard check: a sentinel that no stored value can produce tells a failure apart.
            const BigNum sentinel = -(pow(BigNum(10), 40));
            const BigNum v = guarded.GetBigInt(key, sentinel);
            if (v == sentinel) {
                c = {{"value", std::to_string(kFirstStart[i])},
                     {"state", "fails its guard: reads as a new game's amount"}};
                r.problem(key, "the guarded entry and its companion do not match");
            } else {
                c = {{"value", v.toString()}, {"state", "ok"}};
            }
        }
        out[key] = c;
    }
    return out;
}

ordered_json heroes(const GameContent& content, CatalogueReader& r) {
    ordered_json out = ordered_json::array();
    for (std::size_t slot = 0; slot < content.roster.size(); ++slot) {
        const Hero& h = content.roster[slot];
        const std::int64_t lvl = r.integer(keyOf("lvlNow", h.id), slot == 0 ? 1 : 0);
        const std::int64_t rarity = r.integer(keyOf("rarity", h.id), 0);
        const bool dead = r.integer(keyOf("isDead", h.id), 0) == 1;
        const std::int64_t cooldown = r.integer(keyOf("deadCallDown", h.id), 0);
        const bool donate = r.integer(keyOf("isBoughtDonate", h.id), 0) == 1;
        const bool bought = h.isSharded && r.integer(keyOf("isBought", h.id), 0) == 1;
        const std::int64_t shards = h.isSharded ? r.integer(keyOf("shards", h.id), 0) : 0;
        if (lvl == (slot == 0 ? 1 : 0) && rarity == 0 && !dead && cooldown == 0 && !donate && !bought &&
            shards == 0)
            continue;
        ordered_json e{{"slot", slot},     {"id", h.id},
                       {"name", h.name},   {"lvlNow", lvl},
                       {"rarity", rarity}, {"rank", GameInfo::RarityTxt(static_cast<int>(rarity))}};
        if (dead || cooldown != 0) e["deadCallDown"] = cooldown;
        if (dead) e["isDead"] = true;
        if (donate) e["isBoughtDonate"] = true;
        if (h.isSharded) {
            e["isBought"] = bought;
            e["shards"] = shards;
        }
        out.push_back(e);
    }
    return out;
}

ordered_json moments(const PrefStore& store, CatalogueReader& r) {
    ordered_json out = ordered_json::object();
    for (const auto& [key, value] : store.entries()) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) continue;
        const auto moment = DateTime::parseStoredText(*text);
        const bool named = key.size() > 4 && key.compare(key.size() - 4, 4, "Time") == 0;
        if (!moment && !named) continue;
        r.seen(key);
        out[key] = moment ? ordered_json(moment->toStoredText()) : ordered_json(nullptr);
        if (!moment) r.problem(key, "'" + *text + "' is not a stored moment; reads as missing");
    }
    return out;
}

ordered_json describe(PrefStore& store, const GameContent& content, const std::string& path) {
    CatalogueReader r(store);
    const bool olderFormat = !store.hasKey("isLoad") && store.hasKey("gold");
    ordered_json out;
    out["store"] = path;
    out["entries"] = store.size();
    out["format"] =
        olderFormat ? "older: plain currencies, guarded from the next save on" : "guarded currencies";
    r.seen("isLoad");
    out["currencies"] = currencies(store, content.guard, r, olderFormat);
    out["fight"] = {{"lvl", r.integer("lvl", 1)},
                    {"lvlMax", r.integer("lvlMax", 1)},
                    {"lvlMob", r.integer("lvlMob", 1)},
                    {"lvlMaxHave", r.integer("lvlMaxHave", 0)}};
    out["heroes"] = heroes(content, r);
    ordered_json artifacts = ordered_json::array();
    for (const Artifact& a : content.artifacts)
        if (auto lvl = r.level(keyOf("artifact", a.id)); lvl && *lvl != 0)
            artifacts.push_back({{"id", a.id}, {"name", a.name}, {"lvlNow", *lvl}});
    out["artifacts"] = artifacts;
    ordered_json counters = ordered_json::object();
    for (auto key : ProgressInfo::kCounterKeys)
        counters[std::string(key)] = r.big(std::string(key)).value_or(BigNum()).toString();
    out["counters"] = counters;
    ordered_json achievements = ordered_json::array();
    for (std::size_t k = 0; k < content.achievements.size(); ++k)
        if (auto lvl = r.level(keyOf("achievement", static_cast<std::int64_t>(k))); lvl && *lvl != 0)
            achievements.push_back({{"index", k}, {"name", content.achievements[k].name}, {"lvlNow", *lvl}});
    out["achievements"] = achievements;
    out["vip"] = {{"vipLvl", r.integer("VipLvl", 0)},
                  {"etherConverted", r.big("EtherConverted").value_or(BigNum()).toString()}};
    out["elevations"] = {{"elevations", r.integer("Elevations", 0)},
                         {"elevationsInfo", r.integer("ElevationsInfo", 0)}};
    out["moments"] = moments(store, r);
    ordered_json other = ordered_json::object();
    for (const auto& [key, value] : store.entries()) {
        if (r.explained(key)) continue;
        if (const auto* i = std::get_if<std::int32_t>(&value))
            other[key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            other[key] = *f;
        else
            other[key] = std::get<std::string>(value);
    }
    out["other"] = other;
    out["problems"] = r.problems;
    return out;
}

std::string plain(const ordered_json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

void printWords(const ordered_json& d) {
    std::printf("Store %s: %zu entries, %s\n", d["store"].get<std::string>().c_str(),
                d["entries"].get<std::size_t>(), d["format"].get<std::string>().c_str());
    std::printf("\nCurrencies\n");
    for (const auto& [name, c] : d["currencies"].items()) {
        const std::string value = c["value"].is_null() ? "-" : c["value"].get<std::string>();
        const std::string full = value.size() > 4 ? " (" + value + ")" : "";
        std::printf("  %-17s %-12s %s%s\n", name.c_str(), BigNumToString(std::string_view(value)).c_str(),
                    c["state"].get<std::string>().c_str(), full.c_str());
    }
    const auto& f = d["fight"];
    std::printf("\nFight: level %s, enemy %s of 10, best level %s, best level ever saved %s\n",
                plain(f["lvl"]).c_str(), plain(f["lvlMob"]).c_str(), plain(f["lvlMax"]).c_str(),
                plain(f["lvlMaxHave"]).c_str());
    std::printf("\nHeroes away from their start (%zu)\n", d["heroes"].size());
    for (const auto& h : d["heroes"]) {
        std::string line = "  slot " + plain(h["slot"]) + " " + plain(h["name"]) + ": level " +
                           plain(h["lvlNow"]) + ", rarity " + plain(h["rarity"]) + " (" + plain(h["rank"]) +
                           ")";
        if (h.contains("isDead"))
            line += ", dead for " + plain(h["deadCallDown"]) + " s more";
        else if (h.contains("deadCallDown"))
            line += ", cooldown " + plain(h["deadCallDown"]) + " s";
        if (h.contains("isBoughtDonate")) line += ", granted by a purchase";
        if (h.contains("isBought"))
            line += std::string(h["isBought"].get<bool>() ? ", crafted" : ", not crafted") + ", " +
                    plain(h["shards"]) + " shards";
        std::printf("%s\n", line.c_str());
    }
    std::printf("\nArtifacts owned (%zu)\n", d["artifacts"].size());
    for (const auto& a : d["artifacts"])
        std::printf("  #%s %s: level %s\n", plain(a["id"]).c_str(), plain(a["name"]).c_str(),
                    plain(a["lvlNow"]).c_str());
    std::printf("\nCounters\n");
    for (const auto& [name, v] : d["counters"].items())
        std::printf("  %-15s %s\n", name.c_str(),
                    BigNumToString(std::string_view(v.get<std::string>())).c_str());
    std::printf("\nAchievements reached (%zu)\n", d["achievements"].size());
    for (const auto& a : d["achievements"])
        std::printf("  #%s %s: level %s\n", plain(a["index"]).c_str(), plain(a["name"]).c_str(),
                    plain(a["lvlNow"]).c_str());
    std::printf("\nVIP level %s, ether converted %s; elevations %s, elevation hints shown %s\n",
                plain(d["vip"]["vipLvl"]).c_str(), plain(d["vip"]["etherConverted"]).c_str(),
                plain(d["elevations"]["elevations"]).c_str(),
                plain(d["elevations"]["elevationsInfo"]).c_str());
    std::printf("\nStored moments\n");
    for (const auto& [key, v] : d["moments"].items())
        std::printf("  %-22s %s\n", key.c_str(), v.is_null() ? "(unreadable)" : v.get<std::string>().c_str());
    std::printf("\nOther keys (%zu)\n", d["other"].size());
    for (const auto& [key, v] : d["other"].items())
        std::printf("  %-22s %s\n", key.c_str(), plain(v).c_str());
    std::printf("\nProblems (%zu)\n", d["problems"].size());
    for (const auto& p : d["problems"])
        std::printf("  %s: %s\n", plain(p["key"]).c_str(), plain(p["problem"]).c_str());
}

}  // namespace

int runInspect(const Options& opts) {
    const std::string folder = opts.profile.empty()
                                   ? defaultProfileDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                   : opts.profile;
    if (folder.empty()) return fail("no profile folder: give --profile DIR");
    const std::string path = folder + "/" + Profile::kStoreFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no saved game at " + path);
    std::optional<GameContent> content;
    try {
        content = GameContent::load(opts.content.empty() ? TENFOLD_CONTENT_DIR : opts.content);
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    std::string error;
    auto store = SqlitePrefStore::open(path, error);
    if (!store) return fail(error);
    const ordered_json d = describe(*store, *content, path);
    if (opts.json)
        printJson(d.dump());
    else
        printWords(d);
    return 0;
}

}  // namespace tenfold::cli
