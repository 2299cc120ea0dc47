/*
 * Reads the game's content from JSON files in one directory into a GameContent and refuses values
 * the game could not work with. `load` reads heroes, artifacts and settings in turn, then lets
 * each game module read its own content into the same object. The small helpers above the loaders
 * fetch one field each and apply its limits, and errors are reported against the entry and key at
 * fault. List positions matter: slots and indexes must equal the place in the file.
 */
#include "core/GameContent.h"
#include "scenes/GameModules.h"

#include <algorithm>
#include <set>

#include "core/ContentReader.h"

namespace tenfold {
namespace {

// Limits are held in 64 bits, so a value can be compared with them before it is narrowed to 32.
constexpr std::int64_t kInt32Min = -2147483648LL;
constexpr std::int64_t kInt32Max = 2147483647;

ContentFile readFile(const std::string& dir, const std::string& name) {
    return ContentFile::read(dir + "/" + name);
}

// The upper limit given to the reader keeps the cast from losing bits; negative values are refused
// unless the caller passes a lower `lo`.
std::int32_t int32(const ContentEntry& e, const char* key, std::int64_t lo = 0) {
    return static_cast<std::int32_t>(e.integer(key, lo, kInt32Max));
}

std::string positiveDecimal(const ContentEntry& e, const char* key) {
    const std::string text = e.text(key);
    // "250" passes; "0", "007", "1.5", "1e9" and an empty text do not. The test for empty comes
    // first because front() needs a character.
    const bool digits = !text.empty() && text.size() <= 400 && text.front() != '0' &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    // The message quotes at most 40 characters, so a huge broken value does not flood it.
    if (!digits)
        e.fail(key,
               "expected a positive decimal whole number in a text, found \"" + text.substr(0, 40) + "\"");
    return text;
}

// Names, ids and picture ids are short: a longer one is a broken file, not a name.
constexpr std::size_t kLongestName = 200;

std::string shortText(const ContentEntry& e, std::string_view key) {
    std::string text = e.text(key);
    // The limit counts bytes, not letters, so a name in a script with multi-byte characters
    // reaches it sooner.
    if (text.size() > kLongestName)
        e.fail(std::string(key), "is " + std::to_string(text.size()) + " bytes long; at most " +
                                     std::to_string(kLongestName) + " are allowed");
    return text;
}

std::vector<Hero> loadRoster(const std::string& dir) {
    const ContentFile f = readFile(dir, "roster.json");
    // The code fixes which slots hold shard heroes, and the file must agree: slot 13 has to be
    // flagged and slot 14 must not be. Moving a shard hero means changing both.
    const std::set<std::size_t> shardSlots = {13, 24, 31, 32, 33, 34, 36, 37, 39, 40, 44, 47};
    std::vector<Hero> roster;
    std::set<std::int32_t> ids;
    const auto entries = f.root().entries("heroes");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ContentEntry& e = entries[i];
        // A key outside this list is refused, so a new field has to be added here as well as read
        // below.
        e.onlyKeys({"slot", "name", "nameId", "id", "icon", "portrait", "kind", "isSharded", "priceShards",
                    "damage", "price"});
        // The third entry must say slot 2. An entry inserted or removed in the middle shows up
        // here instead of shifting the later heroes unnoticed.
        if (e.integer("slot", 0, kInt32Max) != static_cast<std::int64_t>(i))
            e.fail("slot", "expected " + std::to_string(i) + " (heroes are listed in slot order)");
        Hero h;
        h.name = shortText(e, "name");
        h.nameId = shortText(e, "nameId");
        h.id = int32(e, "id");
        // insert reports false when the id is already in the set, which catches a duplicate at its
        // second use.
        if (!ids.insert(h.id).second) e.fail("id", "used by another hero");
        h.icon = shortText(e, "icon");
        h.isSharded = e.flag("isSharded");
        h.priceShards = int32(e, "priceShards");
        // Negative prices were already refused by int32, so this catches a shard hero priced at 0;
        // other heroes may have 0.
        if (h.isSharded && h.priceShards <= 0) e.fail("priceShards", "a shard hero needs shards");
        if (h.isSharded != (shardSlots.count(i) > 0))
            e.fail("isSharded", h.isSharded ? "this slot is not a shard hero's slot"
                                            : "this slot belongs to a shard hero");
        // Damage and price stay texts, parsed by the game at start; what it could not parse would
        // leave a hero dealing nothing, so they must be positive decimal whole numbers here.
        h.startDamageString = positiveDecimal(e, "damage");
        h.startPriceString = positiveDecimal(e, "price");
        roster.push_back(std::move(h));
    }
    // More heroes than this are accepted, but the shard slots stay the fixed set above.
    if (roster.size() < 58) f.root().fail("heroes", "expected at least 58 heroes");
    return roster;
}

std::vector<Artifact> loadArtifacts(const std::string& dir) {
    const ContentFile f = readFile(dir, "artifacts.json");
    std::vector<Artifact> out;
    std::set<std::int32_t> ids;
    const auto entries = f.root().entries("artifacts");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ContentEntry& e = entries[i];
        e.onlyKeys(
            {"index", "name", "bonus", "nameId", "bonusId", "icon", "id", "lvlMax", "isPurchase", "price"});
        // The index may be left out; when it is given, it must equal the entry's position.
        if (e.has("index") && e.integer("index", 0, kInt32Max) != static_cast<std::int64_t>(i))
            e.fail("index", "expected " + std::to_string(i) + " (artifacts are listed in index order)");
        Artifact a;
        a.name = shortText(e, "name");
        a.bonus = shortText(e, "bonus");
        a.nameId = shortText(e, "nameId");
        a.bonusId = shortText(e, "bonusId");
        a.icon = shortText(e, "icon");
        a.id = int32(e, "id");
        if (!ids.insert(a.id).second) e.fail("id", "used by another artifact");
        // The reader's lower limit of 0 matters here: a negative number cast to unsigned would
        // become an enormous level cap.
        a.lvlMax = static_cast<std::uint64_t>(e.integer("lvlMax", 0, kInt32Max));
        a.isPurchase = e.flag("isPurchase");
        a.price = static_cast<std::uint64_t>(e.integer("price", 0, kInt32Max));
        out.push_back(std::move(a));
    }
    if (out.size() < 15) f.root().fail("artifacts", "expected at least 15 artifacts");
    // This relies on the size check above, since positions 12 and 13 exist only in a list of at
    // least 14. It uses the file's path directly because the entries are out of scope by now.
    if (!out[12].isPurchase || !out[13].isPurchase)
        throw ContentError(f.path(), "#12/#13", "isPurchase",
                           "artifacts 12 and 13 are the purchase artifacts");
    return out;
}

}  // namespace

