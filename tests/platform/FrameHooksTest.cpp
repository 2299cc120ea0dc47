// The frame hooks come from the runtime's list of components that have them, not from a walk of
// the tree; the list must call them as the walk did: in the tree's order, as it stands, and with
// what was active when the pass began.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace tenfold {
namespace {

class FrameLogger : public Component {
public:
    FrameLogger(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onFrame() override {
        log_.push_back(name_);
        if (then) then();
    }
    std::function<void()> then;  // runs after the entry, inside the pass

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class AfterFrameLogger : public Component {
public:
    AfterFrameLogger(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onAfterFrame() override { log_.push_back(name_ + ":after"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class Quiet : public Component {};

TEST(FrameHooks, KnowWhichHooksAClassOverrides) {
    EXPECT_EQ(frameHooksOf<FrameLogger>(), Component::kFrameHook);
    EXPECT_EQ(frameHooksOf<AfterFrameLogger>(), Component::kAfterFrameHook);
    EXPECT_EQ(frameHooksOf<Quiet>(), Component::kNoFrameHooks);
    Runtime rt;
    EXPECT_EQ(rt.createObject("Q").addComponent<Quiet>().frameHooks(), Component::kNoFrameHooks);
}

TEST(FrameHooks, FollowTheTreeAsItStandsNow) {
    std::vector<std::string> log;
    Runtime rt;
    SceneObject& a = rt.createObject("A");
    SceneObject& b = rt.createObject("B");
    SceneObject& a1 = a.addChild("A1");
    b.addComponent<FrameLogger>(log, "b");
    a1.addComponent<FrameLogger>(log, "a1");
    a.addComponent<AfterFrameLogger>(log, "a");
    rt.frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b", "a:after"}));

    // A component added later to an earlier object, an object moved under another, one kept
    // across scene loads (it moves to the front, where what survives loads is visited first).
    log.clear();
    a.addComponent<FrameLogger>(log, "a-late");
    a1.setParent(b);
    SceneObject& kept = rt.createObject("Kept");
    kept.addComponent<FrameLogger>(log, "kept");
    rt.dontDestroyOnLoad(kept);
    rt.frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "a-late", "b", "a1", "a:after"}));

    log.clear();
    a.setActive(false);
    b.destroy();
    rt.frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

TEST(FrameHooks, APassCallsWhatWasActiveWhenItBeganAndIsStillActiveAtItsTurn) {
    std::vector<std::string> log;
    Runtime rt;
    SceneObject& first = rt.createObject("First");
    SceneObject& disabled = rt.createObject("Disabled");
    SceneObject& hidden = rt.createObject("Hidden");
    SceneObject& hiddenLater = rt.createObject("HiddenLater");
    auto& trigger = first.addComponent<FrameLogger>(log, "first");
    auto& enabledAgain = disabled.addComponent<FrameLogger>(log, "enabled again");
    hidden.addComponent<FrameLogger>(log, "shown again");
    hiddenLater.addComponent<FrameLogger>(log, "hidden in the pass");
    rt.frame(0.1);  // all of them start
    enabledAgain.setEnabled(false);
    hidden.setActive(false);
    trigger.then = [&] {
        enabledAgain.setEnabled(true);  // its object stayed active: the pass reaches it
        hidden.setActive(true);         // its object was hidden as the pass began: next frame
        hiddenLater.setActive(false);   // no longer active at its turn
    };
    log.clear();
    rt.frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "enabled again"}));
    trigger.then = nullptr;
    hiddenLater.setActive(true);
    log.clear();
    rt.frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "enabled again", "shown again", "hidden in the pass"}));
}

TEST(FrameHooks, ACopyOfATemplateKeepsItsHooks) {
    std::vector<std::string> log;
    Runtime rt;
    SceneObject& original = rt.createObject("Templates", nullptr, false).addChild("Template");
    struct Copied : Copyable<Copied, FrameLogger> {
        using Copyable::Copyable;
    };
    original.addComponent<Copied>(log, "copy");
    rt.instantiate(original, rt.sceneRoot());
    rt.frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"copy"}));
}

}  // namespace
}  // namespace tenfold
