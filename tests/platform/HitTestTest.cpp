/*
 * Checks which object a screen point hits and what a tap there does, first on small hand-built
 * trees and then in the game's main scene. hitTest only finds the object, while tapAt also moves
 * the pointer and works the button or toggle it lands on. The hand-built fixture logs the names of
 * pressed buttons, so a test can tell an object that was hit from one that reacted. The main-scene
 * fixture feeds JSON steps to the scenario runner and reads the press counter back from the game
 * state.
 */
#include "platform/HitTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "devtools/GameState.h"
#include "devtools/ScenarioRunner.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold {
namespace {

// A hand-built screen: objects with rects in reference units and the widgets a test gives them.
class HitTestTest : public ::testing::Test {
protected:
    SceneObject& object(const std::string& name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject& o = rt.createObject(name, parent);
        o.rect = rect;
        return o;
    }
    SceneObject& button(const std::string& name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject& o = object(name, rect, parent);
        // The listener refers to the object it hangs on and reads the name at the time of the
        // press.
        o.addComponent<Button>().addListener([this, &o] { pressed.push_back(o.name()); });
        return o;
    }
    SceneObject& image(const std::string& name, Rect rect, bool raycast, SceneObject* parent = nullptr) {
        SceneObject& o = object(name, rect, parent);
        o.addComponent<Image>().raycastTarget = raycast;
        return o;
    }
    // No hit becomes an empty string, so a table of cases can compare names without handling null.
    std::string at(float x, float y) {
        SceneObject* hit = hitTest(rt, x, y);
        return hit ? hit->name() : "";
    }

