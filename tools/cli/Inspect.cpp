// `inspect`: a profile's save catalogue in plain words, read straight from its store without
// starting the game (nothing is loaded, saved or changed), section by section as the subsystems
// declare them. Guarded values are decoded; entries that fail their guard or do not read as their
// kind are flagged; keys no section declares are listed as others.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "core/BigNumText.h"
#include "core/ContentError.h"
#include "core/GameContent.h"
#include "core/SafePrefs.h"
#include "core/SaveCatalog.h"
#include "platform/DateTime.h"
#include "platform/Profile.h"
#include "platform/ProfileStore.h"
#include "platform/Quoted.h"
#include "platform/SqlitePrefStore.h"
#include "platform/StoreBackups.h"
#include "scenes/GameModules.h"

namespace tenfold::cli {
namespace {

using nlohmann::ordered_json;

// The older flag changes the wording of a good read and nothing else; a missing or failed entry is
// described alike in both formats. printEntry compares the result with the exact text "ok" to
// decide whether to show a state, so that word must stay the same in both places.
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
ordered_json describe(SqlitePrefStore& store, const GameContent& content, const std::string& path) {
    const SaveCatalog catalog = buildSaveCatalog(content, nullptr);
    // Collects the store keys the catalogue accounts for. The pass over the remaining entries
    // lists whatever is not in here, so a declared key left out of the set would show up a second
    // time as a moment or an other key.
    std::set<std::string> explained;
    ordered_json problems = ordered_json::array();
    bool anyOlder = false;
    ordered_json sections = ordered_json::object();
    for (const auto& section : catalog.sections()) {
        // The olderFormat hook may be unset, so it is tested before the call; a section without
        // one counts as current. The answer holds for the whole section, while anyOlder sums up
        // the store for the format line.
        const bool older = section->olderFormat && section->olderFormat(store);
        anyOlder = anyOlder || older;
        ordered_json keys = ordered_json::object();
        ordered_json elements = ordered_json::array();
        std::string openLabel;
        ordered_json element;
        bool elementAway = false;
        // Ends the element being gathered and keeps it if one of its keys was marked as away. It
        // has to run at a change of label, at a key without a label and once after the loop, or
        // the last element would be lost. Keys of one element must therefore be neighbours in the
        // section: a label that came back later would open a second entry.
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
            // A guarded amount is also stored under hashed names, one for the key and one for the
            // key with a leading underscore. Both are marked as explained, or they would be listed
            // among the other keys.
            if (key->kind() == SaveKind::GuardedBig) {
                explained.insert(SafePrefs::StringHash(k));
                explained.insert(SafePrefs::StringHash("_" + k));
            }
            // In an older section the amount lies as plain text under its own key, so the guard is
            // not consulted. The value starts as a new game's and is replaced when the text reads
            // as a number. A key that is present but does not read is reported as a problem and
            // still shows the first-start value.
            if (older && key->kind() == SaveKind::GuardedBig) {
                r.value = key->firstStartValue();
                if (auto v = readPlainBig(store, k)) {
                    r.value = *v;
                    r.status = SaveRead::Status::Ok;
                } else if (store.hasKey(k)) {
                    r.status = SaveRead::Status::Unreadable;
                    r.problem = quoteInput(store.getString(k)) +
                                " is not a decimal whole number; the purse keeps its amount";
                }
            } else {
                r = key->read(store, content.guard);
            }
            if (!r.problem.empty()) problems.push_back({{"key", k}, {"problem", r.problem}});
            // A secret is hidden even when it fails its guard or cannot be read. A missing one may
            // be shown, since its value does not come from the store.
            ordered_json entry = {{"value", key->isSecret() && r.status != SaveRead::Status::Missing
                                                ? ordered_json("(hidden)")
                                                : ordered_json(toJson(key->kind(), r.value))},
                                  {"state", stateOf(r, older)}};
            if (key->label().empty()) {
                closeElement();
                keys[k] = entry;
                continue;
            }
            // The first key with a new label closes the element before it and opens the next. With
            // the labels A, A, B, the second key joins A and the third closes it.
            if (key->label() != openLabel) {
                closeElement();
                openLabel = key->label();
                element = {{"element", openLabel}, {"keys", ordered_json::object()}};
            }
            element["keys"][k] = entry;
            if (r.status != SaveRead::Status::Missing && !(r.value == key->firstStartValue()))
                elementAway = true;
            // A damaged entry makes its element count as away even if the value it falls back to
            // equals the first-start value; otherwise the damage would be hidden with the
            // untouched elements.
            if (r.status != SaveRead::Status::Ok && r.status != SaveRead::Status::Missing) elementAway = true;
        }
        closeElement();
        ordered_json out = {{"title", section->title()}, {"keys", keys}};
        // A section with no plain keys gets its list even when that is empty, so printWords can
        // say that zero elements are away. A section that has plain keys and no element away goes
        // without the list.
        if (!elements.empty() || keys.empty()) out["elements"] = elements;
        sections[section->name()] = out;
    }

