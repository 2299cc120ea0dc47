// The loader's choice: the tutorial on a first start (no "isFirstStart", or 1), the main game once
// the tutorial was finished (0); its progress bar runs while the scene loads.
#include <gtest/gtest.h>

#include "navigation/SceneLoading.h"
#include "platform/PrefStore.h"
#include "training/TutorialSession.h"

namespace tenfold::testing {
namespace {

// SceneFor returns the scene number and reports through its second argument whether this is a
// first start. A missing flag counts as 1; other values than 1, such as 7, lead to the main game
// just as 0 does.
TEST(SceneChoice, TheStoredFlagChoosesTheTutorialOrTheMainGame) {
    struct Case {
        // An empty value means the key is not written to the store at all, which differs from a
        // stored 0.
        std::optional<int> stored;
        int scene;
        bool first;
    };
    for (const Case& c :
         {Case{std::nullopt, 2, true}, Case{1, 2, true}, Case{0, 1, false}, Case{7, 1, false}}) {
        MemoryPrefStore store;
        if (c.stored) store.setInt("isFirstStart", *c.stored);
        bool first = false;
        EXPECT_EQ(SceneLoading::SceneFor(store, first), c.scene) << c.stored.value_or(-1);
        EXPECT_EQ(first, c.first);
    }
}

TEST(SceneChoice, AFirstStartShowsTheLoaderThenTheTutorialAndALaterStartTheGame) {
    TutorialSession game;
    ASSERT_TRUE(game.session);
    EXPECT_EQ(game.rt().activeScene(), 0);
    auto* bar = game.rt().find("Canvas/Progress")->getComponent<Slider>();
    std::vector<float> progress;
    for (int i = 0; i < 6 && game.rt().activeScene() == 0; ++i) {
        game.wait(1.0 / 60);
        // The scene is checked again after the frame because that frame may have ended the load,
        // and the bar belongs to the loader's scene.
        if (game.rt().activeScene() == 0) progress.push_back(bar->value);
    }
    ASSERT_GE(progress.size(), 2u);
    EXPECT_LT(progress.front(), progress.back());
    // On the second sampled frame the load stands at 0.3, which the bar shows as about 0.33.
    // Dividing by 0.9 makes the bar full when the load reaches 0.9.
    EXPECT_FLOAT_EQ(progress[1], 0.3f / 0.9f) << "the bar is the load's progress over 0.9";
    EXPECT_EQ(game.rt().activeScene(), 2);

    // The flag is stored before the restart and survives it, so the loader picks scene 1 this
    // time.
    game.rt().prefs().setInt("isFirstStart", 0);
    std::string error;
    ASSERT_TRUE(game.session->restart(error)) << error;
    EXPECT_EQ(game.rt().activeScene(), 0);
    game.wait(0.5);
    EXPECT_EQ(game.rt().activeScene(), 1);
}

TEST(SceneChoice, TheStateOfAFreshStartShowsTheTutorial) {
    TutorialSession game;
    ASSERT_TRUE(game.session);
    game.wait(2);
    std::string printed;
    // The state step hands its JSON to the runner's output, so the line is caught here and parsed
    // below.
    game.runner->output = [&](const std::string& line) { printed = line; };
    ASSERT_EQ(game.run("{\"state\": true}"), "");
    const auto state = nlohmann::json::parse(printed);
    EXPECT_EQ(state["scene"], 2);
    EXPECT_EQ(state["tutorial"]["kills"], 0);
    EXPECT_EQ(state["tutorial"]["hints"], nlohmann::json::array({"Canvas/Hints/TryToHit"}));
    EXPECT_EQ(state["language"], 0);
}

}  // namespace
}  // namespace tenfold::testing
