// Painted pictures kept on disk between runs, so a start shows the art without painting it again.
//
// A folder per generation: the painters' version, the running program (its size and time, so a new
// build never reads an older build's pictures), cairo's version and the recipes. Each picture is a file of
// its own, named after its key, holding the key, the size, the pixels and their checksum; a file that is
// short, damaged or of another key is ignored and the picture painted again. Files are written under a
// temporary name and renamed, so a reader never sees half a file, however many clients run at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "art/Pixmap.h"

namespace tenfold::client {

class ArtCache {
public:
    // Changes whenever a painter paints anything differently.
    static constexpr std::uint32_t kPainterVersion = 1;
    static constexpr std::uint64_t kMostBytes = 64ull << 20;

    // The cache of pictures painted from recipes whose text hashes to `recipes`, under `root`
    // (a folder per generation inside it). Older generations unused for a day are removed.
    ArtCache(std::filesystem::path root, std::uint64_t recipes, std::uint64_t mostBytes = kMostBytes);
    // The user's cache folder for pictures ($XDG_CACHE_HOME/tenfold/art, else ~/.cache/tenfold/art);
    // nothing when neither is set or the running program cannot be identified.
    static std::optional<ArtCache> forUser(std::uint64_t recipes);

    std::optional<art::Pixmap> load(std::string_view key) const;
    // Best effort: a picture that cannot be written is painted again next time.
    void store(std::string_view key, const art::Pixmap& pixmap) const;

    // Whether these recipes passed the art library's check under this program before.
    bool recipesChecked() const;
    void markRecipesChecked() const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path fileOf(std::string_view key) const;
    std::filesystem::path folder_;
    std::uint64_t mostBytes_;
    mutable std::uint64_t bytesWritten_ = 0;
};

}  // namespace tenfold::client
