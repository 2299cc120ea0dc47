/*
 * Turns the carried part of the store into one line of text and such a line back into values that
 * have been checked. Writing walks the catalogue, takes each key's value by its kind and closes
 * the line with a checksum. Reading goes from the outside in: the shape of the line, its format,
 * the checksum, the build version, then each entry against its key, and the first failure ends it
 * with a reason. Reading touches no store; replaceSave does that later with a DecodedSave, whose
 * key pointers need the catalogue to stay alive.
 */
#include "comfort/SaveText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "core/SafePrefs.h"
#include "platform/Base64.h"
#include "platform/Quoted.h"
#include "platform/Sha256.h"

namespace tenfold {
namespace {

// Texts longer than this are no save of this game (an export of every key is a few kilobytes).
constexpr std::size_t kLongestText = 1u << 20;

// The player's and the device's own sections: a save carried to another machine leaves them.
constexpr std::array<std::string_view, 5> kLeftBehind = {"localization", "sound", "online", "session",
                                                         "comfort"};

SaveTextRead refuse(SaveTextRefusal::Reason reason, std::string detail) {
    SaveTextRead r;
    r.refusal = {reason, std::move(detail)};
    return r;
}

// Gives one field more than there are colons, empty ones included: "a::b" is three fields and an
// empty text is one. The fields are views into the text and live no longer than it.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t at = text.find(':'); at != std::string_view::npos; at = text.find(':', start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// The whole text must be digits: from_chars stops at the first other character, so "12a" fails on
// ptr, a sign fails at once, and a value past 64 bits fails as out of range.
std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    std::uint64_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<SaveRead> readForText(const SaveSection& section, const SaveKey& key, const PrefStore& store,
                                    const GuardSettings& guard) {
    // When the section's own test finds its older format in the store, a guarded amount is read as
    // a plain number, without the guard.
    if (key.kind() == SaveKind::GuardedBig && section.olderFormat && section.olderFormat(store)) {
        auto plain = readPlainBig(store, key.storeKey());
        if (!plain) return std::nullopt;
        return SaveRead{*plain, SaveRead::Status::Ok, {}};
    }
    SaveRead r = key.read(store, guard);
    // Any status but Ok counts as no value, so writeSaveText leaves the key out rather than
    // writing a substitute.
    if (r.status != SaveRead::Status::Ok) return std::nullopt;
    return r;
}

nlohmann::json entryJson(SaveKind kind, const SaveValue& v) {
    switch (kind) {
        case SaveKind::Int:
        case SaveKind::Flag:
            return v.asInt();
        case SaveKind::Float:
            return v.asFloat();
        case SaveKind::Level:
            // A JSON number read as a double is exact only up to 2^53, so levels and big amounts
            // travel as decimal strings, the one form entryValue takes for them.
            return std::to_string(v.asLevel());
        case SaveKind::Big:
        case SaveKind::GuardedBig:
            return v.asBig().toString();
        case SaveKind::Text:
            return v.asText();
    }
    return nullptr;
}

// The entry's value as its key reads it, or the words that say why it cannot be.
std::optional<SaveValue> entryValue(const SaveKey& key, const nlohmann::json& j, std::string& why) {
    auto bad = [&](const char* wanted) {
        why = "'" + key.storeKey() + "' needs " + wanted;
        return std::optional<SaveValue>();
    };
    std::optional<SaveValue> v;
    switch (key.kind()) {
        case SaveKind::Int: {
            if (!j.is_number_integer()) return bad("a whole number");
            // An unsigned value above INT64_MAX would turn negative in the conversion,
            // 18446744073709551615 into -1, and might then fall inside the range; it is held at
            // INT64_MAX instead.
            const std::int64_t n = j.is_number_unsigned() && j.get<std::uint64_t>() > INT64_MAX
                                       ? INT64_MAX
                                       : j.get<std::int64_t>();
            if (n < key.lo() || n > key.hi()) return bad("a whole number in its range");
            // A text carries only what play can reach: a hero above its cap, a rarity or a VIP
            // level past the top of its ladder is an edit, not a save.
            if (const auto reach = key.reachableRange(); reach && (n < reach->first || n > reach->second)) {
                why = "'" + key.storeKey() + "' needs a whole number from " + std::to_string(reach->first) +
                      " to " + std::to_string(reach->second) + ", which play can reach";
                return std::nullopt;
            }
            v = SaveValue(n);
            break;
        }
        case SaveKind::Flag:
            if (!j.is_number_integer() || (j.get<std::int64_t>() != 0 && j.get<std::int64_t>() != 1))
                return bad("0 or 1");
            v = SaveValue(j.get<std::int64_t>());
            break;
        case SaveKind::Float:
            if (!j.is_number() || !std::isfinite(j.get<double>())) return bad("a number");
            v = SaveValue(j.get<double>());
            break;
        case SaveKind::Level: {
            const auto level = j.is_string() ? parseUnsigned(j.get_ref<const std::string&>()) : std::nullopt;
            if (!level) return bad("a level in decimal digits");
            // The bounds are signed and the level is not, so a copy held at INT64_MAX is compared;
            // a bare cast would make 2^63 negative.
            if (key.ranged() &&
                (static_cast<std::int64_t>(std::min<std::uint64_t>(*level, INT64_MAX)) < key.lo() ||
                 static_cast<std::int64_t>(std::min<std::uint64_t>(*level, INT64_MAX)) > key.hi()))
                return bad("a level in its range");
            v = SaveValue(*level);
            break;
        }
        case SaveKind::Big:
        case SaveKind::GuardedBig: {
            const auto big = j.is_string() ? BigNum::parse(j.get_ref<const std::string&>()) : std::nullopt;
            if (!big) return bad("a decimal number");
            if (*big < BigNum()) return bad("an amount of 0 or more");
            v = SaveValue(*big);
            break;
        }
        case SaveKind::Text:
            if (!j.is_string()) return bad("a text");
            v = SaveValue(j.get<std::string>());
            break;
    }
    if (!key.isAccepted(*v)) return bad("a value the game accepts");
    return v;
}

// The preview starts from what a new game has and is overwritten by what the text gives: a
// currency without an entry shows its first start value, and a missing level shows 1.
SavePreview previewOf(const DecodedSave& save, const SaveCatalog& catalog) {
    SavePreview p;
    if (const SaveSection* purse = catalog.find("purse"))
        for (const auto& key : purse->keys())
            if (key->kind() == SaveKind::GuardedBig)
                p.purse.emplace_back(key->storeKey(), key->firstStartValue().asBig());
    for (const auto& [key, value] : save.entries) {
        const std::string& path = key->statePath();
        if (path == "/fight/lvl") p.lvl = value.asInt();
        if (path == "/fight/lvlMax") p.lvlMax = value.asInt();
        for (auto& [name, amount] : p.purse)
            if (path == "/purse/" + name) amount = value.asBig();
        constexpr std::string_view kHeroes = "/heroes/";
        constexpr std::string_view kLevel = "/lvlNow";
        // /heroes/3/lvlNow with 2 counts as one hired hero; /heroes/0/lvlNow never counts, and
        // neither does a level of 0.
        if (path.starts_with(kHeroes) && path.ends_with(kLevel) && path != "/heroes/0/lvlNow" &&
            value.asInt() > 0)
            ++p.heroesHired;
    }
    return p;
}

}  // namespace

// Writing, reading and replacing all split the sections by this one test, so they agree on what a
// text holds. A section is carried unless kLeftBehind names it, so a new one that belongs to the
// device must be added there.
bool carriedInSaveText(const SaveSection& section) {
    for (std::string_view name : kLeftBehind)
        if (section.name() == name) return false;
    return true;
}

// Parts are compared as numbers from the left: in 1.4.2 against 1.10.0 the second part decides, 4
// below 10, and the answer is -1. A part that is empty or not all digits, as in "1." or "1.2b",
// makes the whole text no version.
std::optional<int> compareVersions(std::string_view a, std::string_view b) {
    auto parts = [](std::string_view v) -> std::optional<std::vector<std::uint64_t>> {
        std::vector<std::uint64_t> out;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = v.find('.', start);
            const auto n =
                parseUnsigned(v.substr(start, dot == std::string_view::npos ? v.npos : dot - start));
            if (!n) return std::nullopt;
            out.push_back(*n);
            if (dot == std::string_view::npos) return out;
            start = dot + 1;
        }
    };
    const auto x = parts(a), y = parts(b);
    if (!x || !y) return std::nullopt;
    for (std::size_t i = 0; i < std::max(x->size(), y->size()); ++i) {
        // A missing part counts as 0, so 1.4 and 1.4.0 are equal.
        const std::uint64_t l = i < x->size() ? (*x)[i] : 0, r = i < y->size() ? (*y)[i] : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

std::string writeSaveText(const PrefStore& store, const SaveCatalog& catalog, const GuardSettings& guard,
                          std::string_view buildVersion) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& section : catalog.sections()) {
        if (!carriedInSaveText(*section)) continue;
        for (const auto& key : section->keys())
            if (key->isSecret()) {
                continue;  // a credential never leaves the machine in a text
            } else if (auto r = readForText(*section, *key, store, guard))
                entries[key->storeKey()] = entryJson(key->kind(), r->value);
    }
    // The base64 alphabet has no colon, so the entries cannot add a field; buildVersion must hold
    // none either, or readSaveText would count more than five.
    std::string body = std::string(kSaveTextPrefix) + ":" + std::to_string(kSaveTextFormat) + ":" +
                       std::string(buildVersion) + ":" + base64Encode(entries.dump());
    return body + ":" + sha256Hex(body);
}

