// The loader, a hint of the tutorial, the floor map and the settings panel with its sound switches
// and reset, written by the real client without a display in both languages (screenshots/ in the
// build folder, for people to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PngImage.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testing::PngImage;

fs::path shots() {
    fs::path dir = fs::path(TENFOLD_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

PngImage shoot(const std::string& name, const std::string& script, const std::string& extra) {
    const fs::path scriptFile = shots() / (name + ".script");
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string("\"") + TENFOLD_BINARY_DIR + "/app/tenfold\" --screenshot \"" +
                            (shots() / (name + ".png")).string() + "\" --script \"" + scriptFile.string() +
                            "\" --frames 1 " + extra + " > \"" + (shots() / (name + ".log")).string() +
                            "\" 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::string error;
    auto img = PngImage::read((shots() / (name + ".png")).string(), error);
    EXPECT_TRUE(img) << error;
    return img ? *img : PngImage{};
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

TEST(StartupScreenshots, TheLoaderAndATutorialHintInBothLanguages) {
    for (const char* lang : {"en", "ru"}) {
        const std::string suffix = std::string("-") + lang;
        const std::string extra = std::string("--scene loader --lang ") + lang;
        const PngImage loader = shoot("loader" + suffix, "{\"wait\": 0.02}\n", extra);
        ASSERT_EQ(loader.width, 540);
        const PngImage hint =
            shoot("tutorial-hint" + suffix,
                  "{\"wait\": 10}\n{\"press\": \"Canvas/Welcome\"}\n{\"tap\": 5}\n{\"wait\": 0.2}\n", extra);
        const PngImage welcome = shoot("tutorial-welcome" + suffix, "{\"wait\": 10}\n", extra);
        EXPECT_GT(changedShare(loader, hint, 0, 120, 540, 760), 0.2)
            << "the tutorial's fight, not the loader";
        EXPECT_GT(changedShare(hint, welcome, 40, 300, 500, 600), 0.1) << "the welcome is gone";
    }
}

// The tutorial's scenario up to the step before `stop`, as a screenshot script.
std::string tutorialUntil(const std::string& stop) {
    std::ifstream in(TENFOLD_SOURCE_DIR "/examples/scenarios/tutorial.jsonl");
    std::string script;
    for (std::string line; std::getline(in, line);) {
        if (line.find(stop) != std::string::npos) break;
        if (line.rfind("#", 0) != 0 && line.find("state") == std::string::npos) script += line + "\n";
    }
    return script;
}

TEST(StartupScreenshots, TheTutorialsHeroListAndItsLastHint) {
    const PngImage list = shoot("tutorial-heroes-ru", tutorialUntil("Simon/Buy"), "--scene loader --lang ru");
    const PngImage ready =
        shoot("tutorial-ready-en", tutorialUntil("Ready/Box/Begin"), "--scene loader --lang en");
    EXPECT_GT(changedShare(list, ready, 60, 320, 480, 600), 0.2) << "the last hint covers the list";
}

TEST(StartupScreenshots, TheFloorMapAndTheSettingsPanel) {
    const std::string map =
        "{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvl\": 147, \"lvlMax\": 152}}}\n"
        "{\"press\": \"Canvas/Tabs/Map\"}\n{\"wait\": 0.2}\n";
    const PngImage mapEn = shoot("map-en", map, "--lang en");
    const PngImage mapRu = shoot("map-ru", map, "--lang ru");
    EXPECT_GT(changedShare(mapEn, mapRu, 20, 275, 300, 315), 0.01) << "the map's title";
    const std::string settings =
        "{\"wait\": 2}\n{\"press\": \"Canvas/Tabs/Settings\"}\n"
        "{\"toggle\": {\"path\": \"Canvas/Panels/Settings/Sound/Music/Switch\", \"on\": false}}\n";
    shoot("settings-sound-en", settings, "--lang en");
    shoot("settings-sound-ru", settings, "--lang ru");
    const PngImage confirm =
        shoot("settings-reset-ru", settings + "{\"press\": \"Canvas/Panels/Settings/Resets/FullReset\"}\n",
              "--lang ru");
    EXPECT_EQ(confirm.height, 960);
    shoot("event-rules-ru",
          "{\"wait\": 2}\n{\"press\": \"Canvas/Fight/Events\"}\n"
          "{\"press\": \"Canvas/Events/EventRules/Box/Entities\"}\n"
          "{\"press\": \"Canvas/Events/EventRules/Box/Show\"}\n",
          "--lang ru");
}

}  // namespace
}  // namespace tenfold
