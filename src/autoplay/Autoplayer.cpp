/*
 * Plays the game by simulated time: frames advance the session, chores act during visits, and
 * samples record progress. A run alternates visits with time away, during which the game either
 * stays open without chores or is quit, has its clock moved on and is started again. seconds_ is
 * the shared timeline for chore pacing, sampling and the end of the run. Comparisons with it allow
 * a tiny tolerance because it is a sum of rounded frame lengths.
 */
#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "autoplay/ArtifactChore.h"
#include "autoplay/BoostChore.h"
#include "autoplay/ChestChore.h"
#include "autoplay/DailyBossChore.h"
#include "autoplay/DailyRewardChore.h"
#include "autoplay/ElevationChore.h"
#include "autoplay/GiftChore.h"
#include "autoplay/HeroChore.h"
#include "autoplay/OfferChore.h"
#include "autoplay/QuestChore.h"
#include "autoplay/SkillChore.h"
#include "autoplay/TapChore.h"
#include "autoplay/VideoChore.h"
#include "autoplay/WindowChore.h"
#include "core/FightCounters.h"

namespace tenfold::autoplay {

// The order matters: chores that are due in the same frame run in this sequence, windows and
// offers first.
std::vector<std::unique_ptr<Chore>> Autoplayer::defaultChores(const Policy& policy) {
    std::vector<std::unique_ptr<Chore>> chores;
    chores.push_back(std::make_unique<WindowChore>());
    chores.push_back(std::make_unique<OfferChore>());
    chores.push_back(std::make_unique<TapChore>(policy.tapsPerSecond));
    chores.push_back(std::make_unique<HeroChore>());
    chores.push_back(std::make_unique<SkillChore>());
    chores.push_back(std::make_unique<QuestChore>());
    chores.push_back(std::make_unique<GiftChore>());
    chores.push_back(std::make_unique<DailyRewardChore>());
    if (policy.watchesVideos) chores.push_back(std::make_unique<VideoChore>());
    chores.push_back(std::make_unique<BoostChore>());
    chores.push_back(std::make_unique<ChestChore>());
    chores.push_back(std::make_unique<ArtifactChore>());
    chores.push_back(std::make_unique<ElevationChore>());
    chores.push_back(std::make_unique<DailyBossChore>());
    return chores;
}

// Members are initialised in declaration order, so policy_ must be declared before chores_, which
// is built from it. The tapping share is visit time over the interval: 10 minutes every 4 hours
// gives 10 / 60 / 4, about 0.04. It is capped at 1, and an interval of 0 also counts as 1.
Autoplayer::Autoplayer(GameSession& session, Policy policy)
    : hands_(session), policy_(std::move(policy)), chores_(defaultChores(policy_)) {
    context_.tapsPerSecond = policy_.tapsPerSecond;
    context_.gameStaysOpen = policy_.staysOpen;
    context_.tappingShare =
        policy_.visitEveryHours > 0 ? std::min(1.0, policy_.visitMinutes / 60 / policy_.visitEveryHours) : 1;
}

void Autoplayer::frame() {
    hands_.frame(1.0 / kFps);
    seconds_ += 1.0 / kFps;
    sampleIfDue();
}

void Autoplayer::sampleIfDue(bool now) {
    if (!sampling_ || (!now && seconds_ + 1e-9 < nextSample_)) return;
    // The schedule moves by a fixed step from its last due time, so late frames do not make it
    // drift. A forced sample leaves it alone.
    if (!now) nextSample_ += kSampleSeconds;
    if (!hands_.session().hasRuntime()) return;
    const Sample s = Sample::read(hands_.rt(), seconds_ / 3600);
    lastSample_ = seconds_;
    // A new elevation resets the best level to 0, so the next line counts any level above 0 as a
    // fresh rise and restarts the time since the last one.
    if (s.elevations != elevations_) elevations_ = s.elevations, cycleBest_ = 0;
    if (s.lvlMax > cycleBest_) cycleBest_ = s.lvlMax, lastRise_ = seconds_;
    milestones_.note(s);
    if (onSample) onSample(s);
}

void Autoplayer::visit(double seconds) {
    const double start = seconds_;
    // Each chore is first done at the start of the visit, then at its own pace.
    due_.assign(chores_.size(), start);
    while (seconds_ - start < seconds - 1e-9 && !hands_.session().hasQuit()) {
        context_.secondsSinceCycleBestRose = seconds_ - lastRise_;
        const Chore* holding = nullptr;
        // The holder is settled once before any chore runs in this frame; if several hold the
        // screen, the last in the list wins.
        for (const auto& chore : chores_)
            if (chore->holdsScreen()) holding = chore.get();
        for (std::size_t i = 0; i < chores_.size(); ++i) {
            if (seconds_ + 1e-9 < due_[i]) continue;
            // A skipped chore keeps its due time, so it runs as soon as the screen is free;
            // tapping goes on meanwhile.
            if (holding && holding != chores_[i].get() && !chores_[i]->isTapping()) continue;
            chores_[i]->run(hands_, context_);
            // Keeps the pace without building up a backlog. With a period of 60, a chore due at 60
            // but held until 200 becomes due at 200 again, runs once more in the next frame, and
            // is then due at 260.
            due_[i] = std::max(due_[i] + chores_[i]->periodSeconds(), seconds_);
        }
        frame();
    }
    if (hands_.session().hasQuit()) return;
    for (auto& chore : chores_) chore->finish(hands_);
    // The last presses take effect (a room left, a save after a purchase).
    for (int i = 0; i < 60 && !hands_.session().hasQuit(); ++i) frame();
}

void Autoplayer::startUp() {
    const bool sampling = sampling_;
    // Sampling pauses while the game starts, then resumes with a schedule that begins now. If it
    // was off before, the forced sample below is not taken either.
    sampling_ = false;
    for (int i = 0; i < static_cast<int>(kStartSeconds * kFps) && !hands_.session().hasQuit(); ++i) frame();
    sampling_ = sampling;
    nextSample_ = seconds_;
    sampleIfDue(true);  // what the start found, before the player touches anything
}

// The game keeps running but no chore acts. The frame count is fixed beforehand, so rounding in
// seconds_ cannot add or lose a frame.
void Autoplayer::leaveOpen(double seconds) {
    const auto frames = static_cast<long long>(std::llround(seconds * kFps));
    for (long long i = 0; i < frames && !hands_.session().hasQuit(); ++i) frame();
}

// Start-up time counts towards the hours, since the end is fixed before it. False means that a
// restart failed, with the reason left to error.
bool Autoplayer::run(double hours, std::string& error) {
    GameSession& session = hands_.session();
    const double end = seconds_ + hours * 3600;
    startUp();
    while (seconds_ < end - 1e-9) {
        // A game that quit by itself (a pause while it may quit) is started again, as a player would.
        if (session.hasQuit()) {
            if (!session.restart(error)) return false;
            startUp();
            continue;
        }
        const double visitStart = seconds_;
        visit(std::min(policy_.visitMinutes * 60, end - seconds_));
        sampleIfDue(true);
        // The interval runs from the start of one visit to the start of the next: 10 minutes every
        // 4 hours leaves 3 hours 50 away. A visit that outlasts its interval is followed by
        // another at once.
        const double nextVisit = std::min(visitStart + policy_.visitEveryHours * 3600, end);
        if (nextVisit <= seconds_) continue;
        if (policy_.staysOpen) {
            leaveOpen(nextVisit - seconds_);
            continue;
        }
        // Away: the game is quit, the clock moves on, and the next visit starts it again.
        const DateTime closedAt = session.runtime().deviceClock().now();
        const double away = nextVisit - seconds_;
        session.quit();
        session.setClockWhileClosed(closedAt + TimeSpan::fromSeconds(away));
        // The time away passes in one jump without frames, so the sample schedule moves too;
        // otherwise the samples missed meanwhile would all fall due in the following frames.
        seconds_ = nextVisit;
        nextSample_ = seconds_;
        if (!session.restart(error)) return false;
        if (seconds_ >= end - 1e-9) {
            // The last return only shows what the time away brought.
            startUp();
            break;
        }
        startUp();
    }
    if (lastSample_ < seconds_ - 1e-9) sampleIfDue(true);  // the end of the run is always read
    return true;
}

}  // namespace tenfold::autoplay