    // What no section explains, in key order. Lists rather than objects: a JSON object that keeps
    // its order looks each key up as it grows, and a store of a hundred thousand unknown keys
    // would take minutes.
    std::vector<const std::pair<const std::string, PrefValue>*> rest;
    // The pointers save copying the values, but need the store's entries to stay in place until
    // the loop below is done.
    for (const auto& entry : store.entries())
        if (!explained.count(entry.first)) rest.push_back(&entry);
    std::sort(rest.begin(), rest.end(), [](auto* a, auto* b) { return a->first < b->first; });
    ordered_json moments = ordered_json::array();
    ordered_json other = ordered_json::array();
    for (const auto* entry : rest) {
        const auto& [key, value] = *entry;
        const auto* text = std::get_if<std::string>(&value);
        const auto moment = text ? DateTime::parseStoredText(*text) : std::nullopt;
        // The length test leaves out a key that is just "Time": something must stand before the
        // ending.
        const bool named = key.size() > 4 && key.compare(key.size() - 4, 4, "Time") == 0;
        // Text that parses as a moment is listed here whatever its key. Text under a key ending in
        // "Time" that does not parse is listed with null and reported. A number under such a key
        // goes to the other keys.
        if (text && (moment || named)) {
            moments.push_back(
                {{"key", key}, {"moment", moment ? ordered_json(moment->toStoredText()) : nullptr}});
            if (!moment)
                problems.push_back(
                    {{"key", key},
                     {"problem", quoteInput(*text) + " is not a stored moment; reads as missing"}});
            continue;
        }
        // What is neither an integer nor a float is taken as a string; std::get throws if
        // PrefValue holds a further type.
        ordered_json v;
        if (const auto* i = std::get_if<std::int32_t>(&value))
            v = *i;
        else if (const auto* f = std::get_if<float>(&value))
            v = *f;
        else
            v = std::get<std::string>(value);
        other.push_back({{"key", key}, {"value", v}});
    }

    // Rows the load leaves out, and a store the game would not load at all.
    ordered_json dropped = ordered_json::array();
    for (const auto& row : store.skippedRowList()) {
        dropped.push_back({{"key", row.key}, {"reason", row.reason}});
        problems.push_back(
            {{"key", row.key}, {"problem", "the game drops this row when it loads: " + row.reason}});
    }
    // The list can be shorter than the count. With 130 rows skipped and 100 listed, one more
    // problem speaks of 30 rows. Comparing first also keeps the unsigned subtraction from
    // wrapping.
    if (store.skippedRows() > store.skippedRowList().size())
        problems.push_back({{"key", "(store)"},
                            {"problem", std::to_string(store.skippedRows() - store.skippedRowList().size()) +
                                            " more rows the game drops when it loads"}});
    if (!store.health().ok())
        problems.push_back(
            {{"key", "(store)"},
             {"problem", store.health().message +
                             "; the game would set it aside and start from the newest good backup"}});

