/*
 * Simulates rewarded ads with no network: loads answer after a set delay, and a video plays for a
 * set time. Everything advances in poll, which settles due loads, counts down the video and then
 * delivers queued notices. An ad refers to the service and must not outlive it, while the service
 * tracks ads through weak handles, so one may be destroyed during its load or video.
 */
#include <algorithm>

#include "platform/Ads.h"

namespace tenfold {

class SandboxAdService::Ad : public RewardedAd {
public:
    Ad(SandboxAdService& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}

    // Does nothing while loaded or loading; after a failure it may be called again.
    void load() override {
        if (loaded_ || loading_) return;
        ++service_.loads;
        loading_ = true;
        failed_ = false;
        answerAt_ = service_.now_ + service_.loadSeconds;
        service_.loading_.push_back({alive_, this});
    }
    bool isLoaded() const override { return loaded_; }
    bool isLoading() const override { return loading_; }
    bool failedToLoad() const override { return failed_; }
    void show() override {
        if (!loaded_ || service_.video_) return;  // one video at a time
        loaded_ = false;
        service_.shown.push_back(unitId_);
        service_.video_ = Playing{{unitId_, service_.videoSeconds}, alive_, this};
        service_.videoStarted.emit();
    }

    // The load's answer, once it is due.
    bool answer() {
        // answerNow_ overrides both neverLoad and the delay.
        if (!service_.answerNow_ && (service_.neverLoad || service_.now_ < answerAt_)) return false;
        loading_ = false;
        loaded_ = service_.drawFill();
        failed_ = !loaded_;
        return true;
    }

private:
    SandboxAdService& service_;
    std::string unitId_;
    bool loaded_ = false;
    bool loading_ = false;
    bool failed_ = false;
    double answerAt_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a destroyed ad hears nothing
};

void SandboxAdService::initialize(std::function<void()> done) {
    initialized = true;
    if (done) dueNotices_.push_back(std::move(done));
}

std::unique_ptr<RewardedAd> SandboxAdService::createRewarded(const std::string& unitId) {
    return std::make_unique<Ad>(*this, unitId);
}

// The two limits answer without using up a random draw. In between, at a rate of 0.25 a draw of
// 0.2 fills and one of 0.25 does not.
bool SandboxAdService::drawFill() {
    if (fillRate >= 1.0) return true;
    if (fillRate <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(fillDraws_) < fillRate;
}

void SandboxAdService::answerLoadsNow() {
    answerNow_ = true;
}

void SandboxAdService::finishVideo() {
    endVideo(true);
}

void SandboxAdService::closeVideo() {
    endVideo(false);
}

void SandboxAdService::endVideo(bool rewarded) {
    if (!video_) return;
    // video_ is emptied before any notice goes out, so onClosed can show the next ad.
    const Playing ended = std::move(*video_);
    video_.reset();
    dueNotices_.push_back([ended, rewarded] {
        if (rewarded && !ended.alive.expired()) ended.ad->onUserEarnedReward.emit();
        // Checked again because the reward handler may have destroyed the ad.
        if (!ended.alive.expired()) ended.ad->onClosed.emit();
    });
}

void SandboxAdService::poll(double realTime) {
    // A clock that steps back counts as no time passed.
    const double elapsed = std::max(0.0, realTime - now_);
    now_ = realTime;
    if (loading_.empty() && dueNotices_.empty() && !video_) return;  // most frames
    std::erase_if(loading_, [](const auto& l) { return l.first.expired() || l.second->answer(); });
    answerNow_ = false;
    // Notices of the last frame first: a video that plays out now rewards at the next poll.
    const std::vector<std::function<void()>> due = std::move(dueNotices_);
    dueNotices_.clear();
    if (video_) {
        video_->shown.secondsLeft -= elapsed;
        if (video_->shown.secondsLeft <= 0) finishVideo();
    }
    for (const auto& notice : due) notice();
}

}  // namespace tenfold
