/*
 * Drives a Runtime by hand and checks when components get their callbacks. Recorder pushes
 * "name:event" strings into a vector owned by the test, so one comparison settles both which
 * callbacks ran and their order across components. Tests clear that log once the setup is done, to
 * leave only the entries of the step under test. Singleton, Lazy and Target probe registration
 * across scene loads, lookup on first use, and the rewriting of pointers in copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace tenfold {
namespace {

// Records every lifecycle call with its component's name.
class Recorder : public Component {
public:
    // Keeps a reference to the log, not a copy, so the vector has to be declared before the
    // Runtime that owns the component.
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onCreated() override { add("created"); }
    void onStarted() override { add("started"); }
    void onShown() override { add("shown"); }
    void onHidden() override { add("hidden"); }
    void onFrame() override {
        if (logFrames) add("frame");
    }
    void onAfterFrame() override {
        if (logFrames) add("afterFrame");
    }
    void onDestroyed() override { add("destroyed"); }
    void onFocus(bool f) override { add(f ? "focus" : "blur"); }
    void onPause(bool p) override { add(p ? "pause" : "resume"); }
    void onQuit() override { add("quit"); }
    // Off by default, so tests that run frames only to let time pass get no per-frame entries in
    // their expected logs.
    bool logFrames = false;
    void add(const std::string& what) { log_.push_back(name_ + ":" + what); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(Lifecycle, CreationShowingStartAndFrameOrder) {
    std::vector<std::string> log;  // outlives the runtime, which reports destruction into it
    Runtime rt;
    SceneObject& parent = rt.createObject("Parent");
    auto& a = parent.addComponent<Recorder>(log, "a");
    SceneObject& child = parent.addChild("Child");
    auto& b = child.addComponent<Recorder>(log, "b");
    a.logFrames = b.logFrames = true;
    a.scheduleOnce("Tick", 0.0, [&] { log.push_back("a:call"); });
    // Creation and showing happen inside addComponent on an active object; "started" is absent
    // because it waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:created", "a:shown", "b:created", "b:shown"}));
    log.clear();
    rt.frame(0.1);
    // Each phase runs over both components before the next begins, and a call scheduled with delay
    // 0.0 falls between the frame and after-frame phases.
    EXPECT_EQ(log, (std::vector<std::string>{"a:started", "b:started", "a:frame", "b:frame", "a:call",
                                             "a:afterFrame", "b:afterFrame"}));
}

TEST(Lifecycle, HiddenObjectIsCreatedWhenFirstShown) {
    std::vector<std::string> log;  // outlives the runtime, which reports destruction into it
    Runtime rt;
    // The last argument makes the object start hidden, which holds back even onCreated.
    SceneObject& panel = rt.createObject("Panel", nullptr, false);
    panel.addComponent<Recorder>(log, "p");
    rt.frame(0.1);
    EXPECT_TRUE(log.empty());
    panel.setActive(true);
    rt.frame(0.1);
    panel.setActive(false);
    panel.setActive(true);
    // "started" appears once: hiding and showing again repeats only the hidden and shown
    // callbacks.
    EXPECT_EQ(log, (std::vector<std::string>{"p:created", "p:shown", "p:started", "p:hidden", "p:shown"}));
}

TEST(Lifecycle, ParentHidingHidesChildrenAndDestroyRunsAtFrameEnd) {
    std::vector<std::string> log;  // outlives the runtime, which reports destruction into it
    Runtime rt;
    SceneObject& parent = rt.createObject("Parent");
    SceneObject& child = parent.addChild("Child");
    child.addComponent<Recorder>(log, "c");
    rt.frame(0.1);
    log.clear();
    parent.setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:hidden"}));
    parent.setActive(true);
    log.clear();
    rt.frame(0.0);  // inside a frame the destruction waits for the frame's end
    auto& killer = rt.createObject("Killer").addComponent<Recorder>(log, "k");
    // The call runs during the next frame, so destroy() is made while the runtime is inside it.
    killer.scheduleOnce("Kill", 0.0, [&] {
        parent.destroy();
        log.push_back("marked");
    });
    log.clear();
    rt.frame(0.1);
    // "marked" comes before "c:hidden", so destroy() returned without running callbacks. The child
    // then goes with its parent, and is hidden before it is destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"k:started", "marked", "c:hidden", "c:destroyed"}));
    EXPECT_EQ(rt.find("Parent"), nullptr);
}

TEST(Lifecycle, DelayedDestructionUsesScaledTime) {
    std::vector<std::string> log;  // outlives the runtime, which reports destruction into it
    Runtime rt;
    SceneObject& fx = rt.createObject("Effect");
    fx.addComponent<Recorder>(log, "fx");
    fx.destroyAfter(1.0);
    // 0.9 seconds stay short of the delay of 1.0; the further 0.2 below bring the total to 1.1 and
    // pass it.
    rt.runFor(0.9, 10);
    EXPECT_NE(rt.find("Effect"), nullptr);
    rt.runFor(0.2, 10);
    EXPECT_EQ(rt.find("Effect"), nullptr);
    EXPECT_EQ(log.back(), "fx:destroyed");
}

TEST(Lifecycle, ApplicationEventsReachEveryCreatedComponent) {
    std::vector<std::string> log;  // outlives the runtime, which reports destruction into it
    Runtime rt;
    rt.createObject("A").addComponent<Recorder>(log, "a");
    // This component is never created, so none of the events below reach it, while "b" was created
    // before it was hidden and still gets them all.
    rt.createObject("Hidden", nullptr, false).addComponent<Recorder>(log, "h");
    SceneObject& shownThenHidden = rt.createObject("B");
    shownThenHidden.addComponent<Recorder>(log, "b");
    shownThenHidden.setActive(false);
    log.clear();
    rt.sendFocus(false);
    rt.sendPause(true);
    rt.sendQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"a:blur", "b:blur", "a:pause", "b:pause", "a:quit", "b:quit"}));
}

class Singleton : public Component {
public:
    // Registers while being created, so a duplicate built by a later scene load meets the instance
    // that is already registered.
    void onCreated() override { isInstance = registerSingleton<Singleton>(); }
    bool isInstance = false;
};

TEST(Lifecycle, RegisteredSingletonSurvivesLoadsAndDuplicatesDestroyThemselves) {
    Runtime rt;
    int builds = 0;
    rt.setSceneBuilder([&](Runtime&, int, SceneObject& root) {
        ++builds;
        root.addChild("Manager").addComponent<Singleton>();
    });
    rt.loadScene(1);
    Singleton* first = rt.instance<Singleton>();
    ASSERT_NE(first, nullptr);
    // The builder runs again and adds a second Manager; the frame after it lets the duplicate's
    // destruction finish before the count.
    rt.loadScene(1);
    rt.frame(0.1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(rt.instance<Singleton>(), first);
    std::vector<Singleton*> all;
    // Both trees are searched, because the survivor outlives its scene and a leftover duplicate
    // would sit under the new scene root.
    rt.persistentRoot().collectComponents(all);
    rt.sceneRoot().collectComponents(all);
    EXPECT_EQ(all.size(), 1u);
}

class Lazy : public Component {
public:
    // The object that lazyInstance creates is expected to bear this same text as its name.
    static constexpr const char* kTypeName = "Lazy";
};

TEST(Lifecycle, LazyInstanceIsFoundInTheSceneOrCreatedOnFirstUse) {
    Runtime rt;
    Lazy& created = rt.lazyInstance<Lazy>();
    EXPECT_EQ(created.object().name(), "Lazy");
    EXPECT_EQ(&rt.lazyInstance<Lazy>(), &created) << "the first one is kept";

    Runtime other;
    // Placed two levels down, so the lookup must search below the top-level objects to find it.
    Lazy& authored = other.createObject("Services").addChild("Inner").addComponent<Lazy>();
    EXPECT_EQ(&other.lazyInstance<Lazy>(), &authored) << "one already in the scene is found";
}

class Target : public Copyable<Target> {
public:
    SceneObject* part = nullptr;
    // Rewrites the copied pointer; without this the copy's part would still point into the
    // template.
    void remapReferences(const ReferenceMap& map) override { map.remap(part); }
};

TEST(Lifecycle, CopiesOfTemplatesRemapTheirOwnReferences) {
    Runtime rt;
    SceneObject& tmpl = rt.createObject("Template", nullptr, false);
    SceneObject& part = tmpl.addChild("Part");
    tmpl.addComponent<Target>().part = &part;
    SceneObject& parent = rt.createObject("Parent");
    SceneObject& copy = rt.instantiate(tmpl, parent);
    // The template is hidden, so the copy is switched on before its component is expected to be
    // active.
    copy.setActive(true);
    auto* t = copy.getComponent<Target>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->part, copy.child("Part"));
    EXPECT_TRUE(t->isActive());
}

}  // namespace
}  // namespace tenfold
