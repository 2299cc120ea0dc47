// The ad service in test mode: loads fill, a shown video's reward comes at the next poll, and a
// video closed early or an ad already gone hears nothing.
#include <gtest/gtest.h>

#include "platform/Ads.h"

namespace tenfold {
namespace {

TEST(FakeAdService, RewardsAShownVideoAtTheNextPollOnly) {
    FakeAdService service;
    auto ad = service.createRewarded("unit");
    int rewards = 0;
    Connection c = ad->onUserEarnedReward.connect([&] { ++rewards; });
    ad->show();  // nothing loaded: nothing shown
    EXPECT_TRUE(service.shown.empty());
    ad->load();
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "a video is spent once shown";
    EXPECT_EQ(rewards, 0);
    service.poll();
    EXPECT_EQ(rewards, 1);
    service.poll();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(service.shown, std::vector<std::string>{"unit"});

    // Closed early: no reward. An ad destroyed before the poll: no notice to anyone.
    service.rewards = false;
    ad->load();
    ad->show();
    service.poll();
    EXPECT_EQ(rewards, 1);
    service.rewards = true;
    ad->load();
    ad->show();
    ad.reset();
    service.poll();
    EXPECT_EQ(rewards, 1);
    // A service with nothing to give fills no load.
    service.fills = false;
    auto empty = service.createRewarded("unit");
    empty->load();
    EXPECT_FALSE(empty->isLoaded());
    EXPECT_EQ(service.loads, 4);
}

}  // namespace
}  // namespace tenfold
