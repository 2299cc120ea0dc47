// `inspect`: a profile's save catalogue in plain words, read straight from its store without
// starting the game (nothing is loaded, saved or changed), section by section as the subsystems
// declare them. Guarded values are decoded; entries that fail their guard or do not read as their
// kind are flagged; keys no section declares are listed as others.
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
#include "core/GameContent.h"
#include "core/SafePrefs.h"
#include "core/SaveCatalog.h"
#include "platform/DateTime.h"
#include "platform/Profile.h"
#include "platform/SqlitePrefStore.h"
#include "scenes/GameModules.h"

namespace tenfold::cli {
namespace {

using nlohmann::ordered_json;

std::string stateOf(const SaveRead& r, bool older) {
    switch (r.status) {
        case SaveRead::Status::Ok:
            return older ? "plain (older format)" : "ok";
        case SaveRead::Status::Missing:
            return "missing: a new game's value";
        case SaveRead::Status::FailsGuard:
            return "fails its guard: reads as a new game's value";
        default:
            return "unreadable: reads as a new game's value";
    }
}

// Every declared key with what the store holds for it, section by section. Keys of an element
// (a hero, an artifact) are shown when any of them is away from its first-start value.
ordered_json describe(PrefStore& store, const GameContent& content, const std::string& path) {
    const SaveCatalog catalog = buildSaveCatalog(content, nullptr);
    std::set<std::string> explained;
    ordered_json problems = ordered_json::array();
    bool anyOlder = false;
    ordered_json sections = ordered_json::object();
    for (const auto& section : catalog.sections()) {
        const bool older = section->olderFormat && section->olderFormat(store);
        anyOlder = anyOlder || older;
        ordered_json keys = ordered_json::object();
        ordered_json elements = ordered_json::array();
        std::string openLabel;
        ordered_json element;
        bool elementAway = false;
        auto closeElement = [&] {
            if (!openLabel.empty() && elementAway) elements.push_back(element);
            openLabel.clear();
            elementAway = false;
        };
        for (const auto& key : section->keys()) {
            if (!key->isStored()) continue;  // declared for the state only (a hero without shards)
            const std::string& k = key->storeKey();
            explained.insert(k);
            SaveRead r;
            if (key->kind() == SaveKind::GuardedBig) {
                explained.insert(SafePrefs::StringHash(k));
                explained.insert(SafePrefs::StringHash("_" + k));
            }
            if (older && key->kind() == SaveKind::GuardedBig) {
                r.value = key->firstStartValue();
                if (auto v = readPlainBig(store, k)) {
                    r.value = *v;
                    r.status = SaveRead::Status::Ok;
                } else if (store.hasKey(k)) {
                    r.status = SaveRead::Status::Unreadable;
                    r.problem = "'" + store.getString(k) +
                                "' is not a decimal whole number; the purse keeps its amount";
                }
            } else {
                r = key->read(store, content.guard);
            }
            if (!r.problem.empty()) problems.push_back({{"key", k}, {"problem", r.problem}});
            ordered_json entry = {{"value", ordered_json(toJson(key->kind(), r.value))},
                                  {"state", stateOf(r, older)}};
            if (key->label().empty()) {
                closeElement();
                keys[k] = entry;
                continue;
            }
            if (key->label() != openLabel) {
                closeElement();
                openLabel = key->label();
                element = {{"element", openLabel}, {"keys", ordered_json::object()}};
            }
            element["keys"][k] = entry;
            if (r.status != SaveRead::Status::Missing && !(r.value == key->firstStartValue()))
                elementAway = true;
            if (r.status != SaveRead::Status::Ok && r.status != SaveRead::Status::Missing) elementAway = true;
        }
        closeElement();
        ordered_json out = {{"title", section->title()}, {"keys", keys}};
        if (!elements.empty() || keys.empty()) out["elements"] = elements;
        sections[section->name()] = out;
    }

    ordered_json moments = ordered_json::object();
    for (const auto& [key, value] : store.entries()) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text || explained.count(key)) continue;
        const auto moment = DateTime::parseStoredText(*text);
        const bool named = key.size() > 4 && key.compare(key.size() - 4, 4, "Time") == 0;
        if (!moment && !named) continue;
        explained.insert(key);
        moments[key] = moment ? ordered_json(moment->toStoredText()) : ordered_json(nullptr);
        if (!moment)
            problems.push_back(
                {{"key", key}, {"problem", "'" + *text + "' is not a stored moment; reads as missing"}});
    }
    ordered_json other = ordered_json::object();
    for (const auto& [key, value] : store.entries()) {
        if (explained.count(key)) continue;
        if (const auto* i = std::get_if<std::int32_t>(&value))
            other[key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            other[key] = *f;
        else
            other[key] = std::get<std::string>(value);
    }

    ordered_json out;
    out["store"] = path;
    out["entries"] = store.size();
    out["format"] =
        anyOlder ? "older: plain currencies, guarded from the next save on" : "guarded currencies";
    out["sections"] = sections;
    out["moments"] = moments;
    out["other"] = other;
    out["problems"] = problems;
    return out;
}

std::string plain(const ordered_json& v) {
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        // Big amounts in the suffix notation, with the exact value beside long ones.
        if (!text.empty() && text.find_first_not_of("-0123456789") == std::string::npos && text.size() > 4)
            return BigNumToString(std::string_view(text)) + " (" + text + ")";
        return text;
    }
    return v.dump();
}

void printEntry(const std::string& key, const ordered_json& e, const char* indent) {
    const std::string state = e["state"].get<std::string>();
    std::printf("%s%-22s %s%s\n", indent, key.c_str(), plain(e["value"]).c_str(),
                state == "ok" ? "" : ("  [" + state + "]").c_str());
}

void printWords(const ordered_json& d) {
    std::printf("Store %s: %zu entries, %s\n", d["store"].get<std::string>().c_str(),
                d["entries"].get<std::size_t>(), d["format"].get<std::string>().c_str());
    for (const auto& [name, s] : d["sections"].items()) {
        std::printf("\n%s\n", s["title"].get<std::string>().c_str());
        for (const auto& [key, e] : s["keys"].items()) printEntry(key, e, "  ");
        if (s.contains("elements")) {
            std::printf("  away from their start: %zu\n", s["elements"].size());
            for (const auto& el : s["elements"]) {
                std::printf("  %s\n", el["element"].get<std::string>().c_str());
                for (const auto& [key, e] : el["keys"].items()) printEntry(key, e, "    ");
            }
        }
    }
    std::printf("\nStored moments\n");
    for (const auto& [key, v] : d["moments"].items())
        std::printf("  %-22s %s\n", key.c_str(), v.is_null() ? "(unreadable)" : v.get<std::string>().c_str());
    std::printf("\nOther keys (%zu)\n", d["other"].size());
    for (const auto& [key, v] : d["other"].items())
        std::printf("  %-22s %s\n", key.c_str(), plain(v).c_str());
    std::printf("\nProblems (%zu)\n", d["problems"].size());
    for (const auto& p : d["problems"])
        std::printf("  %s: %s\n", p["key"].get<std::string>().c_str(),
                    p["problem"].get<std::string>().c_str());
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
