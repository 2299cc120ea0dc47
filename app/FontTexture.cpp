/*
 * Keeps the font atlas as an SDL texture that is filled piece by piece. replace() makes a texture
 * for a newly built atlas and uploads only Dear ImGui's own shapes; add() then uploads glyphs as
 * they are rasterized, at the rectangles that build fixed. Glyphs from before a replace() do not
 * fit the new texture.
 */
#include "FontTexture.h"

#include <algorithm>
#include <cstdint>

namespace tenfold::client {

// Must run before the renderer is destroyed, since SDL frees a renderer's textures along with it.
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
        // Only Dear ImGui's own shapes (the white pixel, lines, cursors) are drawn yet; the rest is
        // blank and each glyph's rectangle comes whole when it is rasterized. Nothing outside
        // those rectangles is ever sampled.
        for (const ImFontAtlasCustomRect& r : atlas.CustomRects) {
            if (!r.IsPacked() || r.Width == 0 || r.Height == 0) continue;
            rgba_.resize(static_cast<std::size_t>(r.Width) * r.Height);
            for (int y = 0; y < r.Height; ++y)
                for (int x = 0; x < r.Width; ++x)
                    rgba_[static_cast<std::size_t>(y) * r.Width + x] =
                        IM_COL32(255, 255, 255, alpha[static_cast<std::size_t>(r.Y + y) * w + r.X + x]);
            const SDL_Rect area{r.X, r.Y, r.Width, r.Height};
            SDL_UpdateTexture(texture_, &area, rgba_.data(), r.Width * 4);
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    // On failure this stores a null id, so the atlas does not keep pointing at the destroyed
    // texture.
    atlas.SetTexID(static_cast<ImTextureID>(texture_));
    // Frees the memory alpha points to, so it has to follow the uploads.
    atlas.ClearTexData();
    return texture_ != nullptr;
}

void FontTexture::add(const std::vector<FontAtlasBuilder::Drawn>& glyphs) {
    if (!texture_) return;
    for (const FontAtlasBuilder::Drawn& g : glyphs) {
        rgba_.resize(g.alpha.size());
        // White texels let the vertex colour alone set the colour of the text.
        for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = IM_COL32(255, 255, 255, g.alpha[i]);
        const SDL_Rect area{g.x, g.y, g.w, g.h};
        SDL_UpdateTexture(texture_, &area, rgba_.data(), g.w * 4);
    }
}

}  // namespace tenfold::client
