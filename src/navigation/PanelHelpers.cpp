/*
 * Carries out the presses and refreshes of small panel components, each working alone on the
 * widgets bound to it. Bound widgets are checked for null before use, so a panel may leave some
 * out. SafeAreaFilter is driven by frames instead of presses and fits again when the orientation
 * changes.
 */
#include "navigation/PanelHelpers.h"

#include "core/GameContext.h"
#include "core/NumberDisplay.h"
#include "goals/ProgressInfo.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tenfold {

// A tab's page is its index in _pageButtons, so a null entry is skipped but still keeps its
// number.
void PageSwitch::bindTabs() {
    for (std::size_t i = 0; i < _pageButtons.size(); ++i)
        if (_pageButtons[i])
            _pageButtons[i]->addListener([this, i] { SwitchPage(static_cast<std::int32_t>(i)); });
}

void PageSwitch::SwitchPage(std::int32_t pageId) {
    runtime().log().write(std::to_string(_pageButtons.size()));
    for (std::size_t i = 0; i < _pageButtons.size(); ++i) {
        runtime().log().write(std::to_string(pageId));
        if (!_pageButtons[i]) continue;
        if (Image* image = _pageButtons[i]->object().getComponent<Image>())
            image->picture = static_cast<std::int32_t>(i) == pageId ? _activeSprite : _pasiveSprite;
    }
}

void SafeAreaFilter::onFrame() {
    if (!fitted || runtime().screen().orientation != orientation) ScreenUpdate();
}

void SafeAreaFilter::ScreenUpdate() {
    const Screen& screen = runtime().screen();
    // At start the screen's size can still be 0: fitting waits until it is known.
    if (screen.width <= 0 || screen.height <= 0) return;
    const SafeArea& a = screen.safeArea;
    const SceneObject* parent = object().parent();
    // On a 1000 x 2000 screen with safe area (0, 100, 1000, 1800) and a 500 x 1000 parent, the
    // rectangle becomes (0, 50, 500, 900).
    const float pw = parent ? parent->rect.w : screen.width;
    const float ph = parent ? parent->rect.h : screen.height;
    // Anchors (x/W, y/H) to ((x + w)/W, (y + h)/H) of the parent's rectangle.
    object().rect.x = a.x / screen.width * pw;
    object().rect.y = a.y / screen.height * ph;
    object().rect.w = a.w / screen.width * pw;
    object().rect.h = a.h / screen.height * ph;
    orientation = screen.orientation;
    // Set only after a real fit, so onFrame keeps trying as long as the size is unknown.
    fitted = true;
}

void OpenRules::NeedRuleId(std::int32_t id) {
    if (id != 0 && id != 1) return;
    // Stored before the checks below, so OpenNeedRule opens the right panel even without a label
    // or progress.
    needRule = id;
    const ProgressInfo* progress = gameContext(runtime()).find<ProgressInfo>();
    if (!_ruleStatText || !progress) return;
    ShowNumberOn(runtime(), _ruleStatText, id == 1 ? progress->entitiesEvent : progress->demonEvent);
}

void OpenRules::OpenNeedRule() {
    if (needRule == 0 && _rules) _rules->setActive(true);
    if (needRule == 1 && _rules2) _rules2->setActive(true);
}

void AnimStatChanger::ChangeAnimStat(const std::string& name) {
    Animator* animator = object().getComponent<Animator>();
    if (!animator) return;
    const bool now = !animator->getBool(name);
    animator->setBool(name, now);
    if (panel) panel->setActive(!now);
}

void ObjectStatChanger::ChangeObjectStat(SceneObject* obj) {
    // An open _isActive uses up the press: it closes, and obj stays as it was.
    if (_isActive && _isActive->activeSelf()) {
        _isActive->setActive(false);
    } else if (obj) {
        obj->setActive(!obj->activeSelf());
    }
    if (Toggle* toggle = object().getComponent<Toggle>(); toggle && obj) toggle->isOn = obj->activeSelf();
}

void ChooseRaceText::CheckmarkTextDisplay(std::int32_t raceId) {
    // raceId is an index into CheckmarkTexts: 2 shows the third text and hides the rest.
    for (std::size_t i = 0; i < CheckmarkTexts.size(); ++i)
        if (CheckmarkTexts[i]) CheckmarkTexts[i]->setActive(static_cast<std::int32_t>(i) == raceId);
    if (SendButton) SendButton->interactable = true;
}

}  // namespace tenfold
