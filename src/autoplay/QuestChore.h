// Takes the reward of every finished quest on the quest board, and the board's own reward.
#pragma once

#include <string>

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class QuestChore : public Chore {
public:
    std::string_view name() const override { return "quests"; }
    double periodSeconds() const override { return 60; }
    void run(PlayerHands& hands, const PlayContext&) override {
        if (!hands.openTab("Quests")) return;
        for (int card = 1; card <= 6; ++card)
            hands.press("Canvas/Panels/Quests/Cards/Card" + std::to_string(card) + "/Take");
        hands.press("Canvas/Panels/Quests/Progress/Claim");
        hands.closeTab("Quests");
    }
};

}  // namespace tenfold::autoplay