    // ordered_json keeps the order of insertion, so the order of these assignments is the order of
    // the fields in the JSON output.
    ordered_json out;
    out["store"] = path;
    out["entries"] = store.size();
    out["format"] =
        anyOlder ? "older: plain currencies, guarded from the next save on" : "guarded currencies";
    out["health"] = store.health().ok() ? std::string("ok") : store.health().message;
    // A missing checksum is tested first, because a store without one can still be in good health
    // and must not be said to match.
    out["checksum"] = !store.hasChecksum()  ? "absent (an earlier build wrote the store)"
                      : store.health().ok() ? "matches the rows"
                                            : "see health";
    out["sections"] = sections;
    out["moments"] = moments;
    out["other"] = other;
    out["dropped"] = dropped;
    out["problems"] = problems;
    return out;
}

// The backups of the profile, newest first, each checked.
ordered_json backupsJson(const std::string& folder) {
    ordered_json list = ordered_json::array();
    for (const auto& b :
         StoreBackups((std::filesystem::path(folder) / ProfileStore::kBackupFolder).string()).list(true))
        list.push_back({{"name", b.name},
                        {"moment", b.moment ? ordered_json(b.moment->toStoredText()) : nullptr},
                        {"bytes", b.bytes},
                        {"check", b.check.ok() ? std::string("ok") : b.check.message}});
    return list;
}

// Text for a terminal: valid UTF-8, control characters as escapes.
std::string printable(const std::string& text) {
    std::string out;
    // Bytes from 0x80 up pass through unchanged, which keeps multi-byte characters whole. The cast
    // matters where char is signed: such bytes would be negative there and be escaped as control
    // characters.
    for (char c : validUtf8(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", u);
            out += escape;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Puts a JSON value into terminal text. A string of digits longer than four characters gets both
// forms, so "12345" is shown in suffix notation with the exact number in brackets, while "1234"
// stays as it is. Values that are not strings are printed as JSON writes them.
std::string plain(const ordered_json& v) {
    if (v.is_string()) {
        const std::string text = printable(v.get<std::string>());
        // Big amounts in the suffix notation, with the exact value beside long ones.
        if (!text.empty() && text.find_first_not_of("-0123456789") == std::string::npos && text.size() > 4)
            return BigNumToString(std::string_view(text)) + " (" + text + ")";
        return text;
    }
    return v.dump();
}

// Shows the state in brackets unless it is "ok", so ordinary entries stay short. Keys are padded
// to 22 bytes and longer ones are not cut. The temporary strings behind c_str() live until the
// printf call ends.
void printEntry(const std::string& key, const ordered_json& e, const char* indent) {
    const std::string state = e["state"].get<std::string>();
    std::printf("%s%-22s %s%s\n", indent, printable(key).c_str(), plain(e["value"]).c_str(),
                state == "ok" ? "" : ("  [" + state + "]").c_str());
}

// Needs the complete report: describe does not set "backups", so runInspect must add it first.
// Looking up an absent key in a const JSON object is undefined, which is why "elements", left out
// for some sections, is tested with contains.
void printWords(const ordered_json& d) {
    std::printf("Store %s: %zu entries, %s\n", printable(d["store"].get<std::string>()).c_str(),
                d["entries"].get<std::size_t>(), d["format"].get<std::string>().c_str());
    std::printf("Health: %s\nChecksum: %s\n", printable(d["health"].get<std::string>()).c_str(),
                d["checksum"].get<std::string>().c_str());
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
    for (const auto& m : d["moments"])
        std::printf("  %-22s %s\n", printable(m["key"].get<std::string>()).c_str(),
                    m["moment"].is_null() ? "(unreadable)" : m["moment"].get<std::string>().c_str());
    std::printf("\nOther keys (%zu)\n", d["other"].size());
    for (const auto& o : d["other"])
        std::printf("  %-22s %s\n", printable(o["key"].get<std::string>()).c_str(),
                    plain(o["value"]).c_str());
    std::printf("\nRows the load drops (%zu)\n", d["dropped"].size());
    for (const auto& r : d["dropped"])
        std::printf("  %-22s %s\n", printable(r["key"].get<std::string>()).c_str(),
                    r["reason"].get<std::string>().c_str());
    std::printf("\nBackups (%zu)\n", d["backups"].size());
    for (const auto& b : d["backups"])
        std::printf("  %s  %s\n", b["name"].get<std::string>().c_str(),
                    printable(b["check"].get<std::string>()).c_str());
    std::printf("\nProblems (%zu)\n", d["problems"].size());
    for (const auto& p : d["problems"])
        std::printf("  %s: %s\n", printable(p["key"].get<std::string>()).c_str(),
                    printable(p["problem"].get<std::string>()).c_str());
}

}  // namespace

// Finds the store, loads the content that declares its keys, describes both together and prints
// the result. Problems found in the store are part of the report and do not change the exit code,
// which is 0 once the report is printed.
int runInspect(const Options& opts) {
    const std::string folder = opts.profile.empty()
                                   ? defaultProfileDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                   : opts.profile;
    if (folder.empty()) return fail("no profile folder: give --profile DIR");
    const std::string path = folder + "/" + Profile::kStoreFileName;
    std::error_code ec;
    // With the error code overload, a path that cannot be examined gives false instead of an
    // exception and ends in the same message as a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no saved game at " + path);
    // The optional lets the content outlive the try block without being built before it.
    std::optional<GameContent> content;
    try {
        content = loadGameContent(opts.content.empty() ? TENFOLD_CONTENT_DIR : opts.content);
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    // Read as it lies: nothing is written, no log is replayed into the file, no journal changes.
    StoreFault fault;
    auto store = SqlitePrefStore::openForReading(path, fault);
    if (!store) return fail(fault.message);
    ordered_json d = describe(*store, *content, path);
    // Added last, so the backups follow the problems in the JSON output.
    d["backups"] = backupsJson(folder);
    // Stored text may hold bytes that are not UTF-8, on which dump throws by default; the replace
    // handler writes a substitute character instead. The text output gets the same protection from
    // printable.
    if (opts.json)
        printJson(d.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
    else
        printWords(d);
    return 0;
}

}  // namespace tenfold::cli
