// The client's PNG writer, read back by libpng: every pixel's colour, at sizes whose rows are not a
// whole number of words, and the writer's refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PngWriter.h"
#include "app/PngImage.h"

namespace tenfold::client {
namespace {

TEST(PngWriter, WritesEveryPixelsColourOpaque) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tenfold-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // At three bytes a pixel these rows take 3, 9 and 51 bytes, none a multiple of four. The
    // widths also keep the file names apart.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{17, 5}}) {
        std::vector<std::uint32_t> pixels;
        // The unsigned product wraps at 32 bits and the shift leaves 24, so the colour never
        // reaches the alpha byte. Pixel 1 is 0xFF9E3779; every third pixel, from 0 on, gets alpha
        // 0x80.
        for (int i = 0; i < w * h; ++i)
            pixels.push_back((i % 3 == 0 ? 0x80000000u : 0xFF000000u) |
                             static_cast<std::uint32_t>(i * 2654435761u >> 8));
        const std::string file = (folder / ("p" + std::to_string(w) + ".png")).string();
        std::string error;
        ASSERT_TRUE(writePng(file, pixels, w, h, error)) << error;
        const auto read = testing::PngImage::read(file, error);
        ASSERT_TRUE(read) << error;
        ASSERT_EQ(read->width, w);
        ASSERT_EQ(read->height, h);
        // Alpha is forced to full and the colour must come back unblended: pixel 0 goes in as
        // 0x80000000 and is read as 0xFF000000.
        for (int i = 0; i < w * h; ++i)
            EXPECT_EQ(read->pixels[i], pixels[i] | 0xFF000000u) << w << "x" << h << " pixel " << i;
    }
    std::string error;
    EXPECT_FALSE(writePng((folder / "none.png").string(), {}, 2, 2, error));
    EXPECT_EQ(error, "no pixels to write");
    // The one pixel matches the 1 by 1 size, so the missing folder is what makes this call fail.
    EXPECT_FALSE(writePng((folder / "missing" / "x.png").string(), {1}, 1, 1, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tenfold::client
