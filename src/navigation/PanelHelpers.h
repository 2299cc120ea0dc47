// Small behaviours of the panels: page tabs, safe-area fitting, the event rules, and three
// switches bound to buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Services.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

// Tabs of a paged panel: the pressed tab shows the active picture, the others the passive one.
class PageSwitch : public Component {
public:
    std::vector<Button*> _pageButtons;
    std::string _activeSprite = "ui/tab-active";
    std::string _pasiveSprite = "ui/tab";
    void bindTabs();  // each tab's press switches to its page
    void SwitchPage(std::int32_t pageId);
};

// Fits its object's rectangle to the screen's safe area, in the parent's units; skipped while the
// screen's size is not known yet (0).
class SafeAreaFilter : public Component {
public:
    Screen::Orientation orientation = Screen::Orientation::Portrait;
    bool fitted = false;
    void onCreated() override { ScreenUpdate(); }
    void onFrame() override;
    void ScreenUpdate();
};

// The event rules: which event's rules show (0 the demon event, 1 the entities event) and its counter.
class OpenRules : public Component {
public:
    std::int32_t needRule = 0;
    SceneObject* _rules = nullptr;
    SceneObject* _rules2 = nullptr;
    Label* _ruleStatText = nullptr;
    void onShown() override { NeedRuleId(needRule); }
    void NeedRuleId(std::int32_t id);
    void OpenNeedRule();
    void ShowDemonRules() { NeedRuleId(0); }
    void ShowEntitiesRules() { NeedRuleId(1); }
};

// Inverts a boolean of its object's animator; an optional panel shows while it is false.
class AnimStatChanger : public Component {
public:
    std::string animName;
    SceneObject* panel = nullptr;
    void ChangeAnimStat(const std::string& name);
    void Change() { ChangeAnimStat(animName); }
};

// Shows or hides an object, unless a panel it stands for is open, which it closes instead; its
// toggle follows the object.
class ObjectStatChanger : public Component {
public:
    SceneObject* _isActive = nullptr;
    SceneObject* target = nullptr;
    void ChangeObjectStat(SceneObject* obj);
    void Change() { ChangeObjectStat(target); }
};

// A choice of race: only the chosen checkmark's text shows, and the send button becomes pressable.
class ChooseRaceText : public Component {
public:
    std::vector<SceneObject*> CheckmarkTexts;
    Button* SendButton = nullptr;
    void CheckmarkTextDisplay(std::int32_t raceId);
};

}  // namespace tenfold
