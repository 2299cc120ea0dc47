// The fuzz targets: each takes any bytes and must neither crash nor hang nor trip a sanitizer.
// libFuzzer drives them in the fuzz build (scripts/fuzz); the test suite feeds each its corpus and
// every input that once broke it (fuzz/corpus/<name>, fuzz/regressions/<name>).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tenfold::fuzz {

int bigNumText(const std::uint8_t* data, std::size_t size);    // a decimal text read as a big number
int storedMoment(const std::uint8_t* data, std::size_t size);  // the stored date-time form
int serviceReply(const std::uint8_t* data, std::size_t size);  // a time or version service's reply
int localization(const std::uint8_t* data, std::size_t size);  // a localization resource (XML)
int contentFiles(const std::uint8_t* data, std::size_t size);  // one content or layout file, then the start
int scenario(const std::uint8_t* data, std::size_t size);      // scenario lines against a game
int storeFile(const std::uint8_t* data, std::size_t size);     // a store file as it lies on disk
int artRecipes(const std::uint8_t* data, std::size_t size);    // one art recipe file, then painting

}  // namespace tenfold::fuzz
