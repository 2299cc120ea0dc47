// Reads the PNG files the client writes so tests can look at their pixels.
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

    // nullopt (and a reason) when the file is missing, cut short or not a PNG.
    static std::optional<PngImage> read(const std::string& file, std::string& error);
};

}  // namespace tenfold::testing
