// A press on a purse chip of the entity currencies explains it in one line under the purse, in the
// player's language; a second press or five seconds hide it, and each chip has its own line.
#include <gtest/gtest.h>

#include <string>

#include "comfort/ComfortWorld.h"

namespace tenfold {
namespace {

using testsupport::ComfortGame;

constexpr const char* kBubble = "Canvas/CurrencyHint/Bubble";

std::string press(const std::string& path) {
    return "{\"press\": \"" + path + "\"}\n";
}

TEST(CurrencyHint, EachEntityChipExplainsItsCurrencyOnAPress) {
    ComfortGame game("tenfold-currency-hint");
    ASSERT_EQ(game.play("{\"wait\": 2}\n"), "");
    EXPECT_FALSE(game.shown(kBubble));
    EXPECT_EQ(game.label("Canvas/Top/EntitieCaption"), "Relics");
    EXPECT_EQ(game.label("Canvas/Top/EntitiesMainCaption"), "Entities");

    ASSERT_EQ(game.play(press("Canvas/Top/EntitiesInactiveChip")), "");
    ASSERT_TRUE(game.shown(kBubble));
    const std::string collected = game.label(std::string(kBubble) + "/Text");
    EXPECT_NE(collected.find("elevation"), std::string::npos) << collected;

    ASSERT_EQ(game.play(press("Canvas/Top/EntitiesMainChip")), "");
    const std::string entities = game.label(std::string(kBubble) + "/Text");
    EXPECT_NE(entities, collected);
    ASSERT_EQ(game.play(press("Canvas/Top/EntitiesMainChip")), "");
    EXPECT_FALSE(game.shown(kBubble)) << "a second press on the same chip hides it";

    ASSERT_EQ(game.play(press("Canvas/Top/EntitieChip") + "{\"wait\": 4.5}"), "");
    EXPECT_TRUE(game.shown(kBubble));
    ASSERT_EQ(game.play("{\"wait\": 1}"), "");
    EXPECT_FALSE(game.shown(kBubble)) << "gone after five seconds";
}

}  // namespace
}  // namespace tenfold
