// The authored page of each hero in the hero sheet: description, class, race, main skills, stats
// and skills, one per roster slot in roster order. Texts are translation keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Hero.h"

namespace tenfold {

struct HeroSheetSkill {
    std::string skillNameId;
    std::string skillInfoid;
    std::string skillImg;          // picture id
    std::int32_t skillOpenOn = 0;  // the hero level that opens it
};

struct HeroSheet {
    std::string nameId;
    std::string infoId;
    std::string heroClass;  // translation keys: the sheet shows every text in the player's language
    std::string race;
    bool showProbability = false;
    std::string mainSkillName, mainSkillType, mainSkillInfo, mainSkillImg;
    std::int32_t mainSkillСhance = 0;  // percent; the С is Cyrillic, as the rules spell it
    bool isTwoSkills = false;
    bool showProbabilityTwo = false;
    std::string mainSkillNameTwo, mainSkillTypeTwo, mainSkillInfoTwo, mainSkillImgTwo;
    std::int32_t mainSkillСhanceTwo = 0;
    std::int32_t statAllSum = 0;
    std::int32_t statAvailableCount = 0;
    std::int32_t strengthStatCount = 0;
    std::int32_t protectionStatCount = 0;
    std::int32_t survivabilityStatCount = 0;
    std::int32_t agilityStatCount = 0;
    std::int32_t accuracyStatCount = 0;
    std::int32_t intelligenceStatCount = 0;
    std::vector<HeroSheetSkill> Skills;
};

inline constexpr std::size_t kSkillSlots = 9;

// The content's sheets, put into the game's content by the heroes module.
struct HeroSheets {
    std::vector<HeroSheet> heroes;
};

// Reads content/heroes.json: one entry per roster slot, in slot order, each naming its hero by the
// roster's translation key; up to two main skills and up to nine skills. Throws ContentError.
HeroSheets readHeroSheets(const std::string& dir, const std::vector<Hero>& roster);

}  // namespace tenfold
