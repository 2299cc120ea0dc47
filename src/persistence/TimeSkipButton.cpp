/*
 * Decides after each frame's routines whether the skip can be pressed, joining a remembered answer
 * about the gold with the scroller's current running state.
 */
#include "persistence/TimeSkipButton.h"

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "persistence/TimeScroller.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void TimeSkipButton::onShown() {
    if (price) price->text = std::to_string(TimeScroller::kGoldPrice);
}

void TimeSkipButton::onAfterFrame() {
    if (!lookedUp_) {
        button_ = object().getComponent<Button>();
        face_ = object().getComponent<Image>();
        lookedUp_ = true;
    }
    if (!button_ || !scroller) return;
    const SafeBigInt& gold = gameContext(runtime()).get<GameInfo>().money.gold;
    // The gold is converted and compared with the price only when its masking() value has changed;
    // known_ forces the first comparison, whatever shownMasking_ starts with.
    if (!known_ || gold.masking() != shownMasking_) {
        shownMasking_ = gold.masking();
        affordable_ = static_cast<BigNum>(gold) >= TimeScroller::kGoldPrice;
        known_ = true;
    }
    button_->interactable = affordable_ && !scroller->isRunning();
    // Greyed plainly while it cannot be pressed.
    if (face_) face_->color = button_->interactable ? Color{1, 1, 1, 1} : Color{0.45f, 0.47f, 0.52f, 1};
}

}  // namespace tenfold
