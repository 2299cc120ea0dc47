/*
 * Fills the hero sheet and its skill slots from two sources joined by roster slot: the content's
 * sheets give names, texts, skills and stats, the game's heroes give level, shards, damage and
 * rarity. UpdateHeroInfo does the work: it loads the sheets if needed, remembers the hero in
 * heroIdInfo, writes the labels and then asks the slots to fill themselves. A slot takes no
 * argument; it climbs to the sheet above it and reads heroIdInfo from there. A language change
 * redraws the remembered hero. The game's state is read but not written.
 */
#include "heroes/HeroInfo.h"

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/NumberDisplay.h"
#include "heroes/HeroTexts.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// A layout may bind fewer objects than the code indexes; a missing one comes back as null instead
// of being read past the end of the list.
SceneObject* at(const std::vector<SceneObject*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

}  // namespace

void HeroInfo::loadSheets() {
    if (Heroes.empty()) Heroes = runtime().statics<HeroSheets>().heroes;
}

void HeroInfo::onCreated() {
    // Until a first hero has been shown heroIdInfo is -1 and there is nothing to translate again.
    languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] {
        if (heroIdInfo >= 0) UpdateHeroInfo(heroIdInfo);
    });
}

bool HeroInfo::isOpen() const {
    return object().activeInHierarchy();
}

std::string HeroInfo::translate(const std::string& key) const {
    // An empty key means the content has no such text, so the label is blanked without a lookup.
    return key.empty() ? std::string() : heroText(runtime(), key);
}

void HeroInfo::UpdateHeroInfo(std::int32_t heroId) {
    loadSheets();
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    const auto slot = static_cast<std::size_t>(heroId);
    // An id outside either list leaves the sheet and heroIdInfo as they were. The negative test
    // has to stay beside the size tests, since the cast turns -1 into a huge slot.
    if (heroId < 0 || slot >= Heroes.size() || slot >= game.Heroes.size()) return;
    const Hero& s = Heroes[slot];
    // Inside this class plain Hero names the content's sheet, so the game's hero needs the
    // namespace in front.
    const tenfold::Hero& h = game.Heroes[slot];

    // Set before the skill loop at the end, because the slots read the hero from this field.
    heroIdInfo = heroId;
    setText(heroName, translate(s.nameId));
    setText(heroInfo, translate(s.infoId));
    if (heroImg) heroImg->picture = h.icon;
    if (rarityImg) rarityImg->picture = h.pale;
    setText(heroLvl, std::to_string(h.lvlNow) + " / " + std::to_string(h.lvlMax));
    ShowNumberOn(runtime(), heroDamage, h.upgradeDamage);
    // The count's parent is hidden along with it, except where the label hangs directly on the
    // sheet: there the parent is the sheet itself, and hiding it would take the whole sheet off
    // screen.
    setText(heroPrice, std::to_string(h.priceShardsHave) + " / " + std::to_string(h.priceShards));
    // Only a hero made of shards has a shard count worth showing.
    if (heroPrice && heroPrice->object().parent() != &object())
        setShown(heroPrice->object().parent(), h.priceShards > 0);
    setText(heroRarity, RarityTxt(h.rarity));

    if (s.isTwoSkills) {
        setShown(at(MainSkills, 1), true);
        setShown(at(MainSkills, 0), false);
        setText(heroHeroClassTwo, translate(s.heroClass));
        setText(heroRace, translate(s.race));
        setText(heroRaceTwo, translate(s.race));
        setShown(at(MainSkillsProbability, 1), s.showProbability);
        setText(heroMainSkillNameOne, translate(s.mainSkillName));
        if (heroMainSkillImgOne) heroMainSkillImgOne->picture = s.mainSkillImg;
        setText(heroMainSkillTypeOne, translate(s.mainSkillType));
        setText(heroMainSkillInfoOne, translate(s.mainSkillInfo));
        setText(heroMainSkillСhanceOne, std::to_string(s.mainSkillСhance) + "%");
        setShown(at(MainSkillsProbability, 2), s.showProbabilityTwo);
        setText(heroMainSkillNameTwo, translate(s.mainSkillNameTwo));
        if (heroMainSkillImgTwo) heroMainSkillImgTwo->picture = s.mainSkillImgTwo;
        setText(heroMainSkillTypeTwo, translate(s.mainSkillTypeTwo));
        setText(heroMainSkillInfoTwo, translate(s.mainSkillInfoTwo));
        setText(heroMainSkillСhanceTwo, std::to_string(s.mainSkillСhanceTwo) + "%");
    } else {
        setShown(at(MainSkills, 1), false);
        setShown(at(MainSkills, 0), true);
        setText(heroHeroClass, translate(s.heroClass));
        setText(heroRace, translate(s.race));
        setShown(at(MainSkillsProbability, 0), s.showProbability);
        setText(heroMainSkillName, translate(s.mainSkillName));
        if (heroMainSkillImg) heroMainSkillImg->picture = s.mainSkillImg;
        setText(heroMainSkillType, translate(s.mainSkillType));
        setText(heroMainSkillInfo, translate(s.mainSkillInfo));
        setText(heroMainSkillСhance, std::to_string(s.mainSkillСhance) + "%");
    }
    // Whatever the choice above, neither main-skill block stays on screen; their texts stay filled.
    setShown(at(MainSkills, 0), false);
    setShown(at(MainSkills, 1), false);

    setText(heroStatAllSum, std::to_string(s.statAllSum));
    setText(heroStatAvailableCount, std::to_string(s.statAvailableCount));
    setText(heroStrengthStatCount, std::to_string(s.strengthStatCount));
    setText(heroProtectionStatCount, std::to_string(s.protectionStatCount));
    setText(heroSurvivabilityStatCount, std::to_string(s.survivabilityStatCount));
    setText(heroAgilityStatCount, std::to_string(s.agilityStatCount));
    setText(heroAccuracyStatCount, std::to_string(s.accuracyStatCount));
    setText(heroIntelligenceStatCount, std::to_string(s.intelligenceStatCount));

    for (std::size_t i = 0; i < kSkillSlots; ++i) {
        SceneObject* slotObject = at(Skills, i);
        if (!slotObject) continue;
        // A hero with four skills keeps slots 0 to 3 and switches off the rest. The slot then
        // picks its skill by its own skillId, not by i, so the layout has to number the slots in
        // list order.
        if (i < s.Skills.size()) {
            slotObject->setActive(true);
            if (SkillInfo* skill = slotObject->getComponent<SkillInfo>()) skill->UpdateSkillInfo();
        } else {
            slotObject->setActive(false);
        }
    }
}

