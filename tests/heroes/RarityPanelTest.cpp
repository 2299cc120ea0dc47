// The rarity panel of the hero sheet and the rarity reward panel in the main game: prices,
// currencies and texts, the raise and what follows it, the candidates and the single pick.
#include "HeroListFixture.h"
#include "core/CoreModule.h"
#include "core/RarityRewards.h"
#include "heroes/HeroRarity.h"
#include "heroes/Rarity.h"

namespace tenfold::testing {
namespace {

class RarityPanelTest : public HeroListFixture {
public:
    static constexpr const char* kRarity = "Canvas/Panels/Heroes/Sheet/RarityPanel";
    static constexpr const char* kReward = "Canvas/RarityReward/Window";

    void SetUp() override {
        HeroListFixture::SetUp();
        start();
        setCurrency(&Money::silver, BigNum(1000));
    }
    // The sheet of a hero with its rarity panel open, as the sheet's button opens it.
    void openRarity(std::size_t slot, std::int32_t rarity) {
        hero(slot).lvlNow = 10;
        hero(slot).rarity = rarity;
        game().MaxLvlUpdate();
        game().RarityPale();
        openList();
        object(std::string(kPanel) + "/Sheet").setActive(true);
        sheet().UpdateHeroInfo(static_cast<std::int32_t>(slot));
        press(std::string(kPanel) + "/Sheet/RarityButton");  // already open from the last case or not
        rt().frame(1.0 / 60);
    }
    std::string part(const std::string& p) { return text(std::string(kRarity) + "/" + p); }
    Image& priceIcon() { return *object(std::string(kRarity) + "/Raise/PriceIcon").getComponent<Image>(); }
    bool raise() { return press(std::string(kRarity) + "/Raise"); }
    Rarity& reward() { return *object(kReward).getComponent<Rarity>(); }
    std::int32_t storedRarity(std::size_t slot) {
        return rt().prefs().getInt(storeKeyOf("rarity", hero(slot).id), -1);
    }
};

TEST_F(RarityPanelTest, ShowsThePriceAndCurrencyOfTheNextRarity) {
    struct Case {
        std::int32_t rarity;
        const char* price;
        const char* icon;
        const char* now;
        const char* next;
    };
    const Case cases[] = {{0, "25", "icon/gold", "Common", "Recruit"},
                          {54, "700", "icon/gold", "Overlord 10", "Lord"},
                          {55, "700", "icon/ether", "Lord", "Lord 2"}};
    for (const Case& c : cases) {
        openRarity(1, c.rarity);
        EXPECT_EQ(part("Raise/Caption"), "Raise") << c.rarity;
        EXPECT_EQ(part("Raise/Price"), c.price) << c.rarity;
        EXPECT_EQ(priceIcon().picture, c.icon) << c.rarity;
        EXPECT_EQ(priceIcon().color.a, 1.0f);
        EXPECT_EQ(part("NowRank"), c.now);
        EXPECT_EQ(part("NextRank"), c.next);
    }
    // At the top: the two texts and no price icon; the button is greyed.
    openRarity(1, 64);
    EXPECT_EQ(part("Raise/Caption"), "Top rarity");
    EXPECT_EQ(part("Raise/Price"), "Max");
    EXPECT_TRUE(priceIcon().picture.empty());
    EXPECT_EQ(priceIcon().color.a, 0.0f);
    EXPECT_FALSE(raise());
}

TEST_F(RarityPanelTest, ARaisePaysItsCurrencyAndTheCapDamageFrameAndStoreFollowAtOnce) {
    struct Case {
        std::int32_t from;
        SafeBigInt Money::*currency;
        long price;
    };
    const Case cases[] = {{4, &Money::gold, 200}, {44, &Money::gold, 750}, {55, &Money::ether, 700}};
    for (const Case& c : cases) {
        setCurrency(&Money::gold, BigNum(1000));
        setCurrency(&Money::ether, BigNum(1000));
        openRarity(1, c.from);
        const BigNum dpsBefore = Damage::values(rt()).DPS;
        ASSERT_TRUE(raise()) << c.from;
        EXPECT_EQ(hero(1).rarity, c.from + 1);
        EXPECT_EQ(static_cast<BigNum>(game().money.*c.currency), BigNum(1000 - c.price)) << c.from;
        EXPECT_EQ(hero(1).lvlMax, GameInfo::RarityLvlMax(c.from + 1));
        EXPECT_GT(Damage::values(rt()).DPS, dpsBefore) << "the damage was not recounted";
        EXPECT_EQ(storedRarity(1), c.from + 1) << "the raise was not saved";
        EXPECT_EQ(object(std::string(kPanel) + "/Sheet/Frame").getComponent<Image>()->picture, hero(1).pale);
    }
    // Short of the price: nothing changes.
    setCurrency(&Money::gold, BigNum(199));
    openRarity(1, 4);
    EXPECT_FALSE(raise()) << "the button is not greyed";
    object(kRarity).getComponent<HeroRarity>()->RarityUpgrade();
    EXPECT_EQ(hero(1).rarity, 4);
    EXPECT_EQ(gold(), BigNum(199));
}

TEST_F(RarityPanelTest, TheRewardOffersOnlyOwnedHeroesARaiseCanStillReach) {
    const std::size_t last = game().Heroes.size() - 1;
    for (std::size_t slot : {std::size_t{0}, std::size_t{5}, last}) hero(slot).lvlNow = 10;
    hero(5).rarity = 64;  // a step would take it to 65, where its rarity factor is 0
    hero(2).lvlNow = 3;
    hero(2).rarity = 3;
    hero(1).lvlNow = 3;
    hero(1).rarity = 1;
    hero(6).rarity = 0;  // not owned
    game().RarityPale();
    ASSERT_TRUE(rt().statics<RarityRewards>().OfferFreeStep());
    rt().frame(1.0 / 60);
    ASSERT_TRUE(shown(kReward));
    ASSERT_EQ(reward().rars.size(), 2u);
    EXPECT_EQ(reward().rars[0].id, 1);
    EXPECT_EQ(reward().rars[1].id, 2);
    EXPECT_EQ(text(std::string(kReward) + "/Box/Hero0/Rank"), "Recruit");
    EXPECT_EQ(text(std::string(kReward) + "/Box/Hero1/Rank"), "Guardian");
    // The third slot has no hero: the placeholder and a blank rank.
    EXPECT_EQ(text(std::string(kReward) + "/Box/Hero2/Rank"), " ");
    EXPECT_EQ(object(std::string(kReward) + "/Box/Hero2/Icon").getComponent<Image>()->picture, "ui/lock");
    EXPECT_EQ(object(std::string(kReward) + "/Box/Hero0/Icon").getComponent<Image>()->picture, hero(1).icon);
}

TEST_F(RarityPanelTest, OnePickRaisesOneHeroOnceThenThePanelCloses) {
    setCurrency(&Money::gold, BigNum(5));
    hero(1).lvlNow = 3;
    hero(2).lvlNow = 3;
    hero(2).rarity = 2;
    rt().statics<RarityRewards>().OfferFreeStep();
    rt().frame(1.0 / 60);
    const BigNum dpsBefore = Damage::values(rt()).DPS;
    ASSERT_TRUE(press(std::string(kReward) + "/Box/Hero0"));
    EXPECT_EQ(hero(1).rarity, 1);
    EXPECT_EQ(hero(1).lvlMax, GameInfo::RarityLvlMax(1));
    EXPECT_GT(Damage::values(rt()).DPS, dpsBefore);
    EXPECT_EQ(storedRarity(1), 1);
    EXPECT_FALSE(shown(kReward));
    // The list is gone with the pick: a second press grants nothing.
    reward().UpgradeRarity(0);
    reward().UpgradeRarity(1);
    EXPECT_EQ(hero(1).rarity, 1);
    EXPECT_EQ(hero(2).rarity, 2);
}

TEST_F(RarityPanelTest, APickChecksTheRarityAgainAtThePress) {
    hero(1).lvlNow = 3;
    hero(1).rarity = 63;
    rt().statics<RarityRewards>().OfferFreeStep();
    rt().frame(1.0 / 60);
    ASSERT_EQ(reward().rars.size(), 1u);
    hero(1).rarity = 64;  // raised on the sheet while the panel was open
    ASSERT_TRUE(press(std::string(kReward) + "/Box/Hero0"));
    EXPECT_EQ(hero(1).rarity, 64);
}

}  // namespace
}  // namespace tenfold::testing
