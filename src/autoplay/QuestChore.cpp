/*
 * Splits the quest round over two calls of run, with waiting_ telling them apart and shortening
 * the period to 4 seconds between them.
 */
#include "autoplay/QuestChore.h"

#include <string>

namespace tenfold::autoplay {

void QuestChore::run(PlayerHands& hands, const PlayContext&) {
    if (!waiting_) {
        // A refused opening leaves waiting_ false, so the next try comes after the full 120
        // seconds.
        waiting_ = hands.openTab("Quests");
        return;
    }
    waiting_ = false;
    if (!hands.shown("Canvas/Panels/Quests")) return;  // another chore closed it meanwhile
    for (int card = 1; card <= 6; ++card)
        hands.press("Canvas/Panels/Quests/Cards/Card" + std::to_string(card) + "/Take");
    for (int i = 0; i < 3; ++i) hands.press("Canvas/Panels/Quests/Progress/Claim");
    hands.closeTab("Quests");
}

void QuestChore::finish(PlayerHands& hands) {
    waiting_ = false;
    hands.closeTab("Quests");
}

}  // namespace tenfold::autoplay
