// Closes what stands over the fight: the offline earnings, the elevation hints, the update notice,
// the event rules, the notice of a recovered save; takes the daily boss's reward and the free
// rarity step it opens, and clicks through a chest opening.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class WindowChore : public Chore {
public:
    std::string_view name() const override { return "windows"; }
    double periodSeconds() const override { return 1; }
    void run(PlayerHands& hands, const PlayContext&) override {
        static constexpr const char* kButtons[] = {
            "Canvas/OfflinePanel/Close",          "Canvas/Fight/ElevationInfo/Close",
            "Canvas/Fight/ElevationInfo2/Close",  "Canvas/UpdateWindow/Close",
            "Canvas/Events/EventRules/Box/Close", "Canvas/Safekeeping/RestoreNotice/Ok",
            "Canvas/BossReward/Box/Take",         "Canvas/RarityReward/Window/Box/Hero0",
        };
        for (const char* path : kButtons) hands.press(path);
        for (int i = 0; i < 30 && hands.shown("Canvas/Panels/Shop/Opening"); ++i)
            hands.press("Canvas/Panels/Shop/Opening/Box/Next");
    }
};

}  // namespace tenfold::autoplay
