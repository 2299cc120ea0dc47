// Rewarded videos. The game asks the ad service for a rewarded ad of a unit, loads it, asks
// whether it is loaded, shows it and hears the service's notice that the viewer earned the
// reward. Notices arrive on the main thread, at the service's poll once per frame; a view the
// viewer does not finish ends without a notice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace tenfold {

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    // Asks for a video; isLoaded turns true when one is ready (not necessarily at once).
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // Plays a loaded video; afterwards the ad is spent until it is loaded again.
    virtual void show() = 0;
    // The viewer watched to the end: once per rewarded view.
    Signal<> onUserEarnedReward;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
    // Delivers what happened since the last poll; called once per frame by the runtime.
    virtual void poll() = 0;
};

// The ad service in test mode: no network, no videos. A load fills at once unless `fills` is
// false; a shown ad reports its reward at the next poll unless `rewards` is false (the viewer
// closed it early). Tests and the driver use it, and so does the desktop client, which has no
// ad network.
class FakeAdService : public AdService {
public:
    bool fills = true;
    bool rewards = true;
    int loads = 0;                   // loads asked for
    std::vector<std::string> shown;  // unit ids of the ads shown, in order

    std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
    void poll() override;

private:
    class Ad;
    struct Pending {
        std::weak_ptr<bool> alive;
        Ad* ad;
    };
    std::vector<Pending> pending_;
};

}  // namespace tenfold
