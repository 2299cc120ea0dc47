/*
 * Tests the admin buttons for currency, Simon and the paid heroes, and whether the developer
 * panels belong to the build. The AdminPanel fixture opens a session on the source tree's content,
 * and its tests call AdminAddMoney directly, then compare the game state with the stored levels.
 * The two DeveloperPanels tests open their own sessions and complement each other:
 * developerPanelsBuilt() decides which one runs and which is skipped.
 */
#include <gtest/gtest.h>

#include "admin/AdminAddMoney.h"
#include "admin/DeveloperPanels.h"
#include "combat/Damage.h"
#include "core/CoreModule.h"
#include "core/DamageValues.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "online/CloudSaveTest.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"
#include "scenes/SceneCatalog.h"

namespace tenfold::testing {
namespace {

class AdminPanel : public ::testing::Test {
protected:
    void SetUp() override {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        rt().runFor(2.0);  // the store is read
        // Added by hand and not through a layout, so these tests also run in a build whose factory
        // doesn't know AdminAddMoney.
        admin = &rt().createObject("Admin").addComponent<AdminAddMoney>();
        rt().frame(1.0 / 60);
    }
    Runtime& rt() { return session->runtime(); }
    GameInfo& game() { return gameContext(rt()).get<GameInfo>(); }
    // Runs one frame before reading. The default of -1 marks a missing key, so a level that was
    // never stored can't pass for a real one.
    std::int32_t storedLevel(std::size_t slot) {
        rt().frame(1.0 / 60);
        return rt().prefs().getInt(storeKeyOf("lvlNow", game().Heroes[slot].id), -1);
    }

