// The altar in the main game: its unlock, the chests each slot yields, the conversion and what it
// leaves of the heroes, and the saves that follow.
#include "HeroListFixture.h"
#include "core/CoreModule.h"
#include "core/FightCounters.h"
#include "heroes/Altar.h"
#include "heroes/LittleHeroChest.h"

namespace tenfold::testing {
namespace {

// Plays the altar through the main game's own panels: a test sets a hero's shards, opens the
// altar, picks a slot's toggle and presses Convert. The conversion opens chests whose shards may
// land on the very hero given back, so expected values are worked out from the chests last opened,
// not fixed beforehand. Heroes, store and altar are shared by these steps, so a hero has to be set
// up before the altar is opened.
class AltarTest : public HeroListFixture {
public:
    static constexpr const char* kAltar = "Canvas/Panels/Shop/Altar";

    void SetUp() override {
        HeroListFixture::SetUp();
        start();
        setCurrency(&Money::silver, BigNum(1000));
        // Above the 400 that unlocks the altar, so tests find it open unless they lower the level
        // themselves.
        bestLevel(450);
    }
    // The best level as the fight and the store hold it.
    void bestLevel(std::int32_t level) {
        rt().statics<FightCounters>().lvlMax = level;
        rt().prefs().setInt("lvlMax", level);
    }
    void openAltar() {
        if (!shown("Canvas/Panels/Shop")) {
            ASSERT_TRUE(press("Canvas/Tabs/Shop"));
        }
        // Hidden first, so that the button shows it anew even if it was already open; the unlock
        // and the slots are then worked out from the current state.
        object(kAltar).setActive(false);
        ASSERT_TRUE(press("Canvas/Panels/Shop/AltarButton"));
        rt().frame(1.0 / 60);
    }
    // A shard hero needing 10 shards for a set.
    void shardHero(std::size_t slot, std::int32_t have, bool owned) {
        hero(slot).priceShards = 10;
        hero(slot).priceShardsHave = have;
        hero(slot).isBought = owned;
        hero(slot).lvlNow = owned ? 5 : 0;
    }
    std::string slotPath(std::size_t slot) {
        return std::string(kAltar) + "/Slots/Slot" + std::to_string(slot);
    }
    bool pick(std::size_t slot) { return object(slotPath(slot) + "/Pick").getComponent<Toggle>()->set(true); }
    Altar& altar() { return *object(std::string(kAltar) + "/Logic").getComponent<Altar>(); }
    // The shards the chests of the last conversion gave a hero.
    std::int32_t shardsWon(std::size_t slot) {
        std::int32_t sum = 0;
        // One hero can come out of several chests, so its shards are summed.
        for (const auto& o : gameContext(rt()).get<LittleHeroChest>().lastOpened)
            if (static_cast<std::size_t>(o.slot) == slot) sum += o.shards;
        return sum;
    }
    std::int32_t stored(const char* prefix, std::size_t slot) {
        // The default of -1 tells a key that was not written from a stored 0.
        return rt().prefs().getInt(storeKeyOf(prefix, hero(slot).id), -1);
    }
};

TEST_F(AltarTest, UnlocksWhenShownWithAStoredBestLevelOf400AndStaysOpen) {
    bestLevel(399);
    openAltar();
    EXPECT_TRUE(shown(std::string(kAltar) + "/Locked"));
    EXPECT_FALSE(rt().prefs().hasKey("isAltarOpened"));
    bestLevel(400);
    openAltar();
    EXPECT_FALSE(shown(std::string(kAltar) + "/Locked"));
    EXPECT_EQ(rt().prefs().getInt("isAltarOpened", 0), 1);
    // The stored flag now keeps the altar open, whatever the level falls to.
    bestLevel(1);
    openAltar();
    EXPECT_FALSE(shown(std::string(kAltar) + "/Locked"));
}

TEST_F(AltarTest, AnOwnedHeroWithoutASetIsGivenBackForItsChestsAndKeepsItsLevel) {
    shardHero(13, 3, true);  // Nyx: two chests a hero or a set
    openAltar();
    EXPECT_TRUE(shown(slotPath(13)));
    EXPECT_EQ(text(slotPath(13) + "/Stat"), "3/10");
    ASSERT_TRUE(pick(13));
    EXPECT_EQ(altar().chestsCount, 2);
    EXPECT_EQ(text(std::string(kAltar) + "/Total/Count"), "2");
    ASSERT_TRUE(press(std::string(kAltar) + "/Convert"));
    EXPECT_EQ(gameContext(rt()).get<LittleHeroChest>().lastOpened.size(), 2u);
    // The hero leaves with its 3 shards kept, then the chests add theirs. Winning 8 makes 11: a
    // set completes, the hero is owned again and 1 shard stays. Winning 2 leaves it unowned with
    // 5.
    const std::int32_t have = 3 + shardsWon(13);
    EXPECT_EQ(hero(13).isBought, have >= 10);
    EXPECT_EQ(hero(13).priceShardsHave, have >= 10 ? have % 10 : have);
    EXPECT_EQ(hero(13).lvlNow, 5);
    // Saved with the conversion.
    EXPECT_EQ(stored("isBought", 13), hero(13).isBought ? 1 : 0);
    EXPECT_EQ(stored("shards", 13), hero(13).priceShardsHave);
}

TEST_F(AltarTest, WholeSetsGiveTheirChestsAndTheRemainderIsTakenAfterThem) {
    shardHero(13, 23, true);
    openAltar();
    ASSERT_TRUE(pick(13));
    // Two whole sets in 23 shards at two chests each; the hero itself is not given back.
    EXPECT_EQ(altar().chestsCount, 4);
    ASSERT_TRUE(press(std::string(kAltar) + "/Convert"));
    EXPECT_EQ(gameContext(rt()).get<LittleHeroChest>().lastOpened.size(), 4u);
    EXPECT_TRUE(hero(13).isBought);
    // Taking the remainder first would give 3 plus the winnings, which can reach 10 or more. With
    // 8 won, 31 leaves 1.
    EXPECT_EQ(hero(13).priceShardsHave, (23 + shardsWon(13)) % 10);
}

TEST_F(AltarTest, TheChoiceIsClearedSoASecondPressGivesNothingBack) {
    shardHero(13, 3, true);
    openAltar();
    ASSERT_TRUE(pick(13));
    ASSERT_TRUE(press(std::string(kAltar) + "/Convert"));
    EXPECT_FALSE(object(slotPath(13) + "/Pick").getComponent<Toggle>()->isOn);
    EXPECT_EQ(altar().chestsCount, 0);
    // Crafted again, then a second press: the hero stays.
    shardHero(13, 0, true);
    EXPECT_FALSE(press(std::string(kAltar) + "/Convert"));
    // Called directly as well, because the refused press never reaches the conversion.
    altar().ConvertShards();
    EXPECT_TRUE(hero(13).isBought);
}

TEST_F(AltarTest, ASlotWhoseHeroIsNotMadeOfShardsIsSkipped) {
    hero(39).isSharded = false;
    hero(39).priceShards = 0;
    hero(39).priceShardsHave = 4;
    hero(39).isBought = true;
    shardHero(13, 3, true);
    openAltar();
    EXPECT_FALSE(shown(slotPath(39)));
    object(slotPath(39) + "/Pick").getComponent<Toggle>()->isOn = true;  // picked before it was hidden
    ASSERT_TRUE(pick(13));
    EXPECT_EQ(altar().chestsCount, 2);
    EXPECT_EQ(altar().HaveOrShards(1), 0);  // slot 1 is hero 39's
    altar().ConvertShards();
    EXPECT_TRUE(hero(39).isBought);
    // The skipped hero can still draw shards from the chests of hero 13, so only its own 4 are
    // certain.
    EXPECT_EQ(hero(39).priceShardsHave, 4 + shardsWon(39));
}

}  // namespace
}  // namespace tenfold::testing
