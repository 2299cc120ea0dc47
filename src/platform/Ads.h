// Rewarded videos. The game initialises the ad service, asks it for a rewarded ad of a unit, loads
// it, asks whether it is loaded, shows it and hears the service's notice that the viewer earned
// the reward. Notices arrive on the main thread, at the service's poll once per frame; a view the
// viewer does not finish ends without a notice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace tenfold {

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    // Asks for a video; isLoaded turns true when one is ready (not necessarily at once). A load
    // while one is under way or a video is ready changes nothing.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isLoading() const = 0;
    // The last load came back without a video; a new load may find one.
    virtual bool failedToLoad() const = 0;
    // Plays a loaded video; afterwards the ad is spent until it is loaded again.
    virtual void show() = 0;
    // The viewer watched to the end: once per rewarded view.
    Signal<> onUserEarnedReward;
    // The video left the screen, watched to the end or not (after its reward notice, if any).
    Signal<> onClosed;
};

class AdService {
public:
    virtual ~AdService() = default;
    // Starts the service; `done` is called once it is ready (the game does not wait for it).
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
    // Delivers what happened since the last poll; called once per frame by the runtime with its
    // real time in seconds.
    virtual void poll(double realTime) = 0;
};

// The video on screen in the sandbox, with the seconds it still runs.
struct SandboxVideo {
    std::string unitId;
    double secondsLeft = 0;
};

// The ad service in test mode: no network, no real videos. A load answers after `loadSeconds` of
// real time and finds a video with the chance `fillRate` (0: every load fails, 1: every load
// fills); with `neverLoad` a load never answers. A shown video plays for `videoSeconds` on the
// sandbox's own overlay, which the player may close early (no reward); one that plays out rewards
// its viewer at the next poll. Tests, the driver and the desktop client, which has no ad network,
// all run it.
class SandboxAdService : public AdService {
public:
    double loadSeconds = 0.5;
    double fillRate = 1.0;
    bool neverLoad = false;
    double videoSeconds = 5.0;

    int loads = 0;                   // loads asked for
    std::vector<std::string> shown;  // unit ids of the videos shown, in order
    bool initialized = false;

    explicit SandboxAdService(std::uint32_t seed = 20261223u) : fillDraws_(seed) {}

    void initialize(std::function<void()> done) override;
    std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
    void poll(double realTime) override;

    // The video on screen, if any; videoStarted is raised when one comes on.
    const SandboxVideo* playing() const { return video_ ? &video_->shown : nullptr; }
    Signal<> videoStarted;
    // The viewer watched to the end (the reward comes at the next poll), or closed it early.
    void finishVideo();
    void closeVideo();
    // Every load under way answers at the next poll, latency or not (even with neverLoad).
    void answerLoadsNow();

private:
    class Ad;
    struct Playing {
        SandboxVideo shown;
        std::weak_ptr<bool> alive;
        Ad* ad = nullptr;
    };
    bool drawFill();
    void endVideo(bool rewarded);

    std::mt19937 fillDraws_;
    double now_ = 0;
    std::vector<std::function<void()>> dueNotices_;
    std::optional<Playing> video_;
    std::vector<std::pair<std::weak_ptr<bool>, Ad*>> loading_;
    bool answerNow_ = false;
};

}  // namespace tenfold
