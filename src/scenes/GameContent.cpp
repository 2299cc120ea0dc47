#include "core/GameContent.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/ContentError.h"

namespace tenfold {
namespace {

using nlohmann::json;

// Reads one JSON file and names it in every error.
class ContentFile {
public:
    ContentFile(const std::string& dir, const std::string& name) : path_(dir + "/" + name) {
        std::ifstream in(path_);
        if (!in) throw ContentError(path_ + ": cannot be read");
        std::stringstream ss;
        ss << in.rdbuf();
        try {
            root_ = json::parse(ss.str());
        } catch (const json::parse_error& e) {
            throw ContentError(path_ + ": not valid JSON: " + e.what());
        }
        if (!root_.is_object()) throw ContentError(path_ + ": expected a JSON object");
    }

    const json& list(const std::string& key) const {
        if (!root_.contains(key) || !root_[key].is_array()) throw error("(file)", key, "expected a list");
        return root_[key];
    }
    const json& root() const { return root_; }

    ContentError error(const std::string& entry, const std::string& field, const std::string& problem) const {
        return ContentError(path_, entry, field, problem);
    }

    std::string text(const json& o, const std::string& entry, const std::string& field) const {
        if (!o.contains(field) || !o[field].is_string()) throw error(entry, field, "expected a text");
        return o[field].get<std::string>();
    }
    double number(const json& o, const std::string& entry, const std::string& field, double lo,
                  double hi) const {
        if (!o.contains(field) || !o[field].is_number()) throw error(entry, field, "expected a number");
        const double v = o[field].get<double>();
        if (!(v >= lo && v <= hi))
            throw error(entry, field,
                        "expected a value from " + std::to_string(lo) + " to " + std::to_string(hi));
        return v;
    }
    std::int64_t integer(const json& o, const std::string& entry, const std::string& field, std::int64_t lo,
                         std::int64_t hi) const {
        if (!o.contains(field) || !o[field].is_number_integer())
            throw error(entry, field, "expected a whole number");
        const auto v = o[field].get<std::int64_t>();
        if (v < lo || v > hi)
            throw error(entry, field,
                        "expected a value from " + std::to_string(lo) + " to " + std::to_string(hi));
        return v;
    }
    bool flag(const json& o, const std::string& entry, const std::string& field) const {
        if (!o.contains(field) || !o[field].is_boolean()) throw error(entry, field, "expected true or false");
        return o[field].get<bool>();
    }
    std::vector<std::string> texts(const json& o, const std::string& entry, const std::string& field) const {
        if (!o.contains(field) || !o[field].is_array()) throw error(entry, field, "expected a list of texts");
        std::vector<std::string> out;
        for (const auto& v : o[field]) {
            if (!v.is_string()) throw error(entry, field, "expected a list of texts");
            out.push_back(v.get<std::string>());
        }
        return out;
    }

private:
    std::string path_;
    json root_;
};

std::string entryName(const json& o, std::size_t index) {
    if (o.is_object() && o.contains("name") && o["name"].is_string())
        return "#" + std::to_string(index) + " " + o["name"].get<std::string>();
    return "#" + std::to_string(index);
}

constexpr std::int64_t kInt32Max = 2147483647;

std::vector<Hero> loadRoster(const std::string& dir) {
    ContentFile f(dir, "roster.json");
    const json& list = f.list("heroes");
    std::vector<Hero> roster;
    std::set<std::int32_t> ids;
    const std::set<std::size_t> shardSlots = {13, 24, 31, 32, 33, 34, 36, 37, 39, 40, 44, 47};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        const std::string entry = entryName(o, i);
        if (!o.is_object()) throw f.error(entry, "(entry)", "expected an object");
        if (f.integer(o, entry, "slot", 0, kInt32Max) != static_cast<std::int64_t>(i))
            throw f.error(entry, "slot",
                          "expected " + std::to_string(i) + " (heroes are listed in slot order)");
        Hero h;
        h.name = f.text(o, entry, "name");
        h.nameId = f.text(o, entry, "nameId");
        h.id = static_cast<std::int32_t>(f.integer(o, entry, "id", 0, kInt32Max));
        if (!ids.insert(h.id).second) throw f.error(entry, "id", "used by another hero");
        h.icon = f.text(o, entry, "icon");
        h.isSharded = f.flag(o, entry, "isSharded");
        h.priceShards = static_cast<std::int32_t>(f.integer(o, entry, "priceShards", 0, kInt32Max));
        if (h.isSharded && h.priceShards <= 0)
            throw f.error(entry, "priceShards", "a shard hero needs shards");
        if (h.isSharded != (shardSlots.count(i) > 0))
            throw f.error(
                entry, "isSharded",
                h.isSharded ? "this slot is not a shard hero's slot" : "this slot belongs to a shard hero");
        // Damage and price stay texts: the game parses them at start and logs a text it cannot read.
        h.startDamageString = f.text(o, entry, "damage");
        h.startPriceString = f.text(o, entry, "price");
        roster.push_back(std::move(h));
    }
    if (roster.size() < 58) throw f.error("(file)", "heroes", "expected at least 58 heroes");
    return roster;
}

std::vector<Artifact> loadArtifacts(const std::string& dir) {
    ContentFile f(dir, "artifacts.json");
    const json& list = f.list("artifacts");
    std::vector<Artifact> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        const std::string entry = entryName(o, i);
        if (!o.is_object()) throw f.error(entry, "(entry)", "expected an object");
        Artifact a;
        a.name = f.text(o, entry, "name");
        a.bonus = f.text(o, entry, "bonus");
        a.nameId = f.text(o, entry, "nameId");
        a.bonusId = f.text(o, entry, "bonusId");
        a.icon = f.text(o, entry, "icon");
        a.id = static_cast<std::int32_t>(f.integer(o, entry, "id", 0, kInt32Max));
        a.lvlMax = static_cast<std::uint64_t>(f.integer(o, entry, "lvlMax", 0, kInt32Max));
        a.isPurchase = f.flag(o, entry, "isPurchase");
        a.price = static_cast<std::uint64_t>(f.integer(o, entry, "price", 0, kInt32Max));
        out.push_back(std::move(a));
    }
    if (out.size() < 15) throw f.error("(file)", "artifacts", "expected at least 15 artifacts");
    if (!out[12].isPurchase || !out[13].isPurchase)
        throw f.error("#12/#13", "isPurchase", "artifacts 12 and 13 are the purchase artifacts");
    return out;
}

