// How a simulated player spends the day: how often they come back, how long they play, how fast
// they tap and whether the game stays open between their visits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tenfold::autoplay {

struct Policy {
    std::string name;
    double visitEveryHours = 1;  // from the start of one visit to the start of the next
    double visitMinutes = 5;     // of play, with taps and chores
    double tapsPerSecond = 5;
    // Between visits the game stays open (the heroes keep fighting), or it is quit and started
    // again at the next visit, living on offline progress.
    bool staysOpen = true;
    // Watches the free rewarded videos: the gold tiers and the five time skips a day.
    bool watchesVideos = true;

    // "active": a visit of five minutes every hour, the game left open; "idle": ten minutes twice
    // a day, quitting in between.
    static std::optional<Policy> named(std::string_view name);
    static std::string_view names() { return "active, idle"; }
};

}  // namespace tenfold::autoplay
