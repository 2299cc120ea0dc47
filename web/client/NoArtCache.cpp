// The page ships its art painted at build time, so it keeps no pictures between runs: the cache
// of the desktop client is here one that never holds anything.
#include "ArtCache.h"

namespace tenfold::client {

ArtCache::ArtCache(std::filesystem::path root, std::uint64_t, std::uint64_t mostBytes)
    : folder_(std::move(root)), mostBytes_(mostBytes) {}

std::optional<ArtCache> ArtCache::forUser(std::uint64_t) {
    return std::nullopt;
}

std::optional<art::Pixmap> ArtCache::load(std::string_view) const {
    return std::nullopt;
}

void ArtCache::store(std::string_view, const art::Pixmap&) const {}

bool ArtCache::recipesChecked() const {
    return false;
}

void ArtCache::markRecipesChecked() const {}

std::filesystem::path ArtCache::fileOf(std::string_view key) const {
    return folder_ / std::string(key);
}

}  // namespace tenfold::client
