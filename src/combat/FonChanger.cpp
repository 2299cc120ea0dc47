/*
 * Picks the background picture by level, one step per 50 levels: Change swaps it behind a
 * transition, while onAfterFrame swaps it at once unless changing_ says a transition is under way.
 */
#include "combat/FonChanger.h"

#include "core/FightCounters.h"
#include "platform/Runtime.h"

namespace tenfold {

void FonChanger::Change() {
    changing_ = true;
    startRoutine(ChangeFon());
}

void FonChanger::show(std::int32_t fon) {
    if (Image* img = object().getComponent<Image>(); img && !_Fons.empty()) {
        const auto count = static_cast<std::int32_t>(_Fons.size());
        // Wraps around the list, also below zero: with 4 pictures, 5 shows picture 1 and -1 shows
        // picture 3.
        img->picture = _Fons[static_cast<std::size_t>(((fon % count) + count) % count)];
    }
    fonNow = fon;
}

void FonChanger::onAfterFrame() {
    if (changing_) return;
    if (!counters_) counters_ = &runtime().statics<FightCounters>();
    const std::int32_t fon = counters_->lvl / 50;
    if (fon != fonNow) show(fon);
}

Routine FonChanger::ChangeFon() {
    co_await waitReal(0.1);
    if (transition)
        if (Animator* a = transition->getComponent<Animator>()) a->setTrigger("MakeTransition");
    fonNew = runtime().statics<FightCounters>().lvl / 50;
    if (fonNew == fonNow) {
        changing_ = false;
        co_return;
    }
    co_await waitReal(0.5);
    show(fonNew);
    changing_ = false;
}

}  // namespace tenfold
