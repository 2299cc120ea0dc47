/*
 * Checks the hero roster's rules from the rarity tables up to the content files they are loaded
 * from. The rarity tests call static functions with plain numbers, while the GameInfo tests build
 * a component in a bare runtime and let its activation derive damage, caps, frames and titles from
 * the raw hero texts. The content tests work on a copy of the files, which they load as it is or
 * with one text replaced, and compare the error's wording. Each part stands alone, but the
 * expected frames and caps of the second follow from the tiers of the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ContentError.h"
#include "core/GameContent.h"
#include "core/GameInfo.h"
#include "platform/Runtime.h"
#include "scenes/GameModules.h"
#include "support/ContentCopy.h"

namespace tenfold {
namespace {

// Rarities 0 to 5 have a tier each, and from 5 on ten rarities share one: 5 to 14 is tier 5, 15 to
// 24 tier 6, up to tier 10 from 55. The rows sit on both sides of such edges, and values below 0
// or past the last tier take the nearest end.
TEST(Rarity, TiersCapsAndFrames) {
    struct Case {
        int rarity;
        int tier;
        int cap;
    } cases[] = {{-5, 0, 600},    {0, 0, 600},     {1, 1, 800},    {2, 2, 1200},   {3, 3, 1500},
                 {4, 4, 2000},    {5, 5, 3000},    {14, 5, 3000},  {15, 6, 4000},  {24, 6, 4000},
                 {25, 7, 5000},   {35, 8, 7500},   {45, 9, 10000}, {54, 9, 10000}, {55, 10, 15000},
                 {64, 10, 15000}, {900, 10, 15000}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameInfo::RarityTier(c.rarity), c.tier) << c.rarity;
        EXPECT_EQ(GameInfo::RarityLvlMax(c.rarity), c.cap) << c.rarity;
    }
}

// Within a ten-step tier the title carries the step, left out for the first: 14 is 14 - 5 + 1 =
// 10, so "Knight 10", while 5 is plain "Knight". Past 64 the title stays at the last one.
TEST(Rarity, Titles) {
    struct Case {
        int rarity;
        const char* title;
    } cases[] = {{-1, "Common"},     {0, "Common"},   {1, "Recruit"},  {2, "Soldier"},    {3, "Guardian"},
                 {4, "Warrior"},     {5, "Knight"},   {6, "Knight 2"}, {14, "Knight 10"}, {15, "Berserk"},
                 {24, "Berserk 10"}, {25, "General"}, {35, "Hero"},    {44, "Hero 10"},   {45, "Overlord"},
                 {55, "Lord"},       {56, "Lord 2"},  {64, "Lord 10"}, {65, "Lord 10"},   {1000, "Lord 10"}};
    for (const auto& c : cases) EXPECT_EQ(GameInfo::RarityTxt(c.rarity), c.title) << c.rarity;
}

struct GameInfoTest : ::testing::Test {
    Runtime rt;
    GameInfo& make(std::vector<Hero> heroes) {
        // Created inactive so that the roster and frames are in place before setActive(true)
        // starts the component. On an active object the start passes could run over an empty
        // roster.
        SceneObject& o = rt.createObject("Game", nullptr, false);
        auto& info = o.addComponent<GameInfo>();
        info.Heroes = std::move(heroes);
        // Eleven frames, one for each tier from 0 to 10, so the number in the name is the tier
        // that picked it.
        for (int i = 0; i < 11; ++i) info.pales.push_back("frame/" + std::to_string(i));
        o.setActive(true);
        return info;
    }
    // Damage and price are passed as text, because turning them into numbers is what the start
    // passes do and where a bad text is met.
    static Hero hero(const std::string& name, const std::string& damage, const std::string& price,
                     int rarity = 0) {
        Hero h;
        h.name = name;
        h.startDamageString = damage;
        h.startPriceString = price;
        h.rarity = rarity;
        return h;
    }
};

TEST_F(GameInfoTest, StartPassesDeriveDamageCapsFramesAndTitles) {
    GameInfo& info =
        make({hero("Arin", "12", "50", 4), hero("Simon", "abc", "70", 5), hero("Mira", "-3", "x1", -2)});
    // No frame has run since make, so the registration and all derived values below must come from
    // the activation itself.
    EXPECT_EQ(rt.instance<GameInfo>(), &info);
    EXPECT_EQ(info.Heroes[0].startDamage, 12);
    EXPECT_EQ(info.Heroes[0].upgradeDamage, 12);
    EXPECT_EQ(info.Heroes[0].startPrice, 50);
    EXPECT_EQ(info.Heroes[0].lvlMax, 2000);
    EXPECT_EQ(info.Heroes[0].pale, "frame/4");
    EXPECT_EQ(info.Heroes[1].startDamage, 0);
    EXPECT_EQ(info.Heroes[1].lvlMax, 3000);
    EXPECT_EQ(info.Heroes[1].rank, "Knight");
    // A negative number does parse, so Mira's damage is kept and logs nothing, and only her price
    // "x1" gives a line. Her rarity of -2 falls back to tier 0.
    EXPECT_EQ(info.Heroes[2].startDamage, -3);
    EXPECT_EQ(info.Heroes[2].lvlMax, 600);
    EXPECT_EQ(info.Heroes[2].pale, "frame/0");
    // One line per text that does not parse, naming the hero.
    EXPECT_EQ(rt.log().lines(),
              (std::vector<std::string>{"Simon - у него косяк: abc", "Mira - у него косяк: x1"}));
}

TEST_F(GameInfoTest, ASecondOneDestroysItselfAndTheFirstKeepsItsState) {
    GameInfo& first = make({hero("Arin", "5", "5")});
    first.money.silver = 777;
    // A marker value that the start passes would overwrite, unlike the silver and elevations,
    // which must survive.
    first.Heroes[0].upgradeDamage = 99;
    first.elevations = 3;
    GameInfo& second = make({hero("Other", "1", "1")});
    // The second component is gone only after this frame, so its reference must not be used from
    // here on. The zero length lets no game time pass.
    rt.frame(0.0);
    EXPECT_EQ(rt.instance<GameInfo>(), &first);
    EXPECT_EQ(static_cast<BigNum>(first.money.silver), 777);
    EXPECT_EQ(first.elevations, 3);
    EXPECT_EQ(first.Heroes[0].upgradeDamage, 5) << "the passes ran again on the registered roster";
    // Both roots are searched, so a leftover component would be counted wherever it hangs.
    std::vector<GameInfo*> all;
    rt.persistentRoot().collectComponents(all);
    rt.sceneRoot().collectComponents(all);
    EXPECT_EQ(all.size(), 1u);
    (void)second;
}

class BrokenContent : public testsupport::ContentCopy {
public:
    // An empty result means that the load succeeded, which fails any row expecting an error.
    // Exceptions of other types are not caught and fail the test.
    std::string loadError() {
        try {
            loadGameContent(dir.string());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(BrokenContent, TheShippedContentLoads) {
    const GameContent c = loadGameContent(dir.string());
    // Lower bounds, so that content can be added without touching the test. Simon's place at index
    // 1 is checked exactly, since the error rows below name entries by index.
    EXPECT_GE(c.roster.size(), 58u);
    EXPECT_GE(c.artifacts.size(), 15u);
    EXPECT_GE(c.achievements.size(), 14u);
    EXPECT_EQ(c.roster[1].name, "Simon");
    EXPECT_EQ(c.guard.salt, GuardSettings::kDefault.salt);
    EXPECT_EQ(c.guard.multiplier, GuardSettings::kDefault.multiplier);
}

// An entry is named by its index and name, as in '#2 Mira', but by the index alone when the name
// itself is unreadable, as in '#1'. The replaced texts must match the files' spacing exactly, so
// reformatting the JSON calls for new rows.
TEST_F(BrokenContent, ErrorsNameTheFileTheEntryAndTheField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"roster.json", "\"name\": \"Simon\"", "\"name\": 7",
         "roster.json: entry '#1': field 'name': expected a text"},
        {"roster.json", "\"id\": 2,", "\"id\": 1,", "entry '#2 Mira': field 'id': used by another hero"},
        {"roster.json", "\"priceShards\": 30", "\"priceShards\": 0",
         "entry '#13 Nyx the Shadow': field 'priceShards'"},
        {"artifacts.json", "\"lvlMax\": 50", "\"lvlMax\": \"50\"",
         "artifacts.json: entry '#0 Merchant's Seal': field 'lvlMax'"},
        {"achievements.json", "\"1000\", \"25000\"", "\"1e3\", \"25000\"",
         "achievements.json: entry '#0 Demon Slayer': field 'threshold': expected decimal digits, found "
         "'1e3'"},
        {"settings.json", "\"salt\": 1511506142", "\"salt\": 1.5",
         "settings.json: entry 'guard': field 'salt'"},
        {"roster.json", "{", "[", "roster.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        // Called by hand for each row, besides the call gtest makes, so that one row's edit does
        // not remain in the files when the next row is loaded.
        SetUp();
        replace(c.file, c.from, c.to);
        const std::string error = loadError();
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace tenfold
