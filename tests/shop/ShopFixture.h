// The main scene with the store in test mode, the rewarded videos and the helpers the shop's tests
// share: buying through the store panel and its payment sheet, watching a video to its end.
#pragma once

#include <string>

#include "core/NetworkClockReader.h"
#include "platform/Ads.h"
#include "platform/Store.h"
#include "shop/MobAdsInitialize.h"
#include "skills/SkillSceneFixture.h"

namespace tenfold::testing {

class ShopFixture : public SkillSceneFixture {
public:
    SandboxStoreService& store() { return dynamic_cast<SandboxStoreService&>(rt().storeService()); }
    SandboxAdService& ads() { return dynamic_cast<SandboxAdService&>(rt().ads()); }
    MobAdsInitialize& videos() { return *rt().instance<MobAdsInitialize>(); }
    BigNum currency(SafeBigInt Money::*c) { return static_cast<BigNum>(info().money.*c); }

    // The game has loaded and the network clock has its first moment.
    void startWithClock(DateTime network = DateTime::fromCivilOrZero(2026, 12, 23, 12)) {
        session->setNetworkTime(network);
        rt().runFor(4.0);
        ASSERT_TRUE(networkMoment(rt()).has_value());
    }
    void openStore() {
        ASSERT_TRUE(press("Canvas/Tabs/Shop"));
        ASSERT_TRUE(press("Canvas/Panels/Shop/StoreLink"));
    }
    void openVideos() {
        ASSERT_TRUE(press("Canvas/Tabs/Shop"));
        ASSERT_TRUE(press("Canvas/Panels/Shop/VideosLink"));
        rt().runFor(0.6);
    }
    // Presses a product on the store panel's page and pays on the test store's sheet; the grant
    // comes at the next frame.
    void buy(const std::string& page, const std::string& product) {
        ASSERT_TRUE(press("Canvas/Panels/Store/PageTabs/" + page));
        ASSERT_TRUE(press("Canvas/Panels/Store/Pages/" + page + "/" + product));
        rt().frame(1.0 / 60);
        ASSERT_TRUE(press("Canvas/Sandbox/Purchase/Window/Box/Pay"));
        rt().frame(1.0 / 60);
    }
    void watchToEnd() {
        ads().finishVideo();
        rt().frame(1.0 / 60);
    }
    bool logHas(const std::string& text) {
        for (const auto& line : rt().log().lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace tenfold::testing
