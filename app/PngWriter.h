// Writes a frame's pixels as a PNG: opaque RGB, each row filtered by its left neighbour and
// compressed by libdeflate at its fastest level (smaller than zlib's fastest and half again as
// quick). A screenshot is written once and read by people and tests, so speed beats the last
// tenth of size: a careful writer (every filter tried per row, zlib level 6) took a third of the
// client's start to its first offscreen frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tenfold::client {

// `pixels` are 0xAARRGGBB, `width` x `height`, row after row; they are filtered in place. False
// when the file cannot be written; `error` says why.
bool writePng(const std::string& file, std::vector<std::uint32_t> pixels, int width, int height,
              std::string& error);

}  // namespace tenfold::client
