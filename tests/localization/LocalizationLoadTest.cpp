// A scene without the localization resource leaves an empty table, which does not count as loaded:
// the next scene with the resource loads it (an empty table used to block it for the process).
#include <gtest/gtest.h>

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold::testing {
namespace {

TEST(LocalizationLoad, AnEmptyTableOfASceneWithoutTheResourceDoesNotBlockTheNextScene) {
    Runtime rt;
    rt.createObject("Bare").addComponent<LocalizationManager>();
    rt.runFor(0.05, 60);
    EXPECT_EQ(LocalizationManager::GetTranslate(rt, "Hello"), "Hello");

    auto table = std::make_shared<LocalizationTable>();
    table->addResource(
        "<Keys><Key Name=\"Hello\"><Translates><T>Hi</T><T>Привет</T></Translates></Key></Keys>", "test.xml");
    SceneObject& next = rt.createObject("WithResource", nullptr, false);
    next.addComponent<LocalizationManager>().textFile = table;
    next.setActive(true);
    rt.runFor(0.05, 60);
    EXPECT_EQ(LocalizationManager::GetTranslate(rt, "Hello"), "Hi");

    SceneObject& later = rt.createObject("Later", nullptr, false);
    later.addComponent<LocalizationManager>();
    later.setActive(true);
    EXPECT_EQ(LocalizationManager::GetTranslate(rt, "Hello"), "Hi") << "a loaded table stays";
}

}  // namespace
}  // namespace tenfold::testing
