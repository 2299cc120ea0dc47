#include "FontTexture.h"

#include <algorithm>
#include <cstdint>

namespace tenfold::client {

FontTexture::~FontTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool FontTexture::replace(ImFontAtlas& atlas) {
    if (texture_) SDL_DestroyTexture(texture_);
    unsigned char* alpha = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&alpha, &w, &h);
    texture_ = alpha ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h)
                     : nullptr;
    if (texture_) {
        constexpr int kRows = 32;
        rgba_.resize(static_cast<std::size_t>(w) * kRows);
        for (int y = 0; y < h; y += kRows) {
            const int rows = std::min(kRows, h - y);
            const unsigned char* a = alpha + static_cast<std::size_t>(y) * w;
            for (std::size_t i = 0, n = static_cast<std::size_t>(w) * rows; i < n; ++i)
                rgba_[i] = IM_COL32(255, 255, 255, a[i]);
            const SDL_Rect area{0, y, w, rows};
            SDL_UpdateTexture(texture_, &area, rgba_.data(), w * 4);
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    atlas.SetTexID(static_cast<ImTextureID>(texture_));
    atlas.ClearTexData();
    return texture_ != nullptr;
}

void FontTexture::add(const std::vector<FontAtlasBuilder::Drawn>& glyphs) {
    if (!texture_) return;
    for (const FontAtlasBuilder::Drawn& g : glyphs) {
        rgba_.resize(g.alpha.size());
        for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = IM_COL32(255, 255, 255, g.alpha[i]);
        const SDL_Rect area{g.x, g.y, g.w, g.h};
        SDL_UpdateTexture(texture_, &area, rgba_.data(), g.w * 4);
    }
}

}  // namespace tenfold::client
