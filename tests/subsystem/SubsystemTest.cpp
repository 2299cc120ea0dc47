// A subsystem added as every one is, its folder (probe/) and one line (CMakeLists.txt beside this),
// reaches the game without a line in any shared file: its content is read, its manager created, its
// save section saved and loaded and its values shown by `state`.
#include <gtest/gtest.h>

#include <fstream>

#include "core/ContentError.h"
#include "devtools/GameState.h"
#include "probe/ProbeCounter.h"
#include "scenes/GameModules.h"
#include "support/ContentCopy.h"
#include "support/GameFixture.h"

namespace tenfold::testing {
namespace {

using Subsystem = testsupport::ContentCopy;

testsupport::GameSetup on(const GameContent& content) {
    testsupport::GameSetup s;
    s.content = &content;
    return s;
}

TEST_F(Subsystem, AFolderAndOneLineBringItsContentManagerSaveAndState) {
    std::ofstream(dir / "probe.json") << R"({"start": 7})";
    const GameContent content = loadGameContent(dir.string());
    ASSERT_EQ(std::string(gameModules().back()->name()), "probe");
    EXPECT_EQ(content.find<ProbeSettings>()->start, 7);

    testsupport::GameWorld game(on(content));
    game.save->LoadGame();
    ProbeCounter* counter = gameContext(game.rt).find<ProbeCounter>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(&counter->object(), &game.info->object());
    EXPECT_EQ(game.rt.statics<SaveCatalog>().sections().back()->name(), "probe");
    EXPECT_EQ(counter->count, 7);  // a new game starts from its content

    counter->count = 12;
    const nlohmann::json state = devtools::stateToJson(game.rt);
    EXPECT_EQ(state["probe"], (nlohmann::json{{"count", 12}, {"even", true}}));
    game.save->SaveGame();
    EXPECT_EQ(game.store().getInt("probeCount", 0), 12);

    auto later = game.reopen(TimeSpan::seconds(60), on(content));
    later->save->LoadGame();
    EXPECT_EQ(gameContext(later->rt).get<ProbeCounter>().count, 12);
}

TEST_F(Subsystem, WithoutItsContentTheGameDoesNotStart) {
    try {
        loadGameContent(dir.string());
        FAIL() << "the content loaded without probe.json";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("probe.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tenfold::testing
