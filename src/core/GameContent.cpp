/*
 * Builds the whole GameContent from a folder in three steps: the modules' readRecords, then
 * settings.json, then the modules' readContent. The modules share one GameContent that fills up as
 * the steps go, so readContent runs with the records and settings already read. A fault in
 * settings.json throws a ContentError, so no half-filled content is returned.
 */
#include "core/GameContent.h"
#include "core/GameModule.h"

#include "core/ContentReader.h"

namespace tenfold {
namespace {

constexpr std::int64_t kSettingsInt32Min = -2147483648LL;
constexpr std::int64_t kSettingsInt32Max = 2147483647;

ContentFile readContentFile(const std::string& dir, const std::string& name) {
    return ContentFile::read(dir + "/" + name);
}

// The upper bound makes the cast lossless; with the default `lo` a negative number is refused and
// 0 passes.
std::int32_t settingsInt32(const ContentEntry& e, const char* key, std::int64_t lo = 0) {
    return static_cast<std::int32_t>(e.integer(key, lo, kSettingsInt32Max));
}

}  // namespace

GameContent GameContent::load(const std::string& dir, const std::vector<const GameModule*>& modules) {
    GameContent c;
    c.dir = dir;
    for (const GameModule* m : modules) m->readRecords(dir, c);
    const ContentFile s = readContentFile(dir, "settings.json");
    const ContentEntry root = s.root();
    root.onlyKeys({"guard", "version", "effects", "pales"});
    const ContentEntry guard = root.entry("guard");
    guard.onlyKeys({"salt", "multiplier"});
    c.guard.salt = static_cast<std::int32_t>(guard.integer("salt", kSettingsInt32Min, kSettingsInt32Max));
    c.guard.multiplier =
        static_cast<std::int32_t>(guard.integer("multiplier", kSettingsInt32Min, kSettingsInt32Max));
    // A multiplier of 0 would guard every amount as 0: the game could tell none apart.
    if (c.guard.multiplier == 0) guard.fail("multiplier", "must not be 0");
    c.version = settingsInt32(root, "version");
    c.pales = root.texts("pales");
    const ContentEntry effects = root.entry("effects");
    effects.onlyKeys({"hitSeconds", "critSeconds"});
    c.hitEffectSeconds = static_cast<float>(effects.number("hitSeconds", 0.05, 10));
    c.critEffectSeconds = static_cast<float>(effects.number("critSeconds", 0.05, 10));
    // At least 11 are needed, so that indexes 0 to 10 exist; a longer list passes.
    if (c.pales.size() < 11) root.fail("pales", "expected 11 rarity frames");
    for (const GameModule* m : modules) m->readContent(dir, c);
    return c;
}

}  // namespace tenfold
