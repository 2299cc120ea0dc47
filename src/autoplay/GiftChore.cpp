#include "autoplay/GiftChore.h"

namespace tenfold::autoplay {

void GiftChore::run(PlayerHands& hands, const PlayContext&) {
    // Another chore's panel or room may have closed the calendar meanwhile: it is opened again.
    if (!waiting_ || !hands.shown("Canvas/Panels/Gifts")) {
        waiting_ = hands.openFromFight("Gifts");
        missed_ = !waiting_;
        return;
    }
    waiting_ = false;
    hands.press("Canvas/Panels/Gifts/Take");
    hands.closePanel("Gifts");
}

void GiftChore::finish(PlayerHands& hands) {
    waiting_ = missed_ = false;
    hands.closePanel("Gifts");
}

}  // namespace tenfold::autoplay
