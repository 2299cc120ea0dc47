// Watches the free rewarded videos of the videos panel (Shop tab, then "Videos"): each gold tier
// whose button is lit, then the time-skip videos while any are left today, one video at a time.
// Between two videos the panel is closed for a few seconds, so what a video brought is spent
// before the next; a button whose press shows no video has nothing more until the next look.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class VideoChore : public Chore {
public:
    std::string_view name() const override { return "videos"; }
    double periodSeconds() const override { return busy_ ? 1 : looking_ ? kBetweenSeconds : kLookSeconds; }
    void run(PlayerHands& hands, const PlayContext& context) override;
    // A video on screen, or the time skip it gave, stands over everything.
    bool holdsScreen() const override { return busy_; }
    void finish(PlayerHands& hands) override;

    static constexpr double kBetweenSeconds = 10;
    static constexpr double kLookSeconds = 1800;

private:
    static constexpr int kButtons = 4;  // the three gold tiers, the time skips
    int next_ = 0;                      // the next button to try in this look
    bool looking_ = false;              // a look at the panel is under way
    bool busy_ = false;                 // a Watch was pressed: its video is opening or playing
    bool watched_ = false;              // the pressed Watch showed a video
};

}  // namespace tenfold::autoplay
