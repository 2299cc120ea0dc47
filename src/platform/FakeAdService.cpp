/*
 * Imitates rewarded ads without a network: load() succeeds at once when the service's fills flag
 * is set, show() uses up the loaded ad and queues its reward, and poll() delivers the queued
 * rewards.
 */
#include "platform/Ads.h"

namespace tenfold {

class FakeAdService::Ad : public RewardedAd {
public:
    Ad(FakeAdService& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}

    void load() override {
        ++service_.loads;
        if (service_.fills) loaded_ = true;
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) return;
        loaded_ = false;
        service_.shown.push_back(unitId_);
        if (service_.rewards) service_.pending_.push_back({alive_, this});
    }

private:
    FakeAdService& service_;
    std::string unitId_;
    bool loaded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a destroyed ad hears nothing
};

std::unique_ptr<RewardedAd> FakeAdService::createRewarded(const std::string& unitId) {
    return std::make_unique<Ad>(*this, unitId);
}

void FakeAdService::poll() {
    // The queue is emptied before any handler runs, so an ad shown from a handler gets its reward
    // at the next poll.
    const std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    for (const Pending& p : due)
        if (!p.alive.expired()) p.ad->onUserEarnedReward.emit();
}

}  // namespace tenfold
