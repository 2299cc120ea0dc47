/*
 * Loads the achievements and quests from two JSON files and refuses content whose parts do not fit
 * together. GoalsContent::read fills a local GoalsContent through readAchievements and readQuests
 * and stores it in the GameContent at the end, while the achievement records go straight into
 * content.achievements. Position ties the data together: an achievement's record, bonus and
 * description share one index. The checks count on fail not returning, since the lines after them
 * use the values as checked.
 */
#include "goals/GoalsContent.h"

#include <limits>
#include <set>

#include "core/ContentReader.h"
#include "core/Limits.h"

namespace tenfold {
namespace {

// A list of whole numbers in [lo, hi].
std::vector<std::int32_t> integers(const ContentEntry& e, const char* key, std::int64_t lo, std::int64_t hi) {
    std::vector<std::int32_t> out;
    for (const auto& v : e.list(key)) {
        // The type is tested before the value is read, and the range before the cast below, so lo
        // and hi must themselves fit in 32 bits. An empty list passes; callers check the length.
        if (!v.is_number_integer() || v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi)
            e.fail(key, "expected a list of whole numbers from " + std::to_string(lo) + " to " +
                            std::to_string(hi));
        out.push_back(static_cast<std::int32_t>(v.get<std::int64_t>()));
    }
    return out;
}

// A kind that is left out counts as none, which wants an empty list of values. Any other kind
// needs one value per level: with top 3 there are three, and values[0] belongs to level 1, as
// level 0 gives nothing.
AchievementBonus readBonus(const ContentEntry& e, std::uint64_t top) {
    const ContentEntry b = e.object("bonus");
    b.onlyKeys({"kind", "values"});
    AchievementBonus bonus;
    bonus.kind = b.choiceOr("kind", AchievementBonus::Kind::None,
                            {{"none", AchievementBonus::Kind::None},
                             {"damage", AchievementBonus::Kind::Damage},
                             {"critDamage", AchievementBonus::Kind::CritDamage},
                             {"silver", AchievementBonus::Kind::Silver}});
    for (std::int32_t v : integers(b, "values", 0, kInt32Max)) bonus.values.push_back(v);
    const std::size_t wanted = bonus.kind == AchievementBonus::Kind::None ? 0 : top;
    if (bonus.values.size() != wanted)
        b.fail("values", "expected " + std::to_string(wanted) + " values, one for each level from 1");
    return bonus;
}

// Each entry adds one element to content.achievements, goals.bonuses and
// goals.achievementDescriptions, so the three must start empty to stay in step.
void readAchievements(const std::string& dir, GameContent& content, GoalsContent& goals) {
    const ContentFile f = ContentFile::read(dir + "/achievements.json");
    const auto entries = f.root().entries("achievements");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ContentEntry& e = entries[i];
        e.onlyKeys({"index", "name", "description", "descriptionId", "names", "icons", "lvlMax", "threshold",
                    "bonus"});
        // The written index must equal the position in the list, so an entry that was moved, left
        // out or repeated is caught here.
        if (e.integer("index", 0, kInt32Max) != static_cast<std::int64_t>(i))
            e.fail("index", "expected " + std::to_string(i) + " (achievements are listed in index order)");
        Achievement a;
        a.name = e.text("name");
        a.names = e.texts("names");
        a.icons = e.texts("icons");
        a.lvlMax = static_cast<std::uint64_t>(e.integer("lvlMax", 1, 100));
        a.threshold = e.texts("threshold");
        // threshold, names and icons include level 0 and need top + 1 entries, while the bonus
        // values start at level 1. An lvlMax of 3 means four of each and three bonus values.
        const std::uint64_t top = a.lvlMax;
        // One list holds the ladder: entry k is the target of level k, entry 0 the "0" of level 0.
        if (a.threshold.size() != top + 1)
            e.fail("threshold", "expected " + std::to_string(top + 1) +
                                    " targets: \"0\" for level 0, then one for each level up to lvlMax");
        // Starting at -1 lets the leading "0" pass the ascending test. Equal targets fail: in "0",
        // "10", "10" the third is refused.
        BigNum last(-1);
        for (const auto& t : a.threshold) {
            const bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
            if (!digits) e.fail("threshold", "expected decimal digits, found '" + t + "'");
            // Only a non-empty run of decimal digits gets this far, so the parse result is used
            // directly.
            const BigNum target = *BigNum::parse(t);
            if (target <= last) e.fail("threshold", "expected ascending targets, found '" + t + "'");
            last = target;
        }
        // Compares the text and not the number, so "00" is refused although it is zero.
        if (a.threshold.front() != "0") e.fail("threshold", "expected \"0\" as the target of level 0");
        if (a.names.size() != top + 1) e.fail("names", "expected a name for every level from 0 to lvlMax");
        if (a.icons.size() != top + 1) e.fail("icons", "expected an icon for every level from 0 to lvlMax");
        goals.bonuses.push_back(readBonus(e, top));
        goals.achievementDescriptions.push_back(e.text("descriptionId"));
        content.achievements.push_back(std::move(a));
    }
    if (content.achievements.size() < 14) f.root().fail("achievements", "expected at least 14 achievements");
}

void readQuests(const std::string& dir, GoalsContent& goals) {
    const ContentFile f = ContentFile::read(dir + "/quests.json");
    const ContentEntry root = f.root();
    root.onlyKeys({"quests", "cards"});
    for (const ContentEntry& e : root.entries("quests")) {
        e.onlyKeys({"name", "description", "nameId", "descriptionId", "icon", "id", "typeHave", "need",
                    "typeNow", "isGold", "rewardCount"});
        QuestInfo q;
        q.name = e.text("name");
        q.description = e.text("description");
        q.nameId = e.text("nameId");
        q.descriptionId = e.text("descriptionId");
        q.icon = e.text("icon");
        q.id = static_cast<std::int32_t>(e.integer("id", 0, 9));
        q.typeHave = static_cast<std::int32_t>(e.integerOr("typeHave", 0, 0, kInt32Max));
        q.need = integers(e, "need", 1, kInt32Max);
        q.rewardCount = integers(e, "rewardCount", 0, kInt32Max);
        q.typeNow = static_cast<std::int32_t>(e.integer("typeNow", 0, kInt32Max));
        q.isGold = e.flag("isGold");
        // typeNow is a zero-based tier into both need and rewardCount. With three needs it may be
        // 0 to 2, and an empty list fails for every tier.
        const auto tier = static_cast<std::size_t>(q.typeNow);
        if (tier >= q.need.size()) e.fail("typeNow", "expected a tier of 'need'");
        if (tier >= q.rewardCount.size()) e.fail("typeNow", "expected a tier of 'rewardCount'");
        // Quests keep the order of the file, and that position is the quest type, so reordering
        // the file changes what each record stands for.
        goals.quests.push_back(std::move(q));
    }
    if (goals.quests.size() != GoalsContent::kQuestRecords)
        root.fail("quests", "expected exactly " + std::to_string(GoalsContent::kQuestRecords) + " quests");
    const auto cards = integers(root, "cards", 0, kInt32Max);
    // Must come before the copy at the end, because cardIds has a fixed size and a longer list
    // would write past it.
    if (cards.size() != GoalsContent::kCards)
        root.fail("cards",
                  "expected the numbers of the board's " + std::to_string(GoalsContent::kCards) + " cards");
    // A set drops repeats, so 1, 2, 3, 4, 5, 5 leaves five numbers against six and is refused.
    if (std::set<std::int32_t>(cards.begin(), cards.end()).size() != cards.size())
        root.fail("cards", "expected numbers that differ");
    for (std::size_t i = 0; i < cards.size(); ++i) goals.cardIds[i] = cards[i];
}

}  // namespace

// Clearing the achievements first makes a second read replace them, not append to them. The put
// comes last, once both files have passed their checks.
void GoalsContent::read(const std::string& dir, GameContent& content) {
    GoalsContent goals;
    content.achievements.clear();
    readAchievements(dir, content, goals);
    readQuests(dir, goals);
    content.put(std::move(goals));
}

}  // namespace tenfold
