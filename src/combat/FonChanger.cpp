#include "combat/FonChanger.h"

#include "core/FightCounters.h"
#include "platform/Runtime.h"

namespace tenfold {

void FonChanger::Change() {
    startRoutine(ChangeFon());
}

Routine FonChanger::ChangeFon() {
    co_await waitReal(0.1);
    if (transition)
        if (Animator* a = transition->getComponent<Animator>()) a->setTrigger("MakeTransition");
    fonNew = runtime().statics<FightCounters>().lvl / 50;
    if (fonNew == fonNow) co_return;
    co_await waitReal(0.5);
    if (Image* img = object().getComponent<Image>(); img && !_Fons.empty()) {
        const auto count = static_cast<std::int32_t>(_Fons.size());
        img->picture = _Fons[static_cast<std::size_t>(((fonNew % count) + count) % count)];
    }
    fonNow = fonNew;
}

}  // namespace tenfold
