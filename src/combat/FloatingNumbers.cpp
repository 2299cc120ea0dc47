/*
 * Shows short texts that rise and fade, using a ring of labels copied once from a template. Damage
 * and Silver choose the text, place, size and colour and hand them to show, which takes the next
 * slot, stamps it with the real time and sets its bit in rising_. onFrame then moves and fades the
 * slots whose bit is set and hides each one after kSeconds. Until onStarted has built the pool,
 * show drops what it is given.
 */
#include "combat/FloatingNumbers.h"

#include <algorithm>

#include "core/FloatingNumbersSetting.h"
#include "core/NumberDisplay.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr float kWidth = 220, kHeight = 40;
const Color kTap{1, 1, 1, 1};
const Color kCrit{1.0f, 0.62f, 0.2f, 1};
const Color kSilver{0.88f, 0.92f, 1.0f, 1};

}  // namespace

void FloatingNumbers::onStarted() {
    if (built_ || !numberTemplate) return;
    built_ = true;
    for (Slot& s : slots_) {
        s.object = &runtime().instantiate(*numberTemplate, object());
        s.object->setActive(false);
        s.label = s.object->getComponent<Label>();
        if (s.label) s.label->text.reserve(32);
    }
}

void FloatingNumbers::show(const std::string& text, float x, float y, float size, const Color& color) {
    if (!built_) return;
    // The comfort switch is read again only once the store changed.
    if (const PrefStore& store = runtime().prefs();
        &store != settingStore_ || store.version() != settingVersion_) {
        settingStore_ = &store;
        settingVersion_ = store.version();
        settingShown_ = floatingNumbersShown(store);
    }
    if (!settingShown_) return;
    Slot& s = slots_[next_];
    // Slots are taken in turn whether or not their last text has faded: a seventeenth text within
    // kSeconds takes over the first one's slot and restarts its time.
    next_ = (next_ + 1) % kPool;
    if (!s.object || !s.label) return;
    s.label->text.assign(text);
    s.label->fontSize = size;
    s.label->color = color;
    s.color = color;
    s.born = runtime().clock().realTime();
    s.y = y - kHeight / 2;
    s.object->rect = {x - kWidth / 2, s.y, kWidth, kHeight};
    s.object->setActive(true);
    rising_ |= 1u << (&s - slots_.data());
}

void FloatingNumbers::Damage(const BigNum& damage, bool critical) {
    const Pointer& p = runtime().pointer();
    // Taps on one spot fan out a little, so that quick taps do not stack their numbers.
    const float fan = static_cast<float>(static_cast<int>(next_ % 5) - 2) * 16.0f;
    const float x = p.x - object().worldX() + fan, y = p.y - object().worldY() - 30;
    show(ShownNumber(runtime(), damage), x, y, critical ? 30.0f : 22.0f, critical ? kCrit : kTap);
}

void FloatingNumbers::Silver(const BigNum& silver) {
    if (!(silver > 0)) return;
    show("+" + ShownNumber(runtime(), silver), object().rect.w / 2, object().rect.h * 0.45f, 26.0f, kSilver);
}

void FloatingNumbers::onFrame() {
    if (!rising_) return;
    const double now = runtime().clock().realTime();
    for (std::size_t i = 0; i < kPool; ++i) {
        if (!(rising_ & (1u << i))) continue;
        Slot& s = slots_[i];
        // A label switched off from elsewhere gives up its bit here, so later frames skip it.
        if (!s.object->activeSelf()) {
            rising_ &= ~(1u << i);
            continue;
        }
        const double age = now - s.born;
        if (age >= kSeconds) {
            s.object->setActive(false);
            rising_ &= ~(1u << i);
            continue;
        }
        const float t = static_cast<float>(age / kSeconds);
        s.object->rect.y = s.y - kRise * t;
        // Full strength until t = 0.375 (0.3 s of 0.8), where 1.6 - 1.6t reaches 1, then a
        // straight fade: t = 0.75 gives 0.4 and t = 1 gives 0.
        s.label->color.a = s.color.a * std::clamp(1.6f - 1.6f * t, 0.0f, 1.0f);
    }
}

std::size_t FloatingNumbers::shownCount() const {
    return static_cast<std::size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const Slot& s) { return s.object && s.object->activeSelf(); }));
}

}  // namespace tenfold
