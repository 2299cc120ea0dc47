// The settings' web links as a player meets them: the addresses come from links.json, a link left
// unauthored has no button, an authored one opens its page, and an address that is not a web
// address stops the start naming the file and its entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"
#include "support/ContentCopy.h"

namespace tenfold::testing {
namespace {

constexpr const char* kWebsite = "Canvas/Panels/Settings/Resets/Website";
constexpr const char* kCommunity = "Canvas/Panels/Settings/Resets/Discord";

class WebLinksContent : public testsupport::ContentCopy {
public:
    std::unique_ptr<GameSession> open(std::string& error) {
        SessionOptions o;
        o.contentDir = dir.string();
        auto session = GameSession::open(o, error);
        if (session) session->runtime().runFor(1.0);
        return session;
    }
    static void openSettings(GameSession& session) {
        Runtime& rt = session.runtime();
        ASSERT_TRUE(rt.find("Canvas/Tabs/Settings")->getComponent<Button>()->press());
        rt.runFor(0.2);
    }
    static bool shown(GameSession& session, const char* path) {
        const SceneObject* o = session.runtime().find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(WebLinksContent, ALinkLeftUnauthoredHasNoButtonAndAnAuthoredOneOpensItsPage) {
    std::string error;
    auto shipped = open(error);
    ASSERT_TRUE(shipped) << error;
    openSettings(*shipped);
    EXPECT_TRUE(shown(*shipped, "Canvas/Panels/Settings/Resets/FullReset"));
    EXPECT_FALSE(shown(*shipped, kWebsite)) << "no website is authored";
    EXPECT_FALSE(shown(*shipped, kCommunity));
    shipped.reset();

    replace("links.json", R"("website": "")", R"("website": "https://example.org/tenfold")");
    auto authored = open(error);
    ASSERT_TRUE(authored) << error;
    openSettings(*authored);
    ASSERT_TRUE(shown(*authored, kWebsite));
    EXPECT_FALSE(shown(*authored, kCommunity));
    ASSERT_TRUE(authored->runtime().find(kWebsite)->getComponent<Button>()->press());
    EXPECT_EQ(authored->runtime().app().openedUrls(),
              std::vector<std::string>{"https://example.org/tenfold"});
}

TEST_F(WebLinksContent, AnAddressThatIsNoWebAddressStopsTheStart) {
    replace("links.json", R"("community": "")", R"("community": "file:///etc/passwd")");
    std::string error;
    EXPECT_FALSE(open(error));
    EXPECT_NE(error.find("links.json"), std::string::npos) << error;
    EXPECT_NE(error.find("community"), std::string::npos) << error;
}

}  // namespace
}  // namespace tenfold::testing