SaveTextRead readSaveText(std::string_view text, const SaveCatalog& catalog, std::string_view buildVersion) {
    using Reason = SaveTextRefusal::Reason;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.size() > kLongestText) return refuse(Reason::Damaged, "the text is far longer than any save");
    const auto fields = splitFields(text);
    if (fields.size() != 5 || fields[0] != kSaveTextPrefix)
        return refuse(Reason::Damaged, "the text is not a whole save of this game");
    const auto format = parseUnsigned(fields[1]);
    if (!format || *format < 1) return refuse(Reason::UnknownVersion, "the save's format is unknown");
    if (*format > static_cast<std::uint64_t>(kSaveTextFormat))
        return refuse(Reason::NewerBuild, "the save comes from a newer build of the game (format " +
                                              std::string(fields[1]) + ")");
    // A newer format may sign its text otherwise; one of this format is checked before its fields
    // are believed.
    const std::string_view signedPart = text.substr(0, text.size() - fields[4].size() - 1);
    // signedPart ends before the last colon, so it is the same body that writeSaveText hashed:
    // prefix, format, version and entries.
    if (fields[4] != sha256Hex(signedPart)) return refuse(Reason::Damaged, "the checksum does not match");
    const auto newer = compareVersions(fields[2], buildVersion);
    if (!newer) return refuse(Reason::UnknownVersion, "the save names no build version");
    if (*newer > 0)
        return refuse(Reason::NewerBuild, "the save comes from a newer build of the game (" +
                                              std::string(fields[2]) + ", this one is " +
                                              std::string(buildVersion) + ")");

    const auto json = base64Decode(fields[3]);
    if (!json) return refuse(Reason::Damaged, "the entries are not readable");
    // One value a key: a key written twice is an edit (the parser would keep the last in silence).
    std::set<std::string> names;
    std::string repeated;
    // With exceptions off, broken JSON comes back as a discarded value, which is no object and so
    // fails the check that follows.
    const nlohmann::json entries = nlohmann::json::parse(
        *json,
        [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            // Depth 1 is the top-level object, so only entry names are counted; insert reports
            // false for a name already seen, and the first such name is kept for the message.
            if (depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string() &&
                !names.insert(parsed.get<std::string>()).second && repeated.empty())
                repeated = parsed.get<std::string>();
            return true;
        },
        false);
    if (!entries.is_object()) return refuse(Reason::Damaged, "the entries are not readable");
    if (!repeated.empty())
        return refuse(Reason::Damaged,
                      "the save holds a bad entry: " + quoteInput(repeated) + " is given twice");

    // Only keys that writeSaveText could write are looked up, so an entry for a secret key or a
    // left-behind section is refused as unknown.
    std::unordered_map<std::string_view, const SaveKey*> carried;
    for (const auto& section : catalog.sections())
        if (carriedInSaveText(*section))
            for (const auto& key : section->keys())
                if (!key->isSecret()) carried[key->storeKey()] = key.get();
    DecodedSave save;
    // An entry must have a known key, but a known key may lack an entry; replaceSave then writes
    // nothing for it.
    for (const auto& [name, value] : entries.items()) {
        const auto it = carried.find(name);
        if (it == carried.end())
            return refuse(Reason::Damaged, "the save holds an entry this game does not know");
        const SaveKey* found = it->second;
        std::string why;
        auto v = entryValue(*found, value, why);
        if (!v) return refuse(Reason::Damaged, "the save holds a bad entry: " + why);
        save.entries.emplace_back(found, std::move(*v));
    }
    // The best level is never below the level.
    const SaveValue* lvl = nullptr;
    const SaveValue* best = nullptr;
    const SaveKey* bestKey = nullptr;
    for (const auto& [key, value] : save.entries) {
        if (key->statePath() == "/fight/lvl") lvl = &value;
        if (key->statePath() == "/fight/lvlMax") best = &value, bestKey = key;
    }
    // Both entries must be there to be compared: level 30 with best 25 is refused, while a text
    // with only one of them passes.
    if (lvl && best && best->asInt() < lvl->asInt())
        return refuse(Reason::Damaged, "the save holds a bad entry: '" + bestKey->storeKey() +
                                           "' needs a best level no lower than the level");
    save.preview = previewOf(save, catalog);
    SaveTextRead r;
    r.save = std::move(save);
    return r;
}

