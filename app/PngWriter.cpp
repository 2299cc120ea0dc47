/*
 * Turns a frame into a PNG in three steps: the rows are filtered within the pixel buffer, the
 * result is compressed as one block into a second buffer, and the signature and three chunks are
 * written. The file is opened only after compression has succeeded, so an earlier failure leaves
 * an existing file as it was.
 */
#include "PngWriter.h"

#include <libdeflate.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace tenfold::client {

namespace {

// Shifting gives PNG's highest-byte-first order on any host: 800 (0x320) becomes 00 00 03 20.
void putBigEndian(unsigned char* out, std::uint32_t v) {
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

// One chunk: its length, type, data and the CRC of type and data.
bool writeChunk(std::FILE* out, const char type[4], const unsigned char* data, std::size_t size) {
    // Length and type share a buffer, so the checksum can start at head + 4 and leave the length
    // out.
    unsigned char head[8];
    putBigEndian(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    // The empty IEND chunk passes null, for which libdeflate_crc32 returns its starting value; the
    // type's checksum would be lost.
    if (size) crc = libdeflate_crc32(crc, data, size);
    unsigned char tail[4];
    putBigEndian(tail, crc);
    return std::fwrite(head, 1, 8, out) == 8 && (size == 0 || std::fwrite(data, 1, size, out) == size) &&
           std::fwrite(tail, 1, 4, out) == 4;
}

}  // namespace

bool writePng(const std::string& file, std::vector<std::uint32_t> pixels, int width, int height,
              std::string& error) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) {
        error = "no pixels to write";
        return false;
    }
    // Each row becomes its filter byte (1: the left neighbour) and its RGB differences, written over
    // the pixels themselves: a row's output never reaches a pixel not yet read.
    auto* bytes = reinterpret_cast<unsigned char*>(pixels.data());
    // A filtered row is never longer than its pixels, since width is at least 1: four pixels take
    // 13 bytes instead of 16. The in-place rewrite depends on this.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = pixels.data() + static_cast<std::size_t>(y) * width;
        unsigned char* out = bytes + static_cast<std::size_t>(y) * rowBytes;
        std::uint32_t next = in[0];  // read before the filter byte covers the first row's first pixel
        *out++ = 1;
        // The pixel left of the first counts as black. Differences wrap at 256: red 10 after red
        // 250 is stored as 16, and the reader's 250 + 16 wraps back to 10.
        unsigned char r0 = 0, g0 = 0, b0 = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = next;
            if (x + 1 < width) next = in[x + 1];
            const auto r = static_cast<unsigned char>(p >> 16), g = static_cast<unsigned char>(p >> 8),
                       b = static_cast<unsigned char>(p);
            *out++ = static_cast<unsigned char>(r - r0);
            *out++ = static_cast<unsigned char>(g - g0);
            *out++ = static_cast<unsigned char>(b - b0);
            r0 = r, g0 = g, b0 = b;
        }
    }
    const std::size_t filtered = rowBytes * height;

    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), &libdeflate_free_compressor);
    if (!compressor) {
        error = "out of memory";
        return false;
    }
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filtered);
    // Only the pages the compressed image fills are ever touched.
    std::unique_ptr<unsigned char[]> compressed(new (std::nothrow) unsigned char[bound]);
    const std::size_t size =
        compressed ? libdeflate_zlib_compress(compressor.get(), bytes, filtered, compressed.get(), bound) : 0;
    // A buffer of the bound's size has room for any result, so 0 means the buffer could not be
    // allocated.
    if (size == 0) {
        error = "out of memory";
        return false;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) {
        error = "cannot open " + file;
        return false;
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13] = {};
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB; compression, filter method and interlace 0
    // The chain stops at the first failed write. fflush belongs to it because fwrite may only have
    // filled the stream's buffer.
    const bool ok = std::fwrite(kSignature, 1, 8, out.get()) == 8 &&
                    writeChunk(out.get(), "IHDR", header, 13) &&
                    writeChunk(out.get(), "IDAT", compressed.get(), size) &&
                    writeChunk(out.get(), "IEND", nullptr, 0) && std::fflush(out.get()) == 0;
    if (!ok) error = "cannot write " + file;
    return ok;
}

}  // namespace tenfold::client