GameContent GameContent::load(const std::string& dir) {
    GameContent c;
    c.dir = dir;
    c.roster = loadRoster(dir);
    c.artifacts = loadArtifacts(dir);
    const ContentFile s = readFile(dir, "settings.json");
    const ContentEntry root = s.root();
    root.onlyKeys({"guard", "version", "effects", "pales"});
    const ContentEntry guard = root.entry("guard");
    guard.onlyKeys({"salt", "multiplier"});
    // Both guard numbers may use the whole signed range, so they bypass int32, whose default lower
    // limit is 0.
    c.guard.salt = static_cast<std::int32_t>(guard.integer("salt", kInt32Min, kInt32Max));
    c.guard.multiplier = static_cast<std::int32_t>(guard.integer("multiplier", kInt32Min, kInt32Max));
    // A multiplier of 0 would guard every amount as 0: the game could tell none apart.
    if (c.guard.multiplier == 0) guard.fail("multiplier", "must not be 0");
    c.version = int32(root, "version");
    c.pales = root.texts("pales");
    const ContentEntry effects = root.entry("effects");
    effects.onlyKeys({"hitSeconds", "critSeconds"});
    // Effect times must lie between 0.05 and 10 seconds, which rules out zero and negative
    // durations before the narrowing to float.
    c.hitEffectSeconds = static_cast<float>(effects.number("hitSeconds", 0.05, 10));
    c.critEffectSeconds = static_cast<float>(effects.number("critSeconds", 0.05, 10));
    if (c.pales.size() < 11) root.fail("pales", "expected 11 rarity frames");
    // Modules come last, so each receives the directory and a content object whose roster,
    // artifacts and settings have been read and checked.
    for (const GameModule* m : gameModules()) m->readContent(dir, c);
    return c;
}

}  // namespace tenfold
