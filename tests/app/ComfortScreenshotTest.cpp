// The comfort page of the settings, its key list and an import's question in English and
// Russian, the fight with its numbers in the scientific form, and the layout at 75 %, written by
// the real client without a display (screenshots/ in the build folder, for people to look at).
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::PngImage;

// One frame after the script, in a run's language.
PngImage shootIn(const std::string& name, const std::string& script, const std::string& lang) {
    return testing::shoot(name, script, {"--frames", "1", "--lang", lang});
}

constexpr const char* kPage = "Canvas/Panels/Settings/Comfort";

std::string press(const std::string& path) {
    return "{\"press\": \"" + path + "\"}\n";
}

const std::string kOpen =
    "{\"wait\": 2}\n{\"set\": {\"purse\": {\"gold\": \"1250\", \"silver\": \"48200000000\"}, "
    "\"fight\": {\"lvl\": 57, \"lvlMax\": 61}, \"heroes\": [{\"slot\": 1, \"lvlNow\": 40}]}}\n" +
    press("Canvas/Tabs/Settings") + press("Canvas/Panels/Settings/ComfortOpen/Open");

TEST(ComfortScreenshots, TheComfortPageItsKeysAndAnImportInBothLanguages) {
    const std::string page = kOpen + press(std::string(kPage) + "/Numbers/Scientific") +
                             press(std::string(kPage) + "/Save/Copy") + "{\"wait\": 0.2}\n";
    const PngImage en = shootIn("comfort-en", page, "en");
    const PngImage ru = shootIn("comfort-ru", page, "ru");
    ASSERT_EQ(en.height, 960);
    ASSERT_EQ(ru.height, 960);
    EXPECT_GT(changedShare(en, ru, 24, 192, 400, 236), 0.03) << "the title";
    EXPECT_LT(changedShare(en, ru, 30, 290, 510, 334), 0.001) << "the format buttons show numbers only";

    const std::string keys = kOpen + press(std::string(kPage) + "/Mute/KeysButton") + "{\"wait\": 0.2}\n";
    const PngImage keysEn = shootIn("keys-en", keys, "en");
    const PngImage keysRu = shootIn("keys-ru", keys, "ru");
    EXPECT_GT(changedShare(keysEn, keysRu, 160, 160, 520, 700), 0.01) << "what each key does";

    const std::string ask = kOpen + press(std::string(kPage) + "/Save/Copy") +
                            press(std::string(kPage) + "/Save/Paste") + "{\"wait\": 0.2}\n";
    const PngImage askEn = shootIn("import-en", ask, "en");
    const PngImage askRu = shootIn("import-ru", ask, "ru");
    EXPECT_GT(changedShare(askEn, askRu, 60, 324, 480, 368), 0.02) << "the question";
}

// The four forms numbers can take, chosen on the page: the letters chosen, with the purse above
// the page written in them; and the fight in each form.
TEST(ComfortScreenshots, TheFourNumberFormsInBothLanguages) {
    const std::string page = kOpen + press(std::string(kPage) + "/Numbers/Letters") + "{\"wait\": 0.2}\n";
    const PngImage en = shootIn("comfort-letters-en", page, "en");
    const PngImage ru = shootIn("comfort-letters-ru", page, "ru");
    ASSERT_EQ(en.height, 960);
    EXPECT_GT(changedShare(en, ru, 24, 192, 400, 236), 0.03) << "the title";
    EXPECT_LT(changedShare(en, ru, 30, 290, 510, 334), 0.001) << "the format buttons show numbers only";
    const std::string fight =
        "{\"wait\": 2}\n{\"set\": {\"purse\": {\"silver\": \"4820000000000000\", \"gold\": \"1250\", "
        "\"entities\": \"987654321987\"}, \"fight\": {\"lvl\": 150, \"lvlMax\": 150}}}\n{\"wait\": 1}\n";
    const char* forms[] = {"suffix", "scientific", "engineering", "letters"};
    PngImage shots[4];
    for (int f = 0; f < 4; ++f)
        for (const char* lang : {"en", "ru"})
            shots[f] = shootIn(std::string("fight-") + forms[f] + "-form-" + lang,
                               fight + "{\"set\": {\"comfort\": {\"numberFormat\": " + std::to_string(f) +
                                   "}}}\n{\"point\": \"Canvas/Top/Silver\"}\n{\"wait\": 0.2}\n",
                               lang);
    for (int f = 1; f < 4; ++f)
        EXPECT_GT(changedShare(shots[0], shots[f], 0, 0, 540, 110), 0.003) << forms[f] << ": the purse";
}

TEST(ComfortScreenshots, TheFightInScientificNotationAndTheLayoutAtThreeQuarters) {
    const std::string fight =
        "{\"wait\": 2}\n{\"set\": {\"purse\": {\"silver\": \"48200000000\", \"gold\": \"1250\", "
        "\"entities\": \"987654321987\"}, \"fight\": {\"lvl\": 150, \"lvlMax\": 150}}}\n"
        "{\"wait\": 1}\n";
    const PngImage suffix = shootIn("fight-suffix", fight, "en");
    const PngImage scientific =
        shootIn("fight-scientific",
                fight + "{\"set\": {\"comfort\": {\"numberFormat\": 1}}}\n{\"wait\": 0.2}\n", "en");
    EXPECT_GT(changedShare(suffix, scientific, 0, 0, 540, 110), 0.005) << "the purse";
    EXPECT_LT(changedShare(suffix, scientific, 0, 870, 540, 960), 0.001) << "the tabs";

    const PngImage small =
        shootIn("ui-scale-75", fight + "{\"set\": {\"comfort\": {\"uiScale\": 75}}}\n", "en");
    // The layout stands in the middle three quarters: the window's edges show the backdrop.
    EXPECT_GT(changedShare(suffix, small, 0, 0, 540, 100), 0.5);
    const std::uint32_t corner = small.at(5, 5), edge = small.at(530, 950);
    EXPECT_EQ(corner, edge);
}

}  // namespace
}  // namespace tenfold