std::vector<Achievement> loadAchievements(const std::string& dir) {
    ContentFile f(dir, "achievements.json");
    const json& list = f.list("achievements");
    static constexpr std::uint64_t kTopLevels[14] = {5, 5, 5, 5, 3, 6, 5, 5, 6, 6, 4, 6, 9, 5};
    std::vector<Achievement> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        const std::string entry = entryName(o, i);
        if (!o.is_object()) throw f.error(entry, "(entry)", "expected an object");
        Achievement a;
        a.name = f.text(o, entry, "name");
        a.names = f.texts(o, entry, "names");
        a.icons = f.texts(o, entry, "icons");
        a.lvlMax = static_cast<std::uint64_t>(f.integer(o, entry, "lvlMax", 0, 100));
        a.threshold = f.texts(o, entry, "threshold");
        const std::uint64_t top = i < 14 ? kTopLevels[i] : a.lvlMax;
        if (a.names.size() < top + 1)
            throw f.error(entry, "names", "expected a name for every level up to the top");
        if (a.icons.size() < std::max(top, a.lvlMax) + 1)
            throw f.error(entry, "icons", "expected an icon for every level up to the top");
        if (a.threshold.size() < top + 2)
            throw f.error(entry, "threshold", "expected targets up to one past the top");
        for (const auto& t : a.threshold) {
            const bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
            if (!digits) throw f.error(entry, "threshold", "expected decimal digits, found '" + t + "'");
        }
        out.push_back(std::move(a));
    }
    if (out.size() < 14) throw f.error("(file)", "achievements", "expected at least 14 achievements");
    return out;
}

}  // namespace

GameContent GameContent::load(const std::string& dir) {
    GameContent c;
    c.dir = dir;
    c.roster = loadRoster(dir);
    c.artifacts = loadArtifacts(dir);
    c.achievements = loadAchievements(dir);
    ContentFile s(dir, "settings.json");
    const json& root = s.root();
    if (!root.contains("guard") || !root["guard"].is_object())
        throw s.error("guard", "(entry)", "expected an object");
    c.guard.salt =
        static_cast<std::int32_t>(s.integer(root["guard"], "guard", "salt", -2147483648LL, kInt32Max));
    c.guard.multiplier =
        static_cast<std::int32_t>(s.integer(root["guard"], "guard", "multiplier", -2147483648LL, kInt32Max));
    c.version = static_cast<int>(s.integer(root, "(file)", "version", 0, kInt32Max));
    c.pales = s.texts(root, "(file)", "pales");
    if (!root.contains("effects") || !root["effects"].is_object())
        throw s.error("effects", "(entry)", "expected an object");
    c.hitEffectSeconds = static_cast<float>(s.number(root["effects"], "effects", "hitSeconds", 0.05, 10));
    c.critEffectSeconds = static_cast<float>(s.number(root["effects"], "effects", "critSeconds", 0.05, 10));
    if (c.pales.size() < 11) throw s.error("(file)", "pales", "expected 11 rarity frames");
    return c;
}

}  // namespace tenfold
