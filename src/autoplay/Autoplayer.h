// A simulated player: plays a running game through its widgets for hours of simulated time by a
// policy, doing its chores at their own pace while a visit lasts, leaving the game open or quitting
// it between visits, and reading the game's state every simulated minute.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Chore.h"
#include "autoplay/Milestones.h"
#include "autoplay/Policy.h"
#include "autoplay/Sample.h"
#include "scenes/GameSession.h"

namespace tenfold::autoplay {

class Autoplayer {
public:
    static constexpr double kFps = 60;
    static constexpr double kSampleSeconds = 60;
    // A start loads the save after a second and counts the time away half a second later; the
    // game is read only after that.
    static constexpr double kStartSeconds = 2;

    Autoplayer(GameSession& session, Policy policy);

    // Windows, offers, tap, heroes, skills, quests, daily gift, daily rewards, videos, boosts,
    // chests, artifacts, elevation, daily boss. A new subsystem's chore is added here.
    static std::vector<std::unique_ptr<Chore>> defaultChores(const Policy& policy);

    // Plays `hours` of simulated time from the game as it stands. False with the reason when the
    // game could not be started again after a quit.
    bool run(double hours, std::string& error);

    // Called with every sample (once a simulated minute, and at each visit's start and end).
    std::function<void(const Sample&)> onSample;

    const Milestones& milestones() const { return milestones_; }
    const Policy& policy() const { return policy_; }
    double simulatedSeconds() const { return seconds_; }
    std::uint64_t taps() const { return hands_.tapsLanded(); }

private:
    void visit(double seconds);
    void leaveOpen(double seconds);
    void frame();
    void sampleIfDue(bool now = false);
    void startUp();

    PlayerHands hands_;
    Policy policy_;
    std::vector<std::unique_ptr<Chore>> chores_;
    std::vector<double> due_;
    Milestones milestones_;
    PlayContext context_;
    double seconds_ = 0;
    double nextSample_ = 0;
    double lastSample_ = -1;
    bool sampling_ = true;
    // The current cycle's best level and when it last rose; the elevations seen.
    double lastRise_ = 0;
    std::int32_t cycleBest_ = 0;
    std::int32_t elevations_ = -1;
};

}  // namespace tenfold::autoplay
