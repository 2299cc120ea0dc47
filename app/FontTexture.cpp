#include "FontTexture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tenfold::client {

SDL_Texture* uploadFontAtlas(SDL_Renderer* renderer, ImFontAtlas& atlas) {
    unsigned char* alpha = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&alpha, &w, &h);
    SDL_Texture* texture =
        alpha ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h) : nullptr;
    if (texture) {
        constexpr int kRows = 32;
        std::vector<std::uint32_t> strip(static_cast<std::size_t>(w) * kRows);
        for (int y = 0; y < h; y += kRows) {
            const int rows = std::min(kRows, h - y);
            const unsigned char* a = alpha + static_cast<std::size_t>(y) * w;
            for (std::size_t i = 0, n = static_cast<std::size_t>(w) * rows; i < n; ++i)
                strip[i] = IM_COL32(255, 255, 255, a[i]);
            const SDL_Rect area{0, y, w, rows};
            SDL_UpdateTexture(texture, &area, strip.data(), w * 4);
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    atlas.SetTexID(static_cast<ImTextureID>(texture));
    atlas.ClearTexData();
    return texture;
}

}  // namespace tenfold::client
