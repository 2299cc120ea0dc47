// The hero list and the hero sheet as the client draws them, in English and in Russian. The
// pictures stay in the build folder (screenshots/) for people to look at.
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

// A player with a few heroes: Simon levelled and of rarity 1, Borin dead for an hour and a half.
constexpr const char* kTeam =
    R"({"wait": 2})"
    "\n"
    R"({"set": {"simpleHeroes": 4, "purse": {"silver": "250000", "gold": "45"}, "heroes": [{"slot": 0, "lvlNow": 20}, {"slot": 1, "lvlNow": 35, "rarity": 1}, {"slot": 2, "lvlNow": 12}, {"slot": 3, "lvlNow": 4, "isDead": true, "deadCallDown": 5400}]}})"
    "\n"
    R"({"press": "Canvas/Tabs/Heroes"})"
    "\n"
    R"({"wait": 0.2})"
    "\n"
    R"({"press": "Canvas/Panels/Heroes/Step"})"
    "\n"
    R"({"wait": 1.2})"
    "\n";

class HeroesScreenshotTest : public ::testing::Test {
protected:
    static fs::path shots() {
        fs::path dir = fs::path(TENFOLD_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        return dir;
    }

    // A profile of its own whose store has the language chosen, as the settings leave it.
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

    static int runClient(const std::string& name, const std::string& script, int language) {
        const fs::path scriptFile = shots() / (name + ".script");
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string("\"") + TENFOLD_BINARY_DIR + "/app/tenfold\" --screenshot \"" +
                                (shots() / (name + ".png")).string() + "\" --script \"" +
                                scriptFile.string() + "\" --frames 1 --profile \"" +
                                profileIn(name, language).string() + "\" > \"" +
                                (shots() / (name + ".log")).string() + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static PngImage load(const std::string& name) {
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

TEST_F(HeroesScreenshotTest, TheHeroListInBothLanguages) {
    ASSERT_EQ(runClient("heroes-en", kTeam, 0), 0);
    ASSERT_EQ(runClient("heroes-ru", kTeam, 1), 0);
    const PngImage en = load("heroes-en"), ru = load("heroes-ru");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(en.height, 960);
    // The buy buttons stand green at the right of the rows; the dead hero's row has none.
    const auto green = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
    EXPECT_GT(share(en, 400, 430, 500, 500, green), 0.3) << "no buy button on the first row";
    EXPECT_LT(share(en, 400, 740, 500, 800, green), 0.05) << "the dead hero's row shows a buy button";
    // The same rows, the names and captions in the other language.
    EXPECT_GT(changedShare(en, ru, 110, 420, 370, 860), 0.01);
    // The portraits and their frames do not depend on the language (the purse bar does: its chips
    // name their currencies).
    EXPECT_LT(changedShare(en, ru, 20, 420, 100, 860), 0.01) << "the portraits changed with the language";
}

TEST_F(HeroesScreenshotTest, TheHeroSheetInBothLanguages) {
    const std::string script = std::string(kTeam) +
                               R"({"press": "Canvas/Panels/Heroes/Pages/Silver/List/Hero1/Info"})"
                               "\n"
                               R"({"wait": 0.2})"
                               "\n";
    ASSERT_EQ(runClient("hero-sheet-en", script, 0), 0);
    ASSERT_EQ(runClient("hero-sheet-ru", script, 1), 0);
    const PngImage en = load("hero-sheet-en"), ru = load("hero-sheet-ru");
    ASSERT_EQ(en.width, 540);
    // The sheet's window covers the fight and the list, dark blue.
    const auto window = [](int r, int g, int b) { return b > r && b > g && r + g + b < 260; };
    EXPECT_GT(share(en, 30, 160, 510, 860, window), 0.5) << "the sheet is not drawn";
    EXPECT_GT(changedShare(en, ru, 20, 300, 520, 860), 0.01);
}

}  // namespace
}  // namespace tenfold
