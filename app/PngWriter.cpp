/*
 * Encodes a pixel buffer as an RGB PNG through libpng, one converted row at a time, so just a
 * single row is held beside the input. Size, file and memory problems are reported before encoding
 * starts; later libpng errors come back through one jump target.
 */
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace tenfold::client {

bool writePng(const std::string& file, const std::vector<std::uint32_t>& pixels, int width, int height,
              std::string& error) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) {
        error = "no pixels to write";
        return false;
    }
    // Closes the file on every way out, the error returns included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) {
        error = "cannot open " + file;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // Must be built before setjmp: a libpng error jumps straight back there, past the destructors
    // of objects created later.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    // Zero on the first pass; a libpng error in the calls below returns here a second time with a
    // nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + file;
        return false;
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = &pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            // The pixel 0xFF336699 becomes the bytes 33, 66, 99 in hexadecimal; alpha is dropped.
            row[3 * x] = static_cast<png_byte>(src[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace tenfold::client
