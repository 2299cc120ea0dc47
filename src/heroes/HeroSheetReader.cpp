/*
 * Turns heroes.json into one HeroSheet per roster slot, checking the content as it goes.
 * readHeroSheets matches the number and order of entries to the roster, then hands each entry with
 * its hero to readSheet, which fills the texts, stats and skills and calls readMainSkills for the
 * optional part. Problems are reported through fail on the entry concerned, with the key at fault.
 * Sheets are appended in file order, so a sheet's index is its roster slot.
 */
#include "core/ContentReader.h"
#include "heroes/HeroSheet.h"

namespace tenfold {
namespace {

// Applies to every stat field, the total included, so the six stats and the available points may
// not exceed 100000 together. The bound also lets stat() narrow to 32 bits without loss.
constexpr std::int64_t kMaxStat = 100000;
constexpr std::int64_t kMaxOpeningLevel = 15000;  // the highest level cap

std::int32_t stat(const ContentEntry& stats, const char* key) {
    return static_cast<std::int32_t>(stats.integer(key, 0, kMaxStat));
}

// A hero without "mainSkills", or with an empty list, keeps the empty texts and zero chances of a
// new HeroSheet.
void readMainSkills(const ContentEntry& e, HeroSheet& s) {
    if (!e.has("mainSkills")) return;
    const auto skills = e.entries("mainSkills");
    if (skills.size() > 2) e.fail("mainSkills", "a hero has one or two main skills");
    for (std::size_t i = 0; i < skills.size(); ++i) {
        // The prefix carries the position, counted from 0: the second skill is read under
        // "mainSkills.#1.".
        const ContentEntry m = e.nested(skills[i].value(), "mainSkills.#" + std::to_string(i) + ".");
        m.onlyKeys({"nameId", "typeId", "infoId", "img", "chance", "showProbability"});
        // The sheet has two flat sets of fields rather than a list: entry 0 fills the plain names
        // and entry 1 those ending in Two. The size check above keeps a third entry from
        // overwriting the second.
        const bool first = i == 0;
        (first ? s.mainSkillName : s.mainSkillNameTwo) = m.text("nameId");
        (first ? s.mainSkillType : s.mainSkillTypeTwo) = m.text("typeId");
        (first ? s.mainSkillInfo : s.mainSkillInfoTwo) = m.text("infoId");
        (first ? s.mainSkillImg : s.mainSkillImgTwo) = m.text("img");
        (first ? s.mainSkillСhance : s.mainSkillСhanceTwo) =
            static_cast<std::int32_t>(m.integer("chance", 0, 100));
        (first ? s.showProbability : s.showProbabilityTwo) = m.flagOr("showProbability", false);
    }
    s.isTwoSkills = skills.size() == 2;
}

HeroSheet readSheet(const ContentEntry& e, const Hero& hero) {
    e.onlyKeys({"slot", "nameId", "infoId", "heroClass", "race", "stats", "mainSkills", "skills"});
    HeroSheet s;
    s.nameId = e.text("nameId");
    // The slot number alone can't show that two heroes' pages were swapped; comparing the name key
    // with the roster's does.
    if (s.nameId != hero.nameId)
        e.fail("nameId", "expected \"" + hero.nameId + "\", the roster's key of this hero");
    s.infoId = e.text("infoId");
    s.heroClass = e.text("heroClass");
    s.race = e.text("race");
    readMainSkills(e, s);

    const ContentEntry stats = e.object("stats");
    stats.onlyKeys({"statAllSum", "statAvailableCount", "strength", "protection", "survivability", "agility",
                    "accuracy", "intelligence"});
    s.statAllSum = stat(stats, "statAllSum");
    s.statAvailableCount = stat(stats, "statAvailableCount");
    s.strengthStatCount = stat(stats, "strength");
    s.protectionStatCount = stat(stats, "protection");
    s.survivabilityStatCount = stat(stats, "survivability");
    s.agilityStatCount = stat(stats, "agility");
    s.accuracyStatCount = stat(stats, "accuracy");
    s.intelligenceStatCount = stat(stats, "intelligence");
    const std::int64_t spent = std::int64_t{s.strengthStatCount} + s.protectionStatCount +
                               s.survivabilityStatCount + s.agilityStatCount + s.accuracyStatCount +
                               s.intelligenceStatCount;
    // The total is authored separately and must agree with its parts: stats of 10, 10, 10, 10, 5
    // and 5 with 20 points available need a statAllSum of 70.
    if (s.statAllSum != spent + s.statAvailableCount)
        stats.fail("statAllSum", "expected the six stats and the available points together (" +
                                     std::to_string(spent + s.statAvailableCount) + ")");

    const auto skills = e.entries("skills");
    // The limit is kSkillSlots, but the message spells out nine, so both must change together. The
    // skills keep their authored order.
    if (skills.size() > kSkillSlots) e.fail("skills", "a hero has at most nine skills");
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const ContentEntry k = e.nested(skills[i].value(), "skills.#" + std::to_string(i) + ".");
        k.onlyKeys({"nameId", "infoId", "img", "openOn"});
        HeroSheetSkill skill;
        skill.skillNameId = k.text("nameId");
        skill.skillInfoid = k.text("infoId");
        skill.skillImg = k.text("img");
        skill.skillOpenOn = static_cast<std::int32_t>(k.integer("openOn", 0, kMaxOpeningLevel));
        s.Skills.push_back(std::move(skill));
    }
    return s;
}

}  // namespace

HeroSheets readHeroSheets(const std::string& dir, const std::vector<Hero>& roster) {
    const ContentFile f = ContentFile::read(dir + "/heroes.json");
    f.root().onlyKeys({"heroes"});
    const auto entries = f.root().entries("heroes");
    // The counts must agree before the loop, which uses the entry's index to read the roster.
    if (entries.size() != roster.size())
        f.root().fail("heroes", "expected one sheet per roster slot (" + std::to_string(roster.size()) + ")");
    HeroSheets sheets;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ContentEntry& e = entries[i];
        // The range admits the roster's size itself, but the comparison with i decides: entry 3
        // must say 3, so gaps, duplicates and reordered entries all fail.
        if (e.integer("slot", 0, static_cast<std::int64_t>(roster.size())) != static_cast<std::int64_t>(i))
            e.fail("slot", "expected " + std::to_string(i) + " (sheets are listed in slot order)");
        sheets.heroes.push_back(readSheet(e, roster[i]));
    }
    return sheets;
}

}  // namespace tenfold
