// A Ref reads as null once its target is destroyed: at the end of the frame that destroyed it, or
// when the scene holding it unloads.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

// Serves as the holder of references and, in the first test, as a component on the target that can
// schedule a call.
class Holder : public Component {
public:
    Ref<SceneObject> target;
    Ref<Label> label;
};

TEST(Ref, ClearsWhenItsTargetIsDestroyedAtTheEndOfTheFrame) {
    Runtime rt;
    SceneObject& target = rt.createObject("Target");
    Label& label = target.addComponent<Label>();
    Holder& holder = rt.createObject("Holder").addComponent<Holder>();
    holder.target = &target;
    holder.label = &label;
    EXPECT_EQ(holder.target.get(), &target);
    EXPECT_EQ(holder.label->text, "");

    // Destroying from a scheduled call puts destroy() inside the frame, where the target must stay
    // readable until the end.
    target.addComponent<Holder>().scheduleOnce("Destroy", 0.0, [&] {
        target.destroy();
        EXPECT_EQ(holder.target.get(), &target) << "the object stands until the frame ends";
    });
    rt.frame(0.1);
    EXPECT_EQ(holder.target.get(), nullptr);
    // The label was never destroyed directly; it goes with the object it sits on.
    EXPECT_EQ(holder.label.get(), nullptr);
    EXPECT_FALSE(holder.label);
    EXPECT_EQ(Ref<Holder>().get(), nullptr);
}

TEST(Ref, AReferenceFromAPersistentObjectLetsGoOfAnUnloadedScene) {
    Runtime rt;
    Holder& holder = rt.createObject("Game").addComponent<Holder>();
    rt.dontDestroyOnLoad(holder.object());
    int builds = 0;
    rt.setSceneBuilder([&](Runtime&, int, SceneObject& root) {
        ++builds;
        holder.label = &root.addChild("Fight").addComponent<Label>();
    });
    rt.loadScene(1);
    Label* first = holder.label.get();
    ASSERT_NE(first, nullptr);
    first->text = "first";

    // With an empty builder the next load only unloads, so nothing assigns the label again and
    // builds stays at 1.
    rt.setSceneBuilder({});
    rt.loadScene(0);
    EXPECT_EQ(holder.label.get(), nullptr);
    EXPECT_EQ(builds, 1);
}

TEST(Ref, ACopyOfATemplateLivesOnItsOwn) {
    Runtime rt;
    SceneObject& templ = rt.createObject("Template", nullptr, false);
    templ.addComponent<Label>();
    SceneObject& copy = rt.instantiate(templ, rt.sceneRoot());
    // The references are taken from each object separately, so a copy sharing the template's label
    // would fail the next check.
    Ref<Label> original = templ.getComponent<Label>();
    Ref<Label> copied = copy.getComponent<Label>();
    ASSERT_NE(copied.get(), original.get());
    copy.destroy();
    // No frame runs in between: outside a frame destroy() takes effect at once.
    EXPECT_EQ(copied.get(), nullptr);
    EXPECT_NE(original.get(), nullptr);
}

}  // namespace
}  // namespace tenfold
