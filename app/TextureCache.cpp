/*
 * Finds a texture by a key made of what is drawn, its size and its variant, and makes it on a
 * miss. The pixels then come from the disk cache or the painter, are recoloured if the variant
 * asks for it, and are uploaded by remember(). Each use stamps the entry with the frame counter,
 * which endFrame() advances and reads to drop old entries. A returned reference holds only until
 * its entry is dropped there or by clear().
 */
#include "TextureCache.h"

#include <cmath>
#include <vector>

namespace tenfold::client {

TextureCache::~TextureCache() {
    clear();
}

// Has to run before the SDL renderer is destroyed, because that frees the renderer's textures as
// well.
void TextureCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    entries_.clear();
}

Texture TextureCache::upload(const art::Pixmap& p) {
    Texture t;
    t.width = p.width;
    t.height = p.height;
    t.offsetX = p.offsetX;
    t.offsetY = p.offsetY;
    t.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (t.texture) {
        SDL_UpdateTexture(t.texture, nullptr, p.pixels.data(), p.width * 4);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    return t;
}

Texture& TextureCache::remember(const std::string& key, const art::Pixmap& pixmap) {
    Entry& e = entries_[key];
    if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    e.texture = upload(pixmap);
    e.lastUsed = frame_;
    return e.texture;
}

template <class Paint>
art::Pixmap TextureCache::paintedOrKept(const std::string& key, const Paint& paint) const {
    if (!disk_) return paint();
    if (auto kept = disk_->load(key)) return std::move(*kept);
    art::Pixmap p = paint();
    disk_->store(key, p);
    return p;
}

const Texture& TextureCache::picture(const std::string& id, int w, int h, bool grey) {
    w = std::max(1, w), h = std::max(1, h);
    const std::string key = id + "@" + std::to_string(w) + "x" + std::to_string(h) + (grey ? "~" : "");
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // This key leaves out the grey mark: the disk keeps the coloured picture once, and the grey
    // one is derived from it below.
    art::Pixmap p = paintedOrKept(id + "@" + std::to_string(w) + "x" + std::to_string(h),
                                  [&] { return art_.paint(id, w, h); });
    if (grey)
        for (auto& px : p.pixels) {
            const std::uint32_t r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            // Luminance, pulled a little towards a mid grey so that a dark button stays visible.
            const std::uint32_t l = (r * 77 + g * 151 + b * 28) >> 8;
            // Black becomes 27 and white 218, so the contrast shrinks at both ends.
            const std::uint32_t v = (l * 3 + 110) / 4;
            px = (px & 0xFF000000u) | (v << 16) | (v << 8) | v;
        }
    return remember(key, p);
}

// The scale is rounded up to a power of 1.05, so a layer is normally drawn slightly reduced rather
// than enlarged: 1.06 and 1.10 both use 1.1025. The floor of 0.05 keeps the logarithm finite for a
// scale of zero.
const Texture& TextureCache::enemyLayer(const art::EnemyModel& model, std::size_t layer, double scale,
                                        bool flash) {
    // Scales are kept in steps of 5 %, so a slowly changing size does not repaint every frame.
    const double step = std::pow(1.05, std::ceil(std::log(std::max(scale, 0.05)) / std::log(1.05)));
    const std::string key =
        model.id + "#" + std::to_string(layer) + "@" + std::to_string(step) + (flash ? "!" : "");
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    art::Pixmap p = paintedOrKept(model.id + "#" + std::to_string(layer) + "@" + std::to_string(step),
                                  [&] { return art::paintEnemyLayer(model, layer, step); });
    if (flash)
        for (auto& px : p.pixels) px = (px & 0xFF000000u) | 0x00FFFFFFu;
    Texture& t = remember(key, p);
    // upload() leaves this at 1; without the real step the drawn size could not be worked out from
    // the texture's pixels.
    t.paintedScale = step;
    return t;
}

void TextureCache::endFrame() {
    ++frame_;
    if (entries_.size() < 256) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Reached only with 256 entries or more; 600 frames are about ten seconds at 60 frames a
        // second.
        if (frame_ - it->second.lastUsed > 600) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else
            ++it;
    }
}

}  // namespace tenfold::client
