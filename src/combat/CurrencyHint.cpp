/*
 * Shows, swaps or hides the shared explanation line, with a routine that takes it down after a
 * while.
 */
#include "combat/CurrencyHint.h"

#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void CurrencyHint::Show() {
    if (!bubble || !text) return;
    const std::string line = LocalizationManager::GetTranslate(runtime(), key);
    if (bubble->activeSelf() && text->text == line) {
        bubble->setActive(false);
        return;
    }
    text->text = line;
    bubble->setActive(true);
    // An earlier press may have left a routine waiting; without this it could hide the same line,
    // shown anew, too early.
    stopRoutine(hiding_);
    hiding_ = startRoutine(hideLater(line));
}

Routine CurrencyHint::hideLater(std::string shown) {
    co_await waitReal(kShownSeconds);
    // Another chip's line may stand there now: only this chip's own goes.
    if (bubble && text && text->text == shown) bubble->setActive(false);
}

}  // namespace tenfold
