// The client's font ladder and sound bank: plain logic, built into the tests without a window.
#include <gtest/gtest.h>

#include <vector>

#include "FontLadder.h"
#include "SoundBank.h"

namespace tenfold::client {
namespace {

// Checks the font ladder on unsorted sizes with repeats, then the sound bank before, after and
// during its synthesis.
TEST(FontLadder, EveryTextSizeHasAFontNoMoreThanAStepLarger) {
    const std::vector<float> sizes = {12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26, 28, 30, 32, 13, 32};
    const std::vector<float> fonts = fontLadder(sizes);
    EXPECT_EQ(fonts, (std::vector<float>{32, 22, 16}));
    for (float s : sizes) {
        float best = 0;
        // Picks the smallest font not below s: 20 gets 22, while 24 gets 32, a ratio of 1.33 that
        // the step must allow. With no such font best stays 0 and the check fails.
        for (float f : fonts)
            if (f >= s && (best == 0 || f < best)) best = f;
        EXPECT_GT(best, 0) << s;
        EXPECT_LE(best, s * kFontLadderStep) << s;
    }
    EXPECT_TRUE(fontLadder({}).empty());
    EXPECT_EQ(fontLadder({0, -3, 10}), (std::vector<float>{10}));
}

TEST(SoundBank, MakesNoSoundUntilAskedAndThenEveryClipOnItsWorker) {
    SoundBank idle;
    for (int i = 0; i < static_cast<int>(idle.size()); ++i) {
        EXPECT_FALSE(idle.isReady(i));
        EXPECT_TRUE(idle.samples(i).empty());
    }
    // An unknown name gives the index of "tap", not an error.
    EXPECT_EQ(idle.indexOf("no such clip"), idle.indexOf("tap"));

    SoundBank bank;
    bank.synthesize();
    bank.waitUntilReady();
    for (int i = 0; i < static_cast<int>(bank.size()); ++i) {
        EXPECT_TRUE(bank.isReady(i));
        EXPECT_FALSE(bank.samples(i).empty());
    }
    EXPECT_EQ(bank.samples(bank.indexOf("music")).size(), static_cast<std::size_t>(kSampleRate) * 16);

    SoundBank leftEarly;  // destroyed while its worker may still run
    // Nothing waits here, so the destructor follows at once; locals die in reverse order, which
    // makes this bank the first to go.
    leftEarly.synthesize();
}

}  // namespace
}  // namespace tenfold::client
