/*
 * Implements the widgets' reactions to a player and the bookkeeping of animations. Presses,
 * toggles and text entries first check that the widget is active and interactable, then change
 * state, then tell listeners; their bool result says whether the input was accepted. The animation
 * classes only record names, counts and times, which others read to decide what to show.
 */
#include "platform/widgets/Widgets.h"

#include <cctype>

#include "platform/Runtime.h"

namespace tenfold {

bool Button::press() {
    if (!isActive() || !interactable) return false;
    onClick.emit();
    return true;
}

bool Toggle::set(bool on) {
    if (!isActive() || !interactable) return false;
    // Setting the present value is accepted, but handlers are not called because nothing changed.
    if (isOn == on) return true;
    isOn = on;
    // Iterating over a copy lets a handler add or remove handlers without invalidating this loop.
    auto handlers = onValueChanged;
    for (auto& h : handlers) h(on);
    return true;
}

// The copy keeps the toggle's state but drops its handlers, so changing the clone does not call
// the original's listeners.
std::unique_ptr<Component> Toggle::clone() const {
    auto t = std::make_unique<Toggle>(*this);
    t->onValueChanged.clear();
    return t;
}

bool InputField::submit(const std::string& typed) {
    if (!isActive() || !interactable) return false;
    if (characterLimit > 0 && static_cast<int>(typed.size()) > characterLimit) return false;
    if (content == Content::Integer) {
        // Skips one leading minus; if nothing follows, as in "-" or an empty text, the input is
        // refused.
        std::size_t i = (typed.size() > 0 && typed[0] == '-') ? 1 : 0;
        if (i == typed.size()) return false;
        for (; i < typed.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(typed[i]))) return false;
    }
    text = typed;
    auto handlers = onEndEdit;
    for (auto& h : handlers) h(text);
    return true;
}

std::unique_ptr<Component> InputField::clone() const {
    auto f = std::make_unique<InputField>(*this);
    f->onEndEdit.clear();
    return f;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// Firing twice before a consume leaves one pending trigger but a count of 2: pending_ is a set,
// while counts_ adds up.
void Animator::setTrigger(const std::string& name) {
    pending_.insert(name);
    ++counts_[name];
    lastTime_[name] = object().runtime().clock().realTime();
}

bool Animator::consumeTrigger(const std::string& name) {
    return pending_.erase(name) > 0;
}

int Animator::triggerCount(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

double Animator::lastTriggerTime(const std::string& name) const {
    auto it = lastTime_.find(name);
    return it == lastTime_.end() ? -1.0 : it->second;
}

void EnemyAnimation::play(const std::string& clip, bool looped) {
    current_ = clip;
    time_ = 0;
    auto it = clips.find(clip);
    // An unknown clip loops as requested; a known one loops only if its own setting agrees.
    looping_ = looped && (it == clips.end() || it->second.loop);
    ++plays_;
}

// time_ is not wrapped for loops, so a looping clip stays completed after its first pass. An
// unknown clip counts as completed at once.
bool EnemyAnimation::isCompleted() const {
    auto it = clips.find(current_);
    if (it == clips.end()) return true;
    return time_ >= it->second.length;
}

void EnemyAnimation::onFrame() {
    time_ += runtime().clock().deltaTime();
}

}  // namespace tenfold
