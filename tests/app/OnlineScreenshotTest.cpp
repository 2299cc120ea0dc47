// The game services panel in the real client, in English and in Russian: opened from the settings,
// a name typed in, signed out, so the cloud's buttons are greyed and its line says to sign in. The pictures
// stay in the build folder (screenshots/) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testing::changedShare;
using testing::loadScreenshot;
using testing::PngImage;
using testing::ProfilePlace;
using testing::runInLanguage;
using testing::share;

const char* kPanelScript = R"({"wait": 2}
{"press": "Canvas/Tabs/Settings"}
{"press": "Canvas/Panels/Settings/Online"}
{"type": {"path": "Canvas/Panels/Online/Account/Name", "text": "Ann.the-Bold"}}
{"wait": 0.5}
)";

const auto kBright = [](int r, int g, int b) { return r + g + b > 450; };

// Signed in, saved to the cloud, then another device saves there, and this game saves again from
// the copy it had: the slot keeps the other device's save and the panel says so.
const char* kOtherDeviceScript = R"({"wait": 2}
{"press": "Canvas/Tabs/Settings"}
{"press": "Canvas/Panels/Settings/Online"}
{"type": {"path": "Canvas/Panels/Online/Account/Name", "text": "Ann.the-Bold"}}
{"press": "Canvas/Panels/Online/Account/SignIn"}
{"wait": 0.5}
{"press": "Canvas/Panels/Online/Cloud/Save"}
{"wait": 0.5}
{"anotherDevice": "save"}
{"press": "Canvas/Panels/Online/Cloud/Save"}
{"wait": 0.5}
)";

TEST(OnlineScreenshotTest, TheGameServicesPanelInBothLanguages) {
    if (!fs::exists(fs::path(TENFOLD_BINARY_DIR) / "app" / "tenfold"))
        GTEST_SKIP() << "no client in this build";
    ASSERT_EQ(runInLanguage("online", kPanelScript, 0, ProfilePlace::Scratch), 0);
    ASSERT_EQ(runInLanguage("online-ru", kPanelScript, 1, ProfilePlace::Scratch), 0);
    const PngImage en = loadScreenshot("online"), ru = loadScreenshot("online-ru");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.width, 540);
    for (const PngImage* img : {&en, &ru}) {
        // The typed name shows in its field, and the cloud line says to sign in.
        EXPECT_GT(share(*img, 36, 262, 180, 292, kBright), 0.05) << "no name in the field";
        EXPECT_GT(share(*img, 40, 830, 400, 858, kBright), 0.01) << "no cloud line";
    }
    // The captions follow the language; the typed name does not.
    EXPECT_GT(changedShare(en, ru, 30, 150, 460, 190), 0.03);
    EXPECT_LT(changedShare(en, ru, 36, 262, 180, 292), 0.02);
}

TEST(OnlineScreenshotTest, TheOtherDevicesSaveStaysInBothLanguages) {
    if (!fs::exists(fs::path(TENFOLD_BINARY_DIR) / "app" / "tenfold"))
        GTEST_SKIP() << "no client in this build";
    ASSERT_EQ(runInLanguage("online-other-kept", kOtherDeviceScript, 0, ProfilePlace::Scratch), 0);
    ASSERT_EQ(runInLanguage("online-other-kept-ru", kOtherDeviceScript, 1, ProfilePlace::Scratch), 0);
    const PngImage en = loadScreenshot("online-other-kept"), ru = loadScreenshot("online-other-kept-ru"),
                   signedOut = loadScreenshot("online");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.width, 540);
    for (const PngImage* img : {&en, &ru})
        EXPECT_GT(share(*img, 40, 830, 400, 858, kBright), 0.01) << "no cloud line";
    // The cloud line is another text than the signed-out one's, and follows the language.
    if (signedOut.width == en.width) {
        EXPECT_GT(changedShare(en, signedOut, 40, 830, 400, 858), 0.02);
    }
    EXPECT_GT(changedShare(en, ru, 40, 830, 400, 858), 0.02);
}

}  // namespace
}  // namespace tenfold
