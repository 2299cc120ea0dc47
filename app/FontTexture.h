// The font atlas's pixels as a texture of the renderer: made when the fonts are built with Dear
// ImGui's own shapes in it (Dear ImGui's upload makes a full RGBA copy of the atlas first, and sends
// every blank pixel), and given each glyph as it is rasterized.
#pragma once

#include <SDL.h>
#include <imgui.h>

#include <vector>

#include "FontAtlasBuilder.h"

namespace tenfold::client {

class FontTexture {
public:
    explicit FontTexture(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FontTexture();
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;

    // After the atlas is built: a texture of its size (RGBA, white with the atlas's alpha, blended,
    // as Dear ImGui's SDL renderer backend makes it) becomes the atlas's texture id, and the atlas
    // drops its pixels. False when the renderer cannot make it.
    bool replace(ImFontAtlas& atlas);
    // Puts rasterized glyphs into their places.
    void add(const std::vector<FontAtlasBuilder::Drawn>& glyphs);

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<std::uint32_t> rgba_;  // reused for each upload
};

}  // namespace tenfold::client
