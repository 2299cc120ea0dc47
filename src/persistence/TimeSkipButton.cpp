/*
 * Shows the skip's price once per showing and, after each frame, sets the button's usability and
 * colour from the purse and the scroller's state.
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
    Button* button = object().getComponent<Button>();
    if (!button || !scroller) return;
    const BigNum gold = gameContext(runtime()).get<GameInfo>().money.gold;
    // Exactly the price is enough; checked every frame because gold and the running state change
    // elsewhere.
    button->interactable = gold >= TimeScroller::kGoldPrice && !scroller->isRunning();
    // Greyed plainly while it cannot be pressed.
    if (Image* face = object().getComponent<Image>())
        face->color = button->interactable ? Color{1, 1, 1, 1} : Color{0.45f, 0.47f, 0.52f, 1};
}

}  // namespace tenfold
