// Takes the reward of every finished quest on the quest board, and the board's own rewards. The
// board counts the quests a few seconds after it is shown, so the player opens it, waits for the
// count and then takes what is finished.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class QuestChore : public Chore {
public:
    std::string_view name() const override { return "quests"; }
    double periodSeconds() const override { return waiting_ ? kCountSeconds : 120; }
    void run(PlayerHands& hands, const PlayContext& context) override;
    void finish(PlayerHands& hands) override;
    bool holdsScreen() const override { return waiting_; }

    static constexpr double kCountSeconds = 4;  // the board counts 3 s after it is shown

private:
    bool waiting_ = false;  // the board is open, its count not yet seen
};

}  // namespace tenfold::autoplay
