// Reads the PNG files the client writes (8-bit RGB or RGBA, not interlaced) so tests can look at
// their pixels without an image library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tenfold::testing {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // nullopt (and a reason) when the file is missing or not a PNG of that kind.
    static std::optional<PngImage> read(const std::string& file, std::string& error);
};

}  // namespace tenfold::testing