std::string HeroInfo::RarityTxt(std::int32_t rarity) const {
    struct Title {
        std::int32_t from;  // its first step, shown without a number
        const char* key;
    };
    // Highest first, because the loop below takes the first row whose start is not above the
    // rarity.
    static constexpr Title kTitles[] = {{45, "Title_ID_49"},
                                        {35, "Title_ID_48"},
                                        {25, "Title_ID_47"},
                                        {15, "Title_ID_46"},
                                        {5, "Title_ID_45"}};
    if (rarity <= 0) return translate("Title_ID_40");
    // Ranks 1 to 4 have titles of their own, keys 41 to 44, and carry no number.
    if (rarity <= 4) return translate("Title_ID_4" + std::to_string(rarity));
    if (rarity >= 55) {
        if (rarity == 55) return translate("Title_ID_50");
        // The last title counts 56 as 2 and 63 as 9, then stays at 10 from 64 on.
        return translate("Title_ID_50") + std::to_string(rarity >= 64 ? 10 : rarity - 54);
    }
    for (const Title& t : kTitles)
        if (rarity >= t.from) {
            const std::string title = translate(t.key);
            // Rarity 5 gives the bare title, 7 gives it with 3 (7 - 5 + 1), and 14 ends it at 10
            // before 15 starts the next title.
            return rarity == t.from ? title : title + std::to_string(rarity - t.from + 1);
        }
    return translate("Title_ID_40");
}

void SkillInfo::UpdateSkillInfo() {
    // Looks at the object three levels up, and does nothing while that one is off screen. The
    // sheet therefore has to be shown before UpdateHeroInfo runs, or the slot keeps its former
    // skill.
    const SceneObject* p = object().parent();
    for (int i = 0; i < 2 && p; ++i) p = p->parent();
    if (!p || !p->activeInHierarchy()) return;
    HeroInfo* sheet = nullptr;
    for (SceneObject* o = object().parent(); o && !sheet; o = o->parent())
        sheet = o->getComponent<HeroInfo>();
    if (!sheet || sheet->heroIdInfo < 0) return;
    const auto& heroes = sheet->Heroes;
    const auto hero = static_cast<std::size_t>(sheet->heroIdInfo);
    // skillId comes from the layout and may exceed what this hero has; the slot then stays
    // unchanged.
    if (hero >= heroes.size() || skillId < 0 ||
        static_cast<std::size_t>(skillId) >= heroes[hero].Skills.size())
        return;
    skill = heroes[hero].Skills[static_cast<std::size_t>(skillId)];
    Runtime& rt = runtime();
    if (skillName) skillName->text = heroText(rt, skill.skillNameId);
    if (skillInfo) skillInfo->text = heroText(rt, skill.skillInfoid);
    if (skillImg) skillImg->picture = skill.skillImg;
    if (skillOpenOn) skillOpenOn->text = std::to_string(skill.skillOpenOn) + heroText(rt, "Skill_Lvl");
}

}  // namespace tenfold
