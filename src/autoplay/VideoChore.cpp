/*
 * A small state machine stepped by run: a look starts at button 0, presses one Watch, polls each
 * second while busy_, then closes the panel and comes back later for the same button or the next.
 * With no button left the look ends.
 */
#include "autoplay/VideoChore.h"

#include <string>

namespace tenfold::autoplay {
namespace {

constexpr const char* kWatch[] = {"Tier1", "Tier2", "Tier3", "TimeSkip"};

bool openVideos(PlayerHands& hands) {
    if (hands.shown("Canvas/Panels/Videos")) return true;
    if (!hands.openTab("Shop")) return false;
    hands.press("Canvas/Panels/Shop/VideosLink");
    return hands.shown("Canvas/Panels/Videos");
}

}  // namespace

void VideoChore::run(PlayerHands& hands, const PlayContext&) {
    const bool playing = hands.shown("Canvas/Sandbox/Video/Window") || hands.shown("Canvas/WaitScreen");
    if (busy_) {
        if (playing) {
            watched_ = true;
            return;
        }
        // A button that showed a video keeps next_, so the next run presses it again, until the
        // press is refused or shows nothing.
        busy_ = false;
        if (!watched_) ++next_;  // the press showed nothing: that button is done for this look
        watched_ = false;
        hands.closePanel("Videos");
        return;
    }
    if (!looking_) next_ = 0, looking_ = true;
    if (next_ < kButtons && !openVideos(hands)) return;  // not now (the boss room): a little later
    while (next_ < kButtons && !hands.press(std::string("Canvas/Panels/Videos/") + kWatch[next_] + "/Watch"))
        ++next_;  // a greyed tier
    if (next_ < kButtons) {
        busy_ = true;
        return;
    }
    looking_ = false;
    hands.closePanel("Videos");
}

void VideoChore::finish(PlayerHands& hands) {
    looking_ = busy_ = watched_ = false;
    hands.closePanel("Videos");
}

}  // namespace tenfold::autoplay