// Checks nothing itself, so the save should come from readSaveText. The order matters: copy what
// must stay, delete all, put the copies back, then write the entries.
void replaceSave(PrefStore& store, const SaveCatalog& catalog, const GuardSettings& guard,
                 const DecodedSave& save) {
    std::map<std::string, PrefValue> kept;
    for (const auto& section : catalog.sections()) {
        if (carriedInSaveText(*section)) continue;
        for (const auto& key : section->keys()) {
            std::vector<std::string> stored = {key->storeKey()};
            // A guarded amount can lie under three names, its own and two hashed ones; all are
            // copied as stored, without decoding, so they still belong together afterwards.
            if (key->kind() == SaveKind::GuardedBig) {
                stored.push_back(SafePrefs::StringHash(key->storeKey()));
                stored.push_back(SafePrefs::StringHash("_" + key->storeKey()));
            }
            for (const std::string& k : stored)
                if (auto it = store.entries().find(k); it != store.entries().end())
                    kept.emplace(k, it->second);
        }
    }
    store.deleteAll();
    for (const auto& [key, value] : kept) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
    }
    // Writing through the key puts guarded amounts under the guard settings given here, since the
    // text carries them decoded.
    for (const auto& [key, value] : save.entries) key->write(store, guard, value);
}

}  // namespace tenfold