    std::unique_ptr<GameSession> session;
    AdminAddMoney* admin = nullptr;
};

TEST_F(AdminPanel, EachButtonAddsItsCurrencyAndEveryPressSaves) {
    struct Case {
        int id;
        // Points to the Money field that should grow; null means that none should.
        SafeBigInt Money::*currency;
        BigNum added;
    };
    const BigNum silverGrant = *BigNum::parse("1" + std::string(300, '0'));
    // Id 7 has no currency: its null pointer matches no field, so all amounts must stay the same,
    // yet the press is still expected to save.
    for (const Case& c : {Case{0, &Money::silver, silverGrant}, Case{1, &Money::entities, BigNum(10000)},
                          Case{2, &Money::gold, BigNum(1000)}, Case{3, &Money::ether, BigNum(1000)},
                          Case{4, &Money::ore, BigNum(1000)}, Case{7, nullptr, BigNum(0)}}) {
        const Money before = game().money;
        // A change nobody saved yet: the press must save it.
        Hero h = game().Heroes[2];
        h.lvlNow += 1;
        game().Heroes[2] = h;
        admin->AddMoney(c.id);
        // Checks the other fields as well as the granted one, so a grant that lands in a similarly
        // named field, such as entitie for entities, fails the test.
        for (auto field : {&Money::gold, &Money::ore, &Money::silver, &Money::entitie, &Money::ether,
                           &Money::entities, &Money::entitiesInactive}) {
            const BigNum expected =
                static_cast<BigNum>(before.*field) + (field == c.currency ? c.added : BigNum(0));
            EXPECT_EQ(static_cast<BigNum>(game().money.*field), expected) << "id " << c.id;
        }
        // The level was raised by one in memory just before the press, so the stored value matches
        // only if it was written since.
        EXPECT_EQ(storedLevel(2), game().Heroes[2].lvlNow) << "id " << c.id;
    }
    EXPECT_FALSE(rt().log().contains("у него косяк"));
}

TEST_F(AdminPanel, SimonGainsAThousandLevelsBelowLevel14001) {
    // Covers both sides of the limit: 14000 still gains and ends at 15000, while 14001 stays. In
    // that second case the store must show 14001 too, although the press adds no levels.
    for (auto [from, to] : {std::pair{14000, 15000}, std::pair{14001, 14001}, std::pair{0, 1000}}) {
        Hero h = game().Heroes[1];
        h.lvlNow = from;
        game().Heroes[1] = h;
        admin->AddSimon();
        EXPECT_EQ(game().Heroes[1].lvlNow, to) << from;
        EXPECT_EQ(storedLevel(1), to) << from;
    }
}

TEST_F(AdminPanel, OpeningThePaidHeroesKeepsTheOwnedOnesLevelsAndRecountsTheDamage) {
    for (const bool dragons : {true, false}) {
        // Dragons take slots 52 to 54 and gods 55 to 57. Only the first of each three is made
        // owned beforehand.
        const std::size_t first = dragons ? 52 : 55;
        Hero owned = game().Heroes[first];
        // A level other than 1 is needed here, so that a press resetting owned heroes to their
        // first level would be noticed.
        owned.lvlNow = 40;
        owned.isBoughtDonate = true;
        game().Heroes[first] = owned;
        // Brings the total up to date with the level 40 hero, so that the later rise can only come
        // from the press.
        RecountDPS(rt());
        const BigNum before = rt().statics<DamageValues>().DPS;

        dragons ? admin->OpenDragons() : admin->OpenGods();

        EXPECT_EQ(game().Heroes[first].lvlNow, 40);
        for (std::size_t slot = first; slot < first + 3; ++slot) {
            EXPECT_TRUE(game().Heroes[slot].isBoughtDonate) << slot;
            EXPECT_GE(game().Heroes[slot].lvlNow, 1) << slot;
            EXPECT_EQ(storedLevel(slot), game().Heroes[slot].lvlNow) << slot;
        }
        const BigNum shown = rt().statics<DamageValues>().DPS;
        EXPECT_GT(shown, before) << "the new heroes fight at once";
        // shown was read before this recount, so equality proves that the press had already
        // refreshed the total by itself.
        EXPECT_EQ(shown, RecountDPS(rt()));
    }
}

TEST(DeveloperPanels, TheBuildOfThePlayCommandCannotShowThem) {
    if (developerPanelsBuilt()) GTEST_SKIP() << "a developer build";
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    std::string error;
    auto session = GameSession::open(o, error);
    ASSERT_TRUE(session) << error;
    Runtime& rt = session->runtime();
    const auto& factory = *rt.statics<scenes::LoadedContent>().components;
    EXPECT_EQ(factory.kind("AdminAddMoney"), nullptr);
    EXPECT_EQ(factory.kind("CloudSaveTest"), nullptr);
    EXPECT_EQ(rt.findComponent<AdminAddMoney>(), nullptr);
    EXPECT_EQ(rt.findComponent<CloudSaveTest>(), nullptr);
    // Fatal on purpose, since the next line dereferences the result. The Developer object itself
    // is expected to exist, only without children.
    ASSERT_NE(rt.find("Canvas/Developer"), nullptr);
    EXPECT_TRUE(rt.find("Canvas/Developer")->children().empty());
}

TEST(DeveloperPanels, ADeveloperBuildOpensThemFromTheDevButton) {
    if (!developerPanelsBuilt()) GTEST_SKIP() << "built without TENFOLD_DEVELOPER_PANELS";
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    std::string error;
    auto session = GameSession::open(o, error);
    ASSERT_TRUE(session) << error;
    Runtime& rt = session->runtime();
    rt.runFor(2.0);
    // Gives false for a missing path, an object without a Button or a press the button refuses,
    // and runs a frame in each case so the effects can settle.
    const auto press = [&rt](const std::string& path) {
        Button* b = rt.find(path) ? rt.find(path)->getComponent<Button>() : nullptr;
        const bool pressed = b && b->press();
        rt.frame(1.0 / 60);
        return pressed;
    };
    const BigNum gold = gameContext(rt).get<GameInfo>().money.gold;
    // This refused press matters for the sum below: had it gone through, the gold would be up by
    // 2000 and not 1000.
    EXPECT_FALSE(press("Canvas/Developer/Panel/Gold")) << "hidden until the DEV button";
    ASSERT_TRUE(press("Canvas/Developer/Open"));
    ASSERT_TRUE(press("Canvas/Developer/Panel/Gold"));
    EXPECT_EQ(static_cast<BigNum>(gameContext(rt).get<GameInfo>().money.gold), gold + BigNum(1000));
    ASSERT_TRUE(press("Canvas/Developer/Panel/CloudSave"));
    const Label* line = rt.find("Canvas/Developer/Panel/DebugText")->getComponent<Label>();
    EXPECT_EQ(line->text, "NotAuthenticated");
    ASSERT_TRUE(press("Canvas/Developer/Panel/Close"));
    EXPECT_FALSE(rt.find("Canvas/Developer/Panel")->activeSelf());
}

}  // namespace
}  // namespace tenfold::testing
