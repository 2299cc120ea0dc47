// Writes a frame's pixels as a PNG: opaque RGB, each row filtered by its left neighbour and
// compressed at zlib's fastest level. A screenshot is written once and read by people and tests,
// so speed beats size: cairo's writer (every filter tried per row, level 6) took a third of the
// client's start to its first offscreen frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tenfold::client {

// `pixels` are 0xAARRGGBB, `width` x `height`, row after row. False when the file cannot be
// written; `error` says why.
bool writePng(const std::string& file, const std::vector<std::uint32_t>& pixels, int width, int height,
              std::string& error);

}  // namespace tenfold::client
