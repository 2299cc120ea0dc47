#include "PngImage.h"

#include <png.h>

namespace tenfold::testing {

std::optional<PngImage> PngImage::read(const std::string& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = file + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // BGRA bytes in memory are 0xAARRGGBB words on the little-endian machines the suite runs on.
    image.format = PNG_FORMAT_BGRA;
    PngImage img;
    img.width = static_cast<int>(image.width);
    img.height = static_cast<int>(image.height);
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    if (!png_image_finish_read(&image, nullptr, img.pixels.data(), 0, nullptr)) {
        error = file + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return img;
}

}  // namespace tenfold::testing
