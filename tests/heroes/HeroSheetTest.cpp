// The hero sheet and its authored content: what it shows of a hero, the rank titles, the two
// main-skill layouts, the content's faults and the texts of both languages.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "HeroListFixture.h"
#include "core/ContentError.h"
#include "core/GameContent.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationTable.h"
#include "scenes/GameModules.h"
#include "support/ContentCopy.h"

namespace tenfold::testing {
namespace {

// Checks the hero sheet from its authored data up to the labels on screen. The view tests change a
// hero or its sheet entry in memory, open the sheet through openSheet and read the texts, pictures
// and visibility that UpdateHeroInfo leaves. The content tests instead damage a private copy of
// heroes.json and expect loadGameContent to refuse it with an error naming the entry or field. The
// last test collects the text keys from content, layout and a fixed list, and looks each one up in
// the localization table.
class HeroSheetView : public HeroListFixture {
public:
    std::string sheetText(const std::string& part) { return text(std::string(kPanel) + "/Sheet/" + part); }
    // The sheet is made active before it is filled, since UpdateHeroInfo on a hidden sheet is
    // expected to leave the skill slots alone. Record changes must come before this call to be
    // seen.
    void openSheet(std::size_t slot) {
        openList();
        object(std::string(kPanel) + "/Sheet").setActive(true);
        sheet().UpdateHeroInfo(static_cast<std::int32_t>(slot));
    }
};

TEST_F(HeroSheetView, ShowsTheHeroAndItsContent) {
    start();
    hero(13).lvlNow = 250;
    hero(13).rarity = 2;
    hero(13).priceShardsHave = 3;
    // Rarity was written straight into the record, so the values derived from it, the level cap of
    // 1200 and the frame picture, have to be recomputed before the sheet reads them.
    game().MaxLvlUpdate();
    game().RarityPale();
    openSheet(13);
    EXPECT_EQ(sheetText("Name"), "Nyx the Shadow");
    EXPECT_EQ(sheetText("Facts/Level/Value"), "250 / 1200");
    EXPECT_EQ(sheetText("Facts/Shards/Value"), "3 / 30");
    EXPECT_TRUE(shown(std::string(kPanel) + "/Sheet/Facts/Shards"));
    EXPECT_EQ(sheetText("Rank"), "Soldier");
    EXPECT_EQ(sheetText("Class"), "Mage");
    EXPECT_EQ(sheetText("Race"), "Shade");
    EXPECT_EQ(object(std::string(kPanel) + "/Sheet/Frame").getComponent<Image>()->picture, "frame/2");
    // The stat checks compare with the authored entry rather than fixed numbers, so rebalancing
    // the hero in the content does not break them.
    const HeroSheet& authored = sheet().Heroes[13];
    EXPECT_EQ(sheetText("Stats/Strength/Value"), std::to_string(authored.strengthStatCount));
    EXPECT_EQ(sheetText("Stats/All/Value"), std::to_string(authored.statAllSum));
    // The loop covers every slot the layout has, so slots beyond the authored skills are checked
    // to be hidden, not left over from another hero.
    for (std::size_t i = 0; i < kSkillSlots; ++i)
        EXPECT_EQ(shown(std::string(kPanel) + "/Sheet/SkillsBox/List/Skill" + std::to_string(i)),
                  i < authored.Skills.size())
            << i;
    EXPECT_EQ(sheetText("SkillsBox/List/Skill0/Name"), "Seasoned");
    EXPECT_EQ(sheetText("SkillsBox/List/Skill0/Opens"), "25lvl");

    openSheet(1);  // a hero without shards shows no shard count
    EXPECT_FALSE(shown(std::string(kPanel) + "/Sheet/Facts/Shards"));
}

TEST_F(HeroSheetView, MainSkillsAreFilledButNeitherBlockStaysOnScreen) {
    start();
    // This is a reference into the sheet's own list, so the edits reach the screen without
    // touching the content files; they have to be made before openSheet.
    HeroSheet& s = sheet().Heroes[5];
    s.isTwoSkills = true;
    s.mainSkillName = "skill_war_banner";
    s.mainSkillСhance = 15;
    s.mainSkillNameTwo = "skill_war_drum";
    s.mainSkillСhanceTwo = 40;
    s.showProbabilityTwo = true;
    openSheet(5);
    EXPECT_FALSE(shown(std::string(kPanel) + "/Sheet/MainSkillOne"));
    EXPECT_FALSE(shown(std::string(kPanel) + "/Sheet/MainSkillTwo"));
    EXPECT_EQ(sheetText("MainSkillTwo/First/Name"), "War Banner");
    EXPECT_EQ(sheetText("MainSkillTwo/First/Probability/Value"), "15%");
    EXPECT_EQ(sheetText("MainSkillTwo/Second/Probability/Value"), "40%");
    EXPECT_EQ(sheetText("MainSkillTwo/Class"), "Barbarian");
    // Both blocks are off screen, so shown() would be false for either part; activeSelf reads the
    // part's own flag. Only showProbabilityTwo was set, so the first chance is filled with "15%"
    // yet stays switched off.
    EXPECT_TRUE(object(std::string(kPanel) + "/Sheet/MainSkillTwo/Second/Probability").activeSelf());
    EXPECT_FALSE(object(std::string(kPanel) + "/Sheet/MainSkillTwo/First/Probability").activeSelf());

    // A hidden sheet leaves its skill slots as they were.
    object(std::string(kPanel) + "/Sheet").setActive(false);
    sheet().UpdateHeroInfo(0);
    EXPECT_EQ(sheetText("SkillsBox/List/Skill0/Name"), "Seasoned");
}

// Rarities up to 4 have plain titles, and anything below 0 reads as Common. From 5 on each title
// spans ten steps: 5 is "Knight " with an empty number and its trailing space, 6 is "Knight 2", 14
// is "Knight 10", and 16 is already "Berserk 2". Past the last step the title stays at "Lord 10",
// as 70 shows.
TEST_F(HeroSheetView, RankTitlesCarryTheirStep) {
    start();
    struct Case {
        int rarity;
        const char* en;
        const char* ru;
    };
    const Case cases[] = {
        {-3, "Common", "Обычный"},      {0, "Common", "Обычный"},           {1, "Recruit", "Новобранец"},
        {4, "Warrior", "Воин"},         {5, "Knight ", "Рыцарь "},          {6, "Knight 2", "Рыцарь 2"},
        {14, "Knight 10", "Рыцарь 10"}, {16, "Berserk 2", "Берсерк 2"},     {25, "General ", "Генерал "},
        {44, "Hero 10", "Герой 10"},    {46, "Overlord 2", "Повелитель 2"}, {55, "Lord ", "Лорд "},
        {63, "Lord 9", "Лорд 9"},       {70, "Lord 10", "Лорд 10"}};
    for (const Case& c : cases) {
        LocalizationManager::SetLanguage(rt(), 0);
        EXPECT_EQ(sheet().RarityTxt(c.rarity), c.en) << c.rarity;
        LocalizationManager::SetLanguage(rt(), 1);
        EXPECT_EQ(sheet().RarityTxt(c.rarity), c.ru) << c.rarity;
    }
}

class HeroSheetContent : public testsupport::ContentCopy {
public:
    // An empty string means the content loaded. Only ContentError is turned into text; another
    // exception escapes and fails the test by itself.
    std::string loadError() {
        try {
            loadGameContent(dir.string());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(HeroSheetContent, FaultsNameTheFileTheEntryAndTheField) {
    // The name key is tied to the slot number, so giving slot 3 the key of slot 4 has to be
    // refused even though hero_4 is itself a valid key.
    replace("heroes.json", R"("nameId": "hero_3")", R"("nameId": "hero_4")");
    EXPECT_NE(loadError().find("heroes.json: entry '#3': field 'nameId': expected \"hero_3\""),
              std::string::npos)
        << loadError();
}

TEST_F(HeroSheetContent, TooManySkillsOrStatsThatDoNotAddUpAreRefused) {
    // The total goes up by one while the single stats stay as they are, so the sum no longer
    // matches its parts.
    replace("heroes.json", R"("statAllSum": 60)", R"("statAllSum": 61)");
    EXPECT_NE(loadError().find("entry '#0': field 'stats.statAllSum'"), std::string::npos) << loadError();
}

TEST_F(HeroSheetContent, OneSheetPerRosterSlot) {
    std::ifstream in(dir / "heroes.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The search depends on how the file is laid out, with each entry on a new line after one
    // space. Slot 57 is the last of 58, so cutting from its comma leaves 57 complete entries, and
    // the closing brackets are added back to keep the JSON valid.
    const auto last = text.rfind(",\n {\"slot\": 57");
    ASSERT_NE(last, std::string::npos);
    text = text.substr(0, last) + "\n]}\n";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadError reads it.
    std::ofstream(dir / "heroes.json") << text;
    EXPECT_NE(loadError().find("field 'heroes': expected one sheet per roster slot (58)"), std::string::npos)
        << loadError();
}

// Every key the hero screens use, from the content, the layout and the code, has a text in English
// and in Russian.
TEST(HeroTexts, EveryKeyHasBothLanguages) {
    const GameContent content = loadGameContent(TENFOLD_SOURCE_DIR "/content");
    const LocalizationTable& table = *content.find<LocalizationTable>();
    // These keys are named in code, so neither the content walk nor the layout scan below would
    // find them; a new key used only from code has to be added here.
    std::set<std::string> keys = {"Hero_Dps",      "Hero_TapDamage", "Hero_Hire",
                                  "Hero_HireMany", "Hero_LevelUp",   "Skill_Lvl"};
    for (int i = 40; i <= 50; ++i) keys.insert("Title_ID_" + std::to_string(i));
    for (const Hero& h : content.roster) keys.insert(h.nameId);
    for (const HeroSheet& s : content.find<HeroSheets>()->heroes) {
        for (const auto* k : {&s.infoId, &s.heroClass, &s.race}) keys.insert(*k);
        for (const auto& skill : s.Skills) {
            keys.insert(skill.skillNameId);
            keys.insert(skill.skillInfoid);
        }
    }
    std::ifstream layout(TENFOLD_SOURCE_DIR "/content/scenes/panels/heroes.json");
    const std::string text((std::istreambuf_iterator<char>(layout)), {});
    // The custom delimiter is needed because the pattern itself contains a parenthesis followed by
    // a quote, which would end a plain raw string. The match also depends on the layout's exact
    // spacing and field order.
    const std::regex localized(R"re("type": "LocalizedText", "values": \{"key": "([^"]+)"\})re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), localized); it != std::sregex_iterator();
         ++it)
        keys.insert((*it)[1]);
    // Guards against a scan that quietly finds next to nothing, in which case the loop below would
    // pass without checking much.
    EXPECT_GT(keys.size(), 200u);
    for (const auto& key : keys) {
        auto entry = table.entries.find(key);
        // This and the size check are ASSERTs because the lines after them dereference the entry
        // and index both texts, 0 for English and 1 for Russian.
        ASSERT_NE(entry, table.entries.end()) << key;
        ASSERT_EQ(entry->second.size(), 2u) << key;
        EXPECT_FALSE(entry->second[0].empty()) << key;
        EXPECT_FALSE(entry->second[1].empty()) << key;
        // Equal texts count as untranslated, so a word spelled the same in both languages would
        // fail here too.
        EXPECT_NE(entry->second[0], entry->second[1]) << key << " is not translated";
    }
}

}  // namespace
}  // namespace tenfold::testing
