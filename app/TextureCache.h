// SDL textures of the generated art, painted on first use at the size they are drawn and kept
// while they are in use.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "ArtCache.h"
#include "art/ArtLibrary.h"

namespace tenfold::client {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // of the picture inside the area it was painted for
    double paintedScale = 1;       // enemy layers: pixels per model unit they were painted at
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const art::ArtLibrary& art) : renderer_(renderer), art_(art) {}
    ~TextureCache();
    // Pictures painted once are kept there and read back instead of painted again (none: painted).
    void keepPaintedIn(const ArtCache* cache) { disk_ = cache; }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // grey: the picture without its colour, as a button that cannot act is drawn.
    const Texture& picture(const std::string& id, int w, int h, bool grey = false);
    // One layer of an enemy model at scale pixels per model unit; flash = its white silhouette.
    const Texture& enemyLayer(const art::EnemyModel& model, std::size_t layer, double scale, bool flash);
    // Drops textures unused for a while, so resizing the window does not pile them up.
    void endFrame();
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    Texture upload(const art::Pixmap& pixmap);
    Texture& remember(const std::string& key, const art::Pixmap& pixmap);
    template <class Paint>
    art::Pixmap paintedOrKept(const std::string& key, const Paint& paint) const;

    SDL_Renderer* renderer_;
    const art::ArtLibrary& art_;
    const ArtCache* disk_ = nullptr;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace tenfold::client
