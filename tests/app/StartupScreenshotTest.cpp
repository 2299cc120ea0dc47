// The loader, a hint of the tutorial, the floor map and the settings panel with its sound switches
// and reset, written by the real client without a display in both languages (screenshots/ in the
// build folder, for people to look at).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::PngImage;
using testing::shoot;

// One frame after the script, in the language given for the run.
const std::vector<std::string> kEnglish{"--frames", "1", "--lang", "en"};
const std::vector<std::string> kRussian{"--frames", "1", "--lang", "ru"};
// The first line of the welcome's text, typed by 4.2 s.
constexpr int kTypedX0 = 60, kTypedY0 = 412, kTypedX1 = 400, kTypedY1 = 460;

// Takes three pictures per language from the loader scene: at its very start, after 10 s with the
// welcome up, and after the same 10 s with the welcome pressed and five taps made. The hint is
// then compared with both others, which shows that the loader has given way and that the press
// closed the welcome.
TEST(StartupScreenshots, TheLoaderAndATutorialHintInBothLanguages) {
    for (const char* lang : {"en", "ru"}) {
        const std::string suffix = std::string("-") + lang;
        const std::vector<std::string> extra{"--frames", "1", "--scene", "loader", "--lang", lang};
        const PngImage loader = shoot("loader" + suffix, "{\"wait\": 0.02}\n", extra);
        // ASSERT leaves the whole test, the other language included, before an empty picture can
        // reach changedShare.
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

// Compares the same welcome at two moments. The wide box must differ, or the typing would already
// be over at 4.2 s and the second check would prove nothing; the box around the first line must
// not.
TEST(StartupScreenshots, TheWelcomeTypesItsTextWhereTheWholeTextWillStand) {
    const std::vector<std::string> extra{"--frames", "1", "--scene", "loader", "--lang", "en"};
    const PngImage typing = shoot("tutorial-welcome-typing-en", "{\"wait\": 4.2}\n", extra);
    const PngImage typed = shoot("tutorial-welcome-typed-en", "{\"wait\": 12}\n", extra);
    ASSERT_EQ(typing.width, typed.width);
    EXPECT_GT(changedShare(typing, typed, 40, 300, 500, 640), 0.01) << "still typing at 4.2 s";
    // The box has 340 x 48 = 16320 pixels, so up to 32 may differ. Text laid out anew as it grows
    // would shift its letters and exceed that.
    EXPECT_LT(changedShare(typing, typed, kTypedX0, kTypedY0, kTypedX1, kTypedY1), 0.002)
        << "what is typed stands where the whole text puts it";
}

// The tutorial's scenario up to the step before `stop`, as a screenshot script.
std::string tutorialUntil(const std::string& stop) {
    std::ifstream in(TENFOLD_SOURCE_DIR "/examples/scenarios/tutorial.jsonl");
    std::string script;
    for (std::string line; std::getline(in, line);) {
        // The test comes before the append, so the line containing `stop` is itself left out. If
        // no line contains it, the whole scenario is returned.
        if (line.find(stop) != std::string::npos) break;
        // rfind with position 0 matches only at the start of the line, so this drops lines
        // beginning with "#"; "state" drops a line wherever it occurs in it.
        if (line.rfind("#", 0) != 0 && line.find("state") == std::string::npos) script += line + "\n";
    }
    return script;
}

// Each picture replays the scenario from its first line in a new client and shows the screen on
// which the named step would come next.
TEST(StartupScreenshots, TheTutorialsHeroListAndItsLastHint) {
    const PngImage list = shoot("tutorial-heroes-ru", tutorialUntil("Simon/Buy"),
                                {"--frames", "1", "--scene", "loader", "--lang", "ru"});
    const PngImage ready = shoot("tutorial-ready-en", tutorialUntil("Ready/Box/Begin"),
                                 {"--frames", "1", "--scene", "loader", "--lang", "en"});
    EXPECT_GT(changedShare(list, ready, 60, 320, 480, 600), 0.2) << "the last hint covers the list";
}

TEST(StartupScreenshots, TheFloorMapAndTheSettingsPanel) {
    // The levels are set before the tab is pressed, so the map opens with them already in place.
    const std::string map =
        "{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvl\": 147, \"lvlMax\": 152}}}\n"
        "{\"press\": \"Canvas/Tabs/Map\"}\n{\"wait\": 0.2}\n";
    const PngImage mapEn = shoot("map-en", map, kEnglish);
    const PngImage mapRu = shoot("map-ru", map, kRussian);
    EXPECT_GT(changedShare(mapEn, mapRu, 20, 275, 300, 315), 0.01) << "the map's title";
    const std::string settings =
        "{\"wait\": 2}\n{\"press\": \"Canvas/Tabs/Settings\"}\n"
        "{\"toggle\": {\"path\": \"Canvas/Panels/Settings/Sound/Music/Switch\", \"on\": false}}\n";
    // The pictures are not measured, but shoot still expects exit code 0 and a readable file from
    // each run.
    shoot("settings-sound-en", settings, kEnglish);
    shoot("settings-sound-ru", settings, kRussian);
    // Continues the same script by one press, so the settings panel is already open when the reset
    // is pressed. The height check also fails for an empty picture.
    const PngImage confirm =
        shoot("settings-reset-ru", settings + "{\"press\": \"Canvas/Panels/Settings/Resets/FullReset\"}\n",
              kRussian);
    EXPECT_EQ(confirm.height, 960);
    // Checked only through shoot: the client has to play all the presses and end with exit code 0.
    shoot("event-rules-entities-ru",
          "{\"wait\": 2}\n{\"press\": \"Canvas/Fight/Events\"}\n"
          "{\"press\": \"Canvas/Events/EventRules/Box/Entities\"}\n"
          "{\"press\": \"Canvas/Events/EventRules/Box/Show\"}\n",
          kRussian);
}

}  // namespace
}  // namespace tenfold
