// The ad service in test mode: loads answer after their latency with the fill rate, a video plays
// on the sandbox's overlay for its seconds and rewards once when it plays out, and a video closed
// early or an ad already gone hears nothing.
#include <gtest/gtest.h>

#include "platform/Ads.h"

namespace tenfold {
namespace {

TEST(SandboxAdService, ALoadAnswersAfterItsLatencyAndAVideoRewardsOnceWhenItPlaysOut) {
    SandboxAdService service;
    service.loadSeconds = 1.0;
    service.videoSeconds = 5.0;
    auto ad = service.createRewarded("unit");
    int rewards = 0;
    Connection c = ad->onUserEarnedReward.connect([&] { ++rewards; });
    ad->show();  // nothing loaded: nothing shown
    EXPECT_EQ(service.playing(), nullptr);

    ad->load();
    ad->load();  // a second load while one is under way asks nothing more
    EXPECT_EQ(service.loads, 1);
    service.poll(0.9);
    EXPECT_TRUE(ad->isLoading());
    EXPECT_FALSE(ad->isLoaded());
    service.poll(1.0);
    ASSERT_TRUE(ad->isLoaded());

    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "a video is spent once shown";
    ASSERT_NE(service.playing(), nullptr);
    EXPECT_EQ(service.playing()->unitId, "unit");
    service.poll(3.0);
    EXPECT_NEAR(service.playing()->secondsLeft, 3.0, 1e-9);
    service.poll(6.0);  // played out: off the screen, its reward at the next poll
    EXPECT_EQ(service.playing(), nullptr);
    EXPECT_EQ(rewards, 0);
    service.poll(6.1);
    service.poll(6.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(service.shown, std::vector<std::string>{"unit"});
}

TEST(SandboxAdService, AVideoClosedEarlyOrAnAdGoneRewardsNobody) {
    SandboxAdService service;
    service.loadSeconds = 0;
    auto ad = service.createRewarded("unit");
    int rewards = 0;
    Connection c = ad->onUserEarnedReward.connect([&] { ++rewards; });
    ad->load();
    service.poll(0.1);
    ad->show();
    service.closeVideo();
    service.poll(0.2);
    service.poll(10);
    EXPECT_EQ(rewards, 0);

    ad->load();
    service.poll(10.1);
    ad->show();
    auto other = service.createRewarded("other");
    other->load();
    service.poll(10.2);
    other->show();  // one video at a time: the second stays loaded
    EXPECT_TRUE(other->isLoaded());
    service.finishVideo();
    ad.reset();
    service.poll(10.3);
    EXPECT_EQ(rewards, 0);
}

TEST(SandboxAdService, FillRateAndNeverLoadDecideWhatALoadFinds) {
    struct Case {
        double fillRate;
        bool neverLoad;
        bool loaded, failed, loading;
    };
    const Case cases[] = {
        {1.0, false, true, false, false}, {0.0, false, false, true, false}, {1.0, true, false, false, true}};
    for (const Case& k : cases) {
        SandboxAdService service;
        service.loadSeconds = 0;
        service.fillRate = k.fillRate;
        service.neverLoad = k.neverLoad;
        auto ad = service.createRewarded("unit");
        ad->load();
        service.poll(100);
        EXPECT_EQ(ad->isLoaded(), k.loaded) << k.fillRate << " " << k.neverLoad;
        EXPECT_EQ(ad->failedToLoad(), k.failed);
        EXPECT_EQ(ad->isLoading(), k.loading);
    }
    // A load that never answers answers when told to; a failed one may be asked again.
    SandboxAdService service;
    service.neverLoad = true;
    auto ad = service.createRewarded("unit");
    ad->load();
    service.answerLoadsNow();
    service.poll(0.1);
    EXPECT_TRUE(ad->isLoaded());

    // About half of many loads fill at a rate of one half.
    SandboxAdService half(7);
    half.loadSeconds = 0;
    half.fillRate = 0.5;
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        auto a = half.createRewarded("unit");
        a->load();
        half.poll(i);
        filled += a->isLoaded() ? 1 : 0;
    }
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

}  // namespace
}  // namespace tenfold
