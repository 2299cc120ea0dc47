// The game services panel in the real client, in English and in Russian: opened from the settings,
// a name typed in, signed out, so the cloud's buttons are greyed and its line says to sign in. The pictures
// stay in the build folder (screenshots/) for people to look at.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

const char* kPanelScript = R"({"wait": 2}
{"press": "Canvas/Tabs/Settings"}
{"press": "Canvas/Panels/Settings/Online"}
{"type": {"path": "Canvas/Panels/Online/Account/Name", "text": "Ann.the-Bold"}}
{"wait": 0.5}
)";

fs::path shots() {
    fs::path dir = fs::path(TENFOLD_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

int runClient(const std::string& name, int language) {
    const fs::path scriptFile = shots() / (name + ".script");
    std::ofstream(scriptFile) << kPanelScript;
    const fs::path dir =
        fs::temp_directory_path() / ("tenfold-shot-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    if (auto store = SqlitePrefStore::open((dir / "tenfold.db").string(), error)) {
        store->setInt("Language", language);
        store->commit();
    }
    const std::string cmd = std::string("\"") + TENFOLD_BINARY_DIR + "/app/tenfold\" --profile \"" +
                            dir.string() + "\" --screenshot \"" + (shots() / (name + ".png")).string() +
                            "\" --script \"" + scriptFile.string() + "\" --frames 1 > \"" +
                            (shots() / (name + ".log")).string() + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    fs::remove_all(dir);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PngImage load(const std::string& name) {
    std::string error;
    auto img = PngImage::read((shots() / (name + ".png")).string(), error);
    EXPECT_TRUE(img) << error;
    return img ? *img : PngImage{};
}

double brightShare(const PngImage& img, int x0, int y0, int x1, int y1) {
    long hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const std::uint32_t p = img.at(x, y);
            if (int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255) > 450) ++hits;
        }
    return all ? double(hits) / all : 0;
}

double changedShare(const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1) {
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

TEST(OnlineScreenshotTest, TheGameServicesPanelInBothLanguages) {
    if (!fs::exists(fs::path(TENFOLD_BINARY_DIR) / "app" / "tenfold"))
        GTEST_SKIP() << "no client in this build";
    ASSERT_EQ(runClient("online", 0), 0);
    ASSERT_EQ(runClient("online-ru", 1), 0);
    const PngImage en = load("online"), ru = load("online-ru");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.width, 540);
    for (const PngImage* img : {&en, &ru}) {
        // The typed name shows in its field, and the cloud line says to sign in.
        EXPECT_GT(brightShare(*img, 36, 262, 180, 292), 0.05) << "no name in the field";
        EXPECT_GT(brightShare(*img, 40, 830, 400, 858), 0.01) << "no cloud line";
    }
    // The captions follow the language; the typed name does not.
    EXPECT_GT(changedShare(en, ru, 30, 150, 460, 190), 0.03);
    EXPECT_LT(changedShare(en, ru, 36, 262, 180, 292), 0.02);
}

}  // namespace
}  // namespace tenfold
