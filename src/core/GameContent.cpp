#include "core/GameContent.h"
#include "core/GameModule.h"

#include "core/ContentReader.h"

namespace tenfold {
namespace {

constexpr std::int64_t kInt32Min = -2147483648LL;
constexpr std::int64_t kInt32Max = 2147483647;

ContentFile readFile(const std::string& dir, const std::string& name) {
    return ContentFile::read(dir + "/" + name);
}

std::int32_t int32(const ContentEntry& e, const char* key, std::int64_t lo = 0) {
    return static_cast<std::int32_t>(e.integer(key, lo, kInt32Max));
}

}  // namespace

GameContent GameContent::load(const std::string& dir, const std::vector<const GameModule*>& modules) {
    GameContent c;
    c.dir = dir;
    for (const GameModule* m : modules) m->readRecords(dir, c);
    const ContentFile s = readFile(dir, "settings.json");
    const ContentEntry root = s.root();
    const ContentEntry guard = root.entry("guard");
    c.guard.salt = static_cast<std::int32_t>(guard.integer("salt", kInt32Min, kInt32Max));
    c.guard.multiplier = static_cast<std::int32_t>(guard.integer("multiplier", kInt32Min, kInt32Max));
    c.version = int32(root, "version");
    c.pales = root.texts("pales");
    const ContentEntry effects = root.entry("effects");
    c.hitEffectSeconds = static_cast<float>(effects.number("hitSeconds", 0.05, 10));
    c.critEffectSeconds = static_cast<float>(effects.number("critSeconds", 0.05, 10));
    if (c.pales.size() < 11) root.fail("pales", "expected 11 rarity frames");
    for (const GameModule* m : modules) m->readContent(dir, c);
    return c;
}

}  // namespace tenfold
