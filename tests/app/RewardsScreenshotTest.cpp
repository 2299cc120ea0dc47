// The VIP, gift, reward, boost and offer panels as the client draws them, in both languages. The
// pictures stay in the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PngImage.h"
#include "platform/SqlitePrefStore.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testing::PngImage;

std::string lines(std::initializer_list<const char*> steps) {
    std::string s = R"({"clock": {"local": "2026-12-23 20:15:00", "network": "2026-12-23-20-15-00"}})"
                    "\n"
                    R"({"wait": 4})"
                    "\n";
    for (const char* step : steps) s += std::string(step) + "\n";
    return s;
}

// An exchange that reached VIP 5, then a refused amount with its message.
const std::string kVip = lines({
    R"({"set": {"purse": {"ether": "2500", "gold": "120"}}})",
    R"({"press": "Canvas/Fight/Vip"})",
    R"({"type": {"path": "Canvas/Panels/Vip/Amount", "text": "1600"}})",
    R"({"press": "Canvas/Panels/Vip/Exchange"})",
    R"({"type": {"path": "Canvas/Panels/Vip/Amount", "text": "12.5"}})",
    R"({"press": "Canvas/Panels/Vip/Exchange"})",
    R"({"wait": 1.5})",
});
// Three days taken, the fourth taken now: the countdown to midnight runs.
const std::string kGifts = lines({
    R"({"set": {"dailyGift": {"DailyGift": 3}}})",
    R"({"press": "Canvas/Fight/Gifts"})",
    R"({"press": "Canvas/Panels/Gifts/Take"})",
    R"({"wait": 1.5})",
});
const std::string kRewards = lines({
    R"({"set": {"heroes": [{"slot": 52, "isBoughtDonate": true, "lvlNow": 1}, {"slot": 55, "isBoughtDonate": true, "lvlNow": 1}], "artifacts": [{"index": 13, "lvlNow": 1}]}})",
    R"({"wait": 5})",  // the achievement toasts of the heroes' damage go by
    R"({"press": "Canvas/Fight/Rewards"})",
    R"({"wait": 0.5})",
});
const std::string kRewardsTaken = kRewards + R"({"press": "Canvas/Panels/Rewards/GetAll"})"
                                             "\n"
                                             R"({"wait": 1.5})"
                                             "\n";
const std::string kBoosts = lines({
    R"({"set": {"purse": {"gold": "100"}}})",
    R"({"press": "Canvas/Fight/Boosts"})",
    R"({"press": "Canvas/Panels/Boosts/Money/Buy"})",
    R"({"wait": 1.5})",
});
// Past level 25 the first offer opens by itself, with its button under the time skip.
const std::string kOffer = lines({
    R"({"set": {"offers": {"Encouragement2": 1}, "fight": {"lvl": 30, "lvlMax": 30}}})",
    R"({"wait": 6})",
});

class RewardsScreenshotTest : public ::testing::Test {
protected:
    static fs::path shots() {
        fs::path dir = fs::path(TENFOLD_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        return dir;
    }
    static fs::path profileIn(const std::string& name, int language) {
        const fs::path dir = shots() / (name + ".profile");
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        auto store = SqlitePrefStore::open((dir / "tenfold.db").string(), error);
        EXPECT_TRUE(store) << error;
        if (store) {
            store->setInt("Language", language);
            store->commit();
        }
        return dir;
    }
    static PngImage shoot(const std::string& name, const std::string& script, int language) {
        const fs::path scriptFile = shots() / (name + ".script");
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string("\"") + TENFOLD_BINARY_DIR + "/app/tenfold\" --screenshot \"" +
                                (shots() / (name + ".png")).string() + "\" --script \"" +
                                scriptFile.string() + "\" --frames 1 --profile \"" +
                                profileIn(name, language).string() + "\" > \"" +
                                (shots() / (name + ".log")).string() + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << name;
        std::string error;
        auto img = PngImage::read((shots() / (name + ".png")).string(), error);
        EXPECT_TRUE(img) << error;
        return img ? *img : PngImage{};
    }
    template <class Pred>
    static double share(const PngImage& img, int x0, int y0, int x1, int y1, Pred pred) {
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const std::uint32_t p = img.at(x, y);
                if (pred(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255))) ++hits;
            }
        return all ? double(hits) / all : 0;
    }
    static double changedShare(const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1) {
        long changed = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const std::uint32_t p = a.at(x, y), q = b.at(x, y);
                int d = 0;
                for (int s = 0; s < 24; s += 8) d += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
                if (d > 24) ++changed;
            }
        return all ? double(changed) / all : 0;
    }
};

const auto kGreen = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
const auto kGolden = [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; };

TEST_F(RewardsScreenshotTest, TheVipPanelWithItsLadderSliderAndExchange) {
    const PngImage en = shoot("vip-en", kVip, 0), ru = shoot("vip-ru", kVip, 1);
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.height, 960);
    EXPECT_GT(share(en, 24, 262, 360, 288, kGolden), 0.3) << "the slider is not three quarters full";
    EXPECT_GT(share(en, 24, 510, 520, 660, kGolden), 0.02) << "the ladder's reached levels are not lit";
    EXPECT_GT(share(en, 340, 702, 510, 748, kGreen), 0.3) << "no exchange button";
    EXPECT_GT(changedShare(en, ru, 20, 160, 520, 860), 0.01);
}

TEST_F(RewardsScreenshotTest, TheGiftCalendarWithTheCountdownToMidnight) {
    const PngImage en = shoot("gifts-en", kGifts, 0), ru = shoot("gifts-ru", kGifts, 1);
    ASSERT_EQ(en.width, 540);
    EXPECT_GT(changedShare(en, ru, 20, 160, 520, 540), 0.005);
}

TEST_F(RewardsScreenshotTest, TheDailyRewardsBeforeAndAfterCollectingThem) {
    const PngImage due = shoot("rewards-en", kRewards, 0), taken = shoot("rewards-ru", kRewardsTaken, 1);
    ASSERT_EQ(due.width, 540);
    EXPECT_GT(share(due, 420, 220, 520, 360, kGreen), 0.2) << "no collect buttons";
    EXPECT_LT(share(taken, 420, 220, 520, 360, kGreen), 0.05) << "the rows stayed after collect-all";
}

TEST_F(RewardsScreenshotTest, TheBoostsAndAnOffer) {
    const PngImage boosts = shoot("boosts-en", kBoosts, 0);
    ASSERT_EQ(boosts.width, 540);
    const PngImage offer = shoot("offer-ru", kOffer, 1);
    ASSERT_EQ(offer.width, 540);
    EXPECT_GT(share(offer, 100, 400, 260, 450, kGreen), 0.3) << "the offer's buy button";
}

}  // namespace
}  // namespace tenfold
