/*
 * Turns the authored artifact list into records, ties their levels to the save and adds their caps
 * to the state JSON. An entry's position is the artifact's index, used for the records in GameInfo
 * and for the state path, while its authored id forms the key its level is stored under. Reading
 * comes first: the declaration walks the records it returned and, given a game, binds the levels
 * of the live records at the same positions.
 */
#include "artifacts/ArtifactList.h"

#include <limits>
#include <set>

#include "core/ContentError.h"
#include "core/ContentReader.h"
#include "core/ContentSlots.h"

namespace tenfold {
namespace {

constexpr std::int64_t kArtifactInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

// The index field may be left out, but when present it must equal the position: the fourth entry
// may say 3 and nothing else. Unknown keys fail the read, so a misspelt field is reported rather
// than ignored.
std::vector<Artifact> readArtifacts(const std::string& dir) {
    const ContentFile f = ContentFile::read(dir + "/artifacts.json");
    std::vector<Artifact> out;
    std::set<std::int32_t> ids;
    const auto entries = f.root().entries("artifacts");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ContentEntry& e = entries[i];
        e.onlyKeys(
            {"index", "name", "bonus", "nameId", "bonusId", "icon", "id", "lvlMax", "isPurchase", "price"});
        if (e.has("index") && e.integer("index", 0, kArtifactInt32Max) != static_cast<std::int64_t>(i))
            e.fail("index", "expected " + std::to_string(i) + " (artifacts are listed in index order)");
        Artifact a;
        a.name = shortText(e, "name");
        a.bonus = shortText(e, "bonus");
        a.nameId = shortText(e, "nameId");
        a.bonusId = shortText(e, "bonusId");
        a.icon = shortText(e, "icon");
        a.id = static_cast<std::int32_t>(e.integer("id", 0, kArtifactInt32Max));
        // Ids must be unique because the save key is built from them; two artifacts with one id
        // would share a stored level.
        if (!ids.insert(a.id).second) e.fail("id", "used by another artifact");
        a.lvlMax = static_cast<std::uint64_t>(e.integer("lvlMax", 0, kArtifactInt32Max));
        a.isPurchase = e.flag("isPurchase");
        a.price = static_cast<std::uint64_t>(e.integer("price", 0, kArtifactInt32Max));
        out.push_back(std::move(a));
    }
    // The size check must stay ahead of the two lookups below, which index the vector without a
    // bounds check.
    if (out.size() < 15) f.root().fail("artifacts", "expected at least 15 artifacts");
    if (!out[kArtifactPurchase].isPurchase || !out[kArtifactStar].isPurchase)
        throw ContentError(f.path(), "#12/#13", "isPurchase",
                           "artifacts 12 and 13 are the purchase artifacts");
    return out;
}

void declareArtifactLevels(SaveCatalog& catalog, const GameContent& content, GameInfo* game) {
    SaveSection& artifacts = catalog.section("artifacts", "Artifacts", "heroes");
    for (std::size_t i = 0; i < content.artifacts.size(); ++i) {
        const Artifact& authored = content.artifacts[i];
        SaveKey& k =
            artifacts.key(storeKeyOf("artifact", authored.id), SaveKind::Level)
                .reset(std::uint64_t{0})
                .state("/artifacts/" + std::to_string(i) + "/lvlNow")
                .label("#" + std::to_string(authored.id) + " " + authored.name)
                .settable(static_cast<std::int64_t>(i), "lvlNow", 0, 1000000000, "needs a whole number");
        // The bindings keep the game pointer and the position, so the GameInfo must outlive them
        // and hold a record for each artifact of the content. A load changes the level on a copy
        // and puts the whole record back, leaving name, cap and price as they were.
        if (game)
            k.bind([game, i] { return SaveValue(game->Artifacts[i].lvlNow); },
                   [game, i](const SaveValue& v) {
                       Artifact a = game->Artifacts[i];
                       a.lvlNow = v.asLevel();
                       game->Artifacts[i] = std::move(a);
                   });
    }
    artifacts.setPart =
        SaveSection::SetPart{"artifacts", "index", "each artifact needs an index of the list", "field"};
}

// Assigning the array replaces whatever stood under "artifacts", and its order must match the
// positions in the lvlNow paths declared above.
void describeArtifactList(const GameInfo& game, nlohmann::json& state) {
    nlohmann::json artifacts = nlohmann::json::array();
    for (const auto& a : game.Artifacts) artifacts.push_back({{"lvlMax", a.lvlMax}});
    state["artifacts"] = artifacts;
}

}  // namespace tenfold