    Runtime rt;
    std::vector<std::string> pressed;
};

TEST_F(HitTestTest, TheTopmostObjectThatCatchesTapsWinsInDrawOrder) {
    SceneObject& back = button("Back", {0, 0, 540, 960});
    SceneObject& card = button("Card", {100, 100, 200, 200}, &back);  // a child, drawn over its parent
    object("Caption", {0, 0, 200, 50}, &card).addComponent<Label>().text = "a label takes no taps";
    image("Picture", {0, 150, 200, 50}, false, &card);  // nor does an image that is no raycast target
    button("Later", {250, 250, 100, 100});              // a later sibling, drawn over Back and Card

    // Child rects are relative to the parent: Picture covers 100..300 by 250..300 on the screen,
    // so 150,260 falls through it to Card, and 150,120 falls through Caption likewise. 260,260
    // lies in both Card and Later, and the later sibling wins.
    const struct {
        float x, y;
        const char* expected;
    } cases[] = {
        {10, 10, "Back"},          {150, 120, "Card"}, {150, 260, "Card"}, {260, 260, "Later"},
        {299.9f, 299.9f, "Later"}, {100, 100, "Card"}, {300, 150, "Back"},  // a rect holds its left and
        {99.9f, 150, "Back"},      {540, 10, ""},      {-1, 10, ""},        // top edge, not its right one
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(HitTestTest, RaycastImagesSwallowTapsAndHiddenOnesDoNot) {
    button("Fight", {0, 0, 540, 960});
    SceneObject& panel = image("Panel", {0, 400, 540, 400}, true);
    // The panel starts at y 400, so this button covers y 410 to 458 on the screen, and 500,430
    // hits it.
    button("Close", {480, 10, 48, 48}, &panel);
    EXPECT_EQ(at(270, 600), "Panel");
    EXPECT_EQ(at(500, 430), "Close");
    EXPECT_EQ(at(270, 300), "Fight");

    // The panel is returned as the object hit although it has nothing to press; the log shows that
    // Fight beneath stayed untouched.
    EXPECT_EQ(tapAt(rt, 270, 600), &panel);
    EXPECT_TRUE(pressed.empty()) << "the tap went through the panel";

    panel.getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(at(270, 600), "Fight") << "a disabled image still blocks";
    panel.getComponent<Image>()->setEnabled(true);
    panel.setActive(false);
    EXPECT_EQ(at(270, 600), "Fight");
    EXPECT_EQ(at(500, 430), "Fight") << "the button of a hidden panel still catches taps";

    panel.setActive(true);
    panel.destroy();  // an object marked for destruction is gone from the screen at once
    EXPECT_EQ(at(270, 600), "Fight");
}

TEST_F(HitTestTest, AGreyedButtonTakesTheTapAndDoesNothing) {
    button("Fight", {0, 0, 540, 960});
    button("Buy", {100, 100, 100, 50}).getComponent<Button>()->interactable = false;
    // Fight lies beneath and would be logged if a greyed button let the tap through.
    EXPECT_EQ(tapAt(rt, 150, 120)->name(), "Buy");
    EXPECT_TRUE(pressed.empty());
}

TEST_F(HitTestTest, ATapMovesThePointerPressesTheButtonAndSwitchesTheToggle) {
    button("Fight", {0, 0, 540, 960});
    SceneObject& sound = object("Sound", {20, 20, 100, 40});
    Toggle& toggle = sound.addComponent<Toggle>();
    EXPECT_EQ(tapAt(rt, 300, 500)->name(), "Fight");
    EXPECT_EQ(pressed, std::vector<std::string>{"Fight"});
    EXPECT_EQ(rt.pointer().x, 300);
    EXPECT_EQ(rt.pointer().y, 500);
    // Fight fills the screen under the toggle too, so the unchanged count of presses proves that
    // the toggle kept the tap to itself.
    tapAt(rt, 30, 30);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(tapAt(rt, 600, 30), nullptr);  // off the screen: nothing, and nothing pressed
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(HitTestTest, ScrolledRowsMoveAndAreClippedToTheirList) {
    image("Back", {0, 0, 540, 960}, true);
    SceneObject& list = object("List", {0, 100, 540, 200});
    list.addComponent<ScrollView>().spacing = 10;
    // All rows get the same rect because the scroll view stacks them. With height 80 and spacing
    // 10 they start 90 apart: row 0 covers y 100 to 180, row 1 190 to 270 and row 2 280 to 360,
    // while the list ends at 300.
    for (int i = 0; i < 4; ++i) button("Row" + std::to_string(i), {0, 0, 540, 80}, &list);

    EXPECT_EQ(at(10, 110), "Row0");
    EXPECT_EQ(at(10, 185), "List") << "the spacing between rows belongs to the list";
    EXPECT_EQ(at(10, 195), "Row1");
    EXPECT_EQ(at(10, 310), "Back") << "row 2 reaches below the list, where it is not drawn";

    // 90 is exactly one row and its spacing, so each row takes the place of the one before: row 3
    // now starts at 280 and row 0 covers 10 to 90, above the list. The new offset counts without a
    // frame in between.
    list.getComponent<ScrollView>()->scroll = 90;
    EXPECT_EQ(at(10, 110), "Row1");
    EXPECT_EQ(at(10, 290), "Row3");
    EXPECT_EQ(at(10, 50), "Back") << "row 0, scrolled above the list, is not drawn";
}

TEST_F(HitTestTest, ObjectsKeptAcrossScenesAreDrawnAndHitOverTheScene) {
    button("Fight", {0, 0, 540, 960});
    SceneObject& wait = object("WaitScreen", {0, 0, 540, 960});
    wait.addComponent<Image>().raycastTarget = true;
    // Frame hooks visit kept objects before the scene's, but on the screen they lie on top, so hit
    // testing must not take the visiting order for the draw order.
    rt.dontDestroyOnLoad(wait);
    EXPECT_EQ(at(270, 480), "WaitScreen");
}

// The main game's own screen, through the scenario runner's tap step.
class MainScreenTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        std::string error;
        // The assertion below leaves SetUp before a null session could be dereferenced for the
        // runner.
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        runner = std::make_unique<devtools::ScenarioRunner>(*session);
        run("{\"wait\": 2}");
    }
    // Takes one JSON step per line; a failing step is reported but does not end the test.
    void run(const std::string& lines) {
        std::istringstream in(lines);
        std::string error;
        EXPECT_TRUE(runner->runStream(in, error)) << error;
    }
    // The counter is stored as text, hence the comparisons with strings. It adds up over the whole
    // test, so an unchanged value means that the latest taps did not reach the fight.
    std::string taps() {
        return devtools::stateToJson(session->runtime())["achievements"]["counters"]["press"]
            .get<std::string>();
    }
    Runtime& rt() { return session->runtime(); }

    // Members are destroyed in reverse order, so the runner goes before the session it was built
    // on.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<devtools::ScenarioRunner> runner;
};

TEST_F(MainScreenTapTest, TapsLandOnTheFightUnlessAWindowCoversIt) {
    EXPECT_EQ(hitTest(rt(), 270, 480), rt().find("Canvas/Fight/TapArea"));
    run("{\"tap\": 3}");
    EXPECT_EQ(taps(), "3");

    // The heroes panel lies over the middle of the fight: its list takes the taps.
    run("{\"press\": \"Canvas/Tabs/Heroes\"}\n{\"tap\": 3}");
    EXPECT_EQ(taps(), "3");
    // The two taps after closing the panel count again: 3 + 2 = 5.
    run("{\"press\": \"Canvas/Panels/Heroes/Close\"}\n{\"tap\": 2}");
    EXPECT_EQ(taps(), "5");

    // A raycast-blocking screen over everything: the wait screen.
    rt().find("Canvas/WaitScreen")->setActive(true);
    EXPECT_EQ(hitTest(rt(), 270, 480), rt().find("Canvas/WaitScreen"));
    run("{\"tap\": 4}");
    EXPECT_EQ(taps(), "5");
    rt().find("Canvas/WaitScreen")->setActive(false);

    // Without the fight on screen the taps land nowhere, not on what lies beneath.
    rt().find("Canvas/Fight")->setActive(false);
    run("{\"tap\": 2}");
    EXPECT_EQ(taps(), "5");
}

}  // namespace
}  // namespace tenfold
