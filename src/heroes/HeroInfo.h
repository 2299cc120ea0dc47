// The hero sheet: one hero's name, description, portrait and rarity frame, level over cap, damage,
// shards, rank title, class, race, main skills, eight stats and up to nine skills. It shows what the
// hero list and the content hold and changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "heroes/HeroSheet.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class HeroInfo : public Component {
public:
    using Hero = HeroSheet;
    using Skill = HeroSheetSkill;

    std::vector<Hero> Heroes;  // from the content, one per roster slot
    std::int32_t heroIdInfo = -1;
    Label *heroName = nullptr, *heroInfo = nullptr, *heroLvl = nullptr, *heroDamage = nullptr,
          *heroPrice = nullptr, *heroRarity = nullptr, *heroHeroClass = nullptr, *heroRace = nullptr;
    Label *heroMainSkillName = nullptr, *heroMainSkillType = nullptr, *heroMainSkillСhance = nullptr,
          *heroMainSkillInfo = nullptr;
    Label *heroHeroClassTwo = nullptr, *heroRaceTwo = nullptr;
    Label *heroMainSkillNameOne = nullptr, *heroMainSkillTypeOne = nullptr, *heroMainSkillСhanceOne = nullptr,
          *heroMainSkillInfoOne = nullptr;
    Label *heroMainSkillNameTwo = nullptr, *heroMainSkillTypeTwo = nullptr, *heroMainSkillСhanceTwo = nullptr,
          *heroMainSkillInfoTwo = nullptr;
    Label *heroStatAllSum = nullptr, *heroStatAvailableCount = nullptr, *heroStrengthStatCount = nullptr,
          *heroProtectionStatCount = nullptr, *heroSurvivabilityStatCount = nullptr,
          *heroAgilityStatCount = nullptr, *heroAccuracyStatCount = nullptr,
          *heroIntelligenceStatCount = nullptr;
    Image *heroImg = nullptr, *rarityImg = nullptr, *heroMainSkillImg = nullptr,
          *heroMainSkillImgOne = nullptr, *heroMainSkillImgTwo = nullptr;
    std::vector<SceneObject*> MainSkills;             // 0: the one-skill block, 1: the two-skill block
    std::vector<SceneObject*> MainSkillsProbability;  // 0: of the one-skill block, 1 and 2: of the other
    std::vector<SceneObject*> Skills;                 // the nine skill slots

    void onCreated() override;
    // The content's sheets, when the scene has not given the sheet its own.
    void loadSheets();

    void UpdateHeroInfo(std::int32_t heroId);
    std::string RarityTxt(std::int32_t rarity) const;
    // The sheet's own object is on screen.
    bool isOpen() const;

private:
    std::string translate(const std::string& key) const;
    Connection languageChange_;
};

// One skill slot of the sheet.
class SkillInfo : public Component {
public:
    using Skill = HeroSheetSkill;

    Skill skill;
    std::int32_t skillId = 0;  // the index into the hero's skills
    Label* skillName = nullptr;
    Label* skillInfo = nullptr;
    Label* skillOpenOn = nullptr;
    Image* skillImg = nullptr;

    void UpdateSkillInfo();
};

}  // namespace tenfold
