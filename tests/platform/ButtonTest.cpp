// Button listeners: kept for the button's life or until their connection goes; copies start bare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

TEST(Button, ListenersStayOrLeaveWithTheirConnection) {
    Runtime rt;
    Button& button = rt.createObject("Button").addComponent<Button>();
    std::vector<std::string> heard;
    button.addListener([&] { heard.push_back("kept"); });
    Connection removable = button.listen([&] { heard.push_back("removable"); });
    Connection later;
    {
        Connection dropped = button.listen([&] { heard.push_back("dropped"); });
    }
    ASSERT_TRUE(button.press());
    EXPECT_EQ(heard, (std::vector<std::string>{"kept", "removable"}));

    heard.clear();
    removable.disconnect();
    ASSERT_TRUE(button.press());
    EXPECT_EQ(heard, (std::vector<std::string>{"kept"}));

    // A listener removed by an earlier one in the same press is not called any more.
    heard.clear();
    Connection victim;
    button.addListener([&] { victim.disconnect(); });
    victim = button.listen([&] { heard.push_back("victim"); });
    ASSERT_TRUE(button.press());
    EXPECT_EQ(heard, (std::vector<std::string>{"kept"}));

    button.interactable = false;
    EXPECT_FALSE(button.press());
}

TEST(Button, ACopyHasNoListenersAndAListenerMayUnloadTheButtonsScene) {
    Runtime rt;
    rt.setSceneBuilder(
        [](Runtime&, int, SceneObject& root) { root.addChild("Button").addComponent<Button>(); });
    rt.loadScene(1);
    Button& button = *rt.find("Button")->getComponent<Button>();
    int presses = 0;
    button.addListener([&] { ++presses; });
    Button& copy = *rt.instantiate(button.object(), rt.sceneRoot()).getComponent<Button>();
    ASSERT_TRUE(copy.press());
    EXPECT_EQ(presses, 0);

    button.addListener([&] { rt.loadScene(1); });  // outside a frame the scene is replaced at once
    button.addListener([&] { ++presses; });        // gone with the button: never called
    ASSERT_TRUE(button.press());
    EXPECT_EQ(presses, 1);
    EXPECT_NE(rt.find("Button"), nullptr);
}

}  // namespace
}  // namespace tenfold
